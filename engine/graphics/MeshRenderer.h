#pragma once

#include "engine/core/Behaviour.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Model.h"
#include "engine/graphics/PrimitiveType.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/AssetRef.h"

namespace lf {

// Shows a generated primitive on its object, scaled by `size` (in the
// object's local axes, before the transform's scale), in a material that
// may be swapped at run time. Without a material it draws plain white.
// A disabled renderer draws nothing. A renderer that names a model draws all
// of its parts instead of the one primitive, the whole model scaled by `size`;
// parts without a material of their own take the renderer's. A broken model
// file is one line in the log and the renderer draws its primitive.
//
// Authored fields: "mesh" (Box, Sphere, Cylinder, Capsule, Plane, RoundedBox,
// Cone, Wedge, Torus), "size", "material" ({"asset": "materials/Water"}),
// "model" ({"asset": "models/world/house"}).
class MeshRenderer final : public Behaviour {
public:
    void Fields(FieldVisitor& f) override;

    PrimitiveType Mesh() const { return _mesh; }
    void SetMesh(PrimitiveType mesh) { _mesh = mesh; }
    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size) { _size = Vector3::Max(size, Vector3::Zero()); }

    // Null: the default white.
    const Material* GetMaterial() const { return _material.Get(); }
    void SetMaterial(const Material* material);
    void SetMaterial(const AssetRef<Material>& material) { SetMaterial(material.Get()); }

    // Null: the renderer draws its one primitive.
    const Model* GetModel() const { return _model.Get(); }
    void SetModel(const Model* model) { _model = AssetRef<Model>(const_cast<Model*>(model)); }

private:
    PrimitiveType _mesh = PrimitiveType::Box;
    Vector3 _size = Vector3::One();
    AssetRef<Material> _material;
    AssetRef<Model> _model;
};

}  // namespace lf
