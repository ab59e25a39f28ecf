/*
 * Flies a projectile at the player and ends it by contact or detonation. Init supplies the player,
 * without whom Update does nothing, and subscribes to three player events that each detonate it;
 * disabling detaches them. Contact deals damage before destroying the object, while Explosion
 * shows the effect without damage.
 */
#include "game/weapons/GrenadeBullet.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Instantiate.h"
#include "game/player/IDamageable.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(GrenadeBullet);

void GrenadeBullet::Fields(FieldVisitor& f) {
    DamageCollider::Fields(f);
    f("_impactPrefab", _impactPrefab);
    f("_speed", _speed, Min{0});
    f("_offset", _offset);
    f("_showButtonDistance", _showButtonDistance);
    f("_stopButtonRotationDistance", _stopButtonRotationDistance);
    f("_tutorialDistance", _tutorialDistance);
}

void GrenadeBullet::Init(Player& player, bool isTutorial) {
    _isTutorial = isTutorial;
    _player = &player;
    player.Died.Subscribe(this, &GrenadeBullet::OnDied);
    player.Fought.Subscribe(this, &GrenadeBullet::OnFought);
    player.Prepeared.Subscribe(this, &GrenadeBullet::OnPrepeared);
}

void GrenadeBullet::OnDisable() { Unsubscribe(); }

void GrenadeBullet::Update() {
    if (!_player || _player->IsDied()) return;
    Transform& t = GetTransform();
    const Vector3 robot = _player->Position();
    const float d = Vector3::Distance(t.Position(), robot);
    // Closer than this distance the facing is frozen. The d > 0 test keeps a zero direction out of
    // LookRotation when the distance is set to 0.
    if (d >= _stopButtonRotationDistance && d > 0)
        t.SetRotation(Quaternion::LookRotation(robot - t.Position()));
    // Tested before the move, so _speed is already 0 when this frame's step is computed.
    // _isStopped keeps TutorialShowed from being raised again on later frames.
    if (d <= _tutorialDistance && _isTutorial && !_isStopped) StopGrenade();
    t.SetPosition(Vector3::MoveTowards(t.Position(), robot + _offset,
                                       _speed * GetEngine().GetTime().DeltaTime()));
    // Measured again after the move, and to the player's position without _offset. A halted
    // grenade within range keeps raising the event.
    if (Vector3::Distance(t.Position(), robot) <= _showButtonDistance) ButtonShowed.Raise();
}

void GrenadeBullet::OnCollisionEnter(const Collision& collision) {
    // Landed or detonated already this frame: one end only.
    if (GetGameObject().IsDestroyed()) return;
    // Damage does not depend on contact points; only the effect needs one.
    if (IDamageable* damageable = DamageableOf(collision)) DoDamage(*damageable);
    if (!collision.contacts.empty()) {
        const ContactPoint& contact = collision.contacts.front();
        Instantiate(_impactPrefab, contact.point,
                    Quaternion::FromToRotation(Vector3::Forward(), contact.normal));
    }
    Destroy(GetGameObject());
}

void GrenadeBullet::Explosion() {
    // More than one player event may arrive before the object is gone; this keeps a second call
    // from spawning another effect.
    if (GetGameObject().IsDestroyed()) return;
    // There is no surface normal here, so the effect keeps its template's own rotation.
    if (const Template* effect = _impactPrefab.Get())
        Instantiate(_impactPrefab, GetTransform().Position(),
                    effect->root->GetTransform().LocalRotation());
    Destroy(GetGameObject());
}

// Does not detonate the grenade or restore its speed.
void GrenadeBullet::EndTutorial() {
    _isTutorial = false;
    TutorialEnded.Raise();
}

void GrenadeBullet::StopGrenade() {
    _isStopped = true;
    _speed = _stopSpeed;
    TutorialShowed.Raise();
}

void GrenadeBullet::OnDied(IDamageable&) { Explosion(); }

void GrenadeBullet::OnFought(Monster&) { Explosion(); }

void GrenadeBullet::OnPrepeared(Transform&, Monster&, bool) { Explosion(); }

void GrenadeBullet::Unsubscribe() {
    // Empty if Init never ran, in which case nothing was subscribed.
    if (!_player) return;
    _player->Died.Unsubscribe(this, &GrenadeBullet::OnDied);
    _player->Fought.Unsubscribe(this, &GrenadeBullet::OnFought);
    _player->Prepeared.Unsubscribe(this, &GrenadeBullet::OnPrepeared);
}

}  // namespace lf
