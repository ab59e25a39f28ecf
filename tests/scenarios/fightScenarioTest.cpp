// Plays the boss fight of the real level-1 scene headless: the robot walks
// into the arena, the monster burns it, the robot's guns and the player's
// taps (through the mouse) fight back, and the level goes on or is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/core/Game.h"
#include "game/garage/GarageSceneFixture.h"
#include "game/player/FighterMover.h"
#include "game/player/PlayerMover.h"
#include "game/player/StateMachine.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/PlayerAttackCollider.h"
#include "game/world/Monster.h"

namespace lf {
namespace {

class FightScenario : public test::GarageSceneFixture {
protected:
    // A level with the tier-1 limbs worn: all four, or only legs and body.
    void Start(bool weak, int level = 1) {
        Store().SetInt("Head_1", 1);
        Store().SetInt("Arm_1", 1);
        Load(level);
        // The lesson has a scenario of its own.
        if (level == 1) Object("RocketLesson").SetActive(false);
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
        Get<Attacker>().Attacked.Subscribe([this](float) {
            ++blows;
            if (fightMoney >= 0) ++fightBlows;
        });
        // A landed blow: the striking part says where, then the monster's
        // health drops by the part's damage.
        for (const char* part :
             {"Robot/Model/LeftFist", "Robot/Model/RightFist", "Robot/Model/Foot"}) {
            auto* striker = Object(part).GetComponent<PlayerAttackCollider>();
            striker->Damaged.Subscribe([this, striker](Vector3, Quaternion) {
                if (fightMoney < 0) return;  // the track's obstacles
                healthBeforeBlow = TheMonster().Health().Value();
                blowDamage = striker->Damage();
            });
        }
        TheMonster().Health().HealthChanged.Subscribe([this](int health) {
            if (healthBeforeBlow < 0) return;
            // The blow that finishes the monster takes what is left.
            EXPECT_EQ(healthBeforeBlow - health, std::min(blowDamage, healthBeforeBlow));
            ++blowsLanded;
            healthBeforeBlow = -1;
        });
        // Target detection turns the guns to the monster and pays its award;
        // what the track's enemies and obstacles paid before is left out.
        Robot().Fought.Subscribe([this](Monster&) { fightMoney = TheWallet().Money(); });
        Robot().MoneyAdded.Subscribe([this](int paid) {
            if (fightMoney >= 0) paidInFight.push_back(paid);
        });
    }
    Monster& TheMonster() { return Get<Monster>(); }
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
    int fightBlows = 0;
    int blowsLanded = 0;
    bool burnt = false;
    int healthBeforeBlow = -1;
    int blowDamage = 0;
};

TEST_F(FightScenario, TheRobotWalksIntoTheArenaFightsTheMonsterDownAndWalksOn) {
    Start(false);
    ASSERT_TRUE(
        FramesUntil([&] { return Current() == Robot().GetComponent<FighterMover>(); }, 6000));
    EXPECT_GT(Z(), 155);
    EXPECT_FALSE(Object("GodzillaArena/Godzilla/Model").ActiveSelf());
    // The delay, then the monster shows itself and attacks; the player taps
    // from then on.
    ASSERT_TRUE(
        FramesUntil([&] { return Object("GodzillaArena/Godzilla/Model").ActiveSelf(); }, 200));
    for (int i = 0; i < 60 && !TheMonster().IsDied(); ++i) {
        TapAway(5);
        if (Robot().Health().Value() < Robot().Health().StartValue()) burnt = true;
    }
    ASSERT_TRUE(TheMonster().IsDied());
    EXPECT_TRUE(burnt);
    // The fist or the foot reaches the monster on each blow, with a fresh
    // touch each time; only a blow thrown as the guns finish it may miss.
    EXPECT_GE(blowsLanded, 2);
    EXPECT_GE(blowsLanded, fightBlows - 1)
        << blowsLanded << " of " << fightBlows << " blows landed";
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

TEST_F(FightScenario, TheFlyingMonsterHoversWithinReachAndFallsUnderTheBlows) {
    Start(false, 2);
    // The grenades of the level's launcher are tapped away on the way.
    ASSERT_TRUE(FramesUntil(
        [&] {
            if (GameObject* button = ShownGrenadeButton()) Tap(*button);
            return Object("AhrimanArena/Ahriman/Model").ActiveSelf();
        },
        9000));
    for (int i = 0; i < 60 && !TheMonster().IsDied(); ++i) TapAway(5);
    ASSERT_TRUE(TheMonster().IsDied());
    EXPECT_GE(blowsLanded, 2);
    EXPECT_GE(blowsLanded, fightBlows - 1)
        << blowsLanded << " of " << fightBlows << " blows landed";
    EXPECT_FALSE(Robot().IsDied());
    EXPECT_EQ(foughtWon, 1);
    ASSERT_TRUE(FramesUntil([&] { return Current() == Robot().GetComponent<PlayerMover>(); }, 120));
    const float z = Z();
    Frames(120);
    EXPECT_GT(Z(), z + 7);
    EXPECT_EQ(paidInFight, std::vector<int>{TheMonster().Award()});
    EXPECT_EQ(levelLost, 0);
}

}  // namespace
}  // namespace lf
