#pragma once

#include <memory>
#include <string>

#include "engine/scene/Expected.h"

namespace lf {

class Engine;
class GameObject;
class Scene;

// Builds scenes and templates from their JSON files (paths relative to the
// content folder). Every failure is one line naming file, object, component
// and field; nothing is left half loaded.
class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : _engine(engine) {}

    // A new scene; the caller makes it active, which wakes its objects.
    Expected<std::unique_ptr<Scene>> LoadScene(const std::string& path, int buildIndex = -1);
    // Loads a scene file's objects into an existing scene, constructing; the
    // caller wakes each root with Scene::FinishConstruction.
    Expected<bool> LoadInto(Scene& scene, const std::string& path);

private:
    Engine& _engine;
};

}  // namespace lf
