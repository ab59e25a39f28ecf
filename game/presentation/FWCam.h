#pragma once

#include "engine/core/Behaviour.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// On an orthographic virtual camera: a fixed number of world units fills the
// screen's width, whatever its shape.
class FWCam : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Start() override;

    int fullWidthUnits = 14;
};

}  // namespace lf
