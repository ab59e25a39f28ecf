#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/garage/PlayerLimb.h"

namespace lf {

// A body: the guns it mounts among all the body guns.
class Body final : public PlayerLimb {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<Body>& ops);

    void EnebleGuns();

private:
    void DisableOtherGuns();

    std::vector<Ref<GameObject>> _machineguns;
    std::vector<Ref<GameObject>> _currentMachineguns;
};

}  // namespace lf
