/*
 * Reads the pointer once per frame, by mouse or by touch as authored, and feeds the steering
 * factor that the mover polls, the attacker's blows and the aimed guns. A press stores where the
 * drag began. A drag step then runs Drag, which measures against the stored positions, before
 * FinishDrag, which settles the steering factor and moves the reference positions to the pointer.
 * Release resets steering. The fight flag is set by the Fought event and is not cleared here.
 */
#include "game/player/PlayerInput.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/player/Player.h"
#include "game/weapons/AimShooting.h"
#include "game/weapons/Attacker.h"
#include "game/weapons/PlayerWeaponsHolder.h"

namespace lf {

LF_REGISTER_COMPONENT(PlayerInput);

void PlayerInput::Fields(FieldVisitor& f) {
    f("_attacker", _attacker);
    f("_playerWeaponsHolder", _playerWeaponsHolder);
    f("_aimShooting", _aimShooting);
    f("_sensitivity", _sensitivity);
    f("_isMobileInput", _isMobileInput);
}

std::string PlayerInput::MissingReference() const {
    if (!_attacker) return "field \"_attacker\": not set, taps in the fight do not strike";
    if (!_playerWeaponsHolder)
        return "field \"_playerWeaponsHolder\": not set, releases do not stop the aimed guns";
    if (!_aimShooting) return "field \"_aimShooting\": not set, drags do not aim";
    return {};
}

void PlayerInput::Awake() { _player = GetComponent<Player>(); }

void PlayerInput::OnEnable() {
    if (_player) _player->Fought.Subscribe(this, &PlayerInput::OnFought);
}

void PlayerInput::OnDisable() {
    if (_player) _player->Fought.Unsubscribe(this, &PlayerInput::OnFought);
}

void PlayerInput::OnFought(Monster&) { _isFight = true; }

bool PlayerInput::IsAiming() const { return _player && _player->IsAiming(); }

void PlayerInput::Update() {
    if (_isMobileInput)
        TouchPath();
    else
        MousePath();
}

void PlayerInput::MousePath() {
    const Input& input = GetEngine().Get<Input>();
    const Vector3 q = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        if (!GetEngine().Get<EventSystem>().IsPointerOverGameObject()) {
            if (!_isFight)
                _mousePosition = q;
            else if (!IsAiming() && _attacker)
                _attacker->Attack(true);
        }
        _startPosition = q;
        _mousePositionAim = q;
    } else if (input.GetMouseButton(0)) {
        // Drag has to come first because Shoot passes on the _aimPosition it computes.
        Shoot(Drag(q));
        FinishDrag(q);
    } else if (input.GetMouseButtonUp(0)) {
        Release();
    } else {
        // Following the idle pointer keeps the next crosshair step small instead of spanning the
        // whole way since the last drag.
        _mousePositionAim = q;
    }
}

void PlayerInput::TouchPath() {
    const Input& input = GetEngine().Get<Input>();
    // With no finger or several, only the aim reference follows along; steering keeps its last
    // value.
    if (input.TouchCount() != 1) {
        _mousePositionAim = input.MousePosition();
        return;
    }
    const Touch touch = input.GetTouch(0);
    const Vector3 q{touch.position.x, touch.position.y, 0};
    const bool overWidget = GetEngine().Get<EventSystem>().IsPointerOverGameObject(touch.fingerId);
    switch (touch.phase) {
        case TouchPhase::Began:
            if (overWidget) return;
            if (_isFight) {
                if (IsAiming())
                    _mousePosition = q;
                else if (_attacker)
                    _attacker->Attack(true);
            }
            _startPosition = q;
            _mousePositionAim = q;
            return;
        case TouchPhase::Moved: {
            Vector3 direction;
            if (!overWidget) {
                direction = Drag(q);
                FinishDrag(q);
            }
            Shoot(direction);
            return;
        }
        case TouchPhase::Ended:
            Release();
            return;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            return;
    }
}

Vector3 PlayerInput::Drag(Vector3 q) {
    _aimPosition = q - _mousePositionAim;
    _moveFactorX = q.x - _mousePosition.x;
    // A drag of (3, 4) pixels has length 5 and becomes (0.6, 0.8); one shorter than 1 passes
    // unchanged.
    const Vector2 drag = Vector2::ClampMagnitude({q.x - _startPosition.x, q.y - _startPosition.y}, 1);
    return {drag.x, drag.y, 0};
}

void PlayerInput::FinishDrag(Vector3 q) {
    ApplyMoveFactorX();
    // Only the direction is remembered for the next step, as -1, 0 or 1, while _moveFactorX may
    // hold raw pixels.
    _previousMoveFactorX = Mathf::Clamp(_moveFactorX, -1.0f, 1.0f);
    _mousePosition = q;
    _mousePositionAim = q;
}

void PlayerInput::Shoot(Vector3 direction) {
    if (_aimShooting) _aimShooting->Shoot(direction, _aimPosition);
}

void PlayerInput::Release() {
    _moveFactorX = 0;
    _previousMoveFactorX = 0;
    if (IsAiming() && _playerWeaponsHolder) _playerWeaponsHolder->StopShooting();
}

// Steering sticks to the held direction until a clear move against it. From rest, 2 pixels give 0
// and 5 give 5, remembered as 1; a further 2 then gives 1, a pause keeps 1, and -2 still gives 1.
// Only -3 or beyond reverses it. Readers have to clamp the result themselves.
void PlayerInput::ApplyMoveFactorX() {
    const float p = _previousMoveFactorX;
    float m = _moveFactorX;
    if (p < 0 && m < 0) {
        m = -1;
    } else if (p > 0 && m > 0) {
        m = 1;
    } else if (m == 0) {
        _moveFactorX = p;
        return;
    }
    if (Mathf::Abs(m) < _minMouseMove) m = p;
    _moveFactorX = m;
}

}  // namespace lf
