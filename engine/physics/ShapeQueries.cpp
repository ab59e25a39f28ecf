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

// The span of travel during which every separating axis is closed: per axis
// the centres' gap, the closing speed and the two half widths summed. False
// when some axis never closes; `enter` is the axis that closes last.
struct Overlap {
    float enter = -FLT_MAX;
    float exit = FLT_MAX;
    int axis = 0;
};
bool OverlapSpan(const float* gap, const float* speed, const float* reach, int n, Overlap& out) {
    for (int k = 0; k < n; ++k) {
        if (std::abs(speed[k]) < 1e-9f) {
            if (std::abs(gap[k]) > reach[k]) return false;
            continue;
        }
        const float inverse = 1 / speed[k];
        const float t1 = (gap[k] - reach[k]) * inverse, t2 = (gap[k] + reach[k]) * inverse;
        const float lo = std::min(t1, t2), hi = std::max(t1, t2);
        if (lo > out.enter) {
            out.enter = lo;
            out.axis = k;
        }
        out.exit = std::min(out.exit, hi);
    }
    return true;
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

// The moving box against a box (centre, axes, half extents): separating
// axes, each giving the span of time in which the two overlap along it;
// contact starts when the last span opens. Worked in the moving box's frame,
// where the 15 axes come from one 3 × 3 matrix of the two boxes' axis
// cosines. faceAxesOnly skips the 9 edge axes, for two upright boxes whose
// edge axes all repeat face axes.
struct BoxSweepResult {
    float enter, exit;
    Vector3 axis;  // unnormalised, in world space
    float speed;   // along axis
};
bool SweepBoxes(const BoxSweep& c, Vector3 centre, const Vector3 (&axes)[3], Vector3 b,
                bool faceAxesOnly, BoxSweepResult& out) {
    const Vector3 delta = centre - c.centre;
    float r[3][3], ar[3][3], t[3], v[3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(c.axes[i], axes[j]);
            ar[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
        t[i] = Dot(delta, c.axes[i]);
        v[i] = Dot(c.direction, c.axes[i]);
    }
    const Vector3 a = c.halfExtents;
    // Per axis: the gap between the centres, the closing speed and the sum
    // of the two half widths, all along the (unnormalised) axis; the span of
    // time they give does not depend on its length.
    float gap[15], speed[15], reach[15];
    for (int i = 0; i < 3; ++i) {
        gap[i] = t[i];
        speed[i] = v[i];
        reach[i] = a[i] + b.x * ar[i][0] + b.y * ar[i][1] + b.z * ar[i][2];
        gap[3 + i] = t[0] * r[0][i] + t[1] * r[1][i] + t[2] * r[2][i];
        speed[3 + i] = v[0] * r[0][i] + v[1] * r[1][i] + v[2] * r[2][i];
        reach[3 + i] = a.x * ar[0][i] + a.y * ar[1][i] + a.z * ar[2][i] + b[i];
    }
    int n = 6;
    if (!faceAxesOnly) {
        for (int i = 0; i < 3; ++i) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
            for (int j = 0; j < 3; ++j) {
                const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
                gap[n] = t[i2] * r[i1][j] - t[i1] * r[i2][j];
                speed[n] = v[i2] * r[i1][j] - v[i1] * r[i2][j];
                // Parallel edges give no axis: make it one that never separates.
                reach[n] = 1 - r[i][j] * r[i][j] < 1e-6f
                               ? FLT_MAX
                               : a[i1] * ar[i2][j] + a[i2] * ar[i1][j] + b[j1] * ar[i][j2] +
                                     b[j2] * ar[i][j1];
                ++n;
            }
        }
    }
    Overlap span;
    if (!OverlapSpan(gap, speed, reach, n, span)) return false;
    const float tEnter = span.enter, tExit = span.exit;
    const int enter = span.axis;
    if (tEnter > tExit || tExit < 0 || tEnter > c.maxDistance) return false;
    out.enter = tEnter;
    out.exit = tExit;
    out.speed = speed[enter];
    out.axis = enter < 3   ? c.axes[enter]
               : enter < 6 ? axes[enter - 3]
                           : Vector3::Cross(c.axes[(enter - 6) / 3], axes[(enter - 6) % 3]);
    return true;
}

// Turned only about the vertical, like most things in a level.
bool Upright(const Vector3 (&axes)[3]) { return std::abs(axes[1].y) >= 1 - 1e-6f; }

// Two upright boxes, the moving one moving level: their heights must
// overlap, and the rest is two rectangles in the ground plane, whose four
// edge directions are the only separating axes.
bool SweepLevelBoxes(const BoxSweep& c, const WorldShape& s, ShapeHit& hit) {
    if (std::abs(s.centre.y - c.centre.y) > c.halfExtents.y + s.halfExtents.y) return false;
    // Ground-plane axes: u, w of the moving box, p, q of the other; and the
    // cosines between them, from which every half width follows.
    const float ux = c.axes[0].x, uz = c.axes[0].z, wx = c.axes[2].x, wz = c.axes[2].z;
    const float px = s.axes[0].x, pz = s.axes[0].z, qx = s.axes[2].x, qz = s.axes[2].z;
    const float up = std::abs(ux * px + uz * pz), uq = std::abs(ux * qx + uz * qz);
    const float wp = std::abs(wx * px + wz * pz), wq = std::abs(wx * qx + wz * qz);
    const float ax = c.halfExtents.x, az = c.halfExtents.z;
    const float bx = s.halfExtents.x, bz = s.halfExtents.z;
    const float dx = s.centre.x - c.centre.x, dz = s.centre.z - c.centre.z;
    const float vx = c.direction.x, vz = c.direction.z;
    const float reach[4] = {ax + bx * up + bz * uq, az + bx * wp + bz * wq, ax * up + az * wp + bx,
                            ax * uq + az * wq + bz};
    const float gap[4] = {dx * ux + dz * uz, dx * wx + dz * wz, dx * px + dz * pz,
                          dx * qx + dz * qz};
    const float speed[4] = {vx * ux + vz * uz, vx * wx + vz * wz, vx * px + vz * pz,
                            vx * qx + vz * qz};
    Overlap span;
    if (!OverlapSpan(gap, speed, reach, 4, span)) return false;
    const float tEnter = span.enter, tExit = span.exit;
    const int enter = span.axis;
    if (tEnter > tExit || tEnter < 0 || tEnter > c.maxDistance) return false;
    hit.distance = tEnter;
    const Vector3 axis = enter == 0   ? c.axes[0]
                         : enter == 1 ? c.axes[2]
                         : enter == 2 ? s.axes[0]
                                      : s.axes[2];
    hit.normal = Vector3{axis.x, 0, axis.z}.Normalized() * (speed[enter] > 0 ? -1.0f : 1.0f);
    const Vector3 at = c.centre + c.direction * tEnter;
    hit.point =
        s.centre + ToWorld(s.axes, ClampToBox(ToLocal(s.axes, at - s.centre), s.halfExtents));
    return true;
}

bool SweepBoxBox(const BoxSweep& c, const WorldShape& s, ShapeHit& hit) {
    if (Upright(c.axes) && Upright(s.axes) && std::abs(c.direction.y) < 1e-6f)
        return SweepLevelBoxes(c, s, hit);
    // Two upright boxes share their vertical axis, and every edge axis
    // repeats a face axis: the 6 face axes are all there is.
    const bool faceAxesOnly = Upright(c.axes) && Upright(s.axes);
    BoxSweepResult r;
    if (!SweepBoxes(c, s.centre, s.axes, s.halfExtents, faceAxesOnly, r) || r.enter < 0)
        return false;
    hit.distance = r.enter;
    hit.normal = r.axis.Normalized() * (r.speed > 0 ? -1.0f : 1.0f);
    const Vector3 at = c.centre + c.direction * r.enter;
    hit.point =
        s.centre + ToWorld(s.axes, ClampToBox(ToLocal(s.axes, at - s.centre), s.halfExtents));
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
                if (si >= 0) s = prev + (breaks[i] - prev) * (-prevSlope) / (si - prevSlope);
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
bool SweepBoxSegment(const BoxSweep& c, Vector3 a, Vector3 b, float radius, float startAt,
                     ShapeHit& hit) {
    constexpr float TOLERANCE = 1e-4f;
    const Vector3 p0 = ToLocal(c.axes, a - c.centre);
    const Vector3 d = ToLocal(c.axes, b - a);
    const Vector3 v = ToLocal(c.axes, c.direction);
    float t = std::max(startAt, 0.0f);
    for (int i = 0; i < 48; ++i) {
        const SegmentBoxClosest k = ClosestSegmentBox(p0 - v * t, d, c.halfExtents);
        const float dist = std::sqrt(k.sqrDistance);
        const float gap = dist - radius;
        // Overlapping at the start (a later start is known to be clear).
        if (i == 0 && t == 0 && (gap < 0 || dist <= 0)) return false;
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

// An upright box moving level against a vertical rounded segment whose core
// [low, high] shares heights with the box: the closest points are level
// with each other, so it is a rectangle against a circle in the ground
// plane. Seen from the box, the circle's centre runs backwards into the
// rectangle grown by the radius, whose corners are rounded.
bool SweepLevel(const BoxSweep& c, Vector3 centre, float low, float high, float radius,
                ShapeHit& hit) {
    const Vector3 u = c.axes[0], w = c.axes[2];
    const float ax = c.halfExtents.x, az = c.halfExtents.z;
    const Vector3 m = centre - c.centre;
    const float px = Dot(m, u), pz = Dot(m, w);
    const float dx = -Dot(c.direction, u), dz = -Dot(c.direction, w);
    const float ox = std::max(std::abs(px) - ax, 0.0f), oz = std::max(std::abs(pz) - az, 0.0f);
    if (ox * ox + oz * oz < radius * radius) return false;  // overlapping at the start
    // The grown rectangle first.
    float tEnter = 0, tExit = c.maxDistance;
    int axis = -1;
    const float half[2] = {ax + radius, az + radius}, p[2] = {px, pz}, d[2] = {dx, dz};
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (std::abs(p[k]) > half[k]) return false;
            continue;
        }
        float t1 = (-half[k] - p[k]) / d[k], t2 = (half[k] - p[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            axis = k;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    float qx = px + dx * tEnter, qz = pz + dz * tEnter;
    float nx = 0, nz = 0;  // outward normal of the grown rectangle where the centre meets it
    if (std::abs(qx) > ax && std::abs(qz) > az) {
        // A corner: the circle around it decides.
        const float cx = std::copysign(ax, qx), cz = std::copysign(az, qz);
        const float mx = px - cx, mz = pz - cz;
        const float b = mx * dx + mz * dz, dd = dx * dx + dz * dz;
        const float disc = b * b - dd * (mx * mx + mz * mz - radius * radius);
        if (disc < 0 || dd < 1e-12f) return false;
        tEnter = (-b - std::sqrt(disc)) / dd;
        if (tEnter < 0 || tEnter > c.maxDistance) return false;
        qx = px + dx * tEnter;
        qz = pz + dz * tEnter;
        nx = (qx - cx) / radius;
        nz = (qz - cz) / radius;
    } else if (axis == 0) {
        nx = std::copysign(1.0f, qx);
    } else if (axis == 1) {
        nz = std::copysign(1.0f, qz);
    } else {
        return false;  // no motion across the plane
    }
    hit.distance = tEnter;
    const Vector3 n = u * nx + w * nz;
    hit.normal = -n;
    // On the box, level with the middle of the heights the two share.
    const float y0 = std::max(low, c.centre.y - c.halfExtents.y);
    const float y1 = std::min(high, c.centre.y + c.halfExtents.y);
    const Vector3 onBox =
        c.centre + c.direction * tEnter + u * (qx - nx * radius) + w * (qz - nz * radius);
    hit.point = {onBox.x, 0.5f * (y0 + y1), onBox.z};
    return true;
}

bool BoxCastShape(const BoxSweep& c, const WorldShape& s, ShapeHit& hit, float clearUntil) {
    if (s.kind == ShapeKind::Box) return SweepBoxBox(c, s, hit);
    const Vector3 a = s.kind == ShapeKind::Sphere ? s.centre : s.SegmentA();
    const Vector3 b = s.kind == ShapeKind::Sphere ? s.centre : s.SegmentB();
    if (Upright(c.axes) && std::abs(c.direction.y) < 1e-6f && std::abs(a.x - b.x) < 1e-6f &&
        std::abs(a.z - b.z) < 1e-6f) {
        const float low = std::min(a.y, b.y), high = std::max(a.y, b.y);
        if (c.centre.y - c.halfExtents.y <= high && c.centre.y + c.halfExtents.y >= low)
            return SweepLevel(c, {a.x, 0.5f * (low + high), a.z}, low, high, s.radius, hit);
    }
    return SweepBoxSegment(c, a, b, s.radius, clearUntil, hit);
}

namespace {

// Squared distance between segments p1-q1 and p2-q2 (Ericson, 5.1.9).
float SegmentSegmentSqrDistance(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Dot(d1, d1), e = Dot(d2, d2), f = Dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return r.SqrMagnitude();
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Dot(d1, d2), denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

// Two boxes at rest: the 15 separating axes.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    float r[3][3], ar[3][3], t[3];
    const Vector3 delta = b.centre - a.centre;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = Dot(a.axes[i], b.axes[j]);
            ar[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
        t[i] = Dot(delta, a.axes[i]);
    }
    const Vector3 ha = a.halfExtents, hb = b.halfExtents;
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ha[i] + hb.x * ar[i][0] + hb.y * ar[i][1] + hb.z * ar[i][2])
            return false;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ha.x * ar[0][j] + ha.y * ar[1][j] + ha.z * ar[2][j] + hb[j])
            return false;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) >
                ha[i1] * ar[i2][j] + ha[i2] * ar[i1][j] + hb[j1] * ar[i][j2] + hb[j2] * ar[i][j1])
                return false;
        }
    }
    return true;
}

}  // namespace

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
    const bool swap = first.kind > second.kind;
    const WorldShape& a = swap ? second : first;
    const WorldShape& b = swap ? first : second;
    if (a.kind == ShapeKind::Box) {
        if (b.kind == ShapeKind::Box) return BoxesOverlap(a, b);
        // A rounded segment (or point) against the box, in the box's frame.
        const Vector3 p =
            ToLocal(a.axes, (b.kind == ShapeKind::Sphere ? b.centre : b.SegmentA()) - a.centre);
        const Vector3 d = b.kind == ShapeKind::Sphere
                              ? Vector3::Zero()
                              : ToLocal(a.axes, b.SegmentB() - b.SegmentA());
        return ClosestSegmentBox(p, d, a.halfExtents).sqrDistance <= b.radius * b.radius;
    }
    const float reach = a.radius + b.radius;
    if (a.kind == ShapeKind::Sphere) {
        if (b.kind == ShapeKind::Sphere)
            return (a.centre - b.centre).SqrMagnitude() <= reach * reach;
        return (a.centre - ClosestOnSegment(a.centre, b.SegmentA(), b.SegmentB())).SqrMagnitude() <=
               reach * reach;
    }
    return SegmentSegmentSqrDistance(a.SegmentA(), a.SegmentB(), b.SegmentA(), b.SegmentB()) <=
           reach * reach;
}

