// Loads each scene, template or asset file as the game would and prints
// every error; exits 0 when all are clean.
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"

namespace {

struct Located {
    std::string root;      // the content folder
    std::string relative;  // the file inside it
    enum class Kind { Scene, Template, Asset } kind;
};

// "content/scenes/a.json" -> root "content", relative "scenes/a.json".
bool Locate(const std::string& path, Located& out) {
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
            std::printf("%s: not under a scenes/, templates/ or assets/ folder\n", path.c_str());
            ++failures;
            continue;
        }
        lf::Engine engine(lf::EngineOptions{at.root, 1, false});
        std::string error;
        if (at.kind == Located::Kind::Scene) {
            auto scene = lf::SceneLoader(engine).LoadScene(at.relative);
            if (!scene) error = scene.Error();
        } else if (at.kind == Located::Kind::Template) {
            auto t = engine.Get<lf::AssetLibrary>().LoadTemplate(at.relative);
            if (!t) error = t.Error();
        } else {
            std::string name = at.relative.substr(std::string("assets/").size());
            if (name.size() > 5 && name.ends_with(".json")) name.resize(name.size() - 5);
            auto a = engine.Get<lf::AssetLibrary>().LoadAsset(name);
            if (!a) error = a.Error();
        }
        if (!error.empty()) {
            std::printf("%s\n", error.c_str());
            ++failures;
        }
        // What loaded with a line in the log (an unset reference) is not clean either.
        for (const std::string& line : engine.GetLog().Lines()) {
            std::printf("%s\n", line.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
