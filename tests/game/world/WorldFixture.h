#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/LevelFixture.h"
#include "game/player/Player.h"

namespace lf::test {

// A level with the conductor and a robot that walks into trigger volumes
// (a kinematic body with a box from its feet to 2 m up), plus the test's own
// objects. Marker templates stand in for ruins and effects so their copies
// can be counted and found.
class WorldFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        for (const char* name : {"Ruin", "Boom", "Splash", "Sparkle"})
            content.Write(std::string("templates/") + name + ".json",
                          std::string(R"({"name": ")") + name + R"("})");
    }

    // `objects`: more scene objects, as a JSON list body; `robot`: more
    // components of the robot, as a JSON list body.
    Scene& OpenLevel(const std::string& objects, const std::string& robot = "") {
        Scene& scene = Open(R"({"objects": [
          {"id": "game", "name": "Game", "components": [
             {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
              "_player": {"object": "robot"}},
             {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4,
              "_maxCircledLevel": 10}]},
          {"id": "robot", "name": "Robot", "components": [
             {"type": "Player", "_deadAfterFellTime": 1.5},
             {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1]},
             {"type": "Rigidbody", "isKinematic": true, "useGravity": false})" +
                            (robot.empty() ? "" : ", " + robot) + "]}" +
                            (objects.empty() ? "" : ", " + objects) + "]}");
        robotPlayer = &Find<Player>("Robot");
        return scene;
    }

    // Puts the robot at z and runs one frame, so its triggers answer.
    void WalkTo(float z, float x = 0) {
        robotPlayer->GetTransform().SetPosition({x, 0, z});
        Frames(1);
    }

    // Live copies of a template root named `name`.
    std::vector<GameObject*> Copies(const std::string& name) const {
        std::vector<GameObject*> out;
        for (const auto& o : engine->ActiveScene()->Objects())
            if (o->Name() == name && !o->IsDestroyed()) out.push_back(o.get());
        return out;
    }

    Player* robotPlayer = nullptr;
};

}  // namespace lf::test
