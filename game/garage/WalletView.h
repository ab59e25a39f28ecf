#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace lf {

class Text;
class Wallet;

// Shows the balance and follows every change of it.
class WalletView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMoneyChanged(int money);

    Ref<Text> _moneyText;
    Ref<Wallet> _wallet;
};

}  // namespace lf
