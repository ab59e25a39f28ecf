/*
 * Links a UI button's click to a rocket launcher, listening only while this component is enabled.
 */
#include "game/weapons/RocketLauncherButton.h"

#include "engine/ui/Button.h"
#include "game/weapons/RocketLauncher.h"

namespace lf {

LF_REGISTER_COMPONENT(RocketLauncherButton);

void RocketLauncherButton::Fields(FieldVisitor& f) {
    f("_rocketLauncher", _rocketLauncher);
    f("_button", _button);
}

std::string RocketLauncherButton::MissingReference() const {
    // Only the first unset field is reported, so the button's message appears once the launcher is
    // set.
    if (!_rocketLauncher) return "field \"_rocketLauncher\": not set, the button fires nothing";
    if (!_button) return "field \"_button\": not set, nothing fires the launcher";
    return {};
}

void RocketLauncherButton::OnEnable() {
    if (_button) _button->OnClick().Subscribe(this, &RocketLauncherButton::OnClick);
}

void RocketLauncherButton::OnDisable() {
    if (_button) _button->OnClick().Unsubscribe(this, &RocketLauncherButton::OnClick);
}

void RocketLauncherButton::OnClick() {
    // Shoot does not test the reload itself, so without the CanShoot test here each click would
    // launch a rocket.
    if (_rocketLauncher && _rocketLauncher->CanShoot()) _rocketLauncher->Shoot();
}

}  // namespace lf
