#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class ArmButton;
class ChooseLimbButton;
class Game;
class HeadButton;
class KeyValueStore;
class LimbShop;

// Keeps one shop open at a time, remembers the last one the player opened
// and, early on, opens the head and arm shops by itself.
class LimbShopsHolder : public Behaviour {
public:
    static constexpr const char* LAST_OPENED_SHOP_ID = "LastOpenedShopID";

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    LimbShop* OpenedShop() const;

private:
    static constexpr int _defaultIndex = -1;
    static constexpr int _secondLevel = 2;
    static constexpr int _thirdLevel = 3;

    void OnOpened(LimbShop& shop, ChooseLimbButton& button);
    void OpenByItself(ChooseLimbButton& button);
    KeyValueStore& Store() const;

    std::vector<Ref<ChooseLimbButton>> _chooseLimbButtons;
    Ref<HeadButton> _headButton;
    Ref<ArmButton> _armButton;
    Ref<Game> _game;
    Ref<LimbShop> _openedShop;
};

}  // namespace lf
