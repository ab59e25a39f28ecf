#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Image;

// The crosshair of an aiming level: it moves by the player's drags and keeps
// a border from the screen's edges. Hidden until aiming begins.
class Aim : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void Start() override;

    // Screen pixels, origin bottom-left.
    Vector2 Position() const;
    void ShowAim();
    // Hold mode runs in the drag's direction; follow mode follows the
    // pointer's own movement. Each axis check that does not clamp moves by
    // the whole step, as the crosshair always has.
    void MoveAim(Vector2 direction, Vector2 mousePosition);

private:
    void Place(Vector2 pixels);

    Ref<Image> _aimImage;
    float _moveSpeedHold = 400;
    float _moveSpeed = 0;
    float _border = 0;
    bool _isHold = false;
    Vector2 _derection;
    Rect _screenRect;
};

}  // namespace lf
