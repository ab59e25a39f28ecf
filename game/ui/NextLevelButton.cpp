/*
 * Passes a click on the Button of its own object to the game's NextLevel, listening only while
 * enabled.
 */
#include "game/ui/NextLevelButton.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/Game.h"

namespace lf {

LF_REGISTER_COMPONENT(NextLevelButton);

void NextLevelButton::Fields(FieldVisitor& f) { f("_game", _game); }

// The button is taken from this object, not set as a field, and must be known before OnEnable
// subscribes to it.
void NextLevelButton::Awake() { _button = GetComponent<Button>(); }

void NextLevelButton::OnEnable() {
    if (_button) _button->OnClick().Subscribe(this, &NextLevelButton::OnClick);
}

void NextLevelButton::OnDisable() {
    if (_button) _button->OnClick().Unsubscribe(this, &NextLevelButton::OnClick);
}

void NextLevelButton::OnClick() {
    if (_game) _game->NextLevel();
}

}  // namespace lf
