/*
 * Checks when a ParticleEffect emits, when its last particle dies, and whether it then removes its
 * own object. Template writes an effect into a template file and loads it, Instantiate makes live
 * copies, and Frames moves time on in fixed steps. Playing and alive are separate states: an
 * effect stops playing when emission ends, but lives on until its particles are gone. Particles
 * are also compared between copies to show that they follow from the seed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/graphics/ParticleEffect.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/Instantiate.h"
#include "support/TempContent.h"

namespace lf {
namespace {

class ParticleEffectTest : public testing::Test {
protected:
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};
    Scene& scene = engine.CreateScene("Test");

    // Simulated time is n x dt, so the counts in the tests are chosen to land just before or after
    // a birth, a death or the end of emission.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // Takes the effect's bare JSON fields. A failed load is recorded as a test failure and returns
    // an empty reference. Each call writes the same file.
    TemplateRef Template(const std::string& effect) {
        content.Write("templates/burst.json", R"({"name": "Burst", "components": [
            {"type": "ParticleEffect", )" + effect +
                                                  "}]}");
        auto t = engine.Get<AssetLibrary>().LoadTemplate("templates/burst.json");
        EXPECT_TRUE(t) << t.Error();
        return t ? TemplateRef(t.Value()) : TemplateRef();
    }
};

TEST_F(ParticleEffectTest, FinishedCopyRemovesItsOwnObject) {
    const TemplateRef burst =
        Template(R"("duration": 0.5, "lifetime": 0.3, "count": 5, "destroyOnFinish": true)");
    GameObject* copy = Instantiate(burst, {1, 2, 3}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    // Turns false once the object is destroyed. The raw copy and effect pointers must not be used
    // after that, so the last checks read only this and the counter.
    Ref<GameObject> ref(copy);
    auto* effect = copy->GetComponent<ParticleEffect>();
    EXPECT_TRUE(effect->IsPlaying());  // plays on awake
    int finished = 0;
    effect->Finished.Subscribe([&] { ++finished; });
    Frames(5, 0.1f);  // emitting is over at 0.5 s
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(effect->IsAlive());
    EXPECT_TRUE(ref);
    Frames(3, 0.1f);  // the last particle, born at 0.4 s, dies at 0.7 s
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref);
    // The template itself is never touched.
    EXPECT_NE(burst.Get()->root->GetComponent<ParticleEffect>(), nullptr);
}

TEST_F(ParticleEffectTest, EffectWithoutTheFlagStaysAfterFinishing) {
    // A duration of 0 emits in a single burst, and 0.5 s is well past the lifetime of 0.2 s.
    GameObject* copy = Instantiate(Template(R"("duration": 0, "lifetime": 0.2)"), {}, {});
    Ref<GameObject> ref(copy);
    Frames(5, 0.1f);
    EXPECT_FALSE(copy->GetComponent<ParticleEffect>()->IsAlive());
    EXPECT_TRUE(ref);
}

TEST_F(ParticleEffectTest, PlayStopAndLooping) {
    auto& e = scene.CreateObject("Fire").AddComponent<ParticleEffect>();
    EXPECT_TRUE(e.IsPlaying());  // playOnAwake by default
    e.Stop();
    EXPECT_FALSE(e.IsPlaying());
    // Stop ends emission at once, and this full second lets any particle already born run out.
    Frames(10, 0.1f);
    EXPECT_FALSE(e.IsAlive());

    auto& loop = scene.CreateObject("Loop").AddComponent<ParticleEffect>();
    // Adding the component has already started it, so it is stopped and emptied to let the Play
    // below begin from rest.
    loop.Stop();
    loop.Clear();
    // Play is looked up by name in the type registry, so this also proves that the operation is
    // registered and takes no arguments.
    TypeRegistry::Global().FindOperation(loop, "Play")->call(loop, {});
    Frames(30, 0.1f);  // far past its 1 s duration, but it does not loop
    EXPECT_FALSE(loop.IsPlaying());
}

TEST_F(ParticleEffectTest, LoopingEffectPlaysUntilStoppedThenLetsItsParticlesDie) {
    const TemplateRef fire = Template(
        R"("duration": 0.5, "looping": true, "lifetime": 1, "count": 10, "destroyOnFinish": true)");
    GameObject* copy = Instantiate(fire, {}, {});
    Ref<GameObject> ref(copy);
    auto* e = copy->GetComponent<ParticleEffect>();
    // Ten births per 0.5 s loop make 20 a second, and 2 s is long enough for deaths to balance
    // births.
    Frames(20, 0.1f);
    EXPECT_TRUE(e->IsPlaying());
    // Lifetime 1 s, one birth per 0.05 s: twenty in flight.
    EXPECT_EQ(e->Particles().size(), 20u);
    e->Stop();
    // After 0.9 s only particles born in about the last 0.1 s before the stop remain, so the
    // object must still be there.
    Frames(9, 0.1f);
    EXPECT_TRUE(ref);
    EXPECT_LT(e->Particles().size(), 5u);
    // At 1.1 s even the youngest has passed its lifetime of 1 s, and destroyOnFinish takes the
    // object away. While looping it never finished.
    Frames(2, 0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleEffectTest, ParticlesAreWorkedOutFromTheSeed) {
    const TemplateRef burst =
        Template(R"("duration": 0, "count": 12, "lifetime": 1, "speed": 4, "spread": 30,
                    "seed": 3, "color": [1, 0.5, 0, 1])");
    // Both copies share the seed and differ only in place, so their particles must match once b's
    // shift of 5 is taken off. Positions are thus in world space.
    GameObject* a = Instantiate(burst, {0, 0, 0}, Quaternion::Identity());
    GameObject* b = Instantiate(burst, {5, 0, 0}, Quaternion::Identity());
    Frames(5, 0.1f);
    const auto pa = a->GetComponent<ParticleEffect>()->Particles();
    const auto pb = b->GetComponent<ParticleEffect>()->Particles();
    // Both sizes are asserted first, because the loop runs over pa and uses the same index in pb.
    ASSERT_EQ(pa.size(), 12u);
    ASSERT_EQ(pb.size(), 12u);
    for (std::size_t i = 0; i < pa.size(); ++i) {
        const auto& p = pa[i];
        EXPECT_NEAR(p.age, 0.5f, 1e-5f);
        EXPECT_TRUE(Approximately(pb[i].position - Vector3{5, 0, 0}, p.position, 1e-4f));
        // Within 30 degrees of up, at 3 to 5 m/s for half a second.
        EXPECT_LE(Vector3::Angle(Vector3::Up(), p.position), 30.01f);
        EXPECT_GE(p.position.Magnitude(), 1.5f - 1e-4f);
        EXPECT_LE(p.position.Magnitude(), 2.5f + 1e-4f);
        // Half of the 1 s lifetime has gone, so the authored alpha of 1 is down to 0.5. Green
        // keeps its authored value, since only alpha fades.
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);  // fading out
        EXPECT_FLOAT_EQ(p.color.g, 0.5f);
    }
}

}  // namespace
}  // namespace lf
