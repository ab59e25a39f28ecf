#include "game/garage/MenuHealthView.h"

#include <string>

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuHealthView);

void MenuHealthView::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_healthText", _healthText);
}

void MenuHealthView::OnEnable() {
    if (!_player) return;
    OnChanged(_player->Health().Value());
    _player->Health().HealthChanged.Subscribe(this, &MenuHealthView::OnChanged);
}

void MenuHealthView::OnDisable() {
    if (_player) _player->Health().HealthChanged.Unsubscribe(this, &MenuHealthView::OnChanged);
}

void MenuHealthView::OnChanged(int value) {
    if (_healthText) _healthText->SetText(std::to_string(value));
}

}  // namespace lf
