#include "tools/autoplay/Pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
// LaunchGrenadeGun.h and GrenadeExplosionButton.h read these through their references.
#include "game/core/Game.h"
#include "game/player/MoverOptions.h"
#include "game/player/Player.h"
#include "game/player/PlayerInput.h"
#include "game/weapons/Aim.h"
#include "game/weapons/GrenadeBullet.h"
#include "game/weapons/GrenadeExplosionButton.h"
#include "game/weapons/LaunchGrenadeGun.h"
#include "game/weapons/RocketLauncherButton.h"
#include "game/world/Barricade.h"
#include "game/world/Enemy.h"
#include "game/world/Gear.h"
#include "game/world/House.h"
#include "game/world/Mine.h"
#include "game/world/Monster.h"
#include "game/world/Pit.h"
#include "game/world/Vehicle.h"
#include "tools/autoplay/Finger.h"

namespace lf {
namespace {

// The robot's collider is 1 m wide and deep; keep this much more between it
// and a hazard.
constexpr float HALF_WIDTH = 0.5f;
constexpr float MARGIN = 0.3f;
constexpr float PIT_WEIGHT = 1000;
constexpr float MINE_WEIGHT = 200;
constexpr float GEAR_WEIGHT = 20;
constexpr float GEAR_REACH = 0.9f;
// Seconds of walking the bot looks ahead.
constexpr float LOOK_AHEAD = 4;
constexpr float LANE_STEP = 0.1f;
constexpr float DEAD_BAND = 0.1f;
// Pixels of the first move of a drag: past the game's 3-pixel threshold.
constexpr float DRAG_PIXELS = 12;
constexpr float MOST_DRIFT = 400;
// The scene is looked at again every this many steps: enemies move and die.
constexpr int LOOK_EVERY = 6;
// Grenades are looked for this often: a button shows some 1.5 s before its
// grenade lands.
constexpr int GRENADES_EVERY = 12;
// Inactive objects are surveyed too, so this only catches what is spawned.
constexpr int SURVEY_EVERY = 300;
// How far ahead, in metres, a target is worth a rocket or the crosshair.
constexpr float RANGE = 40;
constexpr float MONSTER_NEAR = 25;
constexpr float VEHICLE_ROCKET_RANGE = 30;
constexpr float SOLDIER_ROCKET_RANGE = 15;
constexpr float IN_THE_WAY = 12;
constexpr int STILL_STEPS = 120;
// The crosshair moves about one pixel per pixel of drag; at most this many a frame.
constexpr float AIM_STEP = 30;

// Whether any part of the object is drawn.
bool Shows(const GameObject& o) {
    for (const MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>())
        if (r->Enabled()) return true;
    return false;
}

float Across(float from, float to, float speed, float t) {
    const float reach = std::min(speed * t, std::abs(to - from));
    return from + (to >= from ? reach : -reach);
}

// Every one in the scene, active or not.
template <class T>
void Refs(const Scene& scene, std::vector<Ref<T>>& out) {
    out.clear();
    for (T* t : scene.FindObjectsOfType<T>(true)) out.emplace_back(t);
}

}  // namespace

Pilot::Pilot(Engine& engine, Finger& finger) : _engine(engine), _finger(finger) {
    Scene& scene = *_engine.ActiveScene();
    _robot = scene.FindObjectOfType<Player>(true);
    if (_robot) {
        _mover = _robot->GetComponent<MoverOptions>();
        _input = _robot->GetComponent<PlayerInput>();
    }
    if (const RocketLauncherButton* launcher = scene.FindObjectOfType<RocketLauncherButton>(true)) {
        _rocketButton = &launcher->GetGameObject();
        // The ring round the button is full when the launcher has reloaded.
        for (Image* image : launcher->GetGameObject().GetComponentsInChildren<Image>(true))
            if (image->GetGameObject().Name() == "Ring") _rocketRing = image;
    }
    _fightPanel = scene.Find("FightPanel");
    _aim = scene.FindObjectOfType<lf::Aim>(true);
    if (_aim)
        if (Transform* t = _aim->GetTransform().Find("Crosshair")) _crosshair = &t->GetGameObject();
}

void Pilot::Survey() {
    const Scene& scene = *_engine.ActiveScene();
    _keepOff.clear();
    auto keepOff = [&](const Component& c, float weight) {
        if (Collider* collider = c.GetComponent<Collider>())
            _keepOff.emplace_back(collider, weight);
    };
    for (const Pit* pit : scene.FindObjectsOfType<Pit>(true)) keepOff(*pit, PIT_WEIGHT);
    for (const Mine* mine : scene.FindObjectsOfType<Mine>(true)) keepOff(*mine, MINE_WEIGHT);
    Refs(scene, _gearsThere);
    _enemies.clear();
    for (Enemy* e : scene.FindObjectsOfType<Enemy>(true))
        _enemies.emplace_back(e, dynamic_cast<Vehicle*>(e) != nullptr);
    Refs(scene, _houses);
    Refs(scene, _barricades);
    Refs(scene, _monsters);
    _grenadesComing = scene.FindObjectOfType<LaunchGrenadeGun>(true) != nullptr;
}

void Pilot::Step() {
    if (!_robot) {
        _finger.Frame();
        return;
    }
    if (_sinceSurvey-- <= 0) {
        Survey();
        _sinceSurvey = SURVEY_EVERY;
    }
    if (_sinceLook-- <= 0) {
        Look();
        _sinceLook = LOOK_EVERY;
    }
    const float z = _robot->GetTransform().Position().z;
    if (z > _lastZ + 0.2f) {
        _lastZ = z;
        _stillSteps = 0;
    } else {
        ++_stillSteps;
    }
    if (TapGrenade() || FireRocket()) {
        _steer = 0;
        return;
    }
    if (_robot->IsAiming())
        Aim();
    else if (InFight())
        Strike();
    else
        Steer();
}

void Pilot::Look() {
    _hazards.clear();
    for (const auto& [collider, weight] : _keepOff)
        if (collider && collider->GetGameObject().ActiveInHierarchy()) {
            const Bounds b = collider->Bounds();
            _hazards.push_back({b.Min().x, b.Max().x, b.Min().z, b.Max().z, weight});
        }
    _gears.clear();
    for (const Ref<Gear>& gear : _gearsThere)
        if (gear && gear->GetGameObject().ActiveInHierarchy())
            _gears.push_back(gear->GetTransform().Position());

    _targets.clear();
    _monsterNear = false;
    const float z = _robot->GetTransform().Position().z;
    // A rocket is worth its reload on what it homes on (vehicles, else
    // soldiers) or what stands right in its way; one that loses its target
    // flies on into whatever is far ahead.
    auto consider = [&](const Component* c, const ITarget* t, float rocketRange) {
        if (!c || !c->GetGameObject().ActiveInHierarchy() || t->IsDied()) return;
        const Vector3 at = t->Position();
        if (at.z >= z - 1 && at.z <= z + RANGE) _targets.push_back({at, at.z <= z + rocketRange});
    };
    for (const auto& [e, vehicle] : _enemies)
        consider(e.Get(), e.Get(), vehicle ? VEHICLE_ROCKET_RANGE : SOLDIER_ROCKET_RANGE);
    for (const Ref<House>& h : _houses) consider(h.Get(), h.Get(), IN_THE_WAY);
    for (const Ref<Barricade>& b : _barricades) consider(b.Get(), b.Get(), 0);
    // The monster stands hidden in its arena until its fight.
    for (const Ref<Monster>& m : _monsters) {
        if (!m || !Shows(m->GetGameObject())) continue;
        consider(m.Get(), m.Get(), IN_THE_WAY);
        if (!m->IsDied() && Vector3::Distance(m->Position(), _robot->Position()) < MONSTER_NEAR)
            _monsterNear = true;
    }
    _lane = PickLane();
    if (!_grenadesComing || ++_looks % (GRENADES_EVERY / LOOK_EVERY) != 0) return;
    _grenadeButtons.clear();
    for (const GrenadeExplosionButton* g :
         _engine.ActiveScene()->FindObjectsOfType<GrenadeExplosionButton>())
        for (const Button* b : g->GetGameObject().GetComponentsInChildren<Button>())
            _grenadeButtons.emplace_back(&b->GetGameObject());
}

bool Pilot::TapGrenade() {
    for (const Ref<GameObject>& button : _grenadeButtons)
        if (button && _finger.Tap(*button)) return true;
    return false;
}

bool Pilot::FireRocket() {
    if (!_rocketButton || !_rocketRing || _rocketRing->FillAmount() < 0.999f || _robot->IsDied())
        return false;
    // A robot held still outside a fight (something in its way, a lesson
    // waiting for the button) gets the rocket too.
    const bool worthIt = std::any_of(_targets.begin(), _targets.end(),
                                     [](const Target& t) { return t.rocketWorthy; }) ||
                         (_stillSteps > STILL_STEPS && !InFight());
    return worthIt && _finger.Tap(*_rocketButton);
}

bool Pilot::InFight() const {
    if (_monsterNear) return true;
    return _fightPanel && _fightPanel->ActiveInHierarchy();
}

void Pilot::Strike() {
    _steer = 0;
    _finger.TapFree();
}

const Pilot::Target* Pilot::NearestTarget() const {
    const Camera* camera = Camera::Main(_engine);
    if (!camera) return nullptr;
    const Vector2 screen = _finger.ScreenSize();
    const Vector3 robot = _robot->GetTransform().Position();
    const Target* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const Target& t : _targets) {
        const Vector3 p = camera->WorldToScreenPoint(t.at);
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) continue;
        const float d = t.at.z - robot.z;
        if (d < nearest) {
            nearest = d;
            best = &t;
        }
    }
    return best;
}

