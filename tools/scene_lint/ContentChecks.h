#pragma once

#include <string>
#include <vector>

namespace lf {

class AnimatorController;
class Scene;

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
    // Every template a scene or template file places or names is a file.
    static std::vector<std::string> PlacedTemplates(const std::string& root,
                                                    const std::string& relative);
    // Each scene changer's levels and circled band lie within the level
    // scenes of build.json.
    static std::vector<std::string> Band(const std::string& root, const std::string& file,
                                         const Scene& scene);
    // No two limbs or add-on weapons share a label, nor a stored key (a
    // limb's label followed by "Select").
    static std::vector<std::string> Labels(const std::string& root);
};

}  // namespace lf
