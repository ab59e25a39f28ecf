/*
 * Keeps a list of the targets that entered a trigger and picks from it for the guns and for other
 * callers. Entering adds an entry and death removes it and pays the award; unless the player is
 * aiming, both then have machine guns without a live base target given the nearest one. The start
 * of a fight empties the list and puts the monster in. The searches read _targets, while _watched
 * records the death subscriptions and so outlasts a cleared _targets.
 */
#include "game/weapons/TargetDetector.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/IAward.h"
#include "game/player/IDamageable.h"
#include "game/player/ITarget.h"
#include "game/player/MoverOptions.h"
#include "game/player/Player.h"
#include "game/weapons/Machinegun.h"
#include "game/weapons/PlayerWeaponsHolder.h"
#include "game/world/Enemy.h"
#include "game/world/Monster.h"

namespace lf {

LF_REGISTER_COMPONENT(TargetDetector);

namespace {

// How the searches read an element of the list.
ITarget* AsTarget(const ListedTarget& e) { return e.Target(); }
bool IsDamageable(const ListedTarget& e) { return e.Damageable() != nullptr; }
TargetKind KindOf(const ListedTarget& e) { return e.Kind(); }

// The nearest of the targets offered, the first of equals; each group of a
// search keeps one as it is sorted, so the list is walked once.
struct Nearest {
    explicit Nearest(Vector3 from) : from(from) {}
    void Offer(ITarget& target, Vector3 at) {
        // Set for each offer, whether it wins or not, so a search can tell an empty group from one
        // that had candidates.
        any = true;
        const float d = Vector3::Distance(from, at);
        if (d < best) {
            choice = &target;
            best = d;
        }
    }
    Vector3 from;
    ITarget* choice = nullptr;
    float best = std::numeric_limits<float>::max();
    bool any = false;
};

}  // namespace

void TargetDetector::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_playerWeapons", _playerWeapons);
    f("_moverOptions", _moverOptions);
}

std::string TargetDetector::MissingReference() const {
    if (!_player) return "field \"_player\": not set, nothing is detected";
    if (!_playerWeapons) return "field \"_playerWeapons\": not set, the guns are not aimed";
    if (!_moverOptions) return "field \"_moverOptions\": not set, only targets ahead are approached";
    return {};
}

void TargetDetector::OnEnable() {
    if (!_player) return;
    _player->Fought.Subscribe(this, &TargetDetector::OnFought);
    _player->Fell.Subscribe(this, &TargetDetector::OnFell);
    _player->Died.Subscribe(this, &TargetDetector::OnPlayerDied);
}

// Drops the player's events alone; the subscriptions Watch made to targets stay until OnDied ends
// them.
void TargetDetector::OnDisable() {
    if (!_player) return;
    _player->Fought.Unsubscribe(this, &TargetDetector::OnFought);
    _player->Fell.Unsubscribe(this, &TargetDetector::OnFell);
    _player->Died.Unsubscribe(this, &TargetDetector::OnPlayerDied);
}

void TargetDetector::OnTriggerEnter(Collider& other) {
    if (!_player) return;
    auto* damageable = other.GetGameObject().GetComponent<IDamageable>();
    // Taking damage and being a target are separate interfaces, so the second needs a cross-cast;
    // an object with just the first is not listed.
    if (!damageable || !dynamic_cast<ITarget*>(damageable)) return;
    // No check for an entry already there: two colliders list a target twice.
    _targets.emplace_back(*damageable);
    Watch(*damageable);
    // Init makes the player the enemy's target and passes it on to the enemy's weapon.
    if (auto* enemy = dynamic_cast<Enemy*>(damageable)) enemy->Init(_player.Get());
    if (!_player->IsAiming()) UpdateGunsTarget();
}

void TargetDetector::Watch(IDamageable& damageable) {
    // Targets destroyed without dying are forgotten on the way.
    std::erase_if(_watched, [](const ListedTarget& w) { return !w.Damageable(); });
    for (const ListedTarget& w : _watched)
        if (w.Damageable() == &damageable) return;
    _watched.emplace_back(damageable);
    damageable.Died.Subscribe(this, &TargetDetector::OnDied);
}

