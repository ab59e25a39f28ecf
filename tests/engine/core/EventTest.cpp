/*
 * Tests Event and Delegate without an engine: subscribing, raising, unsubscribing by an object and
 * member pair or by the returned delegate, and what counts as equal. Handlers write what they hear
 * into a Calls list, and comparing that list checks both the order and the number of calls. A
 * raise works on a snapshot of the subscribers, so changes made by a handler wait for a later
 * raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace lf {
namespace {

using Calls = std::vector<std::string>;

// A subscriber that writes "name:value" for each raise it hears.
class Ear {
public:
    // Keeps a reference to the list, so the list must outlive the ear's calls.
    Ear(Calls& calls, std::string name) : _calls(calls), _name(std::move(name)) {}
    virtual ~Ear() = default;
    void Hear(int v) { _calls.push_back(_name + ":" + std::to_string(v)); }
    void Other(int) { _calls.push_back(_name + ":other"); }
    virtual void Loud(int v) { _calls.push_back(_name + ":loud" + std::to_string(v)); }

private:
    Calls& _calls;
    std::string _name;
};

// The ear is the second base, so an Ear* and a Wallet* differ in value.
struct Purse {
    virtual ~Purse() = default;
    int coins = 0;
};

class Wallet : public Purse, public Ear {
public:
    using Ear::Ear;
    // Multiplies by ten, so a call that ended in Ear::Loud would show as w:loud2 instead of w:20.
    void Loud(int v) override { Hear(v * 10); }
};

TEST(CoreEvent, RaisingAnEmptyEventDoesNothing) {
    Event<int> e;
    EXPECT_TRUE(e.Empty());
    e.Raise(1);
    // An empty delegate is not stored, so the raise below has nothing to call.
    e.Subscribe(Delegate<int>());
    EXPECT_TRUE(e.Empty());
    e.Raise(1);
    Calls calls;
    Ear a(calls, "a");
    e.Subscribe(&a, &Ear::Hear);
    e.Unsubscribe(&a, &Ear::Hear);
    EXPECT_TRUE(e.Empty());
    e.Raise(2);
    EXPECT_TRUE(calls.empty());
}

TEST(CoreEvent, CallsSubscribersInOrderWithTheArguments) {
    Event<int, const std::string&> e;
    Calls calls;
    e.Subscribe(
        [&](int v, const std::string& s) { calls.push_back("first " + s + std::to_string(v)); });
    e.Subscribe(
        [&](int v, const std::string& s) { calls.push_back("second " + s + std::to_string(v)); });
    e.Raise(3, "x");
    EXPECT_EQ(calls, (Calls{"first x3", "second x3"}));
}

struct RemoveCase {
    const char* name;
    std::vector<const char*> subscribed;  // ears by name, in order
    const char* removed;
    Calls heard;
    friend void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }
};

class CoreEventUnsubscribe : public testing::TestWithParam<RemoveCase> {};

// Takes away at most one entry, the last that matches: a, b, a without a leaves a, b, heard as
// a:1, b:1. Removing one that was not subscribed changes nothing.
TEST_P(CoreEventUnsubscribe, RemovesOnlyTheLastEqualEntry) {
    Calls calls;
    Ear a(calls, "a");
    Ear b(calls, "b");
    auto ear = [&](const char* n) { return std::string(n) == "a" ? &a : &b; };
    Event<int> e;
    for (const char* n : GetParam().subscribed) e.Subscribe(ear(n), &Ear::Hear);
    e.Unsubscribe(ear(GetParam().removed), &Ear::Hear);
    e.Raise(1);
    EXPECT_EQ(calls, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, CoreEventUnsubscribe,
    testing::Values(RemoveCase{"Repeated", {"a", "b", "a"}, "a", {"a:1", "b:1"}},
                    RemoveCase{"RepeatedAtStart", {"a", "a", "b"}, "a", {"a:1", "b:1"}},
                    RemoveCase{"Single", {"a", "b"}, "a", {"b:1"}},
                    RemoveCase{"Absent", {"b", "b"}, "a", {"b:1", "b:1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoreEvent, ChangesDuringARaiseApplyToTheNextRaise) {
    Calls calls;
    Ear a(calls, "a");
    Ear b(calls, "b");
    Ear c(calls, "c");
    Ear d(calls, "d");
    Event<int> e;
    // The first handler takes b off, puts d on and takes itself off.
    Delegate<int> first;
    // Keeps the returned delegate so the handler can take itself off; a lambda has no object and
    // member pair to name it by. The capture is by reference, and the variable is set before the
    // first raise.
    first = e.Subscribe([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        e.Unsubscribe(&b, &Ear::Hear);
        e.Subscribe(&d, &Ear::Hear);
        e.Unsubscribe(first);
    });
    e.Subscribe(&a, &Ear::Hear);
    e.Subscribe(&b, &Ear::Hear);
    e.Subscribe(&c, &Ear::Hear);
    e.Raise(1);
    // b is still called and d is not, as the snapshot was made before the first handler ran.
    EXPECT_EQ(calls, (Calls{"first:1", "a:1", "b:1", "c:1"}));
    calls.clear();
    e.Raise(2);
    EXPECT_EQ(calls, (Calls{"a:2", "c:2", "d:2"}));
}

TEST(CoreEvent, AHandlerRaisingItsOwnEventSeesItsOwnSnapshot) {
    Event<int> e;
    Calls calls;
    e.Subscribe([&](int v) {
        calls.push_back("outer" + std::to_string(v));
        // The guard ends the nesting: 0 raises 1, and 1 raises nothing. The inner raise finishes
        // inside the outer call.
        if (v == 0) e.Raise(1);
    });
    e.Raise(0);
    EXPECT_EQ(calls, (Calls{"outer0", "outer1"}));
}

struct EqualCase {
    const char* name;
    Delegate<int> left;
    Delegate<int> right;
    bool equal;
    friend void PrintTo(const EqualCase& c, std::ostream* os) { *os << c.name; }
};

class CoreDelegateEquality : public testing::TestWithParam<EqualCase> {};

TEST_P(CoreDelegateEquality, ComparesTheObjectMemberPair) {
    EXPECT_EQ(GetParam().left == GetParam().right, GetParam().equal);
}

std::vector<EqualCase> EqualCases() {
    // The delegates returned below point at these objects and are used after this function has
    // returned, so the objects are static.
    static Calls calls;
    static Ear a(calls, "a");
    static Ear b(calls, "b");
    static Wallet wallet(calls, "w");
    // Shared by two cases: a function delegate equals its own copy, while two made from separate
    // lambdas differ, even with the same body.
    const Delegate<int> function = Delegate<int>::Function([](int) {});
    return {
        {"SamePair", {&a, &Ear::Hear}, {&a, &Ear::Hear}, true},
        {"OtherMember", {&a, &Ear::Hear}, {&a, &Ear::Other}, false},
        {"OtherObject", {&a, &Ear::Hear}, {&b, &Ear::Hear}, false},
        {"DerivedAndBasePointer",
         {&wallet, &Ear::Hear},
         {static_cast<Ear*>(&wallet), &Ear::Hear},
         true},
        {"VirtualMember", {&wallet, &Ear::Loud}, {&wallet, &Ear::Loud}, true},
        {"FunctionAndItsCopy", function, Delegate<int>(function), true},
        {"TwoFunctions", Delegate<int>::Function([](int) {}), Delegate<int>::Function([](int) {}),
         false},
        {"FunctionAndMember", function, {&a, &Ear::Hear}, false},
    };
}

INSTANTIATE_TEST_SUITE_P(Pairs, CoreDelegateEquality, testing::ValuesIn(EqualCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CoreEvent, UnsubscribesThroughAnotherPointerToTheSameObject) {
    Calls calls;
    Wallet w(calls, "w");
    Event<int> e;
    e.Subscribe(&w, &Ear::Hear);
    Ear* asEar = &w;
    // The event was given a Wallet pointer and now gets an Ear pointer of another value; both must
    // come down to the same pair for the entry to be found.
    e.Unsubscribe(asEar, &Ear::Hear);
    EXPECT_TRUE(e.Empty());
}

TEST(CoreEvent, MemberHandlersDispatchVirtually) {
    Calls calls;
    Wallet w(calls, "w");
    Event<int> e;
    e.Subscribe(static_cast<Ear*>(&w), &Ear::Loud);
    e.Raise(2);
    EXPECT_EQ(calls, (Calls{"w:20"}));
}

}  // namespace
}  // namespace lf
