/*
 * Casts a ray in every physics step and keeps whether it hit a ground layer, so DownMover can ask
 * IsGround without a cast of its own.
 */
#include "game/player/GroundDetector.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

LF_REGISTER_COMPONENT(GroundDetector);

void GroundDetector::Fields(FieldVisitor& f) {
    f("_groundLayerMask", _groundLayerMask);
    f("_checkDistance", _checkDistance, Min{0});
}

std::string GroundDetector::Check() const {
    const std::string why = _groundLayerMask.Check(GetEngine().Get<Layers>());
    // An empty text means the mask passed and is returned as it is; otherwise the field name is
    // put in front.
    return why.empty() ? why : "field \"_groundLayerMask\": " + why;
}

void GroundDetector::FixedUpdate() {
    const Transform& t = GetTransform();
    // The ray follows the object's own down direction, so tilting the object tilts the check, and
    // ground beyond _checkDistance does not count.
    _isGround = GetEngine()
                    .Get<PhysicsWorld>()
                    .Raycast(t.Position(), -t.Up(), _checkDistance, _groundLayerMask)
                    .has_value();
}

}  // namespace lf
