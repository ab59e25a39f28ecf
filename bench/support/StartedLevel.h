#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/Game.h"
#include "game/player/Player.h"

namespace lf::bench {

inline std::string ContentRoot() {
    if (std::filesystem::exists("content/build.json")) return "content";
    std::error_code ec;
    // build/<preset>/bench/bench_x -> the checkout's content folder.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / "../../../content").lexically_normal().string();
}

// A level scene with the first limb of each kind worn, its first frame run
// and the level started: the robot walks and the run view is on.
struct StartedLevel {
    explicit StartedLevel(int buildIndex, float frame) {
        engine = std::make_unique<Engine>(EngineOptions{ContentRoot(), 1, false});
        auto store = KeyValueStore::InMemory();
        for (const char* kind : {"Head", "Arm", "Body", "Leg"}) {
            store->SetInt(std::string(kind) + "ID", 0);
            store->SetInt(std::string(kind) + "_1", 1);
            store->SetInt(std::string(kind) + "_1Select", 1);
        }
        engine->Provide(std::move(store));
        engine->Provide(AnalyticsClient::InMemory(engine->GetLog()));
        loaded = engine->Get<SceneManager>().LoadNow(buildIndex).Ok();
        if (!loaded) return;
        engine->Tick(frame);
        Scene& scene = *engine->ActiveScene();
        robot = scene.FindObjectOfType<Player>();
        scene.FindObjectOfType<Game>()->StartLevel();
        if (GameObject* view = scene.Find("RunView")) view->SetActive(true);
    }

    std::unique_ptr<Engine> engine;
    bool loaded = false;
    Player* robot = nullptr;
};

}  // namespace lf::bench
