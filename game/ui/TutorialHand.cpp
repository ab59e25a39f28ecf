#include "game/ui/TutorialHand.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace lf {

LF_REGISTER_COMPONENT(TutorialHand);

void TutorialHand::Fields(FieldVisitor& f) {
    f("_hand", _hand);
    f("_targets", _targets);
    f("_shade", _shade);
    f("_bobHeight", _bobHeight, Min(0));
    f("_bobPeriod", _bobPeriod, Min(0));
}

void TutorialHand::Operations(OperationList<TutorialHand>& ops) {
    ops("PointAt", &TutorialHand::PointAt);
    ops("Shade", &TutorialHand::Shade);
}

void TutorialHand::PointAt(int target) {
    _target = target;
    if (_hand) _hand->GetGameObject().SetActive(Target() != nullptr);
}

void TutorialHand::Shade(bool shaded) {
    if (_shade) _shade->SetActive(shaded);
}

const RectTransform* TutorialHand::Target() const {
    if (_target < 0 || _target >= static_cast<int>(_targets.size())) return nullptr;
    return _targets[static_cast<std::size_t>(_target)].Get();
}

void TutorialHand::LateUpdate() {
    // Placed every frame: the target may move with the screen's size.
    const RectTransform* target = Target();
    if (!_hand || !target) return;
    const Rect rect = target->ScreenRect();
    float lift = 0;
    if (_bobPeriod > 0) {
        const float phase = GetEngine().GetTime().TimeSinceStart() / _bobPeriod;
        lift = _bobHeight * 0.5f * (1 + std::sin(2 * std::numbers::pi_v<float> * phase));
    }
    // A widget's transform plays no part in its layout, so a pose clip's
    // offset of the hand's own object is free to say how far a tap has come.
    const Vector3 press = _hand->GetGameObject().GetTransform().LocalPosition();
    const float scale = RectTransform::ScaleOf(_hand->GetGameObject());
    _hand->SetScreenPosition(
        {rect.Center().x + press.x * scale, rect.YMax() + (lift + press.y) * scale});
}

}  // namespace lf
