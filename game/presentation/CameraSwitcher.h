#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace lf {

class VirtualCamera;

// The class-level registry of virtual cameras: the live one gets priority 10,
// every other registered one 0. It outlives scenes; the cameras of a scene
// come and go with their CameraFollow.
class CameraSwitcher {
public:
    static constexpr int LIVE_PRIORITY = 10;
    static constexpr int IDLE_PRIORITY = 0;

    CameraSwitcher() = delete;

    // Duplicates are kept, in registration order.
    static void Register(VirtualCamera& camera);
    // Removes the first occurrence only.
    static void Unregister(VirtualCamera& camera);
    // The camera switched to need not be registered.
    static void SwitchCamera(VirtualCamera& camera);
    static bool IsActiveCamera(const VirtualCamera& camera);

    // The camera last switched to; null at first.
    static VirtualCamera* ActiveCamera();
    static void SetActiveCamera(VirtualCamera* camera);
    static const std::vector<Ref<VirtualCamera>>& Cameras();

    // Back to empty, as at the start of a run: for tests that build engines one after another.
    static void Reset();
};

}  // namespace lf
