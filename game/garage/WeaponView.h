#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class AdditionalWeapon;
class Animator;
class Button;
class Image;
class PlayerAdditionalWeapon;
class Text;

// The single item of a weapon shop: price, damage and icon, shown while the
// weapon is offered and not bought, flickering while it is affordable.
class WeaponView : public Behaviour {
public:
    static constexpr const char* IS_FLICKER = "IsFlicker";

    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<WeaponView>& ops);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void Render(const AdditionalWeapon& weapon, const PlayerAdditionalWeapon& playerAdditionalWeapon);
    void Hide();
    void Show();
    void StartFlicker();
    void StopFlicker();

    lf::Button* SellButton() const;
    bool IsShown() const;
    bool IsFlickering() const;

    // A click on the sell button, with the item.
    Event<WeaponView&> WeaponButtonClick;

private:
    void OnSellButtonClick();
    // The shop may set the flicker before the item has been created.
    Animator* ItemAnimator();

    Ref<Text> _price;
    Ref<Text> _damageText;
    Ref<Image> _icon;
    Ref<lf::Button> _sellButton;
    Ref<GameObject> _view;
    Ref<GameObject> _lockedByMoneyView;
    Ref<Animator> _animator;
};

}  // namespace lf
