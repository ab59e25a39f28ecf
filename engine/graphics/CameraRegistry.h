#pragma once

#include <cstdint>
#include <vector>

namespace lf {

class Camera;
class VirtualCamera;

// The cameras and virtual cameras of one engine that are enabled right now,
// in the order they were enabled. Cameras and virtual cameras keep
// themselves listed; the brain and Camera::Main read it.
class CameraRegistry {
public:
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);

    const std::vector<Camera*>& Cameras() const { return _cameras; }
    const std::vector<VirtualCamera*>& VirtualCameras() const { return _virtualCameras; }

    // The first enabled camera marked as main, or null.
    Camera* Main() const;
    // The enabled virtual camera with the highest priority; on a tie the one
    // raised (priority set or enabled) most recently. Null when none.
    VirtualCamera* Live() const;

    // A stamp later than every one handed out before.
    std::uint64_t NextRaise() { return ++_raises; }

private:
    std::vector<Camera*> _cameras;
    std::vector<VirtualCamera*> _virtualCameras;
    std::uint64_t _raises = 0;
};

}  // namespace lf
