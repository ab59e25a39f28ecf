#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/reflection/AssetRef.h"
#include "engine/reflection/TypeRegistry.h"
#include "game/garage/Limb.h"

namespace lf {

// A limb component on the robot: its object holds the limb's model and guns,
// and wearing the limb means that object is active.
class PlayerLimb : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<PlayerLimb>& ops);

    int Health() const { return _limb ? _limb->Health() : 0; }
    lf::Limb* Limb() const { return _limb.Get(); }

    void MakeVisible();

    // The limb has been put on the robot; add-on weapons mounted on it listen.
    Event<> VisibleBecame;

    // Abstract: only the four kinds of limb are placed on the robot.
    ~PlayerLimb() override = 0;

private:
    AssetRef<lf::Limb> _limb;
};

}  // namespace lf
