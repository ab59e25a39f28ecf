#pragma once

#include <string>

namespace lf {

class Scene;

// The active objects of a scene as JSON: each one's path, world position,
// rotation (Euler degrees) and its components' type names, so a run can be
// checked from outside.
class SceneDump {
public:
    static std::string Text(const Scene& scene);
    // False when the file cannot be written.
    static bool Write(const Scene& scene, const std::string& path);
};

}  // namespace lf
