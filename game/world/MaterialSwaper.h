#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/AssetRef.h"

namespace lf {

class Game;
class Material;
class MeshRenderer;

// The water: fast-flowing in the garage menu, slow a moment after the level
// starts.
class MaterialSwaper : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelStarted();
    Routine ChangeMaterial();

    Ref<Game> _game;
    AssetRef<Material> _slowWaterMat;
    AssetRef<Material> _fastWaterMat;
    float _delay = 0;
    Ref<MeshRenderer> _mesh;
};

}  // namespace lf