void TargetDetector::OnDied(IDamageable& damageable) {
    // A damageable without an award pays nothing but is still removed from both lists below.
    if (auto* award = dynamic_cast<IAward*>(&damageable); award && _player)
        _player->AddMoney(award->Award());
    // Every entry goes: a target listed by two colliders is dead in both.
    std::erase_if(_targets, [&](const ListedTarget& e) { return e.Damageable() == &damageable; });
    std::erase_if(_watched, [&](const ListedTarget& w) { return w.Damageable() == &damageable; });
    // This runs inside the target's own Died event, so Event has to allow a handler to leave while
    // it is being raised.
    damageable.Died.Unsubscribe(this, &TargetDetector::OnDied);
    // The dead target's entries are gone by now, so the search cannot choose it again.
    if (_player && !_player->IsAiming()) UpdateGunsTarget();
}

// The order matters: LoseTargetForEnemy walks the list and must run before it is emptied, and the
// monster is added last so that the clearing does not take it out.
void TargetDetector::OnFought(Monster& monster) {
    LoseTargetForEnemy();
    ClearTargets();
    AddFightTarget(monster);
}

void TargetDetector::OnFell() { ClearTargets(); }

// Enemies drop the dead player as their target; the list itself stays as it is.
void TargetDetector::OnPlayerDied(IDamageable&) { LoseTargetForEnemy(); }

void TargetDetector::AddFightTarget(Monster& monster) {
    Watch(monster);
    _targets.emplace_back(monster);
    if (!_player->IsAiming()) UpdateGunsTarget();
}

// The cleared targets stay subscribed: one that dies later still pays.
void TargetDetector::ClearTargets() { _targets.clear(); }

// The unchecked cast rests on the rule that an entry of any kind but Other is an Enemy. A new kind
// for something else would break it here and in SearchMaxHealthTarget.
void TargetDetector::LoseTargetForEnemy() {
    // LoseTarget raises an event; its handlers may not change the list, but
    // walk by index all the same.
    for (std::size_t i = 0; i < _targets.size(); ++i)
        if (IDamageable* d = _targets[i].Damageable(); d && _targets[i].Kind() != TargetKind::Other)
            static_cast<Enemy*>(d)->LoseTarget();
}

void TargetDetector::UpdateGunsTarget() {
    // With nothing listed the guns keep the target they had; they are not handed a null.
    if (_targets.empty() || !_playerWeapons) return;
    for (const auto& weapon : _playerWeapons->AutomaticWeapons()) {
        if (!weapon) continue;
        // Limb guns never fill the base target, so each of them is re-aimed.
        const ITarget* current = weapon->Target();
        if (!current || current->IsDied()) ApplyClosestTarget(*weapon);
    }
}

void TargetDetector::ApplyClosestTarget(Weapon& weapon) {
    // Measured from the weapon, not from the detector, so two guns can get different targets. The
    // result is null when no entry has a target left.
    ITarget* target = GetClosestTarget(weapon.GetTransform().Position());
    if (auto* gun = dynamic_cast<Machinegun*>(&weapon)) gun->SetTarget(target, _player.Get());
}

ITarget* TargetDetector::GetClosestTarget(Vector3 weaponPosition) const {
    return SearchClosest(weaponPosition, _targets);
}

ITarget* TargetDetector::GetClosetEnemy(Vector3 weaponPosition) const {
    return SearchClosestEnemy(weaponPosition, _targets);
}

ITarget* TargetDetector::GetEnemyTarget(Vector3 weaponPosition) const {
    return SearchEnemyTarget(weaponPosition, _targets);
}

ITarget* TargetDetector::GetMaxHealthTarget(Vector3 weaponPosition) const {
    return SearchMaxHealthTarget(weaponPosition, _targets);
}

