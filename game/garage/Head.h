#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/garage/PlayerLimb.h"

namespace lf {

// A head: one model and a single gun of its own among all the head guns.
class Head final : public PlayerLimb {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Head>& ops);

    void EnableHead();
    void DisableHead();

private:
    void DisableOtherGuns();
    void EnebleGun();

    Ref<GameObject> _head;
    std::vector<Ref<GameObject>> _machineguns;
    Ref<GameObject> _currentMachineguns;
};

}  // namespace lf
