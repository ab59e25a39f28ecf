// One physics step with 500 moving kinematic colliders and 200 fast bullets
// among them (goal: under 1 ms, at most 1.3 times the same step done with
// Bullet directly), and 10,000 box casts of 3 m in that world (goal: under 5 ms).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

// Builds one scene twice, as EngineWorld on the engine and as BulletWorld straight on Bullet, and
// times the steps of each. Both take collider poses from KinematicPose and bullet starts from
// their own Respawner with the same seed, so they begin alike. Each constructor runs 50 steps, so
// a benchmark gets a world already in motion. The cast benchmarks build an EngineWorld too, but
// query it without stepping it further. GoalReporter picks out the median times on their way to
// the console, and main prints them against the goals.
constexpr int KINEMATIC = 500;
constexpr int BULLETS = 200;
constexpr float STEP = 0.02f;
constexpr float SPEED = 40;
constexpr int COLUMNS = 25;
constexpr float SPACING = 2;
// The field the kinematic colliders stand in: 50 m by 40 m.
constexpr float WIDTH = COLUMNS * SPACING;
// KINEMATIC / COLUMNS is a whole-number division done first: 500 / 25 = 20 rows, times 2 m gives
// 40. A count that is not a multiple of COLUMNS would lose its partial last row here.
constexpr float DEPTH = KINEMATIC / COLUMNS * SPACING;
constexpr int CASTS = 10000;
constexpr int REPEATS = 5;
// The values serve as layer numbers in the engine and as bit positions in Bullet's filters (1 <<
// ENEMY is 2, 1 << BULLET is 4). Their order has to match the names given to lf::Layers.
enum Layer { DEFAULT, ENEMY, BULLET };

// Where kinematic collider i stands at time t: a small circle and a turn.
void KinematicPose(int i, float t, float& x, float& z, float& yaw) {
    // Each index shifts the angle by 0.37 rad, so neighbours do not move in step. Collider 27 has
    // column 2 and row 1, and circles around x = 4, z = 2.
    const float phase = static_cast<float>(i) * 0.37f;
    x = static_cast<float>(i % COLUMNS) * SPACING + 0.3f * std::cos(t * 2 + phase);
    z = static_cast<float>(i / COLUMNS) * SPACING + 0.3f * std::sin(t * 2 + phase);
    // In degrees, turning 90 a second; BulletWorld has to convert it to radians.
    yaw = t * 90 + phase * 57.0f;
}

// A bullet that left the field starts again from a random point.
struct Respawner {
    std::mt19937 rng{7};
    std::uniform_real_distribution<float> unit{0, 1};
    // Draws x, z and heading in a fixed order, so two worlds that respawn equally often get the
    // same sequence. The velocity has length SPEED at any angle, and the point lies in the field,
    // where Outside is false.
    void Next(float& x, float& z, float& vx, float& vz) {
        x = unit(rng) * WIDTH;
        z = unit(rng) * DEPTH;
        const float a = unit(rng) * 6.2831853f;
        vx = std::cos(a) * SPEED;
        vz = std::sin(a) * SPEED;
    }
};
// The 2 m margin lets a bullet clear the outermost colliders before it is moved: x may run from -2
// to 52, z from -2 to 42.
bool Outside(float x, float z) { return x < -2 || x > WIDTH + 2 || z < -2 || z > DEPTH + 2; }

