// Plays the whole of level 1 headless, moved only by the engine and the
// player's own input: the robot walks, drags steer it, taps press the rocket
// and grenade buttons and strike in the fight. A second run ends in the pit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Slider.h"
#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/player/Health.h"
#include "game/ui/RocketButtonTutorial.h"
#include "game/weapons/GrenadeBullet.h"
#include "game/world/Barricade.h"
#include "game/world/Enemy.h"
#include "game/world/GearsCollector.h"
#include "game/world/Godzilla.h"
#include "game/world/House.h"
#include "game/world/HouseDestroyer.h"

namespace lf {
namespace {

class LevelOneScenario : public test::GarageSceneFixture {
protected:
    // Leg_1, Body_1, Head_1 and Arm_1 worn through the shops: four guns.
    void DressAndStart() {
        Store().SetInt("Head_1", 1);
        Store().SetInt("Arm_1", 1);
        Load(1);
        TapShopButton<LegButton>();
        TapItem<LegButton>(0);
        TapShopButton<BodyButton>();
        TapItem<BodyButton>(0);
        TapShopButton<HeadButton>();
        TapItem<HeadButton>(0);
        TapShopButton<ArmButton>();
        TapItem<ArmButton>(0);
        Game& game = Get<Game>();
        game.LevelWon.Subscribe([this] { ++levelWon; });
        game.LevelLost.Subscribe([this] { ++levelLost; });
        Robot().Health().HealthChanged.Subscribe([this](int health) {
            healthSteps.push_back(health - lastHealth);
            lastHealth = health;
        });
        Robot().Health().Healed.Subscribe([this] { ++healed; });
        Robot().MoneyAdded.Subscribe([this](int paid) { paidAwards.push_back(paid); });
        ASSERT_TRUE(BattleWidget().IsClickable());
        Tap(BattleWidget());
        lastHealth = Robot().Health().Value();
    }

    float X() { return Robot().GetTransform().Position().x; }
    float Z() { return Robot().GetTransform().Position().z; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine.Tick(FRAME);
        return done();
    }
    bool WalkTo(float z) {
        return FramesUntil([&] { return Z() >= z; }, 60 * 60);
    }
    // A drag held on the open track until the robot is at x, like a thumb
    // sliding sideways and lifted once the robot is there.
    void SteerTo(float x) {
        Input& input = engine.Get<Input>();
        const float side = x > X() ? 1.0f : -1.0f;
        input.SetPointerPosition({270, 600});
        input.PressPointer();
        Frames(1);
        input.SetPointerPosition({270 + 30 * side, 600});
        FramesUntil([&] { return (x - X()) * side <= 0; }, 120);
        input.ReleasePointer();
        Frames(1);
    }
    // Taps on the track, away from every widget: blows in the fight.
    void TapAway(int taps) {
        Input& input = engine.Get<Input>();
        for (int i = 0; i < taps; ++i) {
            input.SetPointerPosition({270, 600});
            input.PressPointer();
            Frames(1);
            input.ReleasePointer();
            Frames(11);
        }
    }
    std::vector<GrenadeBullet*> Grenades() {
        return ActiveScene().FindObjectsOfType<GrenadeBullet>();
    }
    GameObject& Screen(const std::string& path) { return Object("LevelScreens/" + path); }
    House& TheHouse(const std::string& name) {
        return *Object("Finale/" + name).GetComponent<House>();
    }
    bool Offered(const std::string& house) {
        return TheHouse(house).GetComponent<Collider>()->Enabled();
    }
    // The award tag over a house, while it is shown.
    const Text* Tag(const std::string& house) {
        const GameObject& plate = Object("Finale/" + house + "/Model/AwardTag/Plate");
        return plate.ActiveInHierarchy()
                   ? Object("Finale/" + house + "/Model/AwardTag/Plate/Award").GetComponent<Text>()
                   : nullptr;
    }
    std::string GearPoints() {
        return Screen("RunScreen/GearPoints/Value").GetComponent<Text>()->GetText();
    }
    int Money() { return TheWallet().Money(); }

