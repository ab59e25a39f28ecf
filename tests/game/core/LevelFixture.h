#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/KeyValueStore.h"
#include "support/TempContent.h"
#include "support/TestServices.h"

namespace lf::test {

// A throwaway content folder whose build list holds `SCENES` empty scenes, an
// engine on it with the test services, and a way to open a scene written in
// the test.
class LevelFixture : public ::testing::Test {
protected:
    static constexpr int SCENES = 12;
    static constexpr float FRAME = 0.25f;

    void SetUp() override {
        std::string list;
        for (int i = 0; i < SCENES; ++i) {
            const std::string path = "scenes/s" + std::to_string(i) + ".json";
            content.Write(path, R"({"objects": []})");
            list += (i ? ", \"" : "\"") + path + "\"";
        }
        content.Write("build.json", "{\"scenes\": [" + list + "]}");
        engine = std::make_unique<Engine>(EngineOptions{content.Root(), 1, false});
        client = &ProvideTestServices(*engine).analytics;
    }

    // Writes the scene and makes it the active one, awake and enabled.
    Scene& Open(const std::string& text, const std::string& path = "scenes/test.json") {
        content.Write(path, text);
        auto scene = engine->Get<SceneManager>().LoadFileNow(path);
        if (!scene) ADD_FAILURE() << scene.Error();
        return *engine->ActiveScene();
    }

    template <class T>
    T& Find(const std::string& object) {
        GameObject* o = engine->ActiveScene()->Find(object);
        T* t = o ? o->GetComponent<T>() : nullptr;
        if (!t) throw std::runtime_error("no component on " + object);
        return *t;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(FRAME);
    }

    KeyValueStore& Store() { return engine->Get<KeyValueStore>(); }
    int ActiveIndex() { return engine->Get<SceneManager>().ActiveSceneBuildIndex(); }

    TempContent content;
    std::unique_ptr<Engine> engine;
    AnalyticsClient* client = nullptr;
};

// A level: Game and SceneChanger (10 levels, band 4..10) and the robot.
inline const char* const LEVEL_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
      "_player": {"object": "robot", "component": "Player"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10}]},
  {"id": "robot", "name": "Robot", "components": [
     {"type": "Player", "_deadAfterFellTime": 1.5}, {"type": "PlayerCollider"}]}
]})";

}  // namespace lf::test
