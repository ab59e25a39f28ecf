#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeQueries.h"

namespace lf {

// Ray casts, box casts and sphere overlaps against the colliders of the
// world as they stood after the last step: grids find the candidates, exact
// shape tests decide. Colliders that stand still or move a little keep
// their place in one grid, updated where they lie; the parts of dynamic
// bodies, which move every step, have a small grid of their own that is
// rebuilt when they have moved.
class PhysicsQueries {
public:
    using Records = std::vector<ColliderRecord>;

    // Everything may have changed: rebuild both grids before the next query.
    void Invalidate() { _stale[0] = _stale[1] = true; }
    // The collider in `slot` was built, moved, changed layer or left.
    void Changed(const Records& records, std::uint32_t slot);

    std::optional<RaycastHit> Raycast(const Records& records, Vector3 origin, Vector3 direction,
                                      float maxDistance, std::uint32_t mask, bool hitTriggers);
    std::optional<RaycastHit> BoxCast(const Records& records, Vector3 centre, Vector3 halfExtents,
                                      Vector3 direction, Quaternion orientation, float maxDistance,
                                      std::uint32_t mask, bool hitTriggers);
    // Appends the slots of the colliders found, in slot order.
    void OverlapSphere(const Records& records, Vector3 centre, float radius, std::uint32_t mask,
                       bool hitTriggers, std::vector<std::uint32_t>& out);
    // Appends the slots of the colliders on the mask, triggers too, that
    // touch the collider in `slot` (for trigger volumes, which Bullet does
    // not see).
    void Touching(const Records& records, std::uint32_t slot, std::uint32_t mask,
                  std::vector<std::uint32_t>& out);
    // Whether any solid collider on the mask, other than those of `body`,
    // touches a ball of `radius` anywhere on the segment a-b.
    bool AnyTouching(const Records& records, Vector3 a, Vector3 b, float radius, std::uint32_t mask,
                     std::int32_t body);
    // The first solid collider a ball moving along a unit direction hits,
    // leaving out dynamic bodies and the colliders of `body` (for fast
    // bodies' sweeps); false if none.
    bool SphereCast(const Records& records, Vector3 origin, Vector3 direction, float radius,
                    float maxDistance, std::uint32_t mask, std::int32_t body, ShapeHit& hit);

private:
    void Refresh(const Records& records, bool withMoving = true);

    struct Candidate {
        // No contact can come before this distance along the cast.
        float earliest;
        std::uint32_t slot;
    };

    // [0]: colliders standing alone; [1]: parts of dynamic bodies.
    QueryGrid _grids[2];
    bool _stale[2] = {true, true};
    std::vector<std::uint32_t> _moving;       // slots that may be parts
    std::vector<std::uint8_t> _listedMoving;  // by slot: in _moving
    std::vector<Candidate> _candidates;
};

}  // namespace lf
