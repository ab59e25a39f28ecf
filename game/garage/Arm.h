#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/garage/PlayerLimb.h"

namespace lf {

// A pair of arms: their models and the guns this pair mounts among all the
// arm guns.
class Arm final : public PlayerLimb {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Arm>& ops);

    void EnableArms();
    void DisableArms();

private:
    void DisableOtherGuns();
    void EnableGuns();

    std::vector<Ref<GameObject>> _arms;
    std::vector<Ref<GameObject>> _machineguns;
    std::vector<Ref<GameObject>> _currentMachineguns;
};

}  // namespace lf