// Takes targets of every kind, behind as well as ahead, and skips entries whose target is gone.
template <class List>
ITarget* TargetDetector::SearchClosest(Vector3 weaponPosition, const List& list) {
    Nearest nearest(weaponPosition);
    for (const auto& e : list)
        if (ITarget* target = AsTarget(e)) nearest.Offer(*target, target->Position());
    return nearest.choice;
}

// Sorts the targets into three groups in one pass, then answers from the first group that has any.
// Rank beats distance: a vehicle 30 away is chosen over a soldier 5 away. Distance is taken from
// the weapon, but what counts as ahead is judged by the detector's own z.
template <class List>
ITarget* TargetDetector::SearchClosestEnemy(Vector3 weaponPosition, const List& list) const {
    enum { VEHICLES, SOLDIERS, OTHERS };
    // One element for each enumerator; their order is the priority the last loop follows.
    Nearest groups[] = {Nearest(weaponPosition), Nearest(weaponPosition), Nearest(weaponPosition)};
    const float aheadZ = GetTransform().Position().z;
    for (const auto& e : list) {
        ITarget* target = AsTarget(e);
        if (!target || !IsDamageable(e)) continue;
        const Vector3 at = target->Position();
        // A target exactly level with the detector still counts as ahead.
        if (at.z < aheadZ) continue;
        switch (KindOf(e)) {
            case TargetKind::Vehicle:
            case TargetKind::AttackHelicopter:
                groups[VEHICLES].Offer(*target, at);
                break;
            case TargetKind::Soldier:
                groups[SOLDIERS].Offer(*target, at);
                break;
            default:
                groups[OTHERS].Offer(*target, at);
        }
    }
    for (const Nearest& group : groups)
        if (group.any) return group.choice;
    return nullptr;
}

// Differs from SearchClosestEnemy in its filter: vehicles and soldiers count behind as well as
// ahead, attack helicopters fall into the last group, and that group alone has to lie ahead.
template <class List>
ITarget* TargetDetector::SearchEnemyTarget(Vector3 weaponPosition, const List& list) const {
    enum { VEHICLES, SOLDIERS, OTHERS };
    Nearest groups[] = {Nearest(weaponPosition), Nearest(weaponPosition), Nearest(weaponPosition)};
    const float aheadZ = GetTransform().Position().z;
    for (const auto& e : list) {
        ITarget* target = AsTarget(e);
        if (!target) continue;
        const Vector3 at = target->Position();
        switch (KindOf(e)) {
            case TargetKind::Vehicle:
                groups[VEHICLES].Offer(*target, at);
                break;
            case TargetKind::Soldier:
                groups[SOLDIERS].Offer(*target, at);
                break;
            default:
                if (at.z >= aheadZ) groups[OTHERS].Offer(*target, at);
        }
    }
    // Away from an enemy, or without the options, vehicles and soldiers are passed over even if
    // nothing else is listed; the answer is then null.
    if (!_moverOptions || !_moverOptions->IsNearEnemy()) return groups[OTHERS].choice;
    for (const Nearest& group : groups)
        if (group.any) return group.choice;
    return nullptr;
}

// The unit with the most health wins at whatever distance; the nearest target of kind Other is the
// fallback. With units at 80 and 120 and a barricade closer than both, the unit at 120 is
// returned.
template <class List>
ITarget* TargetDetector::SearchMaxHealthTarget(Vector3 weaponPosition, const List& list) {
    ITarget* choice = nullptr;
    // Starting from 0 with a strict comparison leaves out units without health and keeps the first
    // of equals.
    float best = 0;
    Nearest others(weaponPosition);
    for (const auto& e : list) {
        ITarget* target = AsTarget(e);
        if (!target) continue;
        if (KindOf(e) == TargetKind::Other) {
            others.Offer(*target, target->Position());
            continue;
        }
        const auto health = static_cast<float>(static_cast<Enemy*>(target)->Health().Value());
        if (health > best) {
            choice = target;
            best = health;
        }
    }
    return choice ? choice : others.choice;
}

}  // namespace lf
