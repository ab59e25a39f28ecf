#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class BoxCollider;

// Looks ahead of the robot with two boxes: one for enemies, one for
// obstacles.
class StopDetector : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    std::string MissingReference() const override;

    bool IsNearEnemy(float distance) const;
    bool IsNearObstacle(float distance) const;

private:
    bool Cast(const BoxCollider* box, const LayerMask& mask, float distance) const;

    LayerMask _enemyMask;
    LayerMask _obstacleMask;
    Ref<BoxCollider> _searchingEnemycollider;
    Ref<BoxCollider> _searchingObstaclecollider;
};

}  // namespace lf