void Pilot::Aim() {
    const Target* target =
        _aim && _crosshair && _crosshair->ActiveInHierarchy() ? NearestTarget() : nullptr;
    if (!target) {
        _finger.Release();
        _finger.Frame();
        return;
    }
    const Vector2 screen = _finger.ScreenSize();
    const Vector2 at = _finger.Position();
    // A finger near the edge lifts and goes down again in the middle.
    if (_finger.IsDown() &&
        (at.x < 40 || at.y < 40 || at.x > screen.x - 40 || at.y > screen.y - 40))
        _finger.Release();
    else if (!_finger.IsDown())
        _finger.PressFree();
    else {
        const Vector3 p = Camera::Main(_engine)->WorldToScreenPoint(target->at);
        const Vector2 gap = Vector2{p.x, p.y} - _aim->Position();
        _finger.MoveBy(Vector2::ClampMagnitude(gap, AIM_STEP));
    }
    _finger.Frame();
}

void Pilot::Steer() {
    const float x = _robot->GetTransform().Position().x;
    const int want = _lane > x + DEAD_BAND ? 1 : _lane < x - DEAD_BAND ? -1 : 0;
    // A finger that has wandered far from the middle lifts and starts again.
    const float drift = _finger.Position().x - _finger.ScreenSize().x * 0.5f;
    if (want == 0 || (_finger.IsDown() && std::abs(drift) > MOST_DRIFT)) {
        _finger.Release();
        _steer = 0;
    } else if (!_finger.IsDown()) {
        _finger.PressFree();
        _steer = 0;
    } else if (_steer != want) {
        _finger.MoveBy({want * DRAG_PIXELS, 0});
        _steer = want;
    }
    _finger.Frame();
}

