#pragma once

#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace lf {

class Aim;
class Barricade;
class Collider;
class Enemy;
class Engine;
class Finger;
class GameObject;
class Gear;
class House;
class Image;
class Monster;
class MoverOptions;
class Player;
class PlayerInput;

// The bot on the track: looks at the scene the way a player looks at the
// screen and answers only with the finger. It steers away from pits and mines
// and toward gears, taps grenades' buttons, fires the rocket when something
// is in range, strikes by tapping in the fight and, in an aiming level, drags
// the crosshair over the nearest target.
class Pilot {
public:
    Pilot(Engine& engine, Finger& finger);

    // One step: a frame, or the frames of a tap.
    void Step();

private:
    // Something to keep off: its box on the ground and how much it hurts.
    struct Hazard {
        float x0, x1, z0, z1;
        float weight;
    };
    struct Target {
        Vector3 at;
        bool rocketWorthy;
    };

    // What the level holds, looked up now and then: objects come and go
    // less often than they move.
    void Survey();
    void Look();
    bool TapGrenade();
    bool FireRocket();
    bool InFight() const;
    void Strike();
    void Aim();
    void Steer();
    float PickLane() const;
    const Target* NearestTarget() const;

    Engine& _engine;
    Finger& _finger;
    Ref<Player> _robot;
    Ref<MoverOptions> _mover;
    Ref<PlayerInput> _input;
    Ref<GameObject> _rocketButton;
    Ref<Image> _rocketRing;
    Ref<GameObject> _fightPanel;
    Ref<lf::Aim> _aim;
    Ref<GameObject> _crosshair;
    // The colliders of pits and mines, with how much each hurts.
    std::vector<std::pair<Ref<Collider>, float>> _keepOff;
    std::vector<Ref<Gear>> _gearsThere;
    // Each with whether it is a vehicle, which rockets go for first.
    std::vector<std::pair<Ref<Enemy>, bool>> _enemies;
    std::vector<Ref<House>> _houses;
    std::vector<Ref<Barricade>> _barricades;
    std::vector<Ref<Monster>> _monsters;
    bool _grenadesComing = false;

    std::vector<Hazard> _hazards;
    std::vector<Vector3> _gears;
    std::vector<Target> _targets;
    std::vector<Ref<GameObject>> _grenadeButtons;
    bool _monsterNear = false;
    int _sinceLook = 0;
    int _sinceSurvey = 0;
    int _looks = 0;
    // How far the robot had come when it last moved on, and steps since.
    float _lastZ = 0;
    int _stillSteps = 0;
    // Where across the track the robot is headed, chosen at each look.
    float _lane = 0;
    // The held steering direction: -1, 0 or +1.
    int _steer = 0;
};

}  // namespace lf
