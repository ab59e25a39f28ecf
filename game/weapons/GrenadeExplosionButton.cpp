#include "game/weapons/GrenadeExplosionButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/weapons/GrenadeBullet.h"

namespace lf {

LF_REGISTER_COMPONENT(GrenadeExplosionButton);

void GrenadeExplosionButton::Fields(FieldVisitor& f) {
    f("_grenadeBullet", _grenadeBullet);
    f("_button", _button);
}

std::string GrenadeExplosionButton::MissingReference() const {
    if (!_grenadeBullet) return "field \"_grenadeBullet\": not set, the button detonates nothing";
    if (!_button) return "field \"_button\": not set, the grenade cannot be detonated";
    return {};
}

void GrenadeExplosionButton::OnEnable() {
    if (_button) _button->OnClick().Subscribe(this, &GrenadeExplosionButton::OnClick);
    if (!_grenadeBullet) return;
    _grenadeBullet->TutorialShowed.Subscribe(this, &GrenadeExplosionButton::OnTutorialShowed);
    _grenadeBullet->ButtonShowed.Subscribe(this, &GrenadeExplosionButton::OnButtonShowed);
}

void GrenadeExplosionButton::OnDisable() {
    if (_button) _button->OnClick().Unsubscribe(this, &GrenadeExplosionButton::OnClick);
    if (!_grenadeBullet) return;
    _grenadeBullet->TutorialShowed.Unsubscribe(this, &GrenadeExplosionButton::OnTutorialShowed);
    _grenadeBullet->ButtonShowed.Unsubscribe(this, &GrenadeExplosionButton::OnButtonShowed);
}

void GrenadeExplosionButton::Start() {
    if (_button) _button->GetGameObject().SetActive(false);
}

void GrenadeExplosionButton::OnButtonShowed() {
    if (_isShow || !_button) return;
    _button->GetGameObject().SetActive(true);
    // A tutorial grenade that halted before it came this close (fired from
    // near the robot) has had its TutorialShowed: locking the button now
    // would keep the lesson waiting for good.
    if (_grenadeBullet && _grenadeBullet->IsTutorial() && !_grenadeBullet->IsStopped())
        _button->SetInteractable(false);
    _isShow = true;
}

void GrenadeExplosionButton::OnTutorialShowed() {
    if (_button) _button->SetInteractable(true);
}

void GrenadeExplosionButton::OnClick() {
    // A grenade that landed this frame has had its end already.
    if (!_grenadeBullet || _grenadeBullet->GetGameObject().IsDestroyed()) return;
    _grenadeBullet->Explosion();
    if (_grenadeBullet->IsTutorial()) _grenadeBullet->EndTutorial();
}

}  // namespace lf
