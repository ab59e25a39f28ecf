/*
 * Keeps one process-wide list of cameras and a record of the active one, and makes a camera live
 * by priority alone: the chosen one is raised and the other registered ones are lowered.
 */
#include "game/presentation/CameraSwitcher.h"

#include <algorithm>

#include "engine/graphics/VirtualCamera.h"

namespace lf {

namespace {

struct Registry {
    std::vector<Ref<VirtualCamera>> cameras;
    Ref<VirtualCamera> active;
};

Registry& State() {
    // Built on first use and shared by the member functions below.
    static Registry registry;
    return registry;
}

}  // namespace

void CameraSwitcher::Register(VirtualCamera& camera) { State().cameras.emplace_back(camera); }

void CameraSwitcher::Unregister(VirtualCamera& camera) {
    auto& cameras = State().cameras;
    const auto it = std::find(cameras.begin(), cameras.end(), &camera);
    if (it != cameras.end()) cameras.erase(it);
}

void CameraSwitcher::SwitchCamera(VirtualCamera& camera) {
    camera.SetPriority(LIVE_PRIORITY);
    State().active = camera;
    // A copy: a camera destroyed since it registered reads null and is passed over.
    const std::vector<Ref<VirtualCamera>> cameras = State().cameras;
    // Only listed cameras are lowered. If A was live and B is chosen, B goes to 10 and A to 0;
    // cameras already at 0 are not touched.
    for (const auto& other : cameras) {
        VirtualCamera* c = other.Get();
        if (c && c != &camera && c->Priority() != IDLE_PRIORITY) c->SetPriority(IDLE_PRIORITY);
    }
}

bool CameraSwitcher::IsActiveCamera(const VirtualCamera& camera) {
    return State().active.Get() == &camera;
}

VirtualCamera* CameraSwitcher::ActiveCamera() { return State().active.Get(); }

// Changes the record only; priorities stay as they are.
void CameraSwitcher::SetActiveCamera(VirtualCamera* camera) { State().active = camera; }

const std::vector<Ref<VirtualCamera>>& CameraSwitcher::Cameras() { return State().cameras; }

void CameraSwitcher::Reset() {
    State().cameras.clear();
    State().active = nullptr;
}

}  // namespace lf
