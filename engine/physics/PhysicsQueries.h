#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/QueryGrid.h"
#include "engine/physics/RaycastHit.h"

namespace lf {

// Ray casts, box casts and sphere overlaps against the colliders of the
// world as they stood after the last step: a grid finds the candidates,
// exact shape tests decide.
class PhysicsQueries {
public:
    using Records = std::vector<ColliderRecord>;

    // The colliders moved or changed: rebuild the grid before the next query.
    void Invalidate() { _stale = true; }

    std::optional<RaycastHit> Raycast(const Records& records, Vector3 origin, Vector3 direction,
                                      float maxDistance, std::uint32_t mask, bool hitTriggers);
    std::optional<RaycastHit> BoxCast(const Records& records, Vector3 centre, Vector3 halfExtents,
                                      Vector3 direction, Quaternion orientation, float maxDistance,
                                      std::uint32_t mask, bool hitTriggers);
    // Appends the slots of the colliders found, in slot order.
    void OverlapSphere(const Records& records, Vector3 centre, float radius, std::uint32_t mask,
                       bool hitTriggers, std::vector<std::uint32_t>& out);

private:
    void Refresh(const Records& records);

    struct Candidate {
        // No contact can come before this distance along the cast.
        float earliest;
        std::uint32_t slot;
    };

    QueryGrid _grid;
    bool _stale = true;
    std::vector<Candidate> _candidates;
};

}  // namespace lf
