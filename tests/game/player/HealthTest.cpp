/*
 * Runs a Health object through single changes and through record and restore, checking both the
 * resulting number and the events raised on the way. A case of the table gives a start value, one
 * call, the value expected after it and the exact event list. A Recorder subscribes to the object
 * and writes the events down in order, so it has to be attached after any preparing calls and
 * before the call under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/player/Health.h"

namespace lf {
namespace {

// Every change raised, as "changed N" and "healed", with the value seen then.
struct Recorder {
    // Both handlers capture this, so the recorder must stay at its address and be alive whenever
    // the health raises an event.
    explicit Recorder(Health& h) : health(h) {
        h.HealthChanged.Subscribe([this](int v) {
            // Reading the value back inside the handler proves the order of write and raise. With
            // 25 damage on 10, raising first would give "changed 0 reads 10" instead of "changed 0
            // reads 0".
            calls.push_back("changed " + std::to_string(v) + " reads " +
                            std::to_string(health.Value()));
        });
        h.Healed.Subscribe([this] { calls.push_back("healed"); });
    }
    Health& health;
    std::vector<std::string> calls;
};

struct Case {
    const char* name;
    int start;
    std::function<void(Health&)> change;
    int value;
    std::vector<std::string> calls;
    // GoogleTest finds this by argument lookup and prints the case name in a failure message
    // instead of the raw bytes of the struct.
    friend void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
};

class HealthChange : public ::testing::TestWithParam<Case> {};

TEST_P(HealthChange, WritesFirstThenRaises) {
    const Case& c = GetParam();
    Health health(c.start);
    Recorder recorder(health);
    c.change(health);
    EXPECT_EQ(health.Value(), c.value);
    EXPECT_EQ(recorder.calls, c.calls);
}

// Damage and removal stop at zero, while AddHealth has no limit in either direction: 3 with -5
// added becomes -2. A negative hit adds, so 3 less -4 gives 7. A change of zero still raises
// HealthChanged, and listeners must expect a call with an unchanged number.
INSTANTIATE_TEST_SUITE_P(
    Health, HealthChange,
    ::testing::Values(Case{"DamageAboveValueFloorsAtZero",
                           10,
                           [](Health& h) { h.TakeDamage(25); },
                           0,
                           {"changed 0 reads 0"}},
                      Case{"ZeroDamageStillRaises",
                           10,
                           [](Health& h) { h.TakeDamage(0); },
                           10,
                           {"changed 10 reads 10"}},
                      Case{"RemoveEqualLeavesZero",
                           10,
                           [](Health& h) { h.RemoveHealth(10); },
                           0,
                           {"changed 0 reads 0"}},
                      Case{"RemoveAboveLeavesZero",
                           10,
                           [](Health& h) { h.RemoveHealth(11); },
                           0,
                           {"changed 0 reads 0"}},
                      Case{"RemoveZeroStillRaises",
                           10,
                           [](Health& h) { h.RemoveHealth(0); },
                           10,
                           {"changed 10 reads 10"}},
                      Case{"AddHasNoUpperBound",
                           10,
                           [](Health& h) { h.AddHealth(5); },
                           15,
                           {"changed 15 reads 15"}},
                      Case{"HealRaisesChangedThenHealed",
                           10,
                           [](Health& h) { h.Heal(7); },
                           17,
                           {"changed 17 reads 17", "healed"}},
                      Case{"NegativeAddGoesBelowZero",
                           3,
                           [](Health& h) { h.AddHealth(-5); },
                           -2,
                           {"changed -2 reads -2"}},
                      Case{"NegativeDamageRaisesValue",
                           3,
                           [](Health& h) { h.TakeDamage(-4); },
                           7,
                           {"changed 7 reads 7"}},
                      Case{"RecordRaisesNothing", 8, [](Health& h) { h.RecordHealth(); }, 8, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HealthRecord, RestoreBringsBackTheRecordedValueSilently) {
    Health health;
    health.AddHealth(120);
    health.RecordHealth();
    health.TakeDamage(70);
    // Attached after the damage, so the drop from 120 to 50 is not in the list and an empty list
    // speaks for RestoreHealth alone.
    Recorder recorder(health);
    health.RestoreHealth();
    EXPECT_EQ(health.Value(), 120);
    EXPECT_EQ(health.StartValue(), 120);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST(HealthRecord, HealAtTheStartValueGoesAboveIt) {
    Health health(50);
    health.RecordHealth();
    Recorder recorder(health);
    // The recorded start value is no ceiling: 50 and 10 make 60, and the record itself stays at
    // 50.
    health.Heal(10);
    EXPECT_EQ(health.Value(), 60);
    EXPECT_EQ(health.StartValue(), 50);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"changed 60 reads 60", "healed"}));
}

TEST(HealthRecord, NewRecordIsEmpty) {
    Health health;
    EXPECT_EQ(health.Value(), 0);
    EXPECT_EQ(health.StartValue(), 0);
}

}  // namespace
}  // namespace lf
