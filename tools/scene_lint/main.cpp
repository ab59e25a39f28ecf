// Loads each scene, template or asset file as the game would and prints
// every error; also checks build.json, physics.json, the operations an
// animator calls, and across files: the templates a file places, each scene
// changer's band against build.json, and (with build.json) that limb and
// weapon labels are unique. Exits 0 when all are clean.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "tools/scene_lint/ContentChecks.h"

namespace {

struct Located {
    std::string root;      // the content folder
    std::string relative;  // the file inside it
    enum class Kind { Scene, Template, Asset, BuildList, Physics } kind;
};

// "content/scenes/a.json" -> root "content", relative "scenes/a.json";
// "content/build.json" -> root "content".
bool Locate(const std::string& path, Located& out) {
    const std::filesystem::path p(path);
    for (const auto& [name, kind] : {std::pair{"build.json", Located::Kind::BuildList},
                                     std::pair{"physics.json", Located::Kind::Physics}})
        if (p.filename() == name) {
            out.root = p.has_parent_path() ? p.parent_path().string() : ".";
            out.relative = name;
            out.kind = kind;
            return true;
        }
    for (const auto& [folder, kind] : {std::pair{"scenes/", Located::Kind::Scene},
                                       std::pair{"templates/", Located::Kind::Template},
                                       std::pair{"assets/", Located::Kind::Asset}}) {
        const std::string marker = std::string("/") + folder;
        std::size_t at = path.rfind(marker);
        std::size_t start = at == std::string::npos ? std::string::npos : at + 1;
        if (at == std::string::npos && path.rfind(folder, 0) == 0) start = 0;
        if (start == std::string::npos) continue;
        out.root = start == 0 ? "." : path.substr(0, start - 1);
        out.relative = path.substr(start);
        out.kind = kind;
        return true;
    }
    return false;
}

// Loads a scene, template or asset; its error, if any, and what the checks
// across files find in it.
std::vector<std::string> Load(lf::Engine& engine, const Located& at) {
    if (at.kind == Located::Kind::Scene || at.kind == Located::Kind::Template) {
        // Every missing template at once, not only the first the loader meets.
        auto missing = lf::ContentChecks::PlacedTemplates(at.root, at.relative);
        if (!missing.empty()) return missing;
    }
    if (at.kind == Located::Kind::Scene) {
        auto scene = lf::SceneLoader(engine).LoadScene(at.relative);
        if (!scene) return {scene.Error()};
        return lf::ContentChecks::Band(at.root, at.root + "/" + at.relative, *scene.Value());
    }
    if (at.kind == Located::Kind::Template) {
        auto t = engine.Get<lf::AssetLibrary>().LoadTemplate(at.relative);
        if (!t) return {t.Error()};
        return {};
    }
    std::string name = at.relative.substr(std::string("assets/").size());
    if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
    auto a = engine.Get<lf::AssetLibrary>().LoadAsset(name);
    if (!a) return {a.Error()};
    if (const auto* controller = dynamic_cast<const lf::AnimatorController*>(a.Value()))
        return lf::ContentChecks::AnimatorOperations(*controller, at.root + "/" + at.relative);
    return {};
}

std::vector<std::string> Lint(const Located& at) {
    if (at.kind == Located::Kind::BuildList) {
        auto problems = lf::ContentChecks::BuildList(at.root);
        const auto labels = lf::ContentChecks::Labels(at.root);
        problems.insert(problems.end(), labels.begin(), labels.end());
        return problems;
    }
    if (at.kind == Located::Kind::Physics) return lf::ContentChecks::Physics(at.root);
    lf::Engine engine(lf::EngineOptions{at.root, 1, false});
    std::vector<std::string> problems = Load(engine, at);
    // What loaded with a line in the log (an unset reference) is not clean either.
    const auto& logged = engine.GetLog().Lines();
    problems.insert(problems.end(), logged.begin(), logged.end());
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: scene-lint FILE...\n");
        return 2;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        Located at;
        if (!Locate(path, at)) {
            std::printf(
                "%s: not build.json, physics.json or under a scenes/, templates/ or "
                "assets/ folder\n",
                path.c_str());
            ++failures;
            continue;
        }
        for (const std::string& line : Lint(at)) {
            std::printf("%s\n", line.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
