#pragma once

#include <memory>
#include <string>

#include "engine/reflection/Expected.h"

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

private:
    Engine& _engine;
};

}  // namespace lf