// The scene built on the engine.
struct EngineWorld {
    EngineWorld() : engine(lf::EngineOptions{.echoLog = false}) {
        engine.Provide(
            std::make_unique<lf::Layers>(std::vector<std::string>{"Default", "Enemy", "Bullet"}));
        lf::PhysicsSettings settings;
        // With these three pairs off, bullets can meet Enemy colliders but not each other, and the
        // colliders are not tested among themselves. The filter masks in BulletWorld set up the
        // same pairs.
        settings.SetCollide(ENEMY, ENEMY, false);
        settings.SetCollide(BULLET, BULLET, false);
        settings.SetCollide(BULLET, DEFAULT, false);
        settings.gravity = {0, 0, 0};
        world = &engine.Provide(std::make_unique<lf::PhysicsWorld>(engine, settings));
        lf::Scene& scene = engine.CreateScene("Bench");
        for (int i = 0; i < KINEMATIC; ++i) {
            lf::GameObject& o = scene.CreateObject("Unit");
            o.SetLayer(ENEMY);
            if (i % 2) {
                auto& c = o.AddComponent<lf::CapsuleCollider>();
                c.SetRadius(0.4f);
                // This height includes both caps: 1.8 - 2 * 0.4 leaves the 1.0 between cap centres
                // that BulletWorld passes to btCapsuleShape.
                c.SetHeight(1.8f);
            } else {
                o.AddComponent<lf::BoxCollider>().SetSize({1, 2, 1});
            }
            o.AddComponent<lf::Rigidbody>().SetIsKinematic(true);
            kinematic.push_back(&o.GetTransform());
        }
        for (int i = 0; i < BULLETS; ++i) {
            lf::GameObject& o = scene.CreateObject("Bullet");
            o.SetLayer(BULLET);
            o.AddComponent<lf::SphereCollider>().SetRadius(0.1f);
            auto& rb = o.AddComponent<lf::Rigidbody>();
            rb.SetUseGravity(false);
            // At 40 m/s a bullet covers 0.8 m in a step of 0.02 s, four times its diameter, so a
            // test at the end positions alone could miss a collider.
            rb.SetCollisionDetection(lf::CollisionDetectionMode::Continuous);
            float x, z, vx, vz;
            respawn.Next(x, z, vx, vz);
            o.GetTransform().SetPosition({x, 1, z});
            rb.SetVelocity({vx, 0, vz});
            bullets.push_back(&rb);
        }
        for (int i = 0; i < 50; ++i) Step();  // settle into a steady state
    }
    // What a game's FixedUpdate and the engine's step do.
    void Step() {
        // Time comes from the step count, not from a running sum, so rounding errors do not pile
        // up. After the constructor's 50 steps it stands at 1 s.
        const float t = static_cast<float>(steps++) * STEP;
        for (int i = 0; i < KINEMATIC; ++i) {
            float x, z, yaw;
            KinematicPose(i, t, x, z, yaw);
            kinematic[static_cast<std::size_t>(i)]->SetPositionAndRotation(
                {x, 1, z}, lf::Quaternion::Euler(0, yaw, 0));
        }
        for (lf::Rigidbody* rb : bullets) {
            lf::Transform& tr = rb->GetTransform();
            const lf::Vector3 p = tr.Position();
            if (!Outside(p.x, p.z)) continue;
            float x, z, vx, vz;
            respawn.Next(x, z, vx, vz);
            tr.SetPosition({x, 1, z});
            // The velocity is replaced along with the position, since a hit may have turned or
            // slowed the bullet.
            rb->SetVelocity({vx, 0, vz});
        }
        // Steps the physics world itself instead of ticking the engine, so the measured time is
        // the moves above plus the physics.
        world->Step(STEP);
    }

    lf::Engine engine;
    lf::PhysicsWorld* world = nullptr;
    std::vector<lf::Transform*> kinematic;
    std::vector<lf::Rigidbody*> bullets;
    Respawner respawn;
    int steps = 0;
};

