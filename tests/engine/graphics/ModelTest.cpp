/*
 * Checks that a Model asset turns its tree of pivots into a flat list of placed parts, and that
 * faulty models are refused with one clear line. Load writes the given pivots to a model file and
 * returns the library's result. The parameterised suite runs the same three checks on each faulty
 * model in a table. The last test goes through the scene loader, where a broken model costs one
 * log line but not the scene.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Model.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/scene/SceneLoader.h"
#include "support/TempContent.h"

namespace lf {
namespace {

class ModelTest : public testing::Test {
protected:
    test::TempContent content;
    Engine engine{EngineOptions{content.Root(), 1, false}};

    // Only steel and gold exist. Tests that need a broken reference name materials/tin, which must
    // stay unwritten.
    void SetUp() override {
        content.Write("assets/materials/steel.json", R"({"type": "Material", "color": "#4682B4"})");
        content.Write("assets/materials/gold.json", R"({"type": "Material", "color": "#FFC13B"})");
    }
    // Takes the inside of the pivots array, so several pivots are passed separated by commas. The
    // result is returned unchecked, since some tests expect it to fail.
    Expected<DataAsset*> Load(const std::string& pivots) {
        content.Write("assets/models/m.json", R"({"type": "Model", "pivots": [)" + pivots + "]}");
        return engine.Get<AssetLibrary>().LoadAsset("models/m");
    }
    // The full path as error messages give it, built from the temporary root.
    std::string File() const { return content.Root() + "/assets/models/m.json"; }
};

TEST_F(ModelTest, PartsSitWhereTheirPivotChainPutsThem) {
    auto asset = Load(R"(
        {"name": "Hip", "position": [0, 1, 0], "rotation": [0, 90, 0], "parts": [
          {"name": "Thigh", "shape": "RoundedBox", "position": [0, -0.3, 0], "size": [0.3, 0.5, 0.3],
           "material": {"asset": "materials/steel"}}]},
        {"name": "Knee", "parent": "Hip", "position": [0, -0.6, 0.5], "parts": [
          {"name": "Toe", "shape": "Wedge", "position": [0, 0, 0.2], "rotation": [0, 0, 0]},
          {"name": "Cap", "shape": "Torus", "material": {"asset": "materials/gold"}}]})");
    ASSERT_TRUE(asset) << asset.Error();
    const auto* model = dynamic_cast<const Model*>(asset.Value());
    ASSERT_NE(model, nullptr);
    // One part from Hip and two from Knee: the pivots themselves aren't listed, and the parts
    // follow in file order.
    ASSERT_EQ(model->Parts().size(), 3u);
    // The hip stands at y = 1 and the thigh sits 0.3 below it, giving 0.7. The hip's quarter turn
    // about y leaves a purely vertical offset as it is.
    const Model::Placed& thigh = model->Parts()[0];
    EXPECT_EQ(thigh.part->name, "Thigh");
    EXPECT_EQ(thigh.part->shape, PrimitiveType::RoundedBox);
    EXPECT_TRUE(Approximately(thigh.position, {0, 0.7f, 0}));
    ASSERT_NE(thigh.part->material.Get(), nullptr);
    EXPECT_EQ(thigh.part->material->GetColor().ToHex(), "#4682B4FF");
    // The knee's own offset turns with the hip: +z becomes +x a quarter turn round.
    const Model::Placed& toe = model->Parts()[1];
    // The knee's offset (0, -0.6, 0.5) turns into (0.5, -0.6, 0), and added to the hip at (0, 1,
    // 0) gives (0.5, 0.4, 0). The toe's 0.2 forward turns the same way, so x ends at 0.7.
    EXPECT_TRUE(Approximately(toe.position, {0.7f, 0.4f, 0}, 1e-4f)) << toe.position;
    // Knee and toe add no rotation of their own, so this facing comes from the hip, two levels up.
    EXPECT_TRUE(Approximately(toe.rotation * Vector3::Forward(), Vector3::Right(), 1e-4f));
    EXPECT_EQ(toe.part->material.Get(), nullptr) << "it takes the renderer's";
    EXPECT_EQ(toe.part->size, Vector3::One());
}

// One faulty model. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores; pivots goes to Load, and why is text the error must contain.
struct BadModel {
    const char* name;
    const char* pivots;
    const char* why;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of BadModel. Without
// it, a failure would print the struct as raw bytes.
void PrintTo(const BadModel& c, std::ostream* os) { *os << c.name; }

// Deriving from ModelTest gives every case its own content folder and engine, so all of them can
// write the same model file.
class ModelErrorTest : public ModelTest, public testing::WithParamInterface<BadModel> {};

TEST_P(ModelErrorTest, SaysFileAndPartInOneLine) {
    auto asset = Load(GetParam().pivots);
    ASSERT_FALSE(asset);
    const std::string& error = asset.Error();
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Searching backwards from position 0 can only match at the very start, so this demands that
    // the message begins with the file path.
    EXPECT_EQ(error.rfind(File(), 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().why), std::string::npos) << error;
}

// The cases fix some rules of the format. A parent must come earlier in the array, so a later one
// fails just like a missing one. Part names are unique over the whole model, which is why Fist in
// both Arm and Leg is an error. Field paths give index and name together, as in pivots[0 Arm].
const BadModel BAD_MODELS[] = {
    {"MissingMaterial",
     R"({"name": "Arm", "parts": [{"name": "Fist", "material": {"asset": "materials/tin"}}]})",
     R"(field "pivots[0 Arm].parts[0 Fist].material": )"},
    {"MissingParentPivot",
     R"({"name": "Arm", "parts": []}, {"name": "Hand", "parent": "Wrist", "parts": []})",
     R"(pivot "Hand": no pivot "Wrist" before it to hang from)"},
    {"ParentAfterItsChild",
     R"({"name": "Hand", "parent": "Arm", "parts": []}, {"name": "Arm", "parts": []})",
     R"(pivot "Hand": no pivot "Arm" before it to hang from)"},
    {"TwoPivotsOfOneName", R"({"name": "Arm", "parts": []}, {"name": "Arm", "parts": []})",
     R"(pivot "Arm": another pivot has this name)"},
    {"TwoPartsOfOneName",
     R"({"name": "Arm", "parts": [{"name": "Fist"}]}, {"name": "Leg", "parts": [{"name": "Fist"}]})",
     R"(pivot "Leg": part "Fist": another part has this name)"},
    {"UnnamedPart", R"({"name": "Arm", "parts": [{"shape": "Cone"}]})",
     R"(pivot "Arm": a part has no name)"},
    {"UnknownShape", R"({"name": "Arm", "parts": [{"name": "Fist", "shape": "Blob"}]})",
     R"(field "pivots[0 Arm].parts[0 Fist].shape": unknown value "Blob")"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ModelErrorTest, testing::ValuesIn(BAD_MODELS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelTest, ARendererWithABrokenModelSaysSoOnceAndTheSceneOpens) {
    content.Write("assets/models/m.json", R"({"type": "Model", "pivots": [
        {"name": "Hull", "parts": [{"name": "Deck", "material": {"asset": "materials/tin"}}]}]})");
    content.Write("scenes/s.json", R"({"objects": [
        {"id": "t", "name": "Tank", "components": [
          {"type": "MeshRenderer", "mesh": "Cone", "model": {"asset": "models/m"}}]}]})");
    // Counted before loading, so lines the engine has already logged don't disturb the check for
    // exactly one new line.
    const std::size_t before = engine.GetLog().Lines().size();
    auto loaded = SceneLoader(engine).LoadScene("scenes/s.json");
    ASSERT_TRUE(loaded) << loaded.Error();
    const auto* renderer = loaded.Value()->Find("Tank")->GetComponent<MeshRenderer>();
    // The renderer drops the model and keeps its mesh setting, which is why the scene can still
    // open.
    EXPECT_EQ(renderer->GetModel(), nullptr);
    EXPECT_EQ(renderer->Mesh(), PrimitiveType::Cone) << "it draws its own primitive instead";
    ASSERT_EQ(engine.GetLog().Lines().size(), before + 1);
    const std::string& line = engine.GetLog().Lines().back();
    // That single line has to lead an author all the way to the fault: scene file, object, model
    // file and part.
    for (const std::string& what : {std::string("scenes/s.json"), std::string("\"Tank\""),
                                    File(), std::string("Deck")})
        EXPECT_NE(line.find(what), std::string::npos) << line;
}

}  // namespace
}  // namespace lf
