#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

class Image;
class RocketLauncher;

// Fills an image over the launcher's reload, from empty to full, on game
// time so it keeps in step with the reload when time is slowed.
class ReloadingView : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    std::string MissingReference() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnReloaded(float duration);
    Routine Fill(float duration);

    Ref<RocketLauncher> _rocketLauncher;
    Ref<Image> _reloadingImage;
};

}  // namespace lf
