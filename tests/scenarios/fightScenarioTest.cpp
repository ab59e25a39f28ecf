// Plays the boss fight of the real level-1 scene headless: the robot walks
// into the arena, the monster burns it, the robot's guns and the player's
// taps (through the mouse) fight back, and the level goes on or is lost.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/player/FighterMover.h"
#include "game/player/PlayerMover.h"
#include "game/player/StateMachine.h"
#include "game/weapons/Attacker.h"
#include "game/world/Godzilla.h"

namespace lf {
namespace {

class FightScenario : public test::GarageSceneFixture {
protected:
    // Level 1 with the tier-1 limbs worn: all four, or only legs and body.
    void Start(bool weak) {
        Store().SetInt("Head_1", 1);
        Store().SetInt("Arm_1", 1);
        Load(1);
        Object("RocketLesson").SetActive(false);  // the lesson has a scenario of its own
        TapShopButton<LegButton>();
        TapItem<LegButton>(0);
        TapShopButton<BodyButton>();
        TapItem<BodyButton>(0);
        if (!weak) {
            TapShopButton<HeadButton>();
            TapItem<HeadButton>(0);
            TapShopButton<ArmButton>();
            TapItem<ArmButton>(0);
        }
        ASSERT_TRUE(BattleWidget().IsClickable());
        Watch();
        Tap(BattleWidget());
    }
    void Watch() {
        Game& game = Get<Game>();
        game.FoughtWon.Subscribe([this] { ++foughtWon; });
        game.LevelLost.Subscribe([this] { ++levelLost; });
        Get<Attacker>().Attacked.Subscribe([this](float) { ++blows; });
        // Target detection turns the guns to the monster and pays its award;
        // what the track's enemies and obstacles paid before is left out.
        Robot().Fought.Subscribe([this](Monster&) { fightMoney = TheWallet().Money(); });
        Robot().MoneyAdded.Subscribe([this](int paid) {
            if (fightMoney >= 0) paidInFight.push_back(paid);
        });
    }
    Godzilla& TheMonster() { return Get<Godzilla>(); }
    float Z() { return Robot().GetTransform().Position().z; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(FRAME);
    }
    template <class F>
    bool FramesUntil(F done, int limit) {
        for (int i = 0; i < limit && !done(); ++i) engine.Tick(FRAME);
        return done();
    }
    // A tap on the track, away from every widget, a few times a second.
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
    State* Current() { return Get<StateMachine>().Current(); }

    int fightMoney = -1;
    std::vector<int> paidInFight;
    int foughtWon = 0;
    int levelLost = 0;
    int blows = 0;
};

TEST_F(FightScenario, TheRobotWalksIntoTheArenaFightsTheMonsterDownAndWalksOn) {
    Start(false);
    ASSERT_TRUE(FramesUntil([&] { return Current() == Robot().GetComponent<FighterMover>(); }, 6000));
    EXPECT_GT(Z(), 155);
    EXPECT_FALSE(Object("GodzillaArena/Godzilla/Model").ActiveSelf());
    // The delay, then the monster shows itself and attacks.
    ASSERT_TRUE(FramesUntil([&] { return Object("GodzillaArena/Godzilla/Model").ActiveSelf(); }, 200));
    ASSERT_TRUE(FramesUntil([&] { return Robot().Health().Value() < Robot().Health().StartValue(); }, 300));
    ASSERT_TRUE(FramesUntil([&] { return Object("FightUI/MonsterBar").ActiveSelf(); }, 120));
    EXPECT_TRUE(Object("FightUI/PlayerBar").ActiveSelf());

    for (int i = 0; i < 60 && !TheMonster().IsDied(); ++i) TapAway(5);
    ASSERT_TRUE(TheMonster().IsDied());
    EXPECT_GT(blows, 0);
    EXPECT_FALSE(Robot().IsDied());
    EXPECT_EQ(foughtWon, 1);
    EXPECT_FALSE(Object("FightUI/PlayerBar").ActiveSelf());
    EXPECT_FALSE(Object("FightUI/MonsterBar").ActiveSelf());

    // The robot walks on (it stands while the fallen monster is still in its
    // way); the monster leaves and pays once.
    ASSERT_TRUE(FramesUntil([&] { return Current() == Robot().GetComponent<PlayerMover>(); }, 60));
    const float z = Z();
    Frames(120);
    EXPECT_GT(Z(), z + 7);
    EXPECT_FALSE(Object("GodzillaArena/Godzilla").ActiveSelf());
    EXPECT_EQ(paidInFight, std::vector<int>{TheMonster().Award()});
    EXPECT_EQ(TheWallet().Money(), fightMoney + TheMonster().Award());
    EXPECT_EQ(foughtWon, 1);
    EXPECT_EQ(levelLost, 0);
}

TEST_F(FightScenario, AWeakRobotLosesToTheMonsterOnce) {
    Start(true);
    // One gun takes its time with the track's tank; the grenades are tapped away.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (GameObject* button = ShownGrenadeButton()) Tap(*button);
            return Object("GodzillaArena/Godzilla/Model").ActiveSelf();
        },
        9000));
    for (int i = 0; i < 30 && !Robot().IsDied(); ++i) TapAway(5);
    ASSERT_TRUE(Robot().IsDied());
    Frames(300);
    EXPECT_EQ(levelLost, 1);
    EXPECT_EQ(foughtWon, 0);
    EXPECT_FALSE(TheMonster().IsDied());
    EXPECT_TRUE(paidInFight.empty());
    EXPECT_EQ(TheWallet().Money(), fightMoney);
    EXPECT_FALSE(Object("Robot/Model").ActiveSelf());
}

}  // namespace
}  // namespace lf
