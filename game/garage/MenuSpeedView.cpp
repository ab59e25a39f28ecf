#include "game/garage/MenuSpeedView.h"

#include <string>

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuSpeedView);

void MenuSpeedView::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_speedText", _speedText);
}

void MenuSpeedView::OnEnable() {
    if (!_player) return;
    OnChanged(_player->Speed());
    _player->SpeedChanged.Subscribe(this, &MenuSpeedView::OnChanged);
}

void MenuSpeedView::OnDisable() {
    if (_player) _player->SpeedChanged.Unsubscribe(this, &MenuSpeedView::OnChanged);
}

void MenuSpeedView::OnChanged(int value) {
    if (_speedText) _speedText->SetText(std::to_string(value));
}

}  // namespace lf
