/*
 * Checks a game's content folder and returns what is wrong as lines of text, each led by the file
 * at fault; an empty list means nothing was found. The checks share no state and can run in any
 * order. Where one depends on a file it cannot read, that error is its whole answer, since the
 * rest would have nothing to compare with. Those that need the game's own loaders start an Engine
 * of their own on the same root.
 */
#include "tools/scene_lint/ContentChecks.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quoted.h"
#include "engine/core/Scene.h"
#include "engine/physics/Layers.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/PhysicsFile.h"
#include "engine/scene/PlacedTemplates.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SceneChanger.h"
#include "game/garage/AdditionalWeapon.h"
#include "game/garage/Limb.h"

namespace lf {

// Scene paths in the list are relative to the root, and problems count them from 0, as build
// indices do.
std::vector<std::string> ContentChecks::BuildList(const std::string& root) {
    const std::string file = root + "/build.json";
    auto list = SceneManager::ReadBuildList(file);
    if (!list) return {list.Error()};
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < list.Value().size(); ++i) {
        const std::string& scene = list.Value()[i];
        std::error_code ec;
        // The error_code overload answers false instead of throwing, so a path that cannot be
        // examined is reported like a missing one.
        if (!std::filesystem::is_regular_file(root + "/" + scene, ec))
            problems.push_back(file + ": scene " + std::to_string(i) + " " + Quoted(scene) +
                               ": no such file");
    }
    return problems;
}

std::vector<std::string> ContentChecks::Physics(const std::string& root) {
    const std::string file = root + "/physics.json";
    std::error_code ec;
    // Tested up front because the lenient layer reading below does not fail by itself.
    if (!std::filesystem::is_regular_file(file, ec)) return {file + ": cannot open the file"};
    Engine engine(EngineOptions{root, 1, false});
    // The layer names are read leniently; what they said is in the log.
    const Layers layers = PhysicsFile::LoadLayers(file, engine.GetLog());
    // Each line the log holds by now becomes a problem. The settings come after, as they are read
    // against the layers, and their error is added to the same list.
    std::vector<std::string> problems(engine.GetLog().Lines().begin(),
                                      engine.GetLog().Lines().end());
    if (auto settings = PhysicsFile::Load(file, layers); !settings)
        problems.push_back(settings.Error());
    return problems;
}

// An operation passes if some registered component type has it; whether the animated object
// carries that component is not checked. The types must be in the global registry before this
// runs, or sound events are reported too.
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

std::vector<std::string> ContentChecks::PlacedTemplates(const std::string& root,
                                                        const std::string& relative) {
    auto placed = ListPlacedTemplates(root, relative);
    if (!placed) return {placed.Error()};
    std::vector<std::string> problems;
    for (const PlacedTemplate& t : placed.Value()) {
        std::error_code ec;
        // The object part is dropped when the entry names no object, leaving the file and the
        // template path.
        if (!std::filesystem::is_regular_file(root + "/" + t.path, ec))
            problems.push_back(t.file + (t.object.empty() ? "" : ": object " + Quoted(t.object)) +
                               ": template " + Quoted(t.path) + ": no such file");
    }
    return problems;
}

std::vector<std::string> ContentChecks::Band(const std::string& root, const std::string& file,
                                             const Scene& scene) {
    const auto changers = scene.FindObjectsOfType<SceneChanger>(true);
    // Returns before the build list is read, so a scene without a changer says nothing about a
    // broken list.
    if (changers.empty()) return {};
    auto list = SceneManager::ReadBuildList(root + "/build.json");
    if (!list) return {file + ": the levels cannot be checked: " + list.Error()};
    // Build index 0 is the boot scene; the levels are the rest.
    const int scenes = static_cast<int>(list.Value().size()) - 1;
    std::vector<std::string> problems;
    for (const SceneChanger* changer : changers) {
        const std::string where = file + ": object " + Quoted(changer->GetGameObject().Path()) +
                                  ": component \"SceneChanger\": field ";
        const int total = changer->TotalLevels();
        const int min = changer->MinCircledLevel();
        const int max = changer->MaxCircledLevel();
        if (total < 1 || total > scenes)
            problems.push_back(where + "\"_totalLevels\": " + std::to_string(total) +
                               " levels, but build.json has " + std::to_string(scenes) +
                               " level scenes");
        // A wrong total is reported once, above, and the band is then held to levels that exist: a
        // total of 12 with 10 level scenes gives 10, a total of 0 gives 1. The inner max keeps the
        // upper bound at 1 or more when the list has no levels, as std::clamp needs bounds in
        // order.
        const int last = std::clamp(total, 1, std::max(scenes, 1));
        if (min < 1 || min > last)
            problems.push_back(where + "\"_minCircledLevel\": " + std::to_string(min) +
                               " is not a level from 1 to " + std::to_string(last));
        // The band may be a single level. With 10 as the last level and a first of 4, anything
        // from 4 to 10 passes, while 3 and 11 are reported.
        if (max < min || max > last)
            problems.push_back(where + "\"_maxCircledLevel\": " + std::to_string(max) +
                               " is not a level from the band's first, " + std::to_string(min) +
                               ", to " + std::to_string(last));
    }
    return problems;
}

// Finds assets whose labels would lead to the same stored key. A folder without assets has nothing
// to clash and gives no problem.
std::vector<std::string> ContentChecks::Labels(const std::string& root) {
    const std::filesystem::path assets = std::filesystem::path(root) / "assets";
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) return {};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified; sorting makes the same file the owner of a key on each run,
    // and so keeps the output stable.
    std::sort(files.begin(), files.end());

    Engine engine(EngineOptions{root, 1, false});
    std::map<std::string, std::string> owners;  // stored key -> the file that uses it
    std::vector<std::string> problems;
    for (const auto& path : files) {
        // Turns a path into the library's name for it: limbs/arm.json under the assets folder
        // becomes "limbs/arm".
        std::string name = path.lexically_relative(assets).replace_extension().generic_string();
        // Assets that do not load have their own line from their own lint.
        auto asset = engine.Get<AssetLibrary>().LoadAsset(name);
        if (!asset) continue;
        std::vector<std::string> keys;
        // A limb takes two keys and a weapon one, all in one map, so a weapon labelled "ArmSelect"
        // clashes with a limb labelled "Arm". Other kinds of asset are skipped.
        if (const auto* limb = dynamic_cast<const Limb*>(asset.Value()))
            keys = {limb->Label(), limb->Label() + "Select"};
        else if (const auto* weapon = dynamic_cast<const AdditionalWeapon*>(asset.Value()))
            keys = {weapon->Label()};
        else
            continue;
        const std::string file = path.generic_string();
        for (const std::string& key : keys) {
            // emplace leaves an existing entry alone, so a third file with the same key is also
            // reported against the first. Two limbs sharing a label give two problems, one for
            // each key.
            auto [it, fresh] = owners.emplace(key, file);
            if (!fresh)
                problems.push_back(file + ": field \"_label\": " + Quoted(keys.front()) +
                                   ": its stored key " + Quoted(key) + " is already used by " +
                                   it->second);
        }
    }
    return problems;
}

}  // namespace lf
