#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace lf {

// The generated shapes, sized like the usual engine primitives: a unit cube, a sphere
// of diameter 1, a cylinder and a capsule 2 tall and 1 across, a 10 x 10 ground plane.
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Plane, Quad };

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

// Triangles with outward normals, counter-clockwise seen from outside in the
// right-handed sense (the renderer flips the front face for our left-handed space).
struct PrimitiveMesh {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vector3 boundsMin;
    Vector3 boundsMax;

    static PrimitiveMesh Make(PrimitiveShape shape);
    static PrimitiveMesh Box();
    static PrimitiveMesh Sphere(int slices = 24, int stacks = 16);
    static PrimitiveMesh Cylinder(int slices = 24);
    static PrimitiveMesh Capsule(int slices = 24, int capStacks = 8);
    static PrimitiveMesh Plane();
    // A unit quad in the xy plane facing -z, for camera-facing particles.
    static PrimitiveMesh Quad();

private:
    void AddVertex(Vector3 p, Vector3 n, float u, float v);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void FinishBounds();
};

}  // namespace lf