// The same scene straight on Bullet, as a game without our engine would
// write it: move the kinematic bodies, step, read the contacts.
struct BulletWorld {
    BulletWorld()
        : dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration),
          capsule(0.4f, 1.0f),
          box(btVector3(0.5f, 1, 0.5f)),
          sphere(0.1f) {
        world.setGravity(btVector3(0, 0, 0));
        // Bullet then refreshes the bounding boxes of active bodies only, which is why the
        // kinematic ones must stay awake.
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < KINEMATIC; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(
                0, nullptr, i % 2 ? static_cast<btCollisionShape*>(&capsule) : &box);
            auto body = std::make_unique<btRigidBody>(info);
            // A mass of 0 makes Bullet flag the body as static; that flag is cleared so that it
            // counts as kinematic, a body moved by its owner.
            body->setCollisionFlags(
                (body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT);
            // A kinematic body that fell asleep would keep an old bounding box while Step moves
            // it, and bullets would miss it.
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), 1 << ENEMY, 1 << BULLET);
            // No pose has been set yet: the bodies stand at the origin until the first Step places
            // them.
            kinematic.push_back(std::move(body));
        }
        for (int i = 0; i < BULLETS; ++i) {
            btVector3 inertia;
            sphere.calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &sphere, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setGravity(btVector3(0, 0, 0));
            // Sweeping starts when a step moves the body more than 0.1 m, that is above 5 m/s at
            // 0.02 s. The swept sphere is slightly smaller than the bullet's own radius of 0.1.
            body->setCcdMotionThreshold(0.1f);
            body->setCcdSweptSphereRadius(0.09f);
            float x, z, vx, vz;
            respawn.Next(x, z, vx, vz);
            // Set before the body is added, because adding it computes its first bounding box from
            // this pose.
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 1, z)));
            body->setLinearVelocity(btVector3(vx, 0, vz));
            world.addRigidBody(body.get(), 1 << BULLET, 1 << ENEMY);
            bullets.push_back(std::move(body));
        }
        for (int i = 0; i < 50; ++i) Step();
    }
    ~BulletWorld() {
        // The body vectors are declared after the world and so are freed before it. Without this
        // the world would be left with pointers to freed bodies.
        for (auto& b : kinematic) world.removeRigidBody(b.get());
        for (auto& b : bullets) world.removeRigidBody(b.get());
    }
    void Step() {
        const float t = static_cast<float>(steps++) * STEP;
        for (int i = 0; i < KINEMATIC; ++i) {
            float x, z, yaw;
            KinematicPose(i, t, x, z, yaw);
            btQuaternion q;
            // Bullet's setEuler takes yaw first and in radians, while the engine's Euler takes
            // degrees with yaw in the middle.
            q.setEuler(yaw * SIMD_RADS_PER_DEG, 0, 0);
            kinematic[static_cast<std::size_t>(i)]->setWorldTransform(
                btTransform(q, btVector3(x, 1, z)));
        }
        for (auto& b : bullets) {
            const btVector3 p = b->getWorldTransform().getOrigin();
            if (!Outside(p.x(), p.z())) continue;
            float x, z, vx, vz;
            respawn.Next(x, z, vx, vz);
            b->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 1, z)));
            b->setLinearVelocity(btVector3(vx, 0, vz));
            // A bullet slowed by hits may have gone to sleep, and a sleeping body would not move
            // despite its new velocity.
            b->activate(true);
        }
        // With 0 substeps Bullet makes one step of exactly the time passed, with no remainder
        // carried into the next call.
        world.stepSimulation(STEP, 0, STEP);
        const int n = dispatcher.getNumManifolds();
        for (int m = 0; m < n; ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() <= 0.01f) {
                    // Counts pairs, not points: a manifold with four close points adds one. The
                    // distance test is needed because a manifold can outlast the touch or hold
                    // points still apart.
                    ++touching;
                    break;
                }
        }
    }

    // Declaration order matters: the world takes the addresses of the four members before it, so
    // they must be built first and destroyed last.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    btCapsuleShape capsule;
    btBoxShape box;
    btSphereShape sphere;
    std::vector<std::unique_ptr<btRigidBody>> kinematic, bullets;
    Respawner respawn;
    int steps = 0;
    long touching = 0;
};

