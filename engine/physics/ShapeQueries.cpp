#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace lf {

namespace {

float Dot(Vector3 a, Vector3 b) { return Vector3::Dot(a, b); }

Vector3 ToLocal(const Vector3 (&axes)[3], Vector3 v) {
    return {Dot(v, axes[0]), Dot(v, axes[1]), Dot(v, axes[2])};
}
Vector3 ToWorld(const Vector3 (&axes)[3], Vector3 v) {
    return axes[0] * v.x + axes[1] * v.y + axes[2] * v.z;
}
Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    if (len2 <= 0) return a;
    return a + ab * std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// First entry of a ray into a sphere; false from inside.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float maxT, float& t) {
    const Vector3 m = o - c;
    const float b = Dot(m, d);
    const float cc = Dot(m, m) - r * r;
    if (cc < 0 || b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return t <= maxT;
}

bool RayBox(const WorldShape& s, Vector3 o, Vector3 d, float maxT, ShapeHit& hit) {
    const Vector3 lo = ToLocal(s.axes, o - s.centre);
    const Vector3 ld = ToLocal(s.axes, d);
    const Vector3 h = s.halfExtents;
    if (std::abs(lo.x) < h.x && std::abs(lo.y) < h.y && std::abs(lo.z) < h.z) return false;
    float tEnter = -FLT_MAX, tExit = FLT_MAX;
    int axis = -1;
    float side = 0;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(ld[k]) < 1e-12f) {
            if (std::abs(lo[k]) > h[k]) return false;
            continue;
        }
        float t1 = (-h[k] - lo[k]) / ld[k];
        float t2 = (h[k] - lo[k]) / ld[k];
        float face = -1;  // a ray along +k enters through the -k face
        if (t1 > t2) {
            std::swap(t1, t2);
            face = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = k;
            side = face;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (axis < 0 || tEnter < 0 || tEnter > maxT) return false;
    hit.distance = tEnter;
    hit.point = o + d * tEnter;
    hit.normal = s.axes[axis] * side;
    return true;
}

bool RayCapsule(const WorldShape& s, Vector3 o, Vector3 d, float maxT, ShapeHit& hit) {
    const Vector3 a = s.SegmentA(), b = s.SegmentB();
    const float r = s.radius;
    if ((o - ClosestOnSegment(o, a, b)).SqrMagnitude() < r * r) return false;
    float best = FLT_MAX;
    Vector3 normal;
    for (Vector3 end : {a, b}) {
        float t;
        if (RaySphere(end, r, o, d, maxT, t) && t < best) {
            best = t;
            normal = (o + d * t - end).Normalized();
        }
    }
    // The side wall: the ray against the infinite cylinder, kept where it
    // lands between the two ends.
    const Vector3 u = s.axes[s.axis];
    const Vector3 m = o - a;
    const float md = Dot(m, u), dd = Dot(d, u);
    const Vector3 mPerp = m - u * md, dPerp = d - u * dd;
    const float qa = Dot(dPerp, dPerp);
    const float qc = Dot(mPerp, mPerp) - r * r;
    if (qa > 1e-12f && qc >= 0) {
        const float qb = Dot(mPerp, dPerp);
        const float disc = qb * qb - qa * qc;
        if (disc >= 0) {
            const float t = (-qb - std::sqrt(disc)) / qa;
            const float along = md + dd * t;
            if (t >= 0 && t <= maxT && along >= 0 && along <= 2 * s.halfLength && t < best) {
                best = t;
                normal = (mPerp + dPerp * t).Normalized();
            }
        }
    }
    if (best > maxT) return false;
    hit.distance = best;
    hit.point = o + d * best;
    hit.normal = normal;
    return true;
}

// The moving box against a box: separating axes, each giving the span of
// time in which the two overlap along it; contact starts when the last span
// opens.
bool SweepBoxBox(const BoxSweep& c, const WorldShape& s, ShapeHit& hit) {
    const Vector3 delta = s.centre - c.centre;
    float tEnter = -FLT_MAX, tExit = FLT_MAX;
    Vector3 enterAxis;
    float enterSpeed = 0;
    auto axisOk = [&](Vector3 l) {
        const float rc = c.halfExtents.x * std::abs(Dot(c.axes[0], l)) +
                         c.halfExtents.y * std::abs(Dot(c.axes[1], l)) +
                         c.halfExtents.z * std::abs(Dot(c.axes[2], l));
        const float rs = s.halfExtents.x * std::abs(Dot(s.axes[0], l)) +
                         s.halfExtents.y * std::abs(Dot(s.axes[1], l)) +
                         s.halfExtents.z * std::abs(Dot(s.axes[2], l));
        const float reach = rc + rs;
        const float gap = Dot(delta, l);
        const float speed = Dot(c.direction, l);
        if (std::abs(speed) < 1e-9f) return std::abs(gap) <= reach;
        float t1 = (gap - reach) / speed, t2 = (gap + reach) / speed;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = l;
            enterSpeed = speed;
        }
        tExit = std::min(tExit, t2);
        return tEnter <= tExit;
    };
    for (int i = 0; i < 3; ++i)
        if (!axisOk(c.axes[i]) || !axisOk(s.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const Vector3 l = Vector3::Cross(c.axes[i], s.axes[j]);
            if (l.SqrMagnitude() > 1e-8f && !axisOk(l)) return false;
        }
    if (tExit < 0 || tEnter < 0 || tEnter > c.maxDistance) return false;
    hit.distance = tEnter;
    hit.normal = enterAxis.Normalized() * (enterSpeed > 0 ? -1.0f : 1.0f);
    const Vector3 at = c.centre + c.direction * tEnter;
    hit.point = s.centre + ToWorld(s.axes, ClampToBox(ToLocal(s.axes, at - s.centre), s.halfExtents));
    return true;
}

struct SegmentBoxClosest {
    Vector3 onSegment, onBox;
    float sqrDistance;
};

// Closest points of the segment a + s·d (s in [0, 1]) and the box [-h, h].
// The squared distance along the segment is convex and piecewise quadratic,
// so its slope is piecewise linear: find where the slope crosses zero.
SegmentBoxClosest ClosestSegmentBox(Vector3 a, Vector3 d, Vector3 h) {
    auto slope = [&](float s) {
        float sum = 0;
        for (int k = 0; k < 3; ++k) {
            const float x = a[k] + s * d[k];
            if (x > h[k])
                sum += d[k] * (x - h[k]);
            else if (x < -h[k])
                sum += d[k] * (x + h[k]);
        }
        return sum;
    };
    float s = 0;
    if (d.SqrMagnitude() > 1e-14f) {
        const float s0 = slope(0);
        const float s1 = slope(1);
        if (s1 <= 0) {
            s = 1;
        } else if (s0 < 0) {
            float breaks[6];
            int n = 0;
            for (int k = 0; k < 3; ++k) {
                if (std::abs(d[k]) < 1e-12f) continue;
                for (float edge : {-h[k], h[k]}) {
                    const float b = (edge - a[k]) / d[k];
                    if (b > 0 && b < 1) breaks[n++] = b;
                }
            }
            std::sort(breaks, breaks + n);
            float prev = 0, prevSlope = s0;
            s = -1;
            for (int i = 0; i < n && s < 0; ++i) {
                const float si = slope(breaks[i]);
                if (si >= 0)
                    s = prev + (breaks[i] - prev) * (-prevSlope) / (si - prevSlope);
                prev = breaks[i];
                prevSlope = si;
            }
            if (s < 0) s = prev + (1 - prev) * (-prevSlope) / (s1 - prevSlope);
        }
    }
    const Vector3 p = a + d * s;
    const Vector3 q = ClampToBox(p, h);
    return {p, q, (p - q).SqrMagnitude()};
}

// The moving box against a rounded segment (a sphere when a == b). The gap
// between them is a convex function of time, so Newton steps from time 0
// approach the first contact from below and never step past it.
bool SweepBoxSegment(const BoxSweep& c, Vector3 a, Vector3 b, float radius, ShapeHit& hit) {
    constexpr float TOLERANCE = 1e-4f;
    const Vector3 p0 = ToLocal(c.axes, a - c.centre);
    const Vector3 d = ToLocal(c.axes, b - a);
    const Vector3 v = ToLocal(c.axes, c.direction);
    float t = 0;
    for (int i = 0; i < 48; ++i) {
        const SegmentBoxClosest k = ClosestSegmentBox(p0 - v * t, d, c.halfExtents);
        const float dist = std::sqrt(k.sqrDistance);
        const float gap = dist - radius;
        if (i == 0 && (gap < 0 || dist <= 0)) return false;  // overlapping at the start
        if (gap <= TOLERANCE) {
            hit.distance = t;
            const Vector3 n = dist > 0 ? (k.onSegment - k.onBox) / dist : -v;
            hit.normal = -ToWorld(c.axes, n);
            hit.point = c.centre + c.direction * t + ToWorld(c.axes, k.onBox);
            return true;
        }
        const float closing = Dot((k.onSegment - k.onBox) / dist, v);
        if (closing <= 1e-7f) return false;
        t += gap / closing;
        if (t > c.maxDistance) return false;
    }
    return false;
}

}  // namespace

