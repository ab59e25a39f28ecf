/*
 * Holds one mesh in GL buffers and draws many copies of it in a single call. Upload fills the
 * vertex and index buffers and records the attribute layout in a vertex array; Draw then only
 * replaces the instance data. Upload has to run once before the first Draw, and a GL context must
 * be current for both and for the destructor.
 */
#include "app/GpuMesh.h"

#include <GL/glew.h>

namespace lf {
namespace {

// With a buffer bound, GL reads the pointer argument as a byte offset into it.
void* Offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

GpuMesh::~GpuMesh() {
    // A name of zero means that Upload never ran, so an unused mesh makes no GL calls here.
    if (_instanceBuffer) glDeleteBuffers(1, &_instanceBuffer);
    if (_ibo) glDeleteBuffers(1, &_ibo);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

// Locations 0 to 3 advance per vertex, 4 to 11 per instance. Each glVertexAttribPointer call
// remembers the array buffer bound at that moment, so the vertex attributes must be set before
// _instanceBuffer is bound. A second call would overwrite the names without deleting the old
// objects.
void GpuMesh::Upload(const PrimitiveMesh& mesh) {
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glGenBuffers(1, &_instanceBuffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, cap)));
    // The index buffer binding is stored in the vertex array, so it is made while _vao is bound
    // and Draw need not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    _indexCount = static_cast<int>(mesh.indices.size());

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const auto istride = static_cast<GLsizei>(sizeof(MeshInstance));
    // A 4x4 matrix takes four locations of four floats each: c = 2 is location 6, 32 bytes into
    // model. The divisor of 1 moves to the next value once per instance.
    for (int c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(4 + c);
        glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, istride,
                              Offset(offsetof(MeshInstance, model) +
                                     sizeof(float) * 4 * static_cast<std::size_t>(c)));
        glVertexAttribDivisor(4 + c, 1);
    }
    const std::size_t fields[4] = {offsetof(MeshInstance, color),
                                   offsetof(MeshInstance, patternColor),
                                   offsetof(MeshInstance, params), offsetof(MeshInstance, extra)};
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(8 + i);
        glVertexAttribPointer(8 + i, 4, GL_FLOAT, GL_FALSE, istride, Offset(fields[i]));
        glVertexAttribDivisor(8 + i, 1);
    }
    glBindVertexArray(0);
}

void GpuMesh::Draw(const MeshInstance* instances, std::size_t count) {
    if (count == 0) return;
    glBindVertexArray(_vao);
    // The array buffer binding is not part of the vertex array, so it is set again for the upload
    // below.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A fresh store each frame: the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(MeshInstance)), instances,
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

}  // namespace lf
