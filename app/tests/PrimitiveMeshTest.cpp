/*
 * Runs the built-in shapes through geometric rules that drawing depends on: unit size, centring,
 * whole triangles, winding and outward normals. A table names each shape with its expected size,
 * and the tests loop over it, leaving a trace of the shape's name for failures. Shapes the general
 * normal test cannot judge are marked in the table, and the ring among them has a test of its own.
 */
#include <gtest/gtest.h>

#include "app/PrimitiveMesh.h"

namespace lf {
namespace {

// Capsule halves slid apart as the shader does for a capsule taller than wide.
Vector3 Pos(const MeshVertex& v) {
    // An upper vertex with cap 1 moves up by 0.25 and a lower one with -1 moves down, while 0
    // changes nothing. Any band joining the two halves would otherwise have no height and look
    // degenerate.
    return {v.position[0], v.position[1] + v.cap * 0.25f, v.position[2]};
}
Vector3 Nrm(const MeshVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    Vector3 size;
    // Every surface point sees the centre of its vertices from inside (a ring does not).
    bool starShaped;
};

const ShapeCase SHAPES[] = {
    {"box", PrimitiveShape::Box, {1, 1, 1}, true},
    {"sphere", PrimitiveShape::Sphere, {1, 1, 1}, true},
    {"cylinder", PrimitiveShape::Cylinder, {1, 1, 1}, true},
    {"capsule", PrimitiveShape::Capsule, {1, 1, 1}, true},
    {"plane", PrimitiveShape::Plane, {1, 0, 1}, false},
    {"rounded box", PrimitiveShape::RoundedBox, {1, 1, 1}, true},
    {"cone", PrimitiveShape::Cone, {1, 1, 1}, true},
    {"wedge", PrimitiveShape::Wedge, {1, 1, 1}, true},
    {"torus", PrimitiveShape::Torus, {1, 1, 1}, false},
    {"quad", PrimitiveShape::Quad, {1, 1, 0}, false},
};

TEST(AppPrimitiveMesh, EveryShapeFitsTheUnitCubeAroundTheOrigin) {
    for (const ShapeCase& c : SHAPES) {
        SCOPED_TRACE(c.name);
        const PrimitiveMesh m = PrimitiveMesh::Make(c.shape);
        EXPECT_TRUE(Approximately(m.boundsMax - m.boundsMin, c.size, 1e-4f));
        // The two corners cancel out only when the box is centred, as -0.5 and 0.5 do.
        EXPECT_TRUE(Approximately(m.boundsMax + m.boundsMin, Vector3::Zero(), 1e-4f));
    }
}

TEST(AppPrimitiveMesh, TrianglesAreWholeAndFaceTheirNormals) {
    for (const ShapeCase& c : SHAPES) {
        SCOPED_TRACE(c.name);
        const PrimitiveMesh m = PrimitiveMesh::Make(c.shape);
        ASSERT_FALSE(m.indices.empty());
        ASSERT_EQ(m.indices.size() % 3, 0u);
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            // Fatal checks, because the lines below use these indices to reach into the vertex
            // list.
            ASSERT_LT(m.indices[i], m.vertices.size());
            ASSERT_LT(m.indices[i + 1], m.vertices.size());
            ASSERT_LT(m.indices[i + 2], m.vertices.size());
            const MeshVertex& a = m.vertices[m.indices[i]];
            // The cross product's direction follows the order of the corners, so comparing it with
            // a stored normal fixes the winding. Its length is twice the area, so a repeated
            // corner gives zero.
            const Vector3 face = Vector3::Cross(Pos(m.vertices[m.indices[i + 1]]) - Pos(a),
                                                Pos(m.vertices[m.indices[i + 2]]) - Pos(a));
            EXPECT_GT(face.SqrMagnitude(), 0) << "degenerate triangle at " << i;
            EXPECT_GE(Vector3::Dot(face, Nrm(a)), 0) << "triangle " << i << " faces inwards";
        }
    }
}

TEST(AppPrimitiveMesh, SolidShapesHaveUnitNormalsPointingOutwards) {
    for (const ShapeCase& c : SHAPES) {
        // Flat shapes are passed over too: their centre lies in their own surface, so the product
        // with the normal would be 0 and not above it.
        if (!c.starShaped) continue;
        SCOPED_TRACE(c.name);
        const PrimitiveMesh m = PrimitiveMesh::Make(c.shape);
        Vector3 centre;
        for (const MeshVertex& v : m.vertices) centre += Pos(v);
        centre = centre / static_cast<float>(m.vertices.size());
        for (const MeshVertex& v : m.vertices) {
            EXPECT_NEAR(Nrm(v).Magnitude(), 1.0f, 1e-4f);
            EXPECT_GT(Vector3::Dot(Nrm(v), Pos(v) - centre), 0);
        }
    }
}

TEST(AppPrimitiveMesh, ARingsNormalsPointAwayFromItsTube) {
    for (const MeshVertex& v : PrimitiveMesh::Torus().vertices) {
        const Vector3 p = Pos(v);
        Vector3 out{p.x, 0, p.z};
        // The nearest point on the circle running through the middle of the tube. An inner vertex
        // at (0.34, 0, 0) gives (0.42, 0, 0), so its normal has to point towards the axis, which a
        // test against the ring's centre would reject.
        const Vector3 tubeCentre = out.Normalized() * 0.42f;
        EXPECT_NEAR(Nrm(v).Magnitude(), 1.0f, 1e-4f);
        EXPECT_GT(Vector3::Dot(Nrm(v), p - tubeCentre), 0);
    }
}

TEST(AppPrimitiveMesh, CapsuleHalvesAreMarkedForStretching) {
    const PrimitiveMesh m = PrimitiveMesh::Capsule();
    for (const MeshVertex& v : m.vertices) {
        ASSERT_TRUE(v.cap == 1 || v.cap == -1);
        // The product is positive when the sign of cap matches the side of the middle. The small
        // allowance is for vertices on the seam, where y is 0 give or take rounding.
        EXPECT_GE(v.position[1] * v.cap, -1e-5f) << "each vertex belongs to the half it lies in";
    }
    for (const MeshVertex& v : PrimitiveMesh::Box().vertices) EXPECT_EQ(v.cap, 0);
}

}  // namespace
}  // namespace lf