void BM_PhysicsStep(benchmark::State& state) {
    EngineWorld w;
    for (auto _ : state) w.Step();
    benchmark::DoNotOptimize(w.steps);
}
BENCHMARK(BM_PhysicsStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly();

void BM_BulletStep(benchmark::State& state) {
    BulletWorld w;
    for (auto _ : state) w.Step();
    benchmark::DoNotOptimize(w.touching);
}
BENCHMARK(BM_BulletStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly();

// The two side by side, step for step, so a busy machine slows both alike:
// the ratio of their times is the engine's cost over Bullet's own.
void BM_StepRatio(benchmark::State& state) {
    EngineWorld ours;
    BulletWorld raw;
    double oursSeconds = 0, rawSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Step();
        const auto t1 = Clock::now();
        raw.Step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // A ratio of summed times, so one slow step weighs by its length and not as a ratio of its
    // own.
    state.counters["ratio"] = oursSeconds / rawSeconds;
}
BENCHMARK(BM_StepRatio)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly();

// Box casts of 3 m the size of the robot's stop detector, from random points
// of the field in random directions.
void BM_BoxCasts(benchmark::State& state) {
    EngineWorld w;
    struct Cast {
        lf::Vector3 from, direction;
        lf::Quaternion orientation;
    };
    std::vector<Cast> casts;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < CASTS; ++i) {
        const float a = unit(rng) * 6.2831853f;
        const lf::Vector3 direction{std::cos(a), 0, std::sin(a)};
        // Braces fix the order of the draws, x before z; as plain function arguments the order
        // would be unspecified and the casts could differ between compilers.
        casts.push_back({{unit(rng) * WIDTH, 1, unit(rng) * DEPTH},
                         direction,
                         lf::Quaternion::LookRotation(direction)});
    }
    const lf::LayerMask mask = lf::LayerMask::Layer(ENEMY);
    long hits = 0;
    // One iteration is all 10,000 casts, so the reported time compares directly with the goal.
    for (auto _ : state)
        for (const Cast& c : casts)
            hits += w.world->BoxCast(c.from, {0.5f, 1, 0.5f}, c.direction, c.orientation, 3, mask)
                        .has_value();
    // Hits add up over all iterations, so both counts divide them: 15,000 hits in 3 iterations
    // give 0.5.
    state.counters["hit_share"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * CASTS);
}
BENCHMARK(BM_BoxCasts)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(REPEATS)
    ->DisplayAggregatesOnly();

void BM_Raycasts(benchmark::State& state) {
    EngineWorld w;
    std::vector<std::pair<lf::Vector3, lf::Vector3>> rays;
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < CASTS; ++i) {
        const float a = unit(rng) * 6.2831853f;
        rays.push_back({{unit(rng) * WIDTH, 1, unit(rng) * DEPTH}, {std::cos(a), 0, std::sin(a)}});
    }
    long hits = 0;
    for (auto _ : state)
        for (const auto& [from, direction] : rays)
            hits += w.world->Raycast(from, direction, 30).has_value();
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMillisecond);

class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name;
            // Takes the median of repeated benchmarks, or the single run of one without
            // repetitions, such as BM_Raycasts. Mean and deviation rows are passed over, as they
            // would overwrite the median under the same name.
            if ((r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") ||
                (r.run_type == Run::RT_Iteration && r.repetitions <= 1)) {
                times[name] = r.GetAdjustedRealTime();
                if (auto it = r.counters.find("ratio"); it != r.counters.end())
                    ratios[name] = it->second.value;
            }
        }
        // The base class prints the table; without this call the override would silence it.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;  // in each benchmark's own unit
    std::map<std::string, double> ratios;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.times;
    // A filter on the command line can leave a benchmark out, and at() would throw for a missing
    // name.
    if (t.count("BM_PhysicsStep"))
        std::printf("Physics step, %d kinematic + %d bullets: %.0f us (goal: under 1000)\n",
                    KINEMATIC, BULLETS, t.at("BM_PhysicsStep"));
    if (reporter.ratios.count("BM_StepRatio"))
        std::printf("Ratio to the same step on Bullet directly: %.2f (goal: at most 1.3)\n",
                    reporter.ratios.at("BM_StepRatio"));
    if (t.count("BM_BoxCasts"))
        std::printf("%d box casts of 3 m: %.2f ms (goal: under 5)\n", CASTS, t.at("BM_BoxCasts"));
    benchmark::Shutdown();
    return 0;
}
