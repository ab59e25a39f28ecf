/*
 * Answers ray, box, ball and overlap queries in two stages: a grid yields candidates by bounding
 * box, then an exact shape test decides. Changed updates the grids one slot at a time and marks a
 * grid stale when an entry can't be moved in place; Refresh rebuilds stale grids before a query
 * searches them. The grids hold slots while the shapes are read from the records, so both must
 * describe the same colliders. Queries may rebuild grids and share a candidate list, so they
 * change state too.
 */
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
[[gnu::always_inline]] inline bool BoxesMeet(Vector3 lo, Vector3 hi, Vector3 half, Vector3 origin,
                                             Vector3 inverse, float length, float& enter) {
    // Per axis, the span of distances at which the boxes overlap is cut out of [0, length]; what
    // remains is where all three overlap. With lo.x 5, hi.x 7, half 1, origin 0 and inverse 1, x
    // gives 4 to 8, so the boxes first meet at 4.
    float t0 = 0, t1 = length;
    for (int k = 0; k < 3; ++k) {
        float ta = (lo[k] - half[k] - origin[k]) * inverse[k];
        float tb = (hi[k] + half[k] - origin[k]) * inverse[k];
        // Moving towards negative values reaches the hi side first, which swaps the two ends.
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
[[gnu::always_inline]] inline bool WithinReach(Vector3 centre, float reach, Vector3 origin,
                                               Vector3 dir, float length, float& earliest) {
    const Vector3 m = centre - origin;
    const float along = Vector3::Dot(m, dir);
    // The nearest point of the segment, not of the endless line: a ball behind the origin or past
    // the end is measured from that end.
    const float clamped = std::clamp(along, 0.0f, length);
    if ((m - dir * clamped).SqrMagnitude() > reach * reach) return false;
    const float across = m.SqrMagnitude() - along * along;
    // Steps back from the closest point by half the chord. For a centre at (5, 3, 0), reach 5 and
    // a ray along x, across is 9 and earliest is 5 - 4 = 1. It is negative when the origin starts
    // well inside. The max keeps rounding from giving the root a negative number.
    earliest = along - std::sqrt(std::max(0.0f, reach * reach - across));
    return true;
}

}  // namespace

void PhysicsQueries::Changed(const Records& records, std::uint32_t slot) {
    const ColliderRecord& r = records[slot];
    // The flags grow on demand, so a slot must have passed through here before its flag is read.
    if (slot >= _listedMoving.size()) _listedMoving.resize(slot + 1, 0);
    auto place = [&](int grid) {
        // A stale grid is left alone, since its rebuild reads the record anyway; a failed move
        // makes the grid stale instead.
        if (!_stale[grid] &&
            !_grids[grid].Move(slot, r.shape.aabbMin, r.shape.aabbMax, 1u << r.layer, r.trigger))
            _stale[grid] = true;
    };
    // Parts of dynamic bodies belong in grid 1 and everything else built in grid 0. A collider can
    // switch between the two when its body changes, so each branch also takes it out of the other
    // grid.
    if (r.collider && r.built && r.part) {
        if (!_listedMoving[slot]) {
            // The flag keeps a slot from entering _moving twice, which would add it to the grid
            // twice at a rebuild.
            _listedMoving[slot] = 1;
            _moving.push_back(slot);
        }
        place(1);
        _grids[0].Remove(slot);  // in case it stood alone before
        return;
    }
    if (_listedMoving[slot]) _grids[1].Remove(slot);  // dropped from the list at the rebuild
    if (!r.collider || !r.built) {
        _grids[0].Remove(slot);
        return;
    }
    place(0);
}

void PhysicsQueries::Refresh(const Records& records, bool withMoving) {
    // A grid whose short list of moved entries has grown is rebuilt.
    for (int g = 0; g < 2; ++g)
        if (_grids[g].Crowded()) _stale[g] = true;
    auto add = [&](QueryGrid& g, std::uint32_t slot) {
        const ColliderRecord& r = records[slot];
        g.Add(slot, r.shape.aabbMin, r.shape.aabbMax, 1u << r.layer, r.trigger);
    };
    if (_stale[0]) {
        // Grid 0 has no list of its own, so its rebuild walks all the records and takes the built
        // ones that are not parts.
        _stale[0] = false;
        _grids[0].Clear();
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].collider && records[i].built && !records[i].part)
                add(_grids[0], static_cast<std::uint32_t>(i));
        _grids[0].Build();
    }
    // When the caller skips the moving grid its stale flag stays set, and the next query that
    // wants it pays for the rebuild.
    if (withMoving && _stale[1]) {
        _stale[1] = false;
        _grids[1].Clear();
        // Compacts _moving in place: kept never runs ahead of the slot being read, so no unread
        // entry is overwritten.
        std::size_t kept = 0;
        for (std::uint32_t slot : _moving) {
            if (slot >= records.size() || !records[slot].collider || !records[slot].built ||
                !records[slot].part) {
                // Without clearing the flag, Changed would take the slot for listed and a later
                // part in it would be missing from the next rebuild.
                _listedMoving[slot] = 0;
                continue;
            }
            _moving[kept++] = slot;
            add(_grids[1], slot);
        }
        _moving.resize(kept);
        _grids[1].Build();
    }
}

