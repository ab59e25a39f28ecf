#pragma once

#include "engine/core/ServiceStage.h"

namespace lf {

// A service an engine owns (physics world, scene manager, animation ...)
// that takes part in the frame. Each declares where its hooks run,
//   static constexpr ServiceStage STAGE = ServiceStage::Physics;
// and each hook runs for every service in the order of their stages.
class EngineService {
public:
    virtual ~EngineService() = default;
    // Frame start: applies a scene load asked for during the last frame.
    virtual void OnFrameBegin() {}
    // One fixed step, after every FixedUpdate: the physics step and its callbacks.
    virtual void OnPhysicsStep() {}
    // After Update and the routines: animators advance.
    virtual void OnAnimate() {}
    // After LateUpdate and the frame's destroys.
    virtual void OnFrameEnd() {}
};

}  // namespace lf
