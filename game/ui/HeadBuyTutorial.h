#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class Button;
class GameObject;
class HeadButton;
class Image;
class RobotBuilder;

// Leads a player who has no head yet to wear one, then to the battle
// button. It stores nothing: it runs in every garage it is placed in for as
// long as no head is chosen and the head button is open. The builder must
// be placed before it, so that its locks are set on this first frame.
class HeadBuyTutorial : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<HeadBuyTutorial>& ops);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // For the hand animation's clip events.
    void BlockOtherButton();

private:
    void OnHeadSelected();
    // The widget on the head button's own object.
    Button* HeadButtonWidget() const;

    Ref<Animator> _animator;
    Ref<RobotBuilder> _robotBuilder;
    Ref<HeadButton> _headButton;
    Ref<GameObject> _menuTutorial;
    Ref<Image> _blackPanel;
};

}  // namespace lf
