/*
 * Checks that the cached component cast gives the same pointers as dynamic_cast, including null
 * for a miss, for concrete types, bases and side interfaces. One object carries a mix of component
 * classes, and each question is asked twice so that remembered answers are tested too. The same
 * classes then go through component lookup, scene-wide search and Ref, where an interface pointer
 * must lead to the right part of the object.
 */
#include "engine/core/CastCache.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace lf::test {
namespace {

// Interfaces beside the component base, as the robot and the monsters have
// them: each sits at its own offset inside the object.
class ITargetLike {
public:
    virtual ~ITargetLike() = default;
    virtual int Which() const = 0;
};
class IDamageableLike {
public:
    virtual ~IDamageableLike() = default;
    long hits = 0;
};

class Plain : public Behaviour {};
class Base : public Behaviour {
public:
    int level = 1;
};
class Derived : public Base {};
// A cast to either interface yields an address different from the component's own, so a cached yes
// or no is not enough: the pointer adjustment has to be right as well.
class Both : public Behaviour, public ITargetLike, public IDamageableLike {
public:
    int Which() const override { return 2; }
};
class DerivedBoth : public Derived, public IDamageableLike {};
// The interface twice over two paths: the cast is ambiguous and fails.
class LeftFace : public IDamageableLike {};
class RightFace : public IDamageableLike {};
// Casting to LeftFace still succeeds, as there is one of it; the ambiguity concerns
// IDamageableLike alone.
class Twice : public Behaviour, public LeftFace, public RightFace {};
// Never attached to an object, so each cast to it must give null, on the repeat as well.
class Absent : public Behaviour {};

// Whatever the cache answers, first time and from memory, is what
// dynamic_cast answers.
template <class T>
void ExpectSameAsDynamicCast(const GameObject& object) {
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : object.Components()) {
            // typeid needs the object, not the pointer, to name the dynamic type in a failure
            // message.
            const Component& component = *c;
            EXPECT_EQ(CachedCast<T>(c.get()), dynamic_cast<T*>(c.get()))
                << typeid(T).name() << " of " << typeid(component).name() << ", pass " << pass;
        }
}

class CachedCastTest : public testing::Test {
protected:
    // The attach order is part of the expectations: Derived comes before DerivedBoth, and Both
    // before DerivedBoth.
    CachedCastTest() : object(engine.CreateScene("Test").CreateObject("thing")) {
        object.AddComponent<Plain>();
        derived = &object.AddComponent<Derived>();
        both = &object.AddComponent<Both>();
        derivedBoth = &object.AddComponent<DerivedBoth>();
        object.AddComponent<Twice>();
    }
    // Declared ahead of the object reference, which is initialised from a scene this engine
    // creates.
    Engine engine{EngineOptions{.echoLog = false}};
    GameObject& object;
    Derived* derived;
    Both* both;
    DerivedBoth* derivedBoth;
};

TEST_F(CachedCastTest, AnswersAsDynamicCastForHitsMissesBasesAndInterfaces) {
    ExpectSameAsDynamicCast<Plain>(object);
    ExpectSameAsDynamicCast<Base>(object);
    ExpectSameAsDynamicCast<Derived>(object);
    ExpectSameAsDynamicCast<Both>(object);
    ExpectSameAsDynamicCast<ITargetLike>(object);
    ExpectSameAsDynamicCast<IDamageableLike>(object);
    ExpectSameAsDynamicCast<LeftFace>(object);
    ExpectSameAsDynamicCast<Absent>(object);
    ExpectSameAsDynamicCast<Behaviour>(object);
}

TEST_F(CachedCastTest, GetComponentFindsTheFirstMatchInAttachOrder) {
    for (int pass = 0; pass < 2; ++pass) {
        // Plain is skipped as no Base, and DerivedBoth would match too but was attached later.
        EXPECT_EQ(object.GetComponent<Base>(), derived);
        ITargetLike* target = object.GetComponent<ITargetLike>();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->Which(), 2);
        EXPECT_EQ(object.GetComponent<Absent>(), nullptr);
        // Both and DerivedBoth; Twice's two are ambiguous.
        const auto damageables = object.GetComponents<IDamageableLike>();
        ASSERT_EQ(damageables.size(), 2u);
        EXPECT_EQ(damageables[0], static_cast<IDamageableLike*>(both));
        EXPECT_EQ(damageables[1], static_cast<IDamageableLike*>(derivedBoth));
        // This is the scene's one object, so the search over the scene must return the same
        // pointers in the same order.
        EXPECT_EQ(object.GetScene().FindObjectsOfType<IDamageableLike>(), damageables);
    }
}

TEST_F(CachedCastTest, AnInterfaceReferenceReadsItsTargetUntilItIsGone) {
    const Ref<ITargetLike> target = Ref<ITargetLike>::FromObject(both);
    const Ref<IDamageableLike> damageable = both;
    // Plain does not implement the interface, so this reference reads as null from the start even
    // though its component is alive.
    const Ref<IDamageableLike> none = Ref<IDamageableLike>::FromObject(object.GetComponent<Plain>());
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(target.Get(), static_cast<ITargetLike*>(both));
        EXPECT_EQ(damageable.Get(), static_cast<IDamageableLike*>(both));
        EXPECT_EQ(none.Get(), nullptr);
    }
    Destroy(*both);
    // A frame of zero length runs before the references are read, so the test does not depend on
    // them emptying the moment Destroy is called.
    engine.Tick(0.0f);
    EXPECT_EQ(target.Get(), nullptr);
    EXPECT_EQ(damageable.Get(), nullptr);
}

// Each N is a distinct type, which gives the cache many component types without writing them out.
template <int N>
class Numbered : public Behaviour {};

// The fold over the comma operator attaches them in order, from 0 upwards.
template <std::size_t... N>
void AddNumbered(GameObject& object, std::index_sequence<N...>) {
    (object.AddComponent<Numbered<static_cast<int>(N)>>(), ...);
}

TEST_F(CachedCastTest, KeepsItsAnswersAsItGrowsPastManyTypes) {
    // Forty more types are cast to each target below. Numbered<39> matches just the last one
    // attached, while the other two targets must still find their few matches among many misses.
    AddNumbered(object, std::make_index_sequence<40>{});
    ExpectSameAsDynamicCast<Numbered<39>>(object);
    ExpectSameAsDynamicCast<IDamageableLike>(object);
    ExpectSameAsDynamicCast<Base>(object);
}

}  // namespace
}  // namespace lf::test
