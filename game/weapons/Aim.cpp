/*
 * Moves a crosshair image by scaled input and pulls it back to a border when it runs outward past
 * one. Start records the screen rectangle that MoveAim clamps against, so it has to run first, and
 * hides the image until ShowAim.
 */
#include "game/weapons/Aim.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace lf {

LF_REGISTER_COMPONENT(Aim);

void Aim::Fields(FieldVisitor& f) {
    f("_aimImage", _aimImage);
    f("_moveSpeedHold", _moveSpeedHold);
    f("_moveSpeed", _moveSpeed);
    f("_border", _border);
    f("_isHold", _isHold);
}

std::string Aim::MissingReference() const {
    return _aimImage ? "" : "field \"_aimImage\": not set, there is no crosshair";
}

void Aim::Start() {
    _screenRect = GetEngine().Get<Screen>().PixelRect();
    if (_aimImage) _aimImage->GetGameObject().SetActive(false);
}

Vector2 Aim::Position() const {
    const RectTransform* rect = _aimImage ? _aimImage->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->ScreenPosition() : Vector2{};
}

void Aim::Place(Vector2 pixels) {
    if (!_aimImage) return;
    if (auto* rect = _aimImage->GetComponent<RectTransform>()) rect->SetScreenPosition(pixels);
}

void Aim::ShowAim() {
    if (_aimImage) _aimImage->GetGameObject().SetActive(true);
}

void Aim::MoveAim(Vector2 direction, Vector2 mousePosition) {
    // In hold mode a direction of (0.5, 0) at speed 400 and a frame of 0.02 seconds gives a step
    // of 4 pixels.
    Vector2 step = _isHold ? direction * _moveSpeedHold : mousePosition * _moveSpeed;
    step *= GetEngine().GetTime().DeltaTime();
    _derection = step;

    const float width = _screenRect.width;
    const float height = _screenRect.height;
    Vector2 p = Position();
    // Clamps only while moving outward: at width 1000 and border 50, a crosshair at 960 stepping
    // right is put at 950, while one stepping left moves freely.
    if (step.x < 0 && p.x - _border < 0)
        Place({_border, p.y});
    else if (step.x > 0 && p.x + _border > width)
        Place({width - _border, p.y});
    else
        Place(p + _derection);

    // Read again because the x check has already moved the crosshair. When neither check clamps, a
    // step of (3, 2) moves it by (6, 4) in one call.
    p = Position();
    if (step.y < 0 && p.y - _border < 0)
        Place({p.x, _border});
    else if (step.y > 0 && p.y + _border > height)
        Place({p.x, height - _border});
    else
        Place(p + _derection);
}

}  // namespace lf
