/*
 * Waits for the level start, then moves the object in a straight line over a set time and
 * deactivates it. The motion runs in a routine that advances once per frame.
 */
#include "game/world/Helicopter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/core/Game.h"

namespace lf {

LF_REGISTER_COMPONENT(Helicopter);

void Helicopter::Fields(FieldVisitor& f) {
    f("_game", _game);
    f("_upDistance", _upDistance, Min{0});
    f("_duration", _duration, Min{0});
}

void Helicopter::OnEnable() {
    if (_game) _game->LevelStarted.Subscribe(this, &Helicopter::OnLevelStarted);
}

void Helicopter::OnDisable() {
    if (_game) _game->LevelStarted.Unsubscribe(this, &Helicopter::OnLevelStarted);
}

void Helicopter::OnLevelStarted() { StartRoutine(Move(_duration)); }

Routine Helicopter::Move(float duration) {
    Transform& transform = GetTransform();
    // Both ends are fixed before the loop, so each position is computed from the start and
    // rounding does not add up.
    const Vector3 start = transform.Position();
    const Vector3 end = start + transform.Up() * _upDistance;
    float elapsed = 0;
    // With a duration of 0 the loop is skipped, which also avoids the division, and the object
    // goes at once.
    while (elapsed < duration) {
        // With _upDistance 20 and 4 s, it is 5 up after 1 s.
        transform.SetPosition(start + (end - start) * Mathf::Clamp01(elapsed / duration));
        elapsed += GetEngine().GetTime().DeltaTime();
        co_await NextFrame();
    }
    GetGameObject().SetActive(false);
}

}  // namespace lf
