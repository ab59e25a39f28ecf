#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// Whether ground lies within a short ray below the detector, as of the last
// physics step.
class GroundDetector : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    void FixedUpdate() override;

    bool IsGround() const { return _isGround; }

private:
    LayerMask _groundLayerMask;
    float _checkDistance = 0;
    bool _isGround = false;
};

}  // namespace lf
