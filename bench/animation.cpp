// 1,000 animators advancing one frame (goal: under 0.2 ms), and the same
// with pose clips moving ten pivots each.
#include "engine/animation/Animation.h"

#include <benchmark/benchmark.h>

#include "engine/animation/Animator.h"
#include "engine/animation/PoseClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

// Receives the footstep events, as a robot's sound or dust would.
class BenchFootsteps : public Behaviour {
public:
    // These names must match the event strings in MakeController's states, "Step" in Run and
    // "EndAttack" in Attack, since an event carries only the text.
    static void Operations(OperationList<BenchFootsteps>& ops) {
        ops("Step", &BenchFootsteps::Step);
        ops("EndAttack", &BenchFootsteps::EndAttack);
    }
    void Step() { ++steps; }
    void EndAttack() { ++attacks; }
    int steps = 0;
    int attacks = 0;
};
LF_REGISTER_COMPONENT(BenchFootsteps);

namespace {

// Idle and Run swap on IsRunning, and the Attack trigger cuts in from either of them. The two ways
// out of Attack test opposite values of IsRunning, so one of them fits whichever value it holds.
AnimatorController MakeController() {
    AnimatorController c;
    c.AddParameter({"Attack", AnimatorParameterKind::Trigger, false});
    c.AddParameter({"IsRunning", AnimatorParameterKind::Bool, false});
    c.AddState({"Idle", 1.2f, true, {}, {}, 0});
    // The steps at 0.1 and 0.35 lie 0.25 apart, half of the state's 0.5, so they stay evenly
    // spaced from one cycle to the next.
    c.AddState(
        {"Run", 0.5f, true, {{0.1f, "Step", 0, "", false}, {0.35f, "Step", 0, "", false}}, {}, 0});
    c.AddState({"Attack", 0.4f, false, {{0.35f, "EndAttack", 0, "", false}}, {}, 0});
    c.AddTransition({"Idle", "Run", {{"IsRunning", true}}, -1, 0.1f, false});
    c.AddTransition({"Run", "Idle", {{"IsRunning", false}}, -1, 0.1f, false});
    c.AddTransition({"AnyState", "Attack", {{"Attack", true}}, -1, 0.05f, false});
    c.AddTransition({"Attack", "Run", {{"IsRunning", true}}, 1, 0.1f, false});
    c.AddTransition({"Attack", "Idle", {{"IsRunning", false}}, 1, 0.1f, false});
    return c;
}

void BM_AdvanceThousandAnimators(benchmark::State& state) {
    Engine engine(EngineOptions{"content", 1, false});
    Scene& scene = engine.CreateScene("Bench");
    // Every animator is given a pointer to this one controller, so it has to stay in place while
    // they advance.
    const AnimatorController controller = MakeController();
    std::vector<Animator*> animators;
    std::vector<BenchFootsteps*> feet;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = scene.CreateObject("Robot" + std::to_string(i));
        feet.push_back(&o.AddComponent<BenchFootsteps>());
        Animator& a = o.AddComponent<Animator>();
        a.SetController(&controller);
        // Half run, the rest idle; spread their clocks so events fall on different frames.
        a.SetBool("IsRunning", i % 2 == 0);
        // Seven speeds, from 0.8 at i % 7 == 0 up to about 1.14 at 6; i = 3 gives 0.8 + 0.4 * 3 /
        // 7, about 0.97.
        a.SetSpeed(0.8f + 0.4f * static_cast<float>(i % 7) / 7.0f);
        animators.push_back(&a);
    }
    // One second of whole frames before timing, so that start-up work and the first change to Run
    // are not measured.
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60.0f);
    Animation& animation = engine.Get<Animation>();
    // Counts timed frames and also picks who attacks: frame 30 picks animator 30, frame 1020 picks
    // 20. The picks are multiples of 10, so here they always fall on runners.
    long long frames = 0;
    for (auto _ : state) {
        // Called directly instead of through Engine::Tick, which keeps the rest of the frame out
        // of the figure.
        animation.Advance(1.0f / 60.0f);
        // Now and then a blow, as in a fight.
        if (++frames % 30 == 0)
            animators[static_cast<std::size_t>(frames) % 1000]->SetTrigger("Attack");
    }
    long long events = 0;
    for (const BenchFootsteps* f : feet) events += f->steps + f->attacks;
    state.counters["animators"] = static_cast<double>(animation.AnimatorCount());
    // The listeners also counted during the 60 warm-up ticks, so those frames belong in the
    // divisor.
    state.counters["events/frame"] = static_cast<double>(events) / static_cast<double>(frames + 60);
}
BENCHMARK(BM_AdvanceThousandAnimators)->Unit(benchmark::kMicrosecond);

