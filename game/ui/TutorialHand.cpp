#include "game/ui/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/FieldVisitor.h"
#include "engine/ui/RectTransform.h"

namespace lf {

LF_REGISTER_COMPONENT(TutorialHand);

void TutorialHand::Fields(FieldVisitor& f) {
    f("_hand", _hand);
    f("_targets", _targets);
    f("_shade", _shade);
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
    // A widget's transform plays no part in its layout: the clip's offset
    // is free to say how far the tap has come.
    const Vector3 press = _hand->GetGameObject().GetTransform().LocalPosition();
    const float scale = RectTransform::ScaleOf(_hand->GetGameObject());
    _hand->SetScreenPosition({rect.Center().x + press.x * scale, rect.YMax() + press.y * scale});
}

}  // namespace lf
