#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Button;
class GrenadeBullet;

// The detonation button a grenade carries: shown once the grenade comes
// close, and a tap detonates the grenade harmlessly.
class GrenadeExplosionButton : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    bool IsShow() const { return _isShow; }

private:
    void OnButtonShowed();
    void OnTutorialShowed();
    void OnClick();

    Ref<GrenadeBullet> _grenadeBullet;
    Ref<Button> _button;
    bool _isShow = false;
};

}  // namespace lf
