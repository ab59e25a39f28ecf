/*
 * Keeps the lists of enabled cameras and virtual cameras and answers which of each is in charge.
 * The lists hold bare pointers, so a camera must be removed before it is destroyed.
 */
#include "engine/graphics/CameraRegistry.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/graphics/VirtualCamera.h"

namespace lf {

void CameraRegistry::Add(Camera& camera) {
    // A repeated Add changes nothing, so the camera keeps its place in the order that Main
    // searches.
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void CameraRegistry::Remove(Camera& camera) { std::erase(_cameras, &camera); }

void CameraRegistry::Add(VirtualCamera& camera) {
    if (std::find(_virtualCameras.begin(), _virtualCameras.end(), &camera) == _virtualCameras.end())
        _virtualCameras.push_back(&camera);
}

void CameraRegistry::Remove(VirtualCamera& camera) { std::erase(_virtualCameras, &camera); }

Camera* CameraRegistry::Main() const {
    for (Camera* c : _cameras)
        if (c->IsMain()) return c;
    return nullptr;
}

// Scans the whole list on each call, so priority changes need no re-sorting. With priorities 10,
// 10 and 5 and stamps 3, 7 and 9, the second wins: the stamp counts only between equal priorities.
VirtualCamera* CameraRegistry::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _virtualCameras)
        if (!best || c->Priority() > best->Priority() ||
            (c->Priority() == best->Priority() && c->RaisedStamp() > best->RaisedStamp()))
            best = c;
    return best;
}

}  // namespace lf
