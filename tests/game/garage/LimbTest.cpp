/*
 * Tests the limb assets on their own, without a scene: how the bought and selected flags map to
 * store keys, and whether the shipped limbs form a consistent catalogue. The engine serves only to
 * load assets, while the flags go to a separate store that is passed into each limb call. A limb
 * therefore holds the fixed data and the store holds the player's state.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/AssetLibrary.h"
#include "engine/storage/KeyValueStore.h"
#include "game/garage/Limb.h"

namespace lf {
namespace {

class LimbTest : public ::testing::Test {
protected:
    const Limb& Load(const char* name) {
        const Limb* limb = engine.Get<AssetLibrary>().Load<Limb>(name);
        EXPECT_NE(limb, nullptr) << name;
        return *limb;
    }

    Engine engine{EngineOptions{"content", 1, false}};
    // GoogleTest builds a new fixture for each test, so flags written by one case do not reach the
    // next.
    KeyValueStore store;
};

// Stands for "write no key" and so cannot be used as a stored value in a case.
constexpr int kAbsent = 1000;

// The label is the stored key of the bought flag and the asset's file name.
struct FlagCase {
    const char* label;
    int stored;  // kAbsent: no key
    bool bought;
};

// "Body_1Stored0", "Leg_2Absent": the key and what it holds.
std::string Name(const FlagCase& c) {
    // Test names may hold only letters, digits and underscores, so a minus sign is spelled out:
    // Body_1 with -1 becomes "Body_1StoredMinus1".
    if (c.stored == kAbsent) return std::string(c.label) + "Absent";
    return std::string(c.label) + "Stored" + (c.stored < 0 ? "Minus" : "") +
           std::to_string(c.stored < 0 ? -c.stored : c.stored);
}
void PrintTo(const FlagCase& c, std::ostream* os) { *os << Name(c); }

class LimbFlagTest : public LimbTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(LimbFlagTest, OnlyOneCountsAndAnAbsentKeyReadsTheDefault) {
    const FlagCase c = GetParam();
    // The joined string is a temporary that lives until the call ends, long enough for the pointer
    // handed to Load.
    const Limb& limb = Load(("limbs/" + std::string(c.label)).c_str());
    if (c.stored != kAbsent) store.SetInt(c.label, c.stored);
    EXPECT_EQ(limb.IsBuyed(store), c.bought);
}

// Body_1 and Leg_1 are owned by default, the others listed without a key are not. A stored 0
// overrides Body_1's default, and the 2 for Head_3 shows that the test is equality with 1, not
// "non-zero".
INSTANTIATE_TEST_SUITE_P(
    Flags, LimbFlagTest,
    ::testing::Values(FlagCase{"Body_1", kAbsent, true}, FlagCase{"Leg_1", kAbsent, true},
                      FlagCase{"Head_1", kAbsent, false}, FlagCase{"Arm_1", kAbsent, false},
                      FlagCase{"Leg_2", kAbsent, false}, FlagCase{"Body_1", 0, false},
                      FlagCase{"Body_1", -1, false}, FlagCase{"Head_3", 1, true},
                      FlagCase{"Head_3", 2, false}),
    [](const auto& info) { return Name(info.param); });

TEST_F(LimbTest, SelectedFlagIsTheLabelFollowedBySelectAndOnlyOneCounts) {
    const Limb& leg = Load("limbs/Leg_1");
    EXPECT_EQ(leg.SelectKey(), "Leg_1Select");
    EXPECT_FALSE(leg.IsSelect(store));
    leg.Selecte(store);
    EXPECT_EQ(store.GetInt("Leg_1Select", 0), 1);
    EXPECT_TRUE(leg.IsSelect(store));
    store.SetInt("Leg_1Select", -1);
    EXPECT_FALSE(leg.IsSelect(store));
    leg.Selecte(store);
    leg.Unselecte(store);
    // Taking the selection off writes a 0 and does not remove the key; the fallback of 1 would
    // reveal a removed one.
    EXPECT_EQ(store.GetInt("Leg_1Select", 1), 0);
    // Buying uses the bare label as its key, so it does not collide with the selected flag.
    leg.Buy(store);
    EXPECT_EQ(store.GetInt("Leg_1", 0), 1);
}

// The shipped catalogue: five of each type, labels matching their files and
// their type, prices rising tier by tier.
TEST_F(LimbTest, CatalogueHasFiveRisingTiersPerType) {
    const std::pair<const char*, LimbType> kinds[] = {{"Head", LimbType::HEAD},
                                                      {"Arm", LimbType::ARM},
                                                      {"Body", LimbType::BODY},
                                                      {"Leg", LimbType::LEG}};
    for (const auto& [kind, type] : kinds) {
        // Starting at -1 lets the first tier have a value of 0, as the free Leg_1 does for its
        // price, and still pass the strict comparison. The values restart for each kind, so tiers
        // are compared only within one type.
        int lastPrice = -1, lastHealth = -1, lastValue = -1;
        for (int tier = 1; tier <= 5; ++tier) {
            const std::string label = std::string(kind) + "_" + std::to_string(tier);
            const Limb& limb = Load(("limbs/" + label).c_str());
            EXPECT_EQ(limb.Label(), label);
            EXPECT_EQ(limb.Type(), type) << label;
            EXPECT_GT(limb.Price(), lastPrice) << label;
            EXPECT_GT(limb.Health(), lastHealth) << label;
            EXPECT_GT(limb.SpecificationValue(), lastValue) << label;
            EXPECT_FALSE(limb.Icon().empty()) << label;
            lastPrice = limb.Price();
            lastHealth = limb.Health();
            lastValue = limb.SpecificationValue();
        }
    }
}

}  // namespace
}  // namespace lf
