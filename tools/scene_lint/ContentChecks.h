#pragma once

#include <string>
#include <vector>

namespace lf {

class AnimatorController;

// Checks of content files beyond loading them as the game does. Each returns
// its problems, one line each, naming the file and the entry.
struct ContentChecks {
    // build.json: its shape, a scene at least, and a file for each entry.
    static std::vector<std::string> BuildList(const std::string& root);
    // physics.json: the layer names and the settings the physics world reads.
    static std::vector<std::string> Physics(const std::string& root);
    // Every clip event calls an operation some registered component has.
    static std::vector<std::string> AnimatorOperations(const AnimatorController& controller,
                                                       const std::string& file);
};

}  // namespace lf
