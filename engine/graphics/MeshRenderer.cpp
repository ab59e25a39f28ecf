#include "engine/graphics/MeshRenderer.h"

#include "engine/reflection/FieldVisitor.h"
#include "engine/reflection/TypeRegistry.h"

namespace lf {

LF_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::Fields(FieldVisitor& f) {
    f("mesh", _mesh);
    f("size", _size, Min(0));
    f("material", _material);
    f("model", _model, SkipBroken{});
}

void MeshRenderer::SetMaterial(const Material* material) {
    // Assets are shared and never written through a renderer.
    _material = AssetRef<Material>(const_cast<Material*>(material));
}

}  // namespace lf
