/*
 * Keeps the list of scenes from build.json and switches between them. LoadScene only notes an
 * index; OnFrameBegin picks it up and goes through LoadNow, which turns the index into a path, to
 * LoadFileNow, which loads the scene, makes it active and wakes it. Callers of LoadNow and
 * LoadFileNow skip the wait and get the error back instead of a log line.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/ContentFile.h"
#include "engine/scene/ContentValues.h"
#include "engine/scene/SceneLoader.h"

namespace lf {

SceneManager::SceneManager(Engine& engine) : _engine(engine) {
    // A bad build list is not fatal: the list stays empty, so LoadNow refuses every index, while
    // LoadFileNow still works because it takes a path.
    auto list = ReadBuildList(engine.ContentRoot() + "/build.json");
    if (list)
        _buildList = std::move(list.Value());
    else
        engine.GetLog().Write(list.Error());
}

Expected<std::vector<std::string>> SceneManager::ReadBuildList(const std::string& file) {
    using Result = Expected<std::vector<std::string>>;
    auto json = ReadJsonFile(file);
    if (!json) return Result::Failure(json.Error());
    const auto& j = json.Value();
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        return Result::Failure(file + ": expected {\"scenes\": [\"scenes/....json\", ...]}");
    std::vector<std::string> list;
    for (const auto& s : j["scenes"]) {
        if (!s.is_string())
            return Result::Failure(file + ": every scene is a path, got " +
                                   ContentValues::Shown(s));
        list.push_back(s.get<std::string>());
    }
    if (list.empty()) return Result::Failure(file + ": the build list names no scene to open");
    return list;
}

// The last request in a frame wins, and a negative index withdraws one still waiting. The range is
// checked only when the load runs.
void SceneManager::LoadScene(int buildIndex) { _pending = buildIndex; }

int SceneManager::ActiveSceneBuildIndex() const {
    const Scene* s = _engine.ActiveScene();
    return s ? s->BuildIndex() : -1;
}

void SceneManager::OnFrameBegin() {
    if (_pending < 0) return;
    const int index = _pending;
    // Cleared before loading, so that a failed load is not tried again every frame and a request
    // made while the new scene wakes is kept for the next frame.
    _pending = -1;
    if (auto r = LoadNow(index); !r) _engine.GetLog().Write(r.Error());
}

Expected<Scene*> SceneManager::LoadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings())
        return Expected<Scene*>::Failure("no scene at build index " + std::to_string(buildIndex) +
                                         " (the build list has " +
                                         std::to_string(SceneCountInBuildSettings()) + ")");
    return LoadFileNow(_buildList[static_cast<std::size_t>(buildIndex)], buildIndex);
}

Expected<Scene*> SceneManager::LoadFileNow(const std::string& path, int buildIndex) {
    // The new scene is built completely before the active one is touched, which is why a failure
    // leaves the old scene in place.
    auto loaded = SceneLoader(_engine).LoadScene(path, buildIndex);
    if (!loaded) return Expected<Scene*>::Failure(loaded.Error());
    // The old scene goes first; then the new one wakes, object by object.
    Scene& scene = _engine.SetActiveScene(std::move(loaded.Value()));
    for (GameObject* root : scene.Roots()) scene.FinishConstruction(*root);
    return &scene;
}

}  // namespace lf
