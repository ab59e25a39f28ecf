/*
 * Drives the ResetDataDELETE component through simulated key presses and checks the store, the log
 * and the active scene. Press runs a frame with the key newly down, and Said reads and empties the
 * log, so a test can compare just the lines its own presses caused. ResetValues holds the full
 * table of keys the reset must write.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/input/Input.h"
#include "game/core/LevelFixture.h"
#include "game/core/ResetDataDELETE.h"

namespace lf {
namespace {

class ResetDataDELETETest : public test::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // Replaces the empty scene the base fixture wrote, so the base SetUp must run first.
        // Loading by build index gives the scene an index that can be reloaded and checked.
        content.Write("scenes/s1.json", R"({"objects": [
          {"name": "Tools", "components": [{"type": "ResetDataDELETE"}]}]})");
        ASSERT_TRUE(engine->Get<SceneManager>().LoadNow(1));
    }
    void Press(Key key) {
        engine->Get<Input>().PressKey(key);
        // The tick sits between press and release so that the component sees the key go down.
        Frames(1);
        engine->Get<Input>().ReleaseKey(key);
    }
    std::vector<std::string> Said() {
        // Copies the lines before the log is cleared.
        std::vector<std::string> out(engine->GetLog().Lines().begin(),
                                     engine->GetLog().Lines().end());
        engine->GetLog().Clear();
        return out;
    }
};

std::vector<std::pair<std::string, int>> ResetValues() {
    std::vector<std::pair<std::string, int>> v = {
        {"HeadID", -1}, {"ArmID", -1}, {"BodyID", -1}, {"LegID", -1}, {"Tutorial", 1}};
    for (const char* w :
         {"BigDrone", "KneeGunLeft", "KneeGunRight", "MiniDroneLeft", "MiniDroneRight",
          "MinigunLeft", "MinigunRight", "RocketgunLeft", "RocketgunRight"})
        v.emplace_back(w, 0);
    // Eight keys for each number, 40 in all; with the others the table holds 57. Body and Leg
    // number 1 get 1 where their other numbers get -1, and Arm gets 0 throughout.
    for (int i = 1; i <= 5; ++i) {
        const std::string n = std::to_string(i);
        v.emplace_back("Arm_" + n, 0);
        v.emplace_back("Body_" + n, i == 1 ? 1 : -1);
        v.emplace_back("Head_" + n, -1);
        v.emplace_back("Leg_" + n, i == 1 ? 1 : -1);
        for (const char* type : {"Arm_", "Body_", "Head_", "Leg_"})
            v.emplace_back(type + n + "Select", -1);
    }
    v.insert(v.end(), {{"Balance", 0}, {"CurrentLevelID", 1}, {"LastOpenedShopID", -1}});
    return v;
}

TEST_F(ResetDataDELETETest, ResetWritesEveryProgressKeyAndLeavesAnalyticsAlone) {
    // 77 is not a reset value, so a key the reset skips stays visible. The later read defaults to
    // 1234, which exposes a key that was deleted instead of written.
    for (const auto& [key, value] : ResetValues()) Store().SetInt(key, 77);
    Store().SetInt("SessionID", 9);
    Store().SetInt("RegDayCounter", 100);
    Store().SetString("RegDaySave", "01/03/24");
    Store().SetString("RegDaySaveFull", "3/1/2024 12:00:00 AM");
    Said();
    Press(Key::R);
    for (const auto& [key, value] : ResetValues())
        EXPECT_EQ(Store().GetInt(key, 1234), value) << key;
    EXPECT_EQ(Store().GetInt("SessionID", 0), 9);
    EXPECT_EQ(Store().GetInt("RegDayCounter", 0), 100);
    EXPECT_EQ(Store().GetString("RegDaySave", ""), "01/03/24");
    EXPECT_EQ(Store().GetString("RegDaySaveFull", ""), "3/1/2024 12:00:00 AM");
    EXPECT_EQ(Said(), (std::vector<std::string>{"Template Reset"}));
    EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(ResetDataDELETETest, NumberKeysSetTheLevelAndLogIt) {
    Said();
    // Level 1 comes last so that it has to overwrite a stored 3.
    for (const auto& [key, level] :
         {std::pair{Key::Alpha2, 2}, std::pair{Key::Alpha3, 3}, std::pair{Key::Alpha1, 1}}) {
        Press(key);
        EXPECT_EQ(Store().GetInt("CurrentLevelID", 0), level);
    }
    EXPECT_EQ(Said(), (std::vector<std::string>{"2", "3", "1"}));
}

// The stored level is 2, yet the scene at index 1 comes back. The changed pointer proves a real
// reload; the old one is only compared, never followed.
TEST_F(ResetDataDELETETest, SpaceReloadsTheOpenSceneNotTheNewLevel) {
    Scene* before = engine->ActiveScene();
    Press(Key::Alpha2);
    Press(Key::Space);
    Frames(1);
    EXPECT_EQ(ActiveIndex(), 1);
    EXPECT_NE(engine->ActiveScene(), before);
}

TEST_F(ResetDataDELETETest, EFillsTheBalance) {
    Said();
    Press(Key::E);
    EXPECT_EQ(Store().GetInt("Balance", 0), 999999);
    EXPECT_EQ(Said(), (std::vector<std::string>{"IncreaseMoney"}));
}

// The first frame fills the balance. Setting it to 5 with the key still down shows that holding it
// does not fill it again.
TEST_F(ResetDataDELETETest, KeysHeldFromEarlierFramesDoNothing) {
    engine->Get<Input>().PressKey(Key::E);
    Frames(1);
    Store().SetInt("Balance", 5);
    Frames(3);
    EXPECT_EQ(Store().GetInt("Balance", 0), 5);
}

}  // namespace
}  // namespace lf
