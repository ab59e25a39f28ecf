#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Animator;
class Button;
class Image;
class Limb;
class Text;

// One item of a limb shop: price, health, specification value and icon, a
// lock while the limb is not bought, and a flicker while it is affordable.
class LimbView : public Behaviour {
public:
    static constexpr const char* IS_FLICKER = "IsFlicker";

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<LimbView>& ops);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Render(const lf::Limb& limb);
    void Lock();
    void Unlock();
    void Flicker();
    void StopFlicker();

    const lf::Limb* Limb() const { return _limb; }
    lf::Button* SellButton() const;
    // The flicker flag as last set on the animator (false without one).
    bool IsFlickering() const;

    // A click on the sell button: the item's limb and the item.
    Event<const lf::Limb&, LimbView&> LimbButtonClick;

private:
    void OnSellButtonClick();
    // The shop may set the flicker before the item itself has been created
    // (items made while their panel is still being switched on), so the
    // controller is taken on first need as well as on creation.
    Animator* ItemAnimator();

    Ref<Text> _price;
    Ref<Text> _healthText;
    Ref<Text> _specificationText;
    Ref<Image> _icon;
    Ref<lf::Button> _sellButton;
    Ref<GameObject> _lockedView;
    Ref<Animator> _animator;
    const lf::Limb* _limb = nullptr;
};

}  // namespace lf
