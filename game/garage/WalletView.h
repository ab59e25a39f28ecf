#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CountUp.h"

namespace lf {

class Text;
class Wallet;

// Shows the balance and follows every change of it, counting to each new balance.
class WalletView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnMoneyChanged(int money);
    void Show();

    Ref<Text> _moneyText;
    Ref<Wallet> _wallet;
    CountUp _count;
};

}  // namespace lf
