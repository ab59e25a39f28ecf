#include "game/garage/MenuAttackView.h"

#include <string>

#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(MenuAttackView);

void MenuAttackView::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_attackForceText", _attackForceText);
}

void MenuAttackView::OnEnable() {
    if (!_player) return;
    OnChanged(_player->AttackForce());
    _player->AttackForceChanged.Subscribe(this, &MenuAttackView::OnChanged);
}

void MenuAttackView::OnDisable() {
    if (_player) _player->AttackForceChanged.Unsubscribe(this, &MenuAttackView::OnChanged);
}

void MenuAttackView::OnChanged(int value) {
    if (_attackForceText) _attackForceText->SetText(std::to_string(value));
}

}  // namespace lf