std::optional<RaycastHit> PhysicsQueries::Raycast(const Records& records, Vector3 origin,
                                                  Vector3 direction, float maxDistance,
                                                  std::uint32_t mask, bool hitTriggers) {
    const Vector3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is turned away together with negative
    // ones.
    if (dir == Vector3::Zero() || !(maxDistance >= 0)) return std::nullopt;
    maxDistance = std::min(maxDistance, FAR);
    Refresh(records);
    std::optional<RaycastHit> best;
    // Shared by both grids: a hit in the first shortens the search in the second. The callback
    // also hands it back to the grid after each candidate.
    float bestDistance = maxDistance;
    for (QueryGrid& grid : _grids)
        grid.AlongRay(origin, dir, bestDistance, mask, hitTriggers, [&](std::uint32_t slot) {
            const ColliderRecord& r = records[slot];
            ShapeHit hit;
            float earliest;
            // The bounding ball is a cheap test that spares most far candidates the exact one.
            if (WithinReach(r.shape.centre, r.shape.boundRadius, origin, dir, bestDistance,
                            earliest) &&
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
    // Negative half sizes are taken as their positive counterparts, as the extents below must not
    // shrink the box.
    box.halfExtents = {std::abs(halfExtents.x), std::abs(halfExtents.y), std::abs(halfExtents.z)};
    const Quaternion q = orientation.Normalized();
    box.axes[0] = q * Vector3::Right();
    box.axes[1] = q * Vector3::Up();
    box.axes[2] = q * Vector3::Forward();
    box.maxDistance = std::min(maxDistance, FAR);
    Vector3 reach;
    // Half size of the upright box around the turned one: each axis adds its share. A unit
    // half-size cube turned 45 degrees about y reaches 0.71 + 0.71 = 1.41 along x and z, and 1
    // along y.
    for (int k = 0; k < 3; ++k)
        reach[k] = std::abs(box.axes[0][k]) * box.halfExtents.x +
                   std::abs(box.axes[1][k]) * box.halfExtents.y +
                   std::abs(box.axes[2][k]) * box.halfExtents.z;
    const Vector3 end = centre + box.direction * box.maxDistance;
    Refresh(records);
    // Candidates nearest first, so the search stops once the rest lie beyond the best hit.
    Vector3 inverse;
    // A finite stand-by for 1 / 0: a box edge level with the origin gives 0 * 1e30 = 0, where
    // infinity would give NaN. A gap of 0.5 on a still axis gives 5e29, far beyond any length, so
    // it counts as a miss.
    for (int k = 0; k < 3; ++k)
        inverse[k] = std::abs(box.direction[k]) < 1e-9f ? 1e30f : 1.0f / box.direction[k];
    _candidates.clear();
    for (QueryGrid& grid : _grids)
        grid.Overlapping(Vector3::Min(centre, end) - reach, Vector3::Max(centre, end) + reach, mask,
                         hitTriggers, [&](std::uint32_t slot, Vector3 lo, Vector3 hi) {
                             float boxes;
                             // The grid was asked for the box around the whole sweep, which for a
                             // slanted cast covers much that the moving box does not pass.
                             if (BoxesMeet(lo, hi, reach, centre, inverse, box.maxDistance, boxes))
                                 _candidates.push_back({boxes, slot});
                         });
    // A handful at most: insertion sort.
    for (std::size_t i = 1; i < _candidates.size(); ++i) {
        // Equal distances are ordered by slot, so the result does not depend on the order in which
        // the grids list candidates.
        const Candidate c = _candidates[i];
        std::size_t j = i;
        for (; j > 0 &&
               (_candidates[j - 1].earliest > c.earliest ||
                (_candidates[j - 1].earliest == c.earliest && _candidates[j - 1].slot > c.slot));
             --j)
            _candidates[j] = _candidates[j - 1];
        _candidates[j] = c;
    }
    std::optional<RaycastHit> best;
    for (const Candidate& c : _candidates) {
        // The list is sorted by a lower bound on the contact distance, so nothing from here on can
        // beat the best hit.
        if (best && c.earliest > best->distance) break;
        const ColliderRecord& r = records[c.slot];
        ShapeHit hit;
        if (BoxCastShape(box, r.shape, hit, c.earliest) &&
            (!best || hit.distance < best->distance)) {
            best = RaycastHit{hit.point, hit.normal, hit.distance, r.collider};
            // Shortens the sweep, so later shapes are tested just up to the hit already found.
            box.maxDistance = hit.distance;
        }
    }
    return best;
}

void PhysicsQueries::OverlapSphere(const Records& records, Vector3 centre, float radius,
                                   std::uint32_t mask, bool hitTriggers,
                                   std::vector<std::uint32_t>& out) {
    // Turns away NaN as well as negative radii; a radius of 0 still tests the single point.
    if (!(radius >= 0)) return;
    Refresh(records);
    // What the caller already had in the list stays in front, unsorted; just the part appended
    // here is put in slot order.
    const std::size_t first = out.size();
    const Vector3 reach{radius, radius, radius};
    for (QueryGrid& grid : _grids)
        grid.Overlapping(centre - reach, centre + reach, mask, hitTriggers,
                         [&](std::uint32_t slot, Vector3, Vector3) {
                             if (SphereOverlapsShape(records[slot].shape, centre, radius))
                                 out.push_back(slot);
                         });
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

void PhysicsQueries::Touching(const Records& records, std::uint32_t slot, std::uint32_t mask,
                              std::vector<std::uint32_t>& out) {
    Refresh(records);
    const ColliderRecord& self = records[slot];
    for (QueryGrid& grid : _grids)
        grid.Overlapping(self.shape.aabbMin, self.shape.aabbMax, mask, true,
                         [&](std::uint32_t other, Vector3, Vector3) {
                             // The collider's own entry overlaps its own bounds, so it has to be
                             // left out. Results come in grid order, unsorted.
                             if (other != slot && ShapesOverlap(self.shape, records[other].shape))
                                 out.push_back(other);
                         });
}

bool PhysicsQueries::AnyTouching(const Records& records, Vector3 a, Vector3 b, float radius,
                                 std::uint32_t mask, std::int32_t body) {
    Refresh(records);
    const Vector3 reach{radius, radius, radius};
    const Vector3 lo = Vector3::Min(a, b) - reach, hi = Vector3::Max(a, b) + reach;
    bool found = false;
    for (QueryGrid& grid : _grids)
        grid.Overlapping(lo, hi, mask, false, [&](std::uint32_t slot, Vector3, Vector3) {
            const ColliderRecord& r = records[slot];
            // The callback has no way to stop the grid, so once something is found the flag skips
            // the remaining shape tests. A negative body leaves nobody out.
            if (!found && (body < 0 || r.body != body) && SweptBallTouches(r.shape, a, b, radius))
                found = true;
        });
    return found;
}

bool PhysicsQueries::SphereCast(const Records& records, Vector3 origin, Vector3 direction,
                                float radius, float maxDistance, std::uint32_t mask,
                                std::int32_t body, ShapeHit& hit) {
    Refresh(records, false);  // dynamic bodies are not swept against
    // The box around the whole path of the ball; the direction is used as given, so its length
    // must be 1 for distances to be right.
    const Vector3 end = origin + direction * maxDistance;
    const Vector3 reach{radius, radius, radius};
    bool found = false;
    _grids[0].Overlapping(
        Vector3::Min(origin, end) - reach, Vector3::Max(origin, end) + reach, mask, false,
        [&](std::uint32_t slot, Vector3, Vector3) {
            const ColliderRecord& r = records[slot];
            // A kinematic body's colliders are not parts, so they are hit unless they belong to
            // the given body.
            if (r.part || (body >= 0 && r.body == body)) return;
            ShapeHit h;
            if (SphereCastShape(r.shape, origin, direction, radius, maxDistance, h)) {
                hit = h;
                // This is the function's own copy: shortening it makes each later candidate beat
                // the hit so far. The caller's hit is written just when something is struck.
                maxDistance = h.distance;
                found = true;
            }
        });
    return found;
}

}  // namespace lf
