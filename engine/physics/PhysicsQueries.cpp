#include "engine/physics/PhysicsQueries.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ShapeQueries.h"

namespace lf {

namespace {

bool Accepts(const ColliderRecord& r, std::uint32_t mask, bool hitTriggers) {
    return r.collider && r.built && (mask >> r.layer & 1u) != 0 && (hitTriggers || !r.trigger);
}

// Unbounded casts stop at the edge of anything that could be in a level.
constexpr float FAR = 1e6f;

}  // namespace

void PhysicsQueries::Refresh(const Records& records) {
    if (!_stale) return;
    _stale = false;
    _grid.Clear();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].collider && records[i].built)
            _grid.Add(static_cast<std::uint32_t>(i), records[i].shape.aabbMin, records[i].shape.aabbMax);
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
    _grid.AlongRay(origin, dir, maxDistance, [&](std::uint32_t slot) {
        const ColliderRecord& r = records[slot];
        ShapeHit hit;
        if (Accepts(r, mask, hitTriggers) && RaycastShape(r.shape, origin, dir, bestDistance, hit) &&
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
    std::optional<RaycastHit> best;
    _grid.Overlapping(Vector3::Min(centre, end) - reach, Vector3::Max(centre, end) + reach,
                      [&](std::uint32_t slot) {
                          const ColliderRecord& r = records[slot];
                          if (!Accepts(r, mask, hitTriggers)) return;
                          ShapeHit hit;
                          if (BoxCastShape(box, r.shape, hit) &&
                              (!best || hit.distance < best->distance)) {
                              best = RaycastHit{hit.point, hit.normal, hit.distance, r.collider};
                              box.maxDistance = hit.distance;
                          }
                      });
    return best;
}

void PhysicsQueries::OverlapSphere(const Records& records, Vector3 centre, float radius,
                                   std::uint32_t mask, bool hitTriggers,
                                   std::vector<std::uint32_t>& out) {
    if (!(radius >= 0)) return;
    Refresh(records);
    const std::size_t first = out.size();
    const Vector3 reach{radius, radius, radius};
    _grid.Overlapping(centre - reach, centre + reach, [&](std::uint32_t slot) {
        const ColliderRecord& r = records[slot];
        if (Accepts(r, mask, hitTriggers) && SphereOverlapsShape(r.shape, centre, radius))
            out.push_back(slot);
    });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace lf
