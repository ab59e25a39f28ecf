#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace lf {

// The generated shapes. Each fits the unit cube around its origin (a plane lies
// flat in it), so a renderer's size is simply the shape's extent on each axis.
// The first ones are the engine's PrimitiveType in its order; the quad is ours.
enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Plane, RoundedBox, Cone, Wedge, Torus, Quad };

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
    // Capsules only: +1 on the top half, -1 on the bottom one. The shader slides
    // the halves apart so the ends stay round whatever the size.
    float cap;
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
    // A sphere split at its equator into two caps, with a band between them; as made
    // it is a sphere of diameter 1 (see MeshVertex::cap).
    static PrimitiveMesh Capsule(int slices = 24, int capStacks = 8);
    static PrimitiveMesh Plane();
    // A box whose edges and corners are rounded off over `radius` (of the unit cube).
    static PrimitiveMesh RoundedBox(float radius = 0.14f, int steps = 3);
    // Its point on top, its round base at the bottom.
    static PrimitiveMesh Cone(int slices = 24);
    // Full height at the back (-z), sloping down to its front edge (+z).
    static PrimitiveMesh Wedge();
    // A ring in the xz plane, its hole 0.68 of the whole; the tube fills the height.
    static PrimitiveMesh Torus(int slices = 32, int sides = 12);
    // A unit quad in the xy plane facing -z, for camera-facing particles.
    static PrimitiveMesh Quad();

private:
    void AddVertex(Vector3 p, Vector3 n, float u, float v, float cap = 0);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void FinishBounds();
};

}  // namespace lf
