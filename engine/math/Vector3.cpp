#include "engine/math/Vector3.h"

#include <ostream>

namespace lf {

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentMag = current.Magnitude();
    float targetMag = target.Magnitude();
    // Without a direction on either end there is nothing to turn, only to move.
    if (currentMag < 1e-5f || targetMag < 1e-5f) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 from = current / currentMag;
    Vector3 to = target / targetMag;
    float newMag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);
    float angle = std::atan2(Cross(from, to).Magnitude(), Dot(from, to));
    if (angle <= maxRadiansDelta) return to * newMag;

    // Turn within the plane of the two directions; opposite ones pick any plane.
    Vector3 perp = to - from * Dot(from, to);
    if (perp.SqrMagnitude() < 1e-12f) {
        perp = Cross(from, Up());
        if (perp.SqrMagnitude() < 1e-12f) perp = Cross(from, Right());
    }
    perp = perp.Normalized();
    Vector3 dir = from * std::cos(maxRadiansDelta) + perp * std::sin(maxRadiansDelta);
    return dir * newMag;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace lf
