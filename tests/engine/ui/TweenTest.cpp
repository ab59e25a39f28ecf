/*
 * Checks alpha fades on a canvas group by running engine frames of 1/60 second and comparing the
 * alpha with a straight line over time. Starting a fade returns a handle that reports whether it
 * still plays and can stop it.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tween.h"
#include "engine/ui/Tweens.h"

namespace lf {
namespace {

class TweenTest : public ::testing::Test {
protected:
    static constexpr float DT = 1 / 60.f;
    Engine engine{EngineOptions{"content", 1, false}};
    CanvasGroup& group = engine.CreateScene().CreateObject("Panel").AddComponent<CanvasGroup>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(DT);
    }
};

TEST_F(TweenTest, FadesLinearlyOverScaledTime) {
    TweenHandle fade = Tween::Fade(group, 0, 1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "nothing happens until frames run";
    Frames(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    engine.GetTime().SetTimeScale(0.5f);
    Frames(30);
    EXPECT_NEAR(group.Alpha(), 0.25f, 1e-4f) << "scaled time: half speed";
    engine.GetTime().SetTimeScale(1);
    // So far 0.5 s plus 30 half-speed frames worth 0.25 s have passed. The last 0.25 s takes 15
    // frames, so the fade must still play after 14.
    Frames(14);
    EXPECT_TRUE(fade.IsPlaying());
    Frames(1);
    EXPECT_FLOAT_EQ(group.Alpha(), 0);
    EXPECT_FALSE(fade.IsPlaying());
    EXPECT_EQ(engine.Get<Tweens>().PlayingCount(), 0u);
}

// Starts a fade from inside a frame, as a click handler or a routine does.
class FadeOnStart final : public Behaviour {
public:
    Ref<CanvasGroup> group;
    void Start() override { Tween::Fade(*group, 0, 1); }
};

TEST_F(TweenTest, AFadeStartedDuringAFrameCountsFromTheNextOne) {
    // The group is assigned before the first tick, because Start() runs within that frame and
    // dereferences it.
    group.GetGameObject().AddComponent<FadeOnStart>().group = &group;
    Frames(1);
    EXPECT_FLOAT_EQ(group.Alpha(), 1) << "the frame's time passed before the fade began";
    Frames(30);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
}

TEST_F(TweenTest, StoppedMidwayAndRestartedContinuesFromTheCurrentAlpha) {
    TweenHandle hide = Tween::Fade(group, 0, 1);
    Frames(15);
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-4f);
    hide.Stop();
    EXPECT_FALSE(hide.IsPlaying());
    Frames(10);
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-4f) << "stopped where it was";

    // Showing again runs from 0.75 to 1 over the whole new duration.
    TweenHandle show = Tween::Fade(group, 1, 0.5f);
    // Halfway through 0.5 s the alpha has covered half of the remaining 0.25: 0.75 + 0.125 =
    // 0.875.
    Frames(15);
    EXPECT_NEAR(group.Alpha(), 0.875f, 1e-4f);
    Frames(15);
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_FALSE(show.IsPlaying());
    hide.Stop();  // stopping a finished or stopped fade is harmless
}

TEST_F(TweenTest, ZeroDurationSetsAtOnceAndAGoneGroupEndsTheFade) {
    TweenHandle now = Tween::Fade(group, 0.2f, 0);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.2f);
    EXPECT_FALSE(now.IsPlaying());
    EXPECT_FALSE(TweenHandle().IsPlaying());

    TweenHandle fade = Tween::Fade(group, 1, 1);
    // The fade loses its group midway and must end by itself. From here the test asks just the
    // handle, as the group is gone.
    Destroy(group.GetGameObject());
    Frames(3);
    EXPECT_FALSE(fade.IsPlaying());
}

}  // namespace
}  // namespace lf
