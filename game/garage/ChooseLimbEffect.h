#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/TemplateRef.h"

namespace lf {

class LimbShop;

// A burst at each of the shop's anchors whenever a new limb is chosen. The
// class name starts with the Cyrillic Es (U+0421), as the level files spell
// it; the file name is plain ASCII so every tool reads it.
class СhooseLimbEffect : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLimbSelected();

    TemplateRef _chooseEffect;
    std::vector<Ref<Transform>> _spawnPoints;
    Ref<LimbShop> _limbShop;
};

}  // namespace lf
