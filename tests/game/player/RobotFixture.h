#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/LevelFixture.h"

namespace lf::test {

// A level fixture with the game's own physics layers and 60 Hz frames, for
// the robot's parts played in scenes written by the tests.
class RobotFixture : public LevelFixture {
protected:
    static constexpr float FRAME_60 = 1.0f / 60;

    void SetUp() override {
        LevelFixture::SetUp();
        std::ifstream in("content/physics.json");
        std::stringstream text;
        text << in.rdbuf();
        content.Write("physics.json", text.str());
    }

    void Ticks(int n, float dt = FRAME_60) {
        for (int i = 0; i < n; ++i) engine->Tick(dt);
    }
    GameObject& Object(const std::string& path) {
        GameObject* o = engine->ActiveScene()->Find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The log lines so far, for load reports.
    std::string LogText() const {
        std::string out;
        for (const auto& line : engine->GetLog().Lines()) out += line + "\n";
        return out;
    }
};

}  // namespace lf::test
