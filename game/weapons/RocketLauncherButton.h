#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Button;
class RocketLauncher;

// The on-screen button that fires the launcher while it is loaded; a click
// during the reload does nothing.
class RocketLauncherButton : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();

    Ref<RocketLauncher> _rocketLauncher;
    Ref<Button> _button;
};

}  // namespace lf
