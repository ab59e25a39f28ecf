/*
 * Gives the mesh beside it the fast material in Awake and the slow one _delay seconds after the
 * game raises LevelStarted. It listens only while enabled, so a level start raised while it is
 * disabled changes nothing.
 */
#include "game/world/MaterialSwaper.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/core/Game.h"

namespace lf {

LF_REGISTER_COMPONENT(MaterialSwaper);

void MaterialSwaper::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_slowWaterMat", _slowWaterMat);
    f("_fastWaterMat", _fastWaterMat);
    f("_delay", _delay, Min{0});
}

void MaterialSwaper::Awake() {
    _mesh = GetComponent<MeshRenderer>();
    if (_mesh) _mesh->SetMaterial(_fastWaterMat);
}

void MaterialSwaper::OnEnable() {
    if (_game) _game->LevelStarted.Subscribe(this, &MaterialSwaper::OnLevelStarted);
}

void MaterialSwaper::OnDisable() {
    if (_game) _game->LevelStarted.Unsubscribe(this, &MaterialSwaper::OnLevelStarted);
}

void MaterialSwaper::OnLevelStarted() { StartRoutine(ChangeMaterial()); }

// Runs as a routine so the wait does not hold up the frame. The slow material replaces the fast
// one in a single step, with no blend between them.
Routine MaterialSwaper::ChangeMaterial() {
    co_await WaitSeconds(_delay);
    if (_mesh) _mesh->SetMaterial(_slowWaterMat);
}

}  // namespace lf
