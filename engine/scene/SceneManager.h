#pragma once

#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/reflection/Expected.h"

namespace lf {

class Engine;
class Scene;

// Loads scenes by build index (content/build.json). A load asked for during
// a frame is applied at the start of the next one.
class SceneManager final : public EngineService {
public:
    static constexpr ServiceStage STAGE = ServiceStage::SceneLoad;
    explicit SceneManager(Engine& engine);

    void LoadScene(int buildIndex);
    // The active scene's build index, or -1.
    int ActiveSceneBuildIndex() const;
    int SceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
    const std::vector<std::string>& BuildList() const { return _buildList; }

    // Loads at once and makes it active; on failure the old scene stays and
    // the error says why in one line.
    Expected<Scene*> LoadNow(int buildIndex);
    Expected<Scene*> LoadFileNow(const std::string& path, int buildIndex = -1);

    void OnFrameBegin() override;

private:
    Engine& _engine;
    std::vector<std::string> _buildList;
    int _pending = -1;
};

}  // namespace lf
