/*
 * Supplies a playable monster fight: a scene text, and a fixture that opens it and keeps pointers
 * to its main objects. Setup copies real animator files into the test's content, because the scene
 * names its animator as an asset, and leaves opening the scene to the derived fixture. OpenFight
 * then loads the text, looks up robot, game and monster, and runs one frame. From there a test
 * advances time with Ticks or TicksUntil.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "engine/animation/Animator.h"
#include "game/core/Game.h"
#include "game/player/Player.h"
#include "game/player/RobotFixture.h"
#include "game/world/Godzilla.h"
#include "game/world/MonsterCollider.h"
#include "game/world/PowerWeapon.h"

namespace lf::test {

// A level with the ground monster as shipped (its real animator), a fight
// trigger in front of it and a robot of 100 health standing before the
// trigger. The fire zone reaches the fight position.
inline const char* const FIGHT_SCENE = R"({"objects": [
  {"id": "game", "name": "Game", "components": [
     {"type": "Game", "_sceneChanger": {"object": "game", "component": "SceneChanger"},
      "_player": {"object": "robot", "component": "Player"}},
     {"type": "SceneChanger", "_totalLevels": 10, "_minCircledLevel": 4, "_maxCircledLevel": 10}]},
  {"id": "robot", "name": "Robot", "layer": "Player", "position": [0, 0, -4], "components": [
     {"type": "Player", "_deadAfterFellTime": 1.5},
     {"type": "BoxCollider", "center": [0, 1, 0], "size": [1, 2, 1]},
     {"type": "Rigidbody", "isKinematic": true, "useGravity": false},
     {"type": "PlayerCollider"}]},
  {"id": "trigger", "name": "Trigger", "layer": "Trigger", "position": [0, 1, 0], "components": [
     {"type": "BoxCollider", "isTrigger": true, "size": [8, 2, 1]},
     {"type": "Fight", "_monster": {"object": "godzilla", "component": "Godzilla"},
      "_game": {"object": "game", "component": "Game"},
      "_targetPlayerPosition": {"object": "fight_position"}, "_delayTime": 2}]},
  {"id": "fight_position", "name": "FightPosition", "position": [0, 0, 6]},
  {"id": "die_point", "name": "DiePoint", "position": [8, -8, 11]},
  {"id": "godzilla", "name": "Godzilla", "position": [0, 0, 11], "components": [
     {"type": "Godzilla", "_health": 100, "_award": 300, "_model": {"object": "model"}, "_offsetY": 3,
      "_moveToDiePointTime": 1,
      "_moveAnimation": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      "_targetDiePoint": {"object": "die_point"},
      "_weapon": {"object": "fire", "component": "PowerWeapon"}},
     {"type": "Animator", "controller": {"asset": "animators/godzilla"}},
     {"type": "MonsterAnimations"}],
   "children": [
     {"id": "model", "name": "Model"},
     {"id": "body", "name": "Body", "layer": "Enemy", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider", "size": [3, 6, 2]},
        {"type": "MonsterCollider", "_monster": {"object": "godzilla", "component": "Godzilla"}}]},
     {"id": "fire", "name": "Fire", "layer": "Trigger", "position": [0, 1.5, -4.5], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [5, 3, 6]},
        {"type": "PowerWeapon", "_godzilla": {"object": "godzilla", "component": "Godzilla"},
         "_fireEffect": {"object": "fire", "component": "ParticleEffect"}, "_damage": 2,
         "_cooldownTime": 0.5},
        {"type": "ParticleEffect", "duration": 0.5, "looping": true, "playOnAwake": false,
         "count": 4, "lifetime": 0.2}]}]}
]})";

// The three pointers are null until OpenFight has run. They point into the open scene and own
// nothing, so a test that opens another scene by itself must look up again whatever it goes on
// using.
class MonsterFixture : public RobotFixture {
protected:
    void SetUp() override {
        RobotFixture::SetUp();
        CopyContent("assets/animators/godzilla.json");
        CopyContent("assets/animators/ahriman.json");
    }
    // Reads below "content/" relative to the working directory and writes the text under the same
    // path in the test's content. A source that cannot be opened yields an empty copy, so the
    // trouble shows up only when the asset is loaded.
    void CopyContent(const std::string& path) {
        std::ifstream in("content/" + path);
        std::stringstream text;
        // Streaming the buffer takes the file whole, with its whitespace and line breaks.
        text << in.rdbuf();
        content.Write(path, text.str());
    }
    // Opens the scene and runs its first frame, the robot dressed with 100 health.
    void OpenFight(const std::string& text = FIGHT_SCENE) {
        Open(text);
        robot = &Find<Player>("Robot");
        game = &Find<Game>("Game");
        monster = &Find<Godzilla>("Godzilla");
        // Added before the first frame, so that frame already sees the robot with health. Tests
        // work out burn damage as 100 minus the current value and depend on this amount.
        robot->Health().AddHealth(100);
        Ticks(1);
    }
    // Looked up on each call, so it follows the scene that is open now.
    Animator& MonsterAnimator() { return Find<Animator>("Godzilla"); }
    // Frames until the condition holds; false after `limit` frames.
    template <class F>
    bool TicksUntil(F done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no time.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Ticks(1);
        }
        // One more test after the last frame: a condition met by frame `limit` still counts. With
        // a limit of 0 this is the single test made.
        return done();
    }

    Player* robot = nullptr;
    Game* game = nullptr;
    Godzilla* monster = nullptr;
};

}  // namespace lf::test
