#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventList.h"
#include "engine/ui/Graphic.h"

namespace lf {

// A clickable widget. A click (a press and a release over it, routed by the
// EventSystem) runs the authored "onClick" list and then raises OnClick for
// code. A button that is not interactable still catches pointer rays.
class Button final : public Graphic {
public:
    Button() : Graphic(true) {}
    GraphicKind Kind() const override { return GraphicKind::Button; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Active, enabled, interactable and every group above allows it.
    bool IsClickable() const;
    // A pointer went down on it and has not been released yet.
    bool IsPressed() const;

    Event<>& OnClick() { return _onClick; }
    EventList& OnClickCalls() { return _onClickCalls; }
    const EventList& OnClickCalls() const { return _onClickCalls; }
    // Runs the click as the EventSystem does, without checking anything.
    void Click();

    // Tints for the renderer: multiplied into the colour while pressed or
    // not clickable.
    Color PressedTint() const { return _pressedTint; }
    Color DisabledTint() const { return _disabledTint; }
    // The colour to draw now, tint applied (alpha without the groups).
    Color DisplayColor() const;

    void Fields(FieldVisitor& f) override;
    std::string Check() const override;
    static void Operations(OperationList<Button>& ops);

private:
    bool _interactable = true;
    Color _pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color _disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    EventList _onClickCalls;
    Event<> _onClick;
};

}  // namespace lf
