/*
 * Answers whether an enemy or an obstacle lies within a given distance ahead. Both questions go
 * through Cast, which sweeps a box through the physics world; they differ only in the box and the
 * layer mask they pass. No result is kept between calls.
 */
#include "game/player/StopDetector.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

LF_REGISTER_COMPONENT(StopDetector);

void StopDetector::Fields(FieldVisitor& f) {
    f("_enemyMask", _enemyMask);
    f("_obstacleMask", _obstacleMask);
    f("_searchingEnemycollider", _searchingEnemycollider);
    f("_searchingObstaclecollider", _searchingObstaclecollider);
}

std::string StopDetector::Check() const {
    const Layers& layers = GetEngine().Get<Layers>();
    // The first bad mask is reported alone, so a problem in _obstacleMask shows only once
    // _enemyMask passes.
    if (std::string why = _enemyMask.Check(layers); !why.empty())
        return "field \"_enemyMask\": " + why;
    if (std::string why = _obstacleMask.Check(layers); !why.empty())
        return "field \"_obstacleMask\": " + why;
    return {};
}

std::string StopDetector::MissingReference() const {
    if (!_searchingEnemycollider)
        return "field \"_searchingEnemycollider\": not set, enemies never stop the robot";
    if (!_searchingObstaclecollider)
        return "field \"_searchingObstaclecollider\": not set, obstacles never stop the robot";
    return {};
}

bool StopDetector::IsNearEnemy(float distance) const {
    return Cast(_searchingEnemycollider.Get(), _enemyMask, distance);
}

bool StopDetector::IsNearObstacle(float distance) const {
    return Cast(_searchingObstaclecollider.Get(), _obstacleMask, distance);
}

bool StopDetector::Cast(const BoxCollider* box, const LayerMask& mask, float distance) const {
    // Without a box nothing counts as near.
    if (!box) return false;
    const Transform& self = GetTransform();
    // The box supplies the start point and the size, this object the direction and orientation. A
    // local scale of (2, 1, 4) gives half extents of (1, 0.5, 2).
    const Vector3 halfExtents = box->GetTransform().LocalScale() * 0.5f;
    return GetEngine()
        .Get<PhysicsWorld>()
        .BoxCast(box->Bounds().center, halfExtents, self.Forward(), self.Rotation(), distance, mask)
        .has_value();
}

}  // namespace lf