// The lane across the track that keeps off what is coming and picks up the
// most gears, reached at the steering speed, with the least moving about.
float Pilot::PickLane() const {
    const Vector3 robot = _robot->GetTransform().Position();
    if (!_mover || !_input) return robot.x;
    const float border = _mover->BorderOffset();
    const float walk = std::max(_mover->MoveSpeed(), 0.1f);
    const float side = std::max(_input->Sensitivity(), 0.1f);
    float best = robot.x;
    float bestCost = std::numeric_limits<float>::max();
    const int lanes = static_cast<int>(std::round(2 * border / LANE_STEP));
    for (int i = 0; i <= lanes; ++i) {
        const float x = -border + static_cast<float>(i) * LANE_STEP;
        float cost = 0.3f * std::abs(x - robot.x) + 0.05f * std::abs(x);
        for (const Hazard& h : _hazards) {
            const float reach = (h.z0 - (robot.z + HALF_WIDTH)) / walk;
            const float leave = (h.z1 - (robot.z - HALF_WIDTH)) / walk;
            if (leave < 0 || reach > LOOK_AHEAD) continue;
            const float a = Across(robot.x, x, side, std::max(reach, 0.0f));
            const float b = Across(robot.x, x, side, leave);
            if (std::max(a, b) > h.x0 - HALF_WIDTH - MARGIN &&
                std::min(a, b) < h.x1 + HALF_WIDTH + MARGIN)
                cost += h.weight * (1 + 1 / (1 + std::max(reach, 0.0f)));
        }
        for (const Vector3& g : _gears) {
            const float t = (g.z - robot.z) / walk;
            if (t < 0 || t > LOOK_AHEAD) continue;
            if (std::abs(Across(robot.x, x, side, t) - g.x) < GEAR_REACH)
                cost -= GEAR_WEIGHT / (1 + t);
        }
        if (cost < bestCost - 1e-3f) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

}  // namespace lf
