// The shipped animators and the units that play them: every controller loads
// without a complaint, and every part a unit's clips move is there to move.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/PivotPoser.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/AssetLibrary.h"
#include "support/TestServices.h"

namespace lf {
namespace {

// Runs an engine directly on the "content" directory, found relative to the working directory, so
// a broken shipped file fails here.
class ShippedContent : public testing::Test {
protected:
    ShippedContent() { test::ProvideTestServices(engine); }

    // Joins the log into one text, which serves both as the detail of a failed load and, when
    // compared with "", as proof that nothing was reported.
    std::string LogText() {
        std::string text;
        for (const auto& line : engine.GetLog().Lines()) text += line + "\n";
        return text;
    }

    Engine engine{EngineOptions{"content", 7, false}};
    // Must stay declared after `engine`, since members are initialised in order and this reference
    // is taken from it.
    AssetLibrary& assets = engine.Get<AssetLibrary>();
};

TEST_F(ShippedContent, EveryAnimatorControllerLoadsWithItsClips) {
    int controllers = 0;
    for (const auto& file : std::filesystem::directory_iterator("content/assets/animators")) {
        // The stem drops folder and extension, so godzilla.json becomes "animators/godzilla", the
        // form in which scenes name the asset.
        const std::string name = "animators/" + file.path().stem().string();
        const auto* controller = assets.Load<AnimatorController>(name);
        ASSERT_NE(controller, nullptr) << name << "\n" << LogText();
        EXPECT_EQ(controller->Check(), "") << name;
        ++controllers;
    }
    // Without this an empty directory would pass, as the loop would check nothing.
    EXPECT_GT(controllers, 0);
    // A clip that fails to load is skipped with a line in the log.
    EXPECT_EQ(LogText(), "");
}

class UnitPoses : public ShippedContent, public testing::WithParamInterface<std::string> {};

// Paths below each Animator that its clips name and the unit lacks.
TEST_P(UnitPoses, EveryPartItsClipsMoveIsThere) {
    // The result is held in a variable for the whole test because the animators visited below
    // belong to the loaded template.
    const auto unit = assets.LoadTemplate(GetParam());
    ASSERT_TRUE(unit) << unit.Error();
    std::vector<std::string> missing;
    int animators = 0;
    for (const Animator* animator : unit.Value()->root->GetComponentsInChildren<Animator>(true)) {
        ASSERT_NE(animator->Controller(), nullptr) << animator->GetGameObject().Path();
        // A new poser for each animator, so the pivot count below belongs to that animator alone.
        PivotPoser poser;
        poser.Bind(animator->GetTransform(), *animator->Controller(),
                   [&](const PoseClip& clip, const std::string& path) {
                       missing.push_back(clip.AssetName() + ": " + path);
                   });
        // Guards against an animator whose clips name no parts at all, which would report nothing
        // missing.
        EXPECT_GT(poser.PivotCount(), 0u) << animator->GetGameObject().Path();
        ++animators;
    }
    EXPECT_GT(animators, 0);
    // Paths are gathered and compared at the end, so one failure prints every missing part with
    // its clip.
    EXPECT_EQ(missing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Units, UnitPoses,
                         testing::Values("templates/enemies/soldier.json",
                                         "templates/enemies/tank.json",
                                         "templates/enemies/attack_helicopter.json",
                                         "templates/world/godzilla.json",
                                         "templates/world/ahriman.json"),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Names each case after its file, such as "attack_helicopter". Test
                             // names must be unique and made of letters, digits and underscores,
                             // so two units with the same file name in different folders would
                             // clash.
                             return std::filesystem::path(info.param).stem().string();
                         });

}  // namespace
}  // namespace lf
