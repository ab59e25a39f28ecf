#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflection/DataAsset.h"
#include "engine/reflection/Expected.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

class Engine;
class Scene;

// Loads data assets and templates once and shares them. Templates' prototype
// trees live in a scene of their own that never runs.
class AssetLibrary {
public:
    // Longest chain of templates and assets loading one another.
    static constexpr std::size_t MAX_FILE_NESTING = 16;

    explicit AssetLibrary(Engine& engine);
    ~AssetLibrary();

    // name: "limbs/Head_1" for content/assets/limbs/Head_1.json.
    Expected<DataAsset*> LoadAsset(std::string_view name);
    // The asset as a T, or null with one line in the developer log.
    template <class T>
    T* Load(std::string_view name) {
        auto asset = LoadAsset(name);
        if (!asset) {
            Report(asset.Error());
            return nullptr;
        }
        T* typed = dynamic_cast<T*>(asset.Value());
        if (!typed) Report("asset \"" + std::string(name) + "\" is not of the type asked for");
        return typed;
    }

    // path: "templates/bullet.json", relative to the content folder.
    Expected<std::shared_ptr<const Template>> LoadTemplate(std::string_view path);

    Scene& PrototypeScene();
    Engine& GetEngine() const { return _engine; }

private:
    void Report(const std::string& line);

    Engine& _engine;
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> _assets;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> _templates;
    std::unique_ptr<Scene> _prototypes;
};

}  // namespace lf
