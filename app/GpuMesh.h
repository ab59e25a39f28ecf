#pragma once

#include <cstddef>

#include "app/PrimitiveMesh.h"
#include "app/SceneFrame.h"

namespace lf {

// A primitive uploaded once, drawn in instanced batches: per vertex position,
// normal, uv and capsule half; per instance the fields of MeshInstance.
class GpuMesh {
public:
    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const PrimitiveMesh& mesh);
    void Draw(const MeshInstance* instances, std::size_t count);

private:
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _instanceBuffer = 0;
    int _indexCount = 0;
};

}  // namespace lf
