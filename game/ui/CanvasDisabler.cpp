/*
 * Turns the canvas object off when the player raises Prepeared; nothing here turns it on again.
 */
#include "game/ui/CanvasDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/player/Player.h"

namespace lf {

LF_REGISTER_COMPONENT(CanvasDisabler);

void CanvasDisabler::Fields(FieldVisitor& f) {
    f("_player", _player);
    f("_canvas", _canvas);
}

void CanvasDisabler::OnEnable() {
    if (_player) _player->Prepeared.Subscribe(this, &CanvasDisabler::OnPrepeared);
}

void CanvasDisabler::OnDisable() {
    if (_player) _player->Prepeared.Unsubscribe(this, &CanvasDisabler::OnPrepeared);
}

// The event's arguments are ignored, so the canvas goes whether or not the fight is an aiming one.
void CanvasDisabler::OnPrepeared(Transform&, Monster&, bool) {
    if (_canvas) _canvas->SetActive(false);
}

}  // namespace lf
