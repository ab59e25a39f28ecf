/*
 * Writes the caption in Start from the prefix and the game's current level, so level 3 reads
 * "Level 3"; a later change is not followed.
 */
#include "game/ui/LevelView.h"

#include <string>

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/core/Game.h"

namespace lf {

LF_REGISTER_COMPONENT(LevelView);

void LevelView::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_levelText", _levelText);
}

void LevelView::Start() {
    if (_game && _levelText) _levelText->SetText(_level + std::to_string(_game->CurrentLevel()));
}

}  // namespace lf
