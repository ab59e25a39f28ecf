#pragma once

#include <cstddef>

#include "app/PrimitiveMesh.h"

namespace lf {

// A primitive uploaded once, with a per-instance buffer for batched draws.
// Instance layout: model matrix (4 columns), colour, params.
class GpuMesh {
public:
    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // x, y: texture scroll offset; z: stripes on; w: unused
    };

    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const PrimitiveMesh& mesh);
    // One instanced draw of the given instances.
    void Draw(const Instance* instances, std::size_t count);
    void DrawSingle() const;

private:
    unsigned _vao = 0, _vbo = 0, _ibo = 0, _instanceBuffer = 0;
    int _indexCount = 0;
};

}  // namespace lf
