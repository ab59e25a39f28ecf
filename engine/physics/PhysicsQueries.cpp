#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeQueries.h"

namespace lf {

namespace {

// The grid checks mask and trigger flag from its own copy; it is rebuilt
// whenever a collider comes, goes, moves or changes layer, so what it finds
// is in the world.

// Unbounded casts stop at the edge of anything that could be in a level.
constexpr float FAR = 1e6f;

// Where a box of half size `half` moving from `origin` along `dir` first
// overlaps the bounding box [lo, hi]; false if it never does within `length`.
// `inverse` is 1 / dir per axis (huge along axes the cast does not move on,
// which turns a miss on that axis into an empty span).
[[gnu::always_inline]] inline bool BoxesMeet(Vector3 lo, Vector3 hi, Vector3 half, Vector3 origin, Vector3 inverse, float length,
               float& enter) {
    float t0 = 0, t1 = length;
    for (int k = 0; k < 3; ++k) {
        float ta = (lo[k] - half[k] - origin[k]) * inverse[k];
        float tb = (hi[k] + half[k] - origin[k]) * inverse[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    enter = t0;
    return t0 <= t1;
}

// Whether a ball of `reach` around `centre` can meet the segment from
// `origin` along `dir` for `length`; if so, `earliest` is where the segment
// first comes within reach of it.
[[gnu::always_inline]] inline bool WithinReach(Vector3 centre, float reach, Vector3 origin, Vector3 dir, float length,
                 float& earliest) {
    const Vector3 m = centre - origin;
    const float along = Vector3::Dot(m, dir);
    const float clamped = std::clamp(along, 0.0f, length);
    if ((m - dir * clamped).SqrMagnitude() > reach * reach) return false;
    const float across = m.SqrMagnitude() - along * along;
    earliest = along - std::sqrt(std::max(0.0f, reach * reach - across));
    return true;
}

}  // namespace

void PhysicsQueries::Refresh(const Records& records) {
    if (!_stale) return;
    _stale = false;
    _grid.Clear();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].collider && records[i].built)
            _grid.Add(static_cast<std::uint32_t>(i), records[i].shape.aabbMin,
                      records[i].shape.aabbMax, 1u << records[i].layer, records[i].trigger);
    _grid.Build();
}

std::optional<RaycastHit> PhysicsQueries::Raycast(const Records& records, Vector3 origin,
                                                  Vector3 direction, float maxDistance,
                                                  std::uint32_t mask, bool hitTriggers) {
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance >= 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, FAR);
    Refresh(records);
    std::optional<RaycastHit> best;
    float bestDistance = maxDistance;
    _grid.AlongRay(origin, dir, maxDistance, mask, hitTriggers, [&](std::uint32_t slot) {
        const ColliderRecord& r = records[slot];
        ShapeHit hit;
        float earliest;
        if (WithinReach(r.shape.centre, r.shape.boundRadius, origin, dir, bestDistance, earliest) &&
            RaycastShape(r.shape, origin, dir, bestDistance, hit) &&
            (!best || hit.distance < bestDistance)) {
            bestDistance = hit.distance;
            best = RaycastHit{hit.point, hit.normal, hit.distance, r.collider};
        }
        return bestDistance;
    });
    return best;
}

std::optional<RaycastHit> PhysicsQueries::BoxCast(const Records& records, Vector3 centre,
                                                  Vector3 halfExtents, Vector3 direction,
                                                  Quaternion orientation, float maxDistance,
                                                  std::uint32_t mask, bool hitTriggers) {
    BoxSweep box;
    box.direction = direction.Normalized();
    if (box.direction == Vector3::Zero() || !(maxDistance >= 0)) return std::nullopt;
    box.centre = centre;
    box.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)};
    const Quaternion q = orientation.Normalized();
    box.axes[0] = q * Vector3::Right();
    box.axes[1] = q * Vector3::Up();
    box.axes[2] = q * Vector3::Forward();
    box.maxDistance = std::min(maxDistance, FAR);
    Vector3 reach;
    for (int k = 0; k < 3; ++k)
        reach[k] = std::abs(box.axes[0][k]) * box.halfExtents.x +
                   std::abs(box.axes[1][k]) * box.halfExtents.y +
                   std::abs(box.axes[2][k]) * box.halfExtents.z;
    const Vector3 end = centre + box.direction * box.maxDistance;
    Refresh(records);
    // Candidates nearest first, so the search stops once the rest lie beyond the best hit.
    Vector3 inverse;
    for (int k = 0; k < 3; ++k)
        inverse[k] = std::abs(box.direction[k]) < 1e-9f ? 1e30f : 1.0f / box.direction[k];
    _candidates.clear();
    _grid.Overlapping(Vector3::Min(centre, end) - reach, Vector3::Max(centre, end) + reach, mask,
                       hitTriggers,
                       [&](std::uint32_t slot, Vector3 lo, Vector3 hi) {
                           float boxes;
                           if (BoxesMeet(lo, hi, reach, centre, inverse, box.maxDistance, boxes))
                               _candidates.push_back({boxes, slot});
                       });
    // A handful at most: insertion sort.
    for (std::size_t i = 1; i < _candidates.size(); ++i) {
        const Candidate c = _candidates[i];
        std::size_t j = i;
        for (; j > 0 && (_candidates[j - 1].earliest > c.earliest ||
                         (_candidates[j - 1].earliest == c.earliest && _candidates[j - 1].slot > c.slot));
             --j)
            _candidates[j] = _candidates[j - 1];
        _candidates[j] = c;
    }
    std::optional<RaycastHit> best;
    for (const Candidate& c : _candidates) {
        if (best && c.earliest > best->distance) break;
        const ColliderRecord& r = records[c.slot];
        ShapeHit hit;
        if (BoxCastShape(box, r.shape, hit, c.earliest) && (!best || hit.distance < best->distance)) {
            best = RaycastHit{hit.point, hit.normal, hit.distance, r.collider};
            box.maxDistance = hit.distance;
        }
    }
    return best;
}

void PhysicsQueries::OverlapSphere(const Records& records, Vector3 centre, float radius,
                                   std::uint32_t mask, bool hitTriggers,
                                   std::vector<std::uint32_t>& out) {
    if (!(radius >= 0)) return;
    Refresh(records);
    const std::size_t first = out.size();
    const Vector3 reach{radius, radius, radius};
    _grid.Overlapping(centre - reach, centre + reach, mask, hitTriggers,
                      [&](std::uint32_t slot, Vector3, Vector3) {
                          if (SphereOverlapsShape(records[slot].shape, centre, radius))
                              out.push_back(slot);
                      });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace lf
