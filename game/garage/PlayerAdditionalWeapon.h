#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class PlayerLimb;

// An add-on weapon on the robot: offered once one of the limbs that carry it
// has been worn in this scene, shown for good once bought.
class PlayerAdditionalWeapon : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    static void Operations(OperationList<PlayerAdditionalWeapon>& ops);

    // A worn carrying limb marks the weapon visible; with none, the model
    // stays hidden until one is put on.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool IsVisible() const { return _isVisible; }
    void Show();

    // A carrying limb was found worn or was put on.
    Event<> ViewEnabled;

private:
    void OnVisibleBecame();

    std::vector<Ref<PlayerLimb>> _playerLimbs;
    Ref<GameObject> _weapon;
    bool _isVisible = false;
};

}  // namespace lf
