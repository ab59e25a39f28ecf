// The reference workload (../shared/bench/reference-workload.md) on our
// engine: a robot walks through 500 soldiers; its four guns and every engaged
// soldier fire bullets, copied from templates, that fly with continuous
// collision and damage what they hit. Prints
//   frames=3600 fired=N killed=M wall_ms=...
// to set beside the same workload run by a general-purpose engine.
//
// The workload is written in steps of 1/60 s; our engine's fixed step is
// 0.02 s. Every rule counts in steps (cooldowns, lifetimes, turn rates, the
// robot's path), so the behaviours count workload time per step and bullet
// velocities are scaled by (1/60) / 0.02: a bullet moves 40/60 m a step, as
// in the peer, and each of the 3600 steps does the same work.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"

namespace lf {

namespace {

constexpr int FRAMES = 3600;
constexpr int SOLDIERS = 500;
constexpr float STEP = 1.0f / 60;  // workload seconds per step
constexpr float BULLET_SPEED = 40;
constexpr float BULLET_LIFE = 1.2f;

struct Counts {
    int fired = 0;
    int killed = 0;
};

// Velocity in engine units that moves as far per engine step as the
// workload's velocity does per workload step.
Vector3 EngineVelocity(const Engine& engine, Vector3 workloadVelocity) {
    return workloadVelocity * (STEP / const_cast<Engine&>(engine).GetTime().FixedDeltaTime());
}

void Fire(const TemplateRef& bullet, Vector3 from, Vector3 to, Counts& counts) {
    GameObject* copy = Instantiate(bullet, from, Quaternion::Identity());
    auto* rb = copy->GetComponent<Rigidbody>();
    rb->SetVelocity(EngineVelocity(copy->GetEngine(), (to - from).Normalized() * BULLET_SPEED));
    ++counts.fired;
}

}  // namespace

// A bullet: flies, damages what it touches, lives at most 1.2 s.
class WorkloadBullet : public Behaviour {
public:
    void Fields(FieldVisitor& f) override { f("_damage", _damage); }
    void FixedUpdate() override {
        _life += STEP;
        if (_life >= BULLET_LIFE) Destroy(GetGameObject());
    }
    void OnCollisionEnter(const Collision& c) override;

private:
    int _damage = 10;
    float _life = 0;
};
LF_REGISTER_COMPONENT(WorkloadBullet);

class WorkloadRobot;

// A soldier: waits until the robot is near, then turns toward it and fires
// on a cooldown while it is in range.
class WorkloadSoldier : public Behaviour {
public:
    void Setup(WorkloadRobot& robot, TemplateRef bullet, Counts& counts) {
        _robot = &robot;
        _bullet = std::move(bullet);
        _counts = &counts;
    }
    void FixedUpdate() override;
    // As the peer's script does: a hit in the frame a soldier dies (it goes
    // at the end of the frame) counts it again.
    void Hit(int damage) {
        _health -= damage;
        if (_health <= 0) {
            ++_counts->killed;
            Destroy(GetGameObject());
        }
    }
    bool Alive() const { return _health > 0; }

private:
    WorkloadRobot* _robot = nullptr;
    TemplateRef _bullet;
    Counts* _counts = nullptr;
    int _health = 30;
    float _timer = 0.5f;
    float _yaw = 0;
    bool _engaged = false;
};

void WorkloadBullet::OnCollisionEnter(const Collision& c) {
    if (auto* soldier = c.gameObject->GetComponent<WorkloadSoldier>()) soldier->Hit(_damage);
    Destroy(GetGameObject());
}

// The robot: walks its path, lists the soldiers its trigger volume (a
// child collider of its body) reports, and fires four guns at the listed
// soldier nearest to it.
class WorkloadRobot : public Behaviour {
public:
    void Setup(TemplateRef bullet, Counts& counts) {
        _bullet = std::move(bullet);
        _counts = &counts;
    }
    void FixedUpdate() override {
        const float t = static_cast<float>(_step++) * STEP;
        _position = {3 * std::sin(t), 0, 6 * t};
        GetTransform().SetPosition(_position);
        for (int g = 0; g < 4; ++g) {
            _guns[g] += STEP;
            if (_guns[g] < 0.2f) continue;
            WorkloadSoldier* best = nullptr;
            float bestDistance = INFINITY;
            for (const Ref<WorkloadSoldier>& s : _listed)
                if (s && s->Alive()) {
                    const float d = Vector3::Distance(s->GetTransform().Position(), _position);
                    if (d < bestDistance) {
                        bestDistance = d;
                        best = s.Get();
                    }
                }
            if (!best) continue;
            Fire(_bullet, _position + Vector3{static_cast<float>(g) - 1.5f, 0.5f, 0.8f},
                 best->GetTransform().Position(), *_counts);
            _guns[g] = 0;
        }
    }
    void OnTriggerEnter(Collider& other) override {
        if (auto* s = other.GetComponent<WorkloadSoldier>()) _listed.emplace_back(s);
    }
    void OnTriggerExit(Collider& other) override {
        if (auto* s = other.GetComponent<WorkloadSoldier>())
            std::erase_if(_listed, [&](const Ref<WorkloadSoldier>& r) { return r.Get() == s; });
    }
    Vector3 Position() const { return _position; }

private:
    TemplateRef _bullet;
    Counts* _counts = nullptr;
    std::vector<Ref<WorkloadSoldier>> _listed;
    float _guns[4] = {};
    Vector3 _position;
    int _step = 0;
};

void WorkloadSoldier::FixedUpdate() {
    if (_health <= 0) return;
    Transform& t = GetTransform();
    const Vector3 to = _robot->Position() - t.Position();
    if (!_engaged) {
        if (to.Magnitude() < 40) _engaged = true;
        return;
    }
    // Turn about the vertical toward the robot, 180 degrees a second at most.
    if (to.x * to.x + to.z * to.z > 1e-8f) {
        const float want = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        const float turn = std::clamp(Mathf::DeltaAngle(_yaw, want), -180 * STEP, 180 * STEP);
        if (turn != 0) {
            _yaw += turn;
            t.SetRotation(Quaternion::Euler(0, _yaw, 0));
        }
    }
    if (to.Magnitude() <= 31) {
        if (_timer >= 0.5f) {
            Fire(_bullet, t.Position() + Vector3{0, 0.5f, 0}, _robot->Position(), *_counts);
            _timer = 0;
        }
        _timer += STEP;
    }
}

namespace {

// Robot (1), soldiers (2), bullets of each side, and the robot's sense
// volume: each side's bullets touch the other side only, the volume only
// soldiers.
const char* PHYSICS = R"({
  "layers": ["Default", "Robot", "Soldier", "RobotBullet", "SoldierBullet", "Sense"],
  "gravity": [0, 0, 0],
  "ignore": [["*", "*"]],
  "collide": [["RobotBullet", "Soldier"], ["SoldierBullet", "Robot"], ["Sense", "Soldier"]]
})";