// A swing of ten limbs about x with a bob, as a walk cycle moves a robot.
PoseClip MakeSwing(float amplitude) {
    PoseClip clip;
    for (int i = 0; i < 10; ++i) {
        PoseClip::Pivot p;
        // Relative to the animated robot; the benchmark below must build children with exactly
        // these names, such as "Limb3/Part".
        p.path = "Limb" + std::to_string(i) + "/Part";
        // The end slopes equal the straight climb to the first peak: for amplitude 30, 30 / 0.25 =
        // 120 = 4 * 30. Value and slope agree at 0 and 1, so the swing repeats without a jerk.
        p.rotationX = AnimationCurve({{0, 0, 0, 4 * amplitude},
                                      {0.25f, amplitude, 0, 0},
                                      {0.75f, -amplitude, 0, 0},
                                      {1, 0, 4 * amplitude, 0}});
        p.offsetY = AnimationCurve::EaseInOut(0, 0, 0.5f, 0.05f);
        clip.AddPivot(std::move(p));
    }
    return clip;
}

void BM_PoseThousandRobotsOfTenPivots(benchmark::State& state) {
    Engine engine(EngineOptions{"content", 1, false});
    Scene& scene = engine.CreateScene("Bench");
    PoseClip walk = MakeSwing(30);
    PoseClip attack = MakeSwing(80);
    AnimatorController controller = MakeController();
    // Idle holds the rest pose; walking and the blows move the limbs.
    AnimatorController posed;
    for (const auto& p : controller.Parameters()) posed.AddParameter(p);
    // Taken by value, so a clip can be set on the copy before it is moved into posed.
    for (auto s : controller.States()) {
        // Refers to the local clip, which is declared before posed and so outlives it.
        if (s.name == "Run") s.clip = AssetRef<PoseClip>(&walk);
        if (s.name == "Attack") s.clip = AssetRef<PoseClip>(&attack);
        posed.AddState(std::move(s));
    }
    for (const auto& t : controller.Transitions()) posed.AddTransition(t);
    std::vector<Animator*> animators;
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = scene.CreateObject("Robot" + std::to_string(i));
        for (int l = 0; l < 10; ++l) {
            GameObject& limb = scene.CreateObject("Limb" + std::to_string(l), &o.GetTransform());
            // The clip moves this inner object, not the limb above it.
            scene.CreateObject("Part", &limb.GetTransform());
        }
        o.AddComponent<BenchFootsteps>();
        Animator& a = o.AddComponent<Animator>();
        a.SetController(&posed);
        // Three in four run, so 750 robots play the walk clip and 250 stay idle.
        a.SetBool("IsRunning", i % 4 != 0);
        animators.push_back(&a);
    }
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60.0f);
    Animation& animation = engine.Get<Animation>();
    long long frames = 0;
    for (auto _ : state) {
        animation.Advance(1.0f / 60.0f);
        if (++frames % 30 == 0)
            animators[static_cast<std::size_t>(frames) % 1000]->SetTrigger("Attack");
    }
    std::size_t pivots = 0;
    // Summed after the loop to show how many pivots the timing covers.
    for (const Animator* a : animators) pivots += a->PivotCount();
    state.counters["pivots"] = static_cast<double>(pivots);
}
BENCHMARK(BM_PoseThousandRobotsOfTenPivots)->Unit(benchmark::kMicrosecond);

// The same through the whole frame, for scale: Update dispatch and the rest.
void BM_TickThousandAnimatedObjects(benchmark::State& state) {
    Engine engine(EngineOptions{"content", 1, false});
    Scene& scene = engine.CreateScene("Bench");
    const AnimatorController controller = MakeController();
    for (int i = 0; i < 1000; ++i) {
        GameObject& o = scene.CreateObject("Robot" + std::to_string(i));
        o.AddComponent<BenchFootsteps>();
        Animator& a = o.AddComponent<Animator>();
        a.SetController(&controller);
        a.SetBool("IsRunning", i % 2 == 0);
    }
    // No warm-up here, so the first frame's start-up work is timed too.
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
}
BENCHMARK(BM_TickThousandAnimatedObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
