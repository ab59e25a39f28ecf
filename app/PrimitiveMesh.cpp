/*
 * Generates the vertex and index lists of the built-in shapes, centred on the origin. A generator
 * appends vertices first, then joins them by index, and computes the bounds last, because
 * triangles read the stored normals and the bounds read the stored positions. Winding is settled
 * in one place from those normals, so a wrong normal also turns its triangle round. Vertices are
 * doubled where a normal or texture coordinate has to jump, such as at a hard edge or where a
 * circle closes.
 */
#include "app/PrimitiveMesh.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace lf {
namespace {

constexpr float TAU = 6.28318530718f;

// A triangle (a, b, c) whose normal, by the right-hand rule, points along n.
bool FacesAlong(Vector3 a, Vector3 b, Vector3 c, Vector3 n) {
    // The cross product's length is left alone since just its sign against n matters. A triangle
    // without area gives 0 and counts as facing along n, so it keeps the order it came in.
    return Vector3::Dot(Vector3::Cross(b - a, c - a), n) >= 0;
}

}  // namespace

PrimitiveMesh PrimitiveMesh::Make(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box:
            return Box();
        case PrimitiveShape::Sphere:
            return Sphere();
        case PrimitiveShape::Cylinder:
            return Cylinder();
        case PrimitiveShape::Capsule:
            return Capsule();
        case PrimitiveShape::Plane:
            return Plane();
        case PrimitiveShape::RoundedBox:
            return RoundedBox();
        case PrimitiveShape::Cone:
            return Cone();
        case PrimitiveShape::Wedge:
            return Wedge();
        case PrimitiveShape::Torus:
            return Torus();
        case PrimitiveShape::Quad:
            return Quad();
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return Box();
}

void PrimitiveMesh::AddVertex(Vector3 p, Vector3 n, float u, float v, float cap) {
    vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, {u, v}, cap});
}

// The three vertices must already have been added, since their positions and normals are read
// here.
void PrimitiveMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Orient by the vertex normals so every generator can list corners in any order.
    // Capsule halves are judged slid apart, as drawn; otherwise the band is flat.
    auto pos = [&](std::uint32_t i) {
        const auto& p = vertices[i].position;
        // A quarter unit each way puts the two equator rings of a capsule at y = 0.25 and y =
        // -0.25, which gives the band between them a real side direction. Other shapes have cap 0
        // and are judged where they lie.
        return Vector3{p[0], p[1] + vertices[i].cap * 0.25f, p[2]};
    };
    auto normal = [&](std::uint32_t i) {
        const auto& n = vertices[i].normal;
        return Vector3{n[0], n[1], n[2]};
    };
    // The sum is not normalised, as only its direction is used. It is compared with the face as a
    // whole, so smooth vertex normals that lean away from the face normal still pick the right
    // side.
    const Vector3 n = normal(a) + normal(b) + normal(c);
    if (FacesAlong(pos(a), pos(b), pos(c), n)) {
        indices.insert(indices.end(), {a, b, c});
    } else {
        indices.insert(indices.end(), {a, c, b});
    }
}

void PrimitiveMesh::FinishBounds() {
    // Without vertices there is nothing to seed the box from, so the bounds keep their initial
    // values.
    if (vertices.empty()) return;
    boundsMin =
        boundsMax = {vertices[0].position[0], vertices[0].position[1], vertices[0].position[2]};
    // Uses the stored positions without the cap shift, so a capsule's bounds are those of the
    // unstretched sphere.
    for (const auto& v : vertices) {
        const Vector3 p{v.position[0], v.position[1], v.position[2]};
        boundsMin = Vector3::Min(boundsMin, p);
        boundsMax = Vector3::Max(boundsMax, p);
    }
}

