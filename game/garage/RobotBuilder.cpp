#include "game/garage/RobotBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/garage/Arm.h"
#include "game/garage/ArmButton.h"
#include "game/garage/Body.h"
#include "game/garage/BodyButton.h"
#include "game/garage/ChooseLimbButton.h"
#include "game/garage/Head.h"
#include "game/garage/HeadButton.h"
#include "game/garage/Leg.h"
#include "game/garage/LegButton.h"
#include "game/garage/Limb.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(RobotBuilder);

namespace {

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
    for (const auto& button : _limbButtons)
        if (button && !dynamic_cast<LegButton*>(button.Get())) button->Lock();

    const KeyValueStore& store = Store();
    if (const int head = store.GetInt(HEAD_ID, _defaultIndex); head > _defaultIndex) {
        if (Head* limb = At(_heads, head)) LoadLimb(*limb);
        HeadSelected.Raise();
    }
    if (const int arm = store.GetInt(ARM_ID, _defaultIndex); arm > _defaultIndex) {
        if (Arm* limb = At(_arms, arm)) LoadLimb(*limb);
    }
    if (const int body = store.GetInt(BODY_ID, _defaultIndex); body > _defaultIndex) {
        if (Body* limb = At(_bodies, body)) LoadLimb(*limb);
        UnlockAll<HeadButton>();
        UnlockAll<ArmButton>();
        BodySelected.Raise();
    }
    if (const int leg = store.GetInt(LEG_ID, _defaultIndex); leg > _defaultIndex) {
        if (Leg* limb = At(_legs, leg)) LoadLimb(*limb);
        UnlockAll<BodyButton>();
        LegSelected.Raise();
    }
}

void RobotBuilder::SelectLimb(const Limb& limb, int index) {
    KeyValueStore& store = Store();
    limb.Selecte(store);
    PlayerLimb* worn = nullptr;
    const char* key = nullptr;
    switch (limb.Type()) {
        case LimbType::HEAD:
            key = HEAD_ID;
            TakeOff(_heads);
            worn = At(_heads, index);
            break;
        case LimbType::ARM:
            key = ARM_ID;
            TakeOff(_arms);
            worn = At(_arms, index);
            break;
        case LimbType::BODY:
            key = BODY_ID;
            TakeOff(_bodies);
            worn = At(_bodies, index);
            break;
        case LimbType::LEG:
            key = LEG_ID;
            TakeOff(_legs);
            worn = At(_legs, index);
            break;
    }
    if (worn) PutOn(*worn);
    store.SetInt(key, index);
}

void RobotBuilder::TakeAdditionalWeapon(Component& weapon, int damage) {
    weapon.GetGameObject().SetActive(true);
    if (_player) _player->AddAttackForce(damage);
}

bool RobotBuilder::IsHeadSelected() const {
    return Store().GetInt(HEAD_ID, _defaultIndex) > _defaultIndex;
}

bool RobotBuilder::IsArmSelected() const {
    return Store().GetInt(ARM_ID, _defaultIndex) > _defaultIndex;
}

void RobotBuilder::LoadLimb(PlayerLimb& limb) {
    const Limb* entry = limb.Limb();
    if (!entry || !entry->IsSelect(Store())) return;
    PutOn(limb);
    if (!_player) return;
    _player->Health().AddHealth(entry->Health());
    if (dynamic_cast<Leg*>(&limb))
        _player->LoadSpeed(entry->SpecificationValue());
    else
        _player->AddAttackForce(entry->SpecificationValue());
}

void RobotBuilder::PutOn(PlayerLimb& limb) {
    if (auto* arm = dynamic_cast<Arm*>(&limb)) arm->EnableArms();
    if (auto* head = dynamic_cast<Head*>(&limb)) head->EnableHead();
    if (auto* body = dynamic_cast<Body*>(&limb)) body->EnebleGuns();
    if (auto* leg = dynamic_cast<Leg*>(&limb))
        if (_player) _player->ChangeLeg(*leg);
    limb.MakeVisible();
    limb.GetGameObject().SetActive(true);
}

void RobotBuilder::OnLimbSelected(ChooseLimbButton& button) {
    if (dynamic_cast<LegButton*>(&button)) {
        UnlockAll<BodyButton>();
        LegSelected.Raise();
    } else if (dynamic_cast<BodyButton*>(&button)) {
        UnlockAll<HeadButton>();
        UnlockAll<ArmButton>();
        BodySelected.Raise();
    } else if (dynamic_cast<HeadButton*>(&button)) {
        HeadSelected.Raise();
    }
}

template <class Kind>
void RobotBuilder::UnlockAll() {
    for (const auto& button : _limbButtons)
        if (auto* kind = dynamic_cast<Kind*>(button.Get())) kind->Unlock();
}

template <class T>
T* RobotBuilder::At(const std::vector<Ref<T>>& list, int index) const {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].Get();
}

KeyValueStore& RobotBuilder::Store() const { return GetEngine().Get<KeyValueStore>(); }

}  // namespace lf