bool RaycastShape(const WorldShape& s, Vector3 o, Vector3 d, float maxT, ShapeHit& hit) {
    switch (s.kind) {
        case ShapeKind::Box:
            return RayBox(s, o, d, maxT, hit);
        case ShapeKind::Sphere: {
            float t;
            if (!RaySphere(s.centre, s.radius, o, d, maxT, t)) return false;
            hit.distance = t;
            hit.point = o + d * t;
            hit.normal = (hit.point - s.centre).Normalized();
            return true;
        }
        case ShapeKind::Capsule:
            return RayCapsule(s, o, d, maxT, hit);
    }
    return false;
}

bool SphereOverlapsShape(const WorldShape& s, Vector3 c, float r) {
    switch (s.kind) {
        case ShapeKind::Box: {
            const Vector3 lo = ToLocal(s.axes, c - s.centre);
            return (lo - ClampToBox(lo, s.halfExtents)).SqrMagnitude() <= r * r;
        }
        case ShapeKind::Sphere:
            return (c - s.centre).SqrMagnitude() <= (r + s.radius) * (r + s.radius);
        case ShapeKind::Capsule: {
            const float reach = r + s.radius;
            return (c - ClosestOnSegment(c, s.SegmentA(), s.SegmentB())).SqrMagnitude() <=
                   reach * reach;
        }
    }
    return false;
}

bool BoxCastShape(const BoxSweep& c, const WorldShape& s, ShapeHit& hit) {
    switch (s.kind) {
        case ShapeKind::Box:
            return SweepBoxBox(c, s, hit);
        case ShapeKind::Sphere:
            return SweepBoxSegment(c, s.centre, s.centre, s.radius, hit);
        case ShapeKind::Capsule:
            return SweepBoxSegment(c, s.SegmentA(), s.SegmentB(), s.radius, hit);
    }
    return false;
}

}  // namespace lf