    int lastHealth = 0;
    std::vector<int> healthSteps;
    std::vector<int> paidAwards;
    int healed = 0;
    int levelWon = 0;
    int levelLost = 0;
};

const std::vector<std::string> HOUSES{"HouseLeft", "HouseMiddle", "HouseRight"};

TEST_F(LevelOneScenario, FromTheGarageThroughEveryHazardAndTheFightToTheWinAndLevelTwo) {
    DressAndStart();
    const int full = Robot().Health().StartValue();
    ASSERT_EQ(Robot().Health().Value(), full);
    // The houses' tags are too far off to show from the start.
    for (const std::string& house : HOUSES) EXPECT_EQ(Tag(house), nullptr) << house;

    // The guns break the barricade from afar; it pays its award.
    Barricade& barricade = *Object("Barricade").GetComponent<Barricade>();
    const int barricadeAward = barricade.Award();
    int money = Money();
    bool broken = false;
    barricade.Died.Subscribe([&](IDamageable&) { broken = true; });
    ASSERT_TRUE(FramesUntil([&] { return broken; }, 60 * 5));
    EXPECT_EQ(Money(), money + barricadeAward);
    EXPECT_EQ(paidAwards, std::vector<int>{barricadeAward});
    Frames(1);
    EXPECT_EQ(ActiveScene().Find("Barricade"), nullptr);

    // Two tough soldiers stand close: the rocket from its button goes for the
    // nearer as soon as it is seen, and the splash takes both in one frame.
    Enemy& nearSoldier = *Object("Squad1").GetComponent<Enemy>();
    Enemy& farSoldier = *Object("Squad2").GetComponent<Enemy>();
    ASSERT_TRUE(FramesUntil([&] { return nearSoldier.Target() != nullptr; }, 60 * 3));
    int frame = 0;
    std::vector<int> deaths;
    for (Enemy* e : {&nearSoldier, &farSoldier})
        e->Died.Subscribe([&](IDamageable&) { deaths.push_back(frame); });
    money = Money();
    paidAwards.clear();
    Tap(Screen("RunScreen/RocketButton"));
    while (deaths.size() < 2 && ++frame < 180) Frames(1);
    ASSERT_EQ(deaths.size(), 2u) << nearSoldier.Health().Value() << " "
                                 << farSoldier.Health().Value();
    EXPECT_EQ(deaths[0], deaths[1]);
    EXPECT_EQ(paidAwards, (std::vector<int>{nearSoldier.Award(), farSoldier.Award()}));
    EXPECT_EQ(Money(), money + nearSoldier.Award() + farSoldier.Award());

    // The first three gears come at full health: they heal nothing but still
    // say so, and count: 100 + 200 + 300 points.
    ASSERT_TRUE(WalkTo(21.5f));
    EXPECT_EQ(Get<GearsCollector>().CurrentGearsNumber(), 3);
    EXPECT_EQ(healed, 3);
    EXPECT_EQ(Robot().Health().Value(), full);
    EXPECT_EQ(GearPoints(), "600");

    // Steered onto the mine: it takes its 40 and is gone; the two gears
    // behind it give back 20 each.
    SteerTo(1.5f);
    healthSteps.clear();
    ASSERT_TRUE(WalkTo(37.5f));
    EXPECT_FALSE(Object("Mine").ActiveSelf());
    EXPECT_EQ(healthSteps, (std::vector<int>{-40, 20, 20}));
    EXPECT_EQ(Robot().Health().Value(), full);
    EXPECT_EQ(Get<GearsCollector>().CurrentGearsNumber(), 5);
    EXPECT_EQ(GearPoints(), "1500");
    SteerTo(0);  // back to the middle, clear of the pit

    // A grenade comes; its button is tapped before it lands and it goes off
    // harmlessly.
    ASSERT_TRUE(FramesUntil([&] { return ShownGrenadeButton() != nullptr; }, 60 * 40));
    ASSERT_EQ(Grenades().size(), 1u);
    healthSteps.clear();
    Tap(*ShownGrenadeButton());
    EXPECT_TRUE(Grenades().empty());
    EXPECT_EQ(std::count(healthSteps.begin(), healthSteps.end(), -25), 0);

    // The rocket lesson holds the run before the tank until the rocket
    // button is pressed.
    RocketButtonTutorial& lesson = Get<RocketButtonTutorial>();
    ASSERT_TRUE(FramesUntil([&] { return lesson.IsActive(); }, 60 * 40));
    Tap(Screen("RunScreen/RocketButton"));
    EXPECT_FALSE(lesson.IsActive());

    // The monster: the guns and the taps beat it, and the robot walks on.
    int foughtWon = 0;
    Get<Game>().FoughtWon.Subscribe([&] { ++foughtWon; });
    ASSERT_TRUE(
        FramesUntil([&] { return Object("GodzillaArena/Godzilla/Model").ActiveSelf(); }, 60 * 60));
    Godzilla& monster = Get<Godzilla>();
    for (int i = 0; i < 60 && !monster.IsDied(); ++i) TapAway(5);
    ASSERT_TRUE(monster.IsDied());
    EXPECT_FALSE(Robot().IsDied());
    EXPECT_EQ(foughtWon, 1);

    // The finale: the countdown starts at the line and the houses show what
    // they pay. One house is offered at a time, the first listed of the two
    // equally near front ones first, and each pays its award as it falls.
    // Bullets already on their way hit a fallen house again and it falls
    // again; only its first fall counts here.
    std::vector<std::string> fallen;
    for (const std::string& house : HOUSES)
        TheHouse(house).Died.Subscribe([&fallen, house](IDamageable&) {
            if (std::find(fallen.begin(), fallen.end(), house) == fallen.end())
                fallen.push_back(house);
        });
    Slider& bar = *Screen("Countdown").GetComponent<Slider>();
    ASSERT_TRUE(FramesUntil([&] { return bar.GetGameObject().ActiveSelf(); }, 60 * 30));
    for (const std::string& house : HOUSES) {
        ASSERT_NE(Tag(house), nullptr) << house;
        EXPECT_EQ(Tag(house)->GetText(), std::to_string(TheHouse(house).Award()));
    }
    HouseDestroyer& finale = Get<HouseDestroyer>();
    money = Money();
    paidAwards.clear();
    int mostOffered = 0;
    std::vector<float> timeLeft{finale.TimeLeft()};
    while (levelWon == 0 && timeLeft.size() < 60 * 12) {
        int offered = 0;
        for (const std::string& house : HOUSES)
            offered += Offered(house) && !TheHouse(house).IsDied();
        mostOffered = std::max(mostOffered, offered);
        engine.Tick(FRAME);
        if (levelWon == 0) timeLeft.push_back(finale.TimeLeft());
    }
    EXPECT_EQ(mostOffered, 1);
    EXPECT_EQ(fallen, (std::vector<std::string>{"HouseLeft", "HouseRight", "HouseMiddle"}));
    EXPECT_EQ(paidAwards, (std::vector<int>{100, 100, 150}));
    EXPECT_EQ(Money(), money + 350);

    // Ten seconds of frames, counting the one of the entry, run the time out;
    // the win is the frame after.
    EXPECT_EQ(levelWon, 1);
    ASSERT_GE(timeLeft.size(), 2u);
    EXPECT_GT(timeLeft[timeLeft.size() - 2], 0);
    EXPECT_LE(timeLeft.back(), 0);
    EXPECT_NEAR(static_cast<float>(timeLeft.size()), 600, 1);
    EXPECT_EQ(Store().GetInt(Game::CURRENT_LEVEL_ID, 1), 2);
    EXPECT_FALSE(bar.GetGameObject().ActiveSelf());

    // The win screen waits its 1.5 s, then its button opens level 2.
    Seconds(1.4f);
    EXPECT_FALSE(Screen("WinScreen").ActiveSelf());
    Seconds(0.2f);
    EXPECT_TRUE(Screen("WinScreen").ActiveSelf());
    Seconds(0.5f);
    Tap(Screen("WinScreen/NextButton"));
    engine.Tick(FRAME);
    EXPECT_EQ(engine.Get<SceneManager>().ActiveSceneBuildIndex(), 2);
    EXPECT_EQ(Get<Game>().CurrentLevel(), 2);
    EXPECT_EQ(levelLost, 0);
}

TEST_F(LevelOneScenario, SteeredIntoThePitTheRobotFallsAndTheLevelIsLostOnce) {
    DressAndStart();
    ASSERT_TRUE(WalkTo(45));
    SteerTo(3.5f);
    bool fell = false;
    Robot().Fell.Subscribe([&] { fell = true; });
    ASSERT_TRUE(FramesUntil([&] { return fell; }, 60 * 10));
    EXPECT_GE(Z(), 56);
    EXPECT_FALSE(Robot().IsDied());
    const GameObject* splash = ActiveScene().Find("WaterSplash");
    ASSERT_NE(splash, nullptr);
    EXPECT_NEAR(splash->GetTransform().Position().x, X(), 1e-4f);
    Seconds(1.6f);
    EXPECT_TRUE(Robot().IsDied());
    EXPECT_TRUE(Screen("LossScreen").ActiveSelf());
    Seconds(3);
    EXPECT_EQ(levelLost, 1);
    EXPECT_EQ(levelWon, 0);
}

}  // namespace
}  // namespace lf
