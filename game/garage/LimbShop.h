#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/reflection/AssetRef.h"
#include "engine/reflection/TemplateRef.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class KeyValueStore;
class Limb;
class LimbView;
class Player;
class RobotBuilder;
class Wallet;

// One shop panel: lists the catalogue entries of one limb type, sells them
// and wears the one clicked, keeping the robot's totals right.
class LimbShop : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<LimbShop>& ops);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void CloseShop();

    bool IsHeadSelected() const;
    bool IsArmSelected() const;

    const std::vector<Ref<LimbView>>& LimbViews() const { return _limbViews; }
    // The worn limb of this shop's type, or null.
    const Limb* CurrentLimb() const { return _currentLimb; }

    // A different limb than before has become the worn one.
    Event<> LimbSelected;

private:
    void OnMoneyChanged(int money);
    void OnLimbButtonClick(const Limb& limb, LimbView& view);
    void UpdateFlicker();
    // Without a wallet nothing can be bought, so nothing is affordable.
    bool CanAfford(const Limb& limb) const;
    // The last position of the limb in _limbs; throws std::invalid_argument
    // for a limb the shop does not sell.
    int IndexOf(const Limb& limb) const;
    KeyValueStore& Store() const;

    Ref<RobotBuilder> _robotBuilder;
    std::vector<AssetRef<Limb>> _limbs;
    Ref<Wallet> _wallet;
    Ref<Player> _player;
    TemplateRef _template;
    Ref<GameObject> _itemContainer;
    // Item i sits this far (canvas units) times i from where the template puts it.
    Vector2 _itemStep;
    std::vector<Ref<LimbView>> _limbViews;
    const Limb* _currentLimb = nullptr;
};

}  // namespace lf