bool SweptBallTouches(const WorldShape& s, Vector3 a, Vector3 b, float radius) {
    switch (s.kind) {
        case ShapeKind::Box: {
            const Vector3 p = ToLocal(s.axes, a - s.centre), d = ToLocal(s.axes, b - a);
            return ClosestSegmentBox(p, d, s.halfExtents).sqrDistance <= radius * radius;
        }
        case ShapeKind::Sphere: {
            const float reach = radius + s.radius;
            return (s.centre - ClosestOnSegment(s.centre, a, b)).SqrMagnitude() <= reach * reach;
        }
        case ShapeKind::Capsule: {
            const float reach = radius + s.radius;
            return SegmentSegmentSqrDistance(a, b, s.SegmentA(), s.SegmentB()) <= reach * reach;
        }
    }
    return false;
}

bool SphereCastShape(const WorldShape& s, Vector3 origin, Vector3 direction, float radius,
                     float maxDistance, ShapeHit& hit) {
    if (s.kind == ShapeKind::Box) {
        // The box coming at the ball instead: the same first contact.
        BoxSweep box;
        box.centre = s.centre;
        for (int i = 0; i < 3; ++i) box.axes[i] = s.axes[i];
        box.halfExtents = s.halfExtents;
        box.direction = -direction;
        box.maxDistance = maxDistance;
        if (!SweepBoxSegment(box, origin, origin, radius, 0, hit)) return false;
        hit.normal = -hit.normal;
        hit.point = hit.point + direction * hit.distance;
        return true;
    }
    // A ball against a ball or capsule is a ray against one grown by its radius.
    WorldShape grown = s;
    grown.radius += radius;
    if (!RaycastShape(grown, origin, direction, maxDistance, hit)) return false;
    hit.point = hit.point - hit.normal * radius;
    return true;
}

}  // namespace lf