std::string Bullet(const char* layer) {
    return std::string(R"({"name": "Bullet", "layer": ")") + layer + R"(", "components": [
      {"type": "SphereCollider", "radius": 0.1},
      {"type": "Rigidbody", "useGravity": false, "collisionDetection": "Continuous"},
      {"type": "WorkloadBullet", "_damage": 10}]})";
}

struct Result {
    Counts counts;
    double wallMs = 0;
};

Result RunWorkload() {
    const auto root = std::filesystem::temp_directory_path() /
                      ("limbforge-workload-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "physics.json") << PHYSICS;
    std::ofstream(root / "templates" / "robot_bullet.json") << Bullet("RobotBullet");
    std::ofstream(root / "templates" / "soldier_bullet.json") << Bullet("SoldierBullet");

    Result result;
    {
        Engine engine(EngineOptions{root.string(), 7, false});
        auto robotBullet = engine.Get<AssetLibrary>().LoadTemplate("templates/robot_bullet.json");
        auto soldierBullet =
            engine.Get<AssetLibrary>().LoadTemplate("templates/soldier_bullet.json");
        if (!robotBullet || !soldierBullet) {
            std::fprintf(stderr, "%s\n",
                         (robotBullet ? soldierBullet : robotBullet).Error().c_str());
            std::filesystem::remove_all(root);
            return result;
        }
        const Layers& layers = engine.Get<Layers>();
        Scene& scene = engine.CreateScene("Workload");

        GameObject& robot = scene.CreateObject("Robot");
        robot.SetLayer(*layers.NameToLayer("Robot"));
        robot.AddComponent<BoxCollider>().SetSize({1, 2, 1});
        robot.AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& brain = robot.AddComponent<WorkloadRobot>();
        brain.Setup(TemplateRef(robotBullet.Value()), result.counts);
        GameObject& sense = scene.CreateObject("Sense", &robot.GetTransform());
        sense.SetLayer(*layers.NameToLayer("Sense"));
        sense.GetTransform().SetLocalPosition({0, 1, 15});
        auto& volume = sense.AddComponent<BoxCollider>();
        volume.SetSize({12, 6, 30});
        volume.SetIsTrigger(true);

        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-4, 4);
        const int soldierLayer = *layers.NameToLayer("Soldier");
        for (int i = 0; i < SOLDIERS; ++i) {
            GameObject& s = scene.CreateObject("Soldier");
            s.SetLayer(soldierLayer);
            s.GetTransform().SetPosition({x(rng), 0, 20.0f + static_cast<float>(i)});
            // Radius 0.4, a core of 1 between the caps (1.8 end to end), along z.
            auto& capsule = s.AddComponent<CapsuleCollider>();
            capsule.SetRadius(0.4f);
            capsule.SetHeight(1.8f);
            capsule.SetAxis(2);
            s.AddComponent<WorkloadSoldier>().Setup(brain, TemplateRef(soldierBullet.Value()),
                                                    result.counts);
        }
        engine.Tick(0);  // every Start done

        const auto t0 = std::chrono::steady_clock::now();
        for (int frame = 0; frame < FRAMES; ++frame) engine.Tick(0.02f);
        result.wallMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count();
    }
    std::filesystem::remove_all(root);
    return result;
}

void BM_ReferenceWorkload(benchmark::State& state) {
    Result r;
    for (auto _ : state) r = RunWorkload();
    std::printf("frames=%d fired=%d killed=%d wall_ms=%.1f\n", FRAMES, r.counts.fired,
                r.counts.killed, r.wallMs);
    state.counters["fired"] = r.counts.fired;
    state.counters["killed"] = r.counts.killed;
}
BENCHMARK(BM_ReferenceWorkload)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