PrimitiveMesh PrimitiveMesh::Box() {
    PrimitiveMesh m;
    // Each face gets its own four corners so its normal is flat.
    const Vector3 normals[6] = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
    for (const Vector3 n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::Right() : Vector3::Up();
        const Vector3 v = Vector3::Cross(n, u);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // The corners go round the face, so the two triangles sharing the diagonal from 0 to 2
        // cover it exactly. On the Right face, u is up and v is forward, which puts the first
        // corner at (0.5, -0.5, -0.5).
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            m.AddVertex(n * 0.5f + u * (0.5f * c[0]) + v * (0.5f * c[1]), n, (c[0] + 1) * 0.5f,
                        (c[1] + 1) * 0.5f);
        m.AddTriangle(base, base + 1, base + 2);
        m.AddTriangle(base, base + 2, base + 3);
    }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Sphere(int slices, int stacks) {
    PrimitiveMesh m;
    const float r = 0.5f;
    for (int i = 0; i <= stacks; ++i) {
        // Runs from 0 at the top pole to half a turn at the bottom one.
        const float phi = TAU * 0.5f * static_cast<float>(i) / static_cast<float>(stacks);
        // The last column repeats the first position with u = 1 instead of 0; sharing one vertex
        // would squeeze the whole texture backwards into the last slice.
        for (int j = 0; j <= slices; ++j) {
            const float theta = TAU * static_cast<float>(j) / static_cast<float>(slices);
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
            m.AddVertex(n * r, n, static_cast<float>(j) / static_cast<float>(slices),
                        1.0f - static_cast<float>(i) / static_cast<float>(stacks));
        }
    }
    // Vertices per ring, counting the repeated one. With 24 slices it is 25, so ring 2, column 3
    // is vertex 53 and the one below it is 78.
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + row;
            // In the top ring a and a + 1 are both the pole, and in the bottom one b and b + 1
            // are, so each of those cells keeps a single triangle. The defaults give 2 * 24 * 16 -
            // 2 * 24 = 720 triangles.
            if (i != 0) m.AddTriangle(a, b, a + 1);
            if (i != stacks - 1) m.AddTriangle(a + 1, b, b + 1);
        }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Cylinder(int slices) {
    PrimitiveMesh m;
    const float r = 0.5f, h = 0.5f;
    // Side.
    for (int j = 0; j <= slices; ++j) {
        const float theta = TAU * static_cast<float>(j) / static_cast<float>(slices);
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        const float u = static_cast<float>(j) / static_cast<float>(slices);
        m.AddVertex(n * r + Vector3{0, -h, 0}, n, u, 0);
        m.AddVertex(n * r + Vector3{0, h, 0}, n, u, 1);
    }
    for (int j = 0; j < slices; ++j) {
        // Side vertices come in pairs, bottom then top, so column j starts at 2j and the next
        // column's pair is a + 2 and a + 3.
        const auto a = static_cast<std::uint32_t>(j * 2);
        m.AddTriangle(a, a + 1, a + 2);
        m.AddTriangle(a + 2, a + 1, a + 3);
    }
    // Caps.
    for (const float side : {-1.0f, 1.0f}) {
        // The caps need rim vertices of their own: the side's normals point outwards, while these
        // point straight up or down.
        const Vector3 n{0, side, 0};
        const auto centre = static_cast<std::uint32_t>(m.vertices.size());
        m.AddVertex({0, side * h, 0}, n, 0.5f, 0.5f);
        for (int j = 0; j <= slices; ++j) {
            const float theta = TAU * static_cast<float>(j) / static_cast<float>(slices);
            const float c = std::cos(theta), s = std::sin(theta);
            // Lays the disc into the texture as a circle that touches its edges, with the centre
            // at (0.5, 0.5).
            m.AddVertex({c * r, side * h, s * r}, n, 0.5f + c * 0.5f, 0.5f + s * 0.5f);
        }
        // A fan around the centre. The rim starts at centre + 1 and has slices + 1 vertices, so
        // the last triangle ends on the repeated one and needs no wrap-around.
        for (int j = 0; j < slices; ++j)
            m.AddTriangle(centre, centre + 1 + static_cast<std::uint32_t>(j),
                          centre + 2 + static_cast<std::uint32_t>(j));
    }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Capsule(int slices, int capStacks) {
    PrimitiveMesh m;
    const float r = 0.5f;
    // Rings from the top pole to the bottom one; the equator ring is doubled, once
    // for each half, so the straight band between them has its own triangles.
    std::vector<std::pair<float, float>> rings;  // (polar angle, cap sign)
    // Both loops include their end angle, so the equator appears as the last ring of the top half
    // and the first of the bottom one. With 8 cap stacks that makes 18 rings, and rings 8 and 9
    // coincide until the caps are slid apart.
    for (int i = 0; i <= capStacks; ++i)
        rings.emplace_back(TAU * 0.25f * static_cast<float>(i) / static_cast<float>(capStacks),
                           1.0f);
    for (int i = 0; i <= capStacks; ++i)
        rings.emplace_back(
            TAU * 0.25f * (1.0f + static_cast<float>(i) / static_cast<float>(capStacks)), -1.0f);
    const auto row = static_cast<std::uint32_t>(slices + 1);
    for (const auto& [phi, cap] : rings) {
        for (int j = 0; j <= slices; ++j) {
            const float theta = TAU * static_cast<float>(j) / static_cast<float>(slices);
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
            // The texture's v follows height instead of ring number, so the two equator rings
            // share v = 0.5 and the band has no vertical variation.
            m.AddVertex(n * r, n, static_cast<float>(j) / static_cast<float>(slices),
                        0.5f + n.y * 0.5f, cap);
        }
    }
    const auto ringCount = static_cast<int>(rings.size());
    for (int i = 0; i + 1 < ringCount; ++i)
        for (int j = 0; j < slices; ++j) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            const std::uint32_t b = a + row;
            // The first and last strips touch a pole and drop their collapsed triangles, as in
            // Sphere. The equator band is an ordinary strip and keeps both.
            if (i != 0) m.AddTriangle(a, b, a + 1);
            if (i != ringCount - 2) m.AddTriangle(a + 1, b, b + 1);
        }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Plane() {
    PrimitiveMesh m;
    // A grid rather than one quad, so fog and lighting do not smear across big grounds.
    const int cells = 10;
    for (int i = 0; i <= cells; ++i)
        for (int j = 0; j <= cells; ++j) {
            // Ten cells need eleven vertices on a side, 121 in all, which makes 200 triangles. The
            // height is 0 throughout, so the bounds are flat in y.
            const float u = static_cast<float>(j) / cells, v = static_cast<float>(i) / cells;
            m.AddVertex({u - 0.5f, 0, v - 0.5f}, Vector3::Up(), u, v);
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            m.AddTriangle(a, a + 1, a + row);
            m.AddTriangle(a + 1, a + row + 1, a + row);
        }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::RoundedBox(float radius, int steps) {
    PrimitiveMesh m;
    // A sphere of the corner radius cut into octants, each pushed out to its corner
    // of the inner box; the seams between octants open into the flat faces.
    const float inner = 0.5f - radius;
    // Points along one octant's quarter turn, both ends included. steps must be at least 1, as it
    // divides the angles below.
    const int per = steps + 1;
    const int rows = 2 * per, cols = 4 * per;
    const float quarter = TAU * 0.25f;
    for (int row = 0; row < rows; ++row) {
        const int half = row / per;
        // Neighbouring octants repeat the angle at their shared border and differ only in the sign
        // of the offset. With 3 steps, rows 3 and 4 both lie at a quarter turn but sit at y = 0.36
        // and y = -0.36, so the cells joining them form the flat sides.
        const float phi = quarter * (static_cast<float>(half) +
                                     static_cast<float>(row % per) / static_cast<float>(steps));
        const float sy = half == 0 ? 1.0f : -1.0f;
        for (int col = 0; col < cols; ++col) {
            const int q = col / per;
            const float theta = quarter * (static_cast<float>(q) +
                                           static_cast<float>(col % per) / static_cast<float>(steps));
            // The signs match those of cos(theta) and sin(theta) in quadrant q, so a patch moves
            // outwards towards its own corner.
            const float sx = (q == 0 || q == 3) ? 1.0f : -1.0f;
            const float sz = q < 2 ? 1.0f : -1.0f;
            const Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi),
                            std::sin(phi) * std::sin(theta)};
            const Vector3 p = Vector3{sx, sy, sz} * inner + n * radius;
            // Texture coordinates are projected along z, so the front and back show the whole
            // texture while the sides stretch a thin strip of it.
            m.AddVertex(p, n, p.x + 0.5f, p.y + 0.5f);
        }
    }
    auto at = [&](int row, int col) {
        // The column wraps round to 0. No repeated seam column is needed, because the texture
        // coordinates come from the position and not from the angle.
        return static_cast<std::uint32_t>(row * cols + (col % cols));
    };
    auto add = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        auto pos = [&](std::uint32_t i) {
            const auto& p = m.vertices[i].position;
            return Vector3{p[0], p[1], p[2]};
        };
        // Within an octant the pole row is one point; skip the slivers it makes.
        if (Vector3::Cross(pos(b) - pos(a), pos(c) - pos(a)).SqrMagnitude() > 1e-12f)
            m.AddTriangle(a, b, c);
    };
    for (int row = 0; row + 1 < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            add(at(row, col), at(row + 1, col), at(row, col + 1));
            add(at(row, col + 1), at(row + 1, col), at(row + 1, col + 1));
        }
    // The grid leaves a square hole at the top and bottom, between the pole points of four
    // octants. Columns 0, per, 2 * per and 3 * per pick one point from each, and two triangles
    // close it.
    for (const int row : {0, rows - 1}) {
        add(at(row, 0), at(row, per), at(row, 2 * per));
        add(at(row, 0), at(row, 2 * per), at(row, 3 * per));
    }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Cone(int slices) {
    PrimitiveMesh m;
    const float r = 0.5f, h = 0.5f;
    for (int j = 0; j < slices; ++j) {
        // Each facet its own apex, its normal halfway round, so the point stays sharp.
        const float t0 = TAU * static_cast<float>(j) / static_cast<float>(slices);
        const float t1 = TAU * static_cast<float>(j + 1) / static_cast<float>(slices);
        const float tm = (t0 + t1) * 0.5f;
        // The side goes in by 0.5 over a height of 1, so its normal rises 0.5 for each 1 outwards.
        auto slope = [](float t) { return Vector3{std::cos(t), 0.5f, std::sin(t)}.Normalized(); };
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        const float u0 = static_cast<float>(j) / static_cast<float>(slices);
        const float u1 = static_cast<float>(j + 1) / static_cast<float>(slices);
        // Neighbouring facets compute the same normal at their common rim point, so the shading
        // runs smoothly round the base although no vertices are shared.
        m.AddVertex({std::cos(t0) * r, -h, std::sin(t0) * r}, slope(t0), u0, 0);
        m.AddVertex({std::cos(t1) * r, -h, std::sin(t1) * r}, slope(t1), u1, 0);
        m.AddVertex({0, h, 0}, slope(tm), (u0 + u1) * 0.5f, 1);
        m.AddTriangle(base, base + 1, base + 2);
    }
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    // The base repeats the rim with normals pointing down, which keeps the edge hard.
    m.AddVertex({0, -h, 0}, Vector3::Down(), 0.5f, 0.5f);
    for (int j = 0; j <= slices; ++j) {
        const float t = TAU * static_cast<float>(j) / static_cast<float>(slices);
        const float c = std::cos(t), s = std::sin(t);
        m.AddVertex({c * r, -h, s * r}, Vector3::Down(), 0.5f + c * 0.5f, 0.5f + s * 0.5f);
    }
    for (int j = 0; j < slices; ++j)
        m.AddTriangle(centre, centre + 1 + static_cast<std::uint32_t>(j),
                      centre + 2 + static_cast<std::uint32_t>(j));
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Wedge() {
    PrimitiveMesh m;
    const float h = 0.5f;
    // The corners must go round the outline, because the quad is split along the diagonal from a
    // to c; either direction will do, as AddTriangle settles the winding.
    auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.AddVertex(a, n, 0, 0);
        m.AddVertex(b, n, 1, 0);
        m.AddVertex(c, n, 1, 1);
        m.AddVertex(d, n, 0, 1);
        m.AddTriangle(base, base + 1, base + 2);
        m.AddTriangle(base, base + 2, base + 3);
    };
    quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, Vector3::Down());
    quad({-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, Vector3::Back());
    // The slope drops 1 over a run of 1, so its normal leans equally up and forward.
    quad({-h, h, -h}, {h, h, -h}, {h, -h, h}, {-h, -h, h}, Vector3{0, 1, 1}.Normalized());
    // The two ends are single triangles, with no corner at the top front, where the slope has
    // already come down.
    for (const float side : {-h, h}) {
        const Vector3 n{side > 0 ? 1.0f : -1.0f, 0, 0};
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        m.AddVertex({side, -h, -h}, n, 0, 0);
        m.AddVertex({side, h, -h}, n, 0, 1);
        m.AddVertex({side, -h, h}, n, 1, 0);
        m.AddTriangle(base, base + 1, base + 2);
    }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Torus(int slices, int sides) {
    PrimitiveMesh m;
    // The tube is an ellipse: a sixth of the width across, the whole height up.
    const float ring = 0.42f, across = 0.08f, up = 0.5f;
    for (int i = 0; i <= slices; ++i) {
        const float u = TAU * static_cast<float>(i) / static_cast<float>(slices);
        const Vector3 out{std::cos(u), 0, std::sin(u)};
        for (int j = 0; j <= sides; ++j) {
            const float v = TAU * static_cast<float>(j) / static_cast<float>(sides);
            const Vector3 p = out * (ring + across * std::cos(v)) + Vector3{0, up * std::sin(v), 0};
            // On an ellipse the normal is not the direction from the tube's centre: each part is
            // divided by its own half-axis. The tall, narrow tube therefore faces mostly sideways
            // except near its top and bottom.
            const Vector3 n =
                (out * (std::cos(v) / across) + Vector3{0, std::sin(v) / up, 0}).Normalized();
            m.AddVertex(p, n, static_cast<float>(i) / static_cast<float>(slices),
                        static_cast<float>(j) / static_cast<float>(sides));
        }
    }
    // Both directions repeat their first position at the end, so 32 slices and 12 sides make 33 *
    // 13 vertices and the cells need no wrap-around.
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int i = 0; i < slices; ++i)
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t a =
                static_cast<std::uint32_t>(i) * row + static_cast<std::uint32_t>(j);
            m.AddTriangle(a, a + row, a + 1);
            m.AddTriangle(a + 1, a + row, a + row + 1);
        }
    m.FinishBounds();
    return m;
}

PrimitiveMesh PrimitiveMesh::Quad() {
    PrimitiveMesh m;
    const Vector3 n = Vector3::Back();
    m.AddVertex({-0.5f, -0.5f, 0}, n, 0, 0);
    m.AddVertex({0.5f, -0.5f, 0}, n, 1, 0);
    m.AddVertex({0.5f, 0.5f, 0}, n, 1, 1);
    m.AddVertex({-0.5f, 0.5f, 0}, n, 0, 1);
    // Listed this way the corners face +z, against the normal, so AddTriangle stores them as 0, 2,
    // 1 and the next triangle as 0, 3, 2.
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(0, 2, 3);
    m.FinishBounds();
    return m;
}

}  // namespace lf
