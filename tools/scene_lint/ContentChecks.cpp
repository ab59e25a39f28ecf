#include "tools/scene_lint/ContentChecks.h"

#include <filesystem>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Quoted.h"
#include "engine/physics/Layers.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/PhysicsFile.h"
#include "engine/scene/SceneManager.h"

namespace lf {

std::vector<std::string> ContentChecks::BuildList(const std::string& root) {
    const std::string file = root + "/build.json";
    auto list = SceneManager::ReadBuildList(file);
    if (!list) return {list.Error()};
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < list.Value().size(); ++i) {
        const std::string& scene = list.Value()[i];
        std::error_code ec;
        if (!std::filesystem::is_regular_file(root + "/" + scene, ec))
            problems.push_back(file + ": scene " + std::to_string(i) + " " + Quoted(scene) +
                               ": no such file");
    }
    return problems;
}

std::vector<std::string> ContentChecks::Physics(const std::string& root) {
    const std::string file = root + "/physics.json";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return {file + ": cannot open the file"};
    Engine engine(EngineOptions{root, 1, false});
    // The layer names are read leniently; what they said is in the log.
    const Layers layers = PhysicsFile::LoadLayers(file, engine.GetLog());
    std::vector<std::string> problems(engine.GetLog().Lines().begin(),
                                      engine.GetLog().Lines().end());
    if (auto settings = PhysicsFile::Load(file, layers); !settings)
        problems.push_back(settings.Error());
    return problems;
}

std::vector<std::string> ContentChecks::AnimatorOperations(const AnimatorController& controller,
                                                           const std::string& file) {
    std::vector<std::string> problems;
    const auto& states = controller.States();
    for (std::size_t i = 0; i < states.size(); ++i)
        for (std::size_t e = 0; e < states[i].events.size(); ++e) {
            const std::string& op = states[i].events[e].operation;
            if (!TypeRegistry::Global().AnyHasOperation(op))
                problems.push_back(file + ": state " + std::to_string(i) + " (" +
                                   Quoted(states[i].name) + "): event " + std::to_string(e) +
                                   ": no component has an operation " + Quoted(op));
        }
    return problems;
}

}  // namespace lf
