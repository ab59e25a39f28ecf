#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/garage/LimbType.h"

namespace lf {

class Arm;
class Body;
class ChooseLimbButton;
class Head;
class KeyValueStore;
class Leg;
class Limb;
class Player;
class PlayerAdditionalWeapon;

// Owns the worn set of limbs: dresses the robot from the store on the first
// frame, swaps limbs for the shops and unlocks the shop buttons in the order
// legs, body, then head and arms.
class RobotBuilder : public Behaviour {
public:
    static constexpr const char* HEAD_ID = "HeadID";
    static constexpr const char* ARM_ID = "ArmID";
    static constexpr const char* BODY_ID = "BodyID";
    static constexpr const char* LEG_ID = "LegID";

    void Fields(FieldVisitor& f) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // Wears the limb at index of its type's list; changes no statistic.
    void SelectLimb(const Limb& limb, int index);
    // Activates the add-on weapon's own object and adds its damage.
    void TakeAdditionalWeapon(PlayerAdditionalWeapon& weapon, int damage);

    // The stored index alone, whether or not that limb is actually worn.
    bool IsHeadSelected() const;
    bool IsArmSelected() const;

    Event<> HeadSelected;
    Event<> BodySelected;
    Event<> LegSelected;

private:
    static constexpr int _defaultIndex = -1;

    template <class T>
    void LoadLimb(T& limb);
    template <class T>
    void PutOn(T& limb);
    void OnLimbSelected(ChooseLimbButton& button);
    // The unlock chain: what a newly worn limb of the type unlocks and raises.
    void Advance(LimbType type);
    void UnlockAll(LimbType kind);
    // Calls visit with the builder's list of the type's limb components.
    template <class Visit>
    void WithList(LimbType type, Visit&& visit);
    // The element at a stored index, or null when the index has fallen out of
    // the list (a catalogue that shrank).
    template <class T>
    T* At(const std::vector<Ref<T>>& list, int index) const;
    KeyValueStore& Store() const;

    Ref<Player> _player;
    std::vector<Ref<ChooseLimbButton>> _limbButtons;
    std::vector<Ref<Head>> _heads;
    std::vector<Ref<Arm>> _arms;
    std::vector<Ref<Body>> _bodies;
    std::vector<Ref<Leg>> _legs;
};

}  // namespace lf
