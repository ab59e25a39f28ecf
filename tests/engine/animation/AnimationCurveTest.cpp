/*
 * Checks curves built in code, curves authored inline on a component and curves kept as asset
 * files. The first tests compare Evaluate with values worked out by hand; the later ones write
 * JSON to temporary content, load it through an Engine and look at the keys or the error text. A
 * key in braces is time, value, in-tangent and out-tangent, and a segment uses the out-tangent of
 * its left key and the in-tangent of its right one.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationCurveAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {

// A death move's curve, authored inline on the component.
class CurveHolder : public Behaviour {
public:
    void Fields(FieldVisitor& f) override { f("_moveAnimation", _moveAnimation); }
    // An empty answer means the curve is accepted and passes through as it is. Otherwise the
    // field's name goes in front, and the loader test expects that whole text after the object and
    // component names.
    std::string Check() const override {
        const std::string why = _moveAnimation.Check();
        return why.empty() ? why : "_moveAnimation: " + why;
    }
    AnimationCurve _moveAnimation;
};
LF_REGISTER_COMPONENT(CurveHolder);

namespace {

struct CurveCase {
    float time;
    float expected;
};

// The span is 2 seconds and 10 units. At time 0.5, s is 0.25, so 3 * 0.0625 - 2 * 0.015625 =
// 0.15625, which gives 1.5625. Times before 0 or after 2 hold the nearest end value.
TEST(AnimationCurveTest, EaseInOutAtAndBetweenKeysAndConstantOutside) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0, 0, 2, 10);
    // Flat tangents make the segment a smoothstep: 3s^2 - 2s^3 of the span.
    const CurveCase cases[] = {{-5, 0},         {0, 0},  {0.5f, 1.5625f}, {1, 5},
                               {1.5f, 8.4375f}, {2, 10}, {7, 10}};
    for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-4f) << c.time;
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // Slopes equal to the chord give a straight line; steeper ones overshoot.
    const AnimationCurve line = AnimationCurve::Linear(1, 2, 3, 6);
    // The line rises from 2 to 6 over 2 seconds, a slope of 2, so half a second after the first
    // key it stands at 2 + 1 = 3.
    EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-5f);
    EXPECT_NEAR(line.Evaluate(2.5f), 5, 1e-5f);
    const AnimationCurve steep({{0, 0, 0, 4}, {1, 1, 4, 0}});
    // Steep ends and a flat middle: higher at a quarter than at three quarters.
    EXPECT_NEAR(steep.Evaluate(0.25f), 0.53125f, 1e-5f);
    // At the middle the two equal tangents cancel out and leave half the rise. At a quarter they
    // add 4 * 0.140625 - 4 * 0.046875 = 0.375 to the smoothstep's 0.15625, which makes 0.53125.
    EXPECT_NEAR(steep.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(steep.Evaluate(0.75f), 0.46875f, 1e-5f);
}

// Keys go in as 2, 0, 1 and must come out in time order, since the search for a segment depends on
// it. The peak at time 1 makes both halves mirror images, so 0.5 and 1.5 give the same value.
TEST(AnimationCurveTest, ThreeKeysPickTheRightSegment) {
    AnimationCurve curve;
    curve.AddKey({2, 0, 0, 0});
    curve.AddKey({0, 0, 0, 0});
    curve.AddKey({1, 1, 0, 0});
    ASSERT_EQ(curve.Length(), 3u);
    EXPECT_FLOAT_EQ(curve.Keys()[1].time, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.5f), 0.5f, 1e-5f);
}

// An empty curve still evaluates, to 0, but its Check reports an error. One key is enough for a
// valid curve, which then has that key's value at any time.
TEST(AnimationCurveTest, EmptyAndSingleKeyCurves) {
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0);
    EXPECT_FALSE(AnimationCurve().Check().empty());
    const AnimationCurve one({{5, 7, 0, 0}});
    EXPECT_FLOAT_EQ(one.Evaluate(-1), 7);
    EXPECT_FLOAT_EQ(one.Evaluate(9), 7);
    EXPECT_TRUE(one.Check().empty());
}

TEST(AnimationCurveFieldTest, InlineCurveLoadsAndIsCheckedByItsComponent) {
    test::TempContent content;
    {
        content.Write("scenes/s.json", R"({"objects": [{"id": "m", "name": "Monster",
            "components": [{"type": "CurveHolder", "_moveAnimation": {"keys": [
              {"time": 0, "value": 0}, {"time": 1, "value": 1, "inTangent": 2}]}}]}]})");
        // This engine lives only inside the block, so it is gone before the same scene path is
        // written again with a bad curve.
        Engine engine{EngineOptions{content.Root(), 1, false}};
        auto scene = SceneLoader(engine).LoadScene("scenes/s.json");
        ASSERT_TRUE(scene) << scene.Error();
        const auto* holder = scene.Value()->Find("Monster")->GetComponent<CurveHolder>();
        EXPECT_EQ(holder->_moveAnimation.Length(), 2u);
        EXPECT_FLOAT_EQ(holder->_moveAnimation.Keys()[1].inTangent, 2);
    }
    content.Write("scenes/s.json", R"({"objects": [{"id": "m", "name": "Monster",
        "components": [{"type": "CurveHolder", "_moveAnimation": {"keys": []}}]}]})");
    Engine engine{EngineOptions{content.Root(), 1, false}};
    auto bad = SceneLoader(engine).LoadScene("scenes/s.json");
    ASSERT_FALSE(bad);
    // The whole message is compared, so it pins the order of the parts: file, object, component,
    // field, reason.
    EXPECT_EQ(bad.Error(), content.Root() +
                               "/scenes/s.json: object \"Monster\": component \"CurveHolder\": "
                               "_moveAnimation: field \"keys\": a curve needs at least one key");
}

// Members are built in the order they are declared, so the content directory must stand above the
// engine that takes its root.
class AnimationCurveAssetTest : public testing::Test {
protected:
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};
    Expected<DataAsset*> Load(const std::string& text) {
        content.Write("assets/curves/c.json", text);
        return engine.Get<AssetLibrary>().LoadAsset("curves/c");
    }
};

// The second key leaves out its tangents and still loads. Halfway gives 0.5, which is what flat
// tangents at both ends yield.
TEST_F(AnimationCurveAssetTest, LoadsKeysFromFile) {
    auto asset = Load(R"({"type": "AnimationCurve", "keys": [
        {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
        {"time": 1, "value": 1}]})");
    ASSERT_TRUE(asset) << asset.Error();
    auto* curve = dynamic_cast<AnimationCurveAsset*>(asset.Value());
    ASSERT_NE(curve, nullptr);
    EXPECT_NEAR(curve->Evaluate(0.5f), 0.5f, 1e-5f);
}

// Each case needs the file's path and its own reason somewhere in the error, and no line break. In
// the unordered case the key named is the later one, keys[1], whose time 0 falls behind the 1
// before it.
TEST_F(AnimationCurveAssetTest, BadCurvesFailWithOneLine) {
    const std::string file = content.Root() + "/assets/curves/c.json";
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {R"({"type": "AnimationCurve", "keys": []})", "a curve needs at least one key"},
        {R"({"type": "AnimationCurve"})", "a curve needs at least one key"},
        {R"({"type": "AnimationCurve", "keys": [{"time": 1}, {"time": 0}]})",
         "keys[1]\": keys must be in time order"},
        {R"({"type": "AnimationCurve", "keys": [{"time": 0, "slope": 1}]})", "unknown field"},
    };
    for (const auto& c : cases) {
        // A fresh engine per case: assets load once.
        Engine fresh{EngineOptions{content.Root(), 1, false}};
        content.Write("assets/curves/c.json", c.text);
        auto asset = fresh.Get<AssetLibrary>().LoadAsset("curves/c");
        ASSERT_FALSE(asset) << c.text;
        EXPECT_NE(asset.Error().find(file), std::string::npos) << asset.Error();
        EXPECT_NE(asset.Error().find(c.why), std::string::npos) << asset.Error();
        EXPECT_EQ(asset.Error().find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace lf
