#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/WorldShape.h"

namespace lf {

// Exact tests of one query against one placed shape. The queries of the
// physics world run these on the candidates its grid finds.
struct ShapeHit {
    float distance = 0;
    Vector3 point;
    // Outward normal of the shape that was hit, facing the query.
    Vector3 normal;
};

// A box moving along a unit direction.
struct BoxSweep {
    Vector3 centre;
    Vector3 axes[3];
    Vector3 halfExtents;
    Vector3 direction;
    float maxDistance = 0;
};

// A ray along a unit direction. A ray that starts inside the shape does not
// hit it (its origin is not a surface the ray crosses), so a ray from inside
// an object's own collider sees past it.
bool RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance,
                  ShapeHit& hit);
// Touching counts as overlapping.
bool SphereOverlapsShape(const WorldShape& shape, Vector3 centre, float radius);
// The first contact of a moving box. Like the ray, a shape that the box
// already overlaps where it starts is not hit. `clearUntil`: a distance
// before which the two are known not to touch (from bounding volumes), 0 if
// not known; the search starts there.
bool BoxCastShape(const BoxSweep& box, const WorldShape& shape, ShapeHit& hit,
                  float clearUntil = 0);
// Whether a ball of `radius` anywhere on the segment a-b touches the shape.
bool SweptBallTouches(const WorldShape& shape, Vector3 a, Vector3 b, float radius);
// Whether two shapes at rest touch or overlap.
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
// A ball of `radius` moving from `origin` along a unit direction. A shape it
// already overlaps is not hit.
bool SphereCastShape(const WorldShape& shape, Vector3 origin, Vector3 direction, float radius,
                     float maxDistance, ShapeHit& hit);

}  // namespace lf
