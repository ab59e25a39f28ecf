/*
 * Dresses the robot from the stored choices at start and swaps the worn limb when another is
 * selected. Start loads the limb at each stored index, passes its figures to the player and
 * unlocks the buttons its type opens. SelectLimb changes the worn limb and the store, while
 * further unlocks follow from a button's LimbSelected event. WithList hands the list of one type
 * to generic code, so the four kinds share the same steps.
 */
#include "game/garage/RobotBuilder.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/garage/Arm.h"
#include "game/garage/Body.h"
#include "game/garage/ChooseLimbButton.h"
#include "game/garage/Head.h"
#include "game/garage/Leg.h"
#include "game/garage/Limb.h"
#include "game/garage/PlayerAdditionalWeapon.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(RobotBuilder);

namespace {

// What wearing a limb of each type means to the garage, by LimbType: the key
// of its stored index, the kinds of shop button it unlocks (in this order)
// and the builder event it raises (arms raise none).
struct TypeRow {
    const char* key;
    std::vector<LimbType> unlocks;
    Event<> RobotBuilder::*selected;
};

// Indexed by the enum's value, so the rows must stay in the order HEAD, ARM, BODY, LEG: BODY is 2
// and gets the row that unlocks heads and arms.
const TypeRow& RowOf(LimbType type) {
    static const std::array<TypeRow, 4> rows{{
        {RobotBuilder::HEAD_ID, {}, &RobotBuilder::HeadSelected},
        {RobotBuilder::ARM_ID, {}, nullptr},
        {RobotBuilder::BODY_ID, {LimbType::HEAD, LimbType::ARM}, &RobotBuilder::BodySelected},
        {RobotBuilder::LEG_ID, {LimbType::BODY}, &RobotBuilder::LegSelected},
    }};
    return rows[static_cast<std::size_t>(type)];
}

// The step of putting a limb on that depends on its kind.
void Fit(Head& head, Player*) { head.EnableHead(); }
void Fit(Arm& arm, Player*) { arm.EnableArms(); }
void Fit(Body& body, Player*) { body.EnebleGuns(); }
// Without a player this step is skipped, yet PutOn still goes on to show the leg.
void Fit(Leg& leg, Player* player) {
    if (player) player->ChangeLeg(leg);
}

// Takes off every worn limb of one list.
template <class T>
void TakeOff(const std::vector<Ref<T>>& list) {
    for (const auto& limb : list)
        if (limb && limb->GetGameObject().ActiveSelf()) limb->GetGameObject().SetActive(false);
}

}  // namespace

void RobotBuilder::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_limbButtons", _limbButtons);
    f("_heads", _heads);
    f("_arms", _arms);
    f("_bodies", _bodies);
    f("_legs", _legs);
}

void RobotBuilder::OnEnable() {
    for (const auto& button : _limbButtons)
        if (button) button->LimbSelected.Subscribe(this, &RobotBuilder::OnLimbSelected);
}

void RobotBuilder::OnDisable() {
    for (const auto& button : _limbButtons)
        if (button) button->LimbSelected.Unsubscribe(this, &RobotBuilder::OnLimbSelected);
}

void RobotBuilder::Start() {
    // Locking comes before the loop below, which would otherwise have its unlocks undone. Leg
    // buttons are left alone because no row unlocks LEG.
    for (const auto& button : _limbButtons)
        if (button && button->Type() != LimbType::LEG) button->Lock();

    const KeyValueStore& store = Store();
    // The unlocks and events follow from the stored index alone, worn or not.
    for (const LimbType type : {LimbType::HEAD, LimbType::ARM, LimbType::BODY, LimbType::LEG}) {
        // An absent key gives _defaultIndex and the type is skipped. With only a leg index stored,
        // body buttons unlock while head and arm buttons stay locked.
        const int index = store.GetInt(RowOf(type).key, _defaultIndex);
        if (index <= _defaultIndex) continue;
        WithList(type, [&](const auto& list) {
            if (auto* limb = At(list, index)) LoadLimb(*limb);
        });
        Advance(type);
    }
}

void RobotBuilder::SelectLimb(const Limb& limb, int index) {
    KeyValueStore& store = Store();
    limb.Selecte(store);
    // Taking off comes first, or choosing the limb already worn would end with it switched off. An
    // index outside the list leaves no limb of this type on.
    WithList(limb.Type(), [&](const auto& list) {
        TakeOff(list);
        if (auto* worn = At(list, index)) PutOn(*worn);
    });
    // Start uses this index to find the limb again, so reordering an authored list changes which
    // limb a saved index means.
    store.SetInt(RowOf(limb.Type()).key, index);
}

void RobotBuilder::TakeAdditionalWeapon(PlayerAdditionalWeapon& weapon, int damage) {
    weapon.GetGameObject().SetActive(true);
    // The damage is passed on at each call, so a repeated call for one weapon passes it again.
    if (_player) _player->AddAttackForce(damage);
}

bool RobotBuilder::IsHeadSelected() const {
    return Store().GetInt(HEAD_ID, _defaultIndex) > _defaultIndex;
}

bool RobotBuilder::IsArmSelected() const {
    return Store().GetInt(ARM_ID, _defaultIndex) > _defaultIndex;
}

template <class T>
void RobotBuilder::LoadLimb(T& limb) {
    // A stored index is not enough: the limb's entry must also read as selected, or it is neither
    // put on nor counted.
    const Limb* entry = limb.Limb();
    if (!entry || !entry->IsSelect(Store())) return;
    PutOn(limb);
    if (!_player) return;
    _player->Health().AddHealth(entry->Health());
    // With health 20 and specification value 5, a head passes 20 to AddHealth and 5 to
    // AddAttackForce; a leg passes the 5 to LoadSpeed instead.
    if constexpr (std::is_same_v<T, Leg>)
        _player->LoadSpeed(entry->SpecificationValue());
    else
        _player->AddAttackForce(entry->SpecificationValue());
}

template <class T>
void RobotBuilder::PutOn(T& limb) {
    Fit(limb, _player.Get());
    // Listeners of VisibleBecame run before the limb's object is activated on the next step.
    limb.MakeVisible();
    limb.GetGameObject().SetActive(true);
}

void RobotBuilder::OnLimbSelected(ChooseLimbButton& button) { Advance(button.Type()); }

// Shared by Start and the button event. Unlocking precedes the raise, so listeners find the
// buttons already unlocked.
void RobotBuilder::Advance(LimbType type) {
    const TypeRow& row = RowOf(type);
    for (const LimbType kind : row.unlocks) UnlockAll(kind);
    if (row.selected) (this->*row.selected).Raise();
}

void RobotBuilder::UnlockAll(LimbType kind) {
    for (const auto& button : _limbButtons)
        if (button && button->Type() == kind) button->Unlock();
}

// The visitor must accept all four list types, hence the generic lambdas at the calls.
template <class Visit>
void RobotBuilder::WithList(LimbType type, Visit&& visit) {
    switch (type) {
        case LimbType::HEAD:
            return visit(_heads);
        case LimbType::ARM:
            return visit(_arms);
        case LimbType::BODY:
            return visit(_bodies);
        case LimbType::LEG:
            return visit(_legs);
    }
}

template <class T>
T* RobotBuilder::At(const std::vector<Ref<T>>& list, int index) const {
    // In a list of three, indexes 0 to 2 pass and 3 gives null. An empty reference also gives
    // null, so callers test the result.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

KeyValueStore& RobotBuilder::Store() const { return GetEngine().Get<KeyValueStore>(); }

}  // namespace lf
