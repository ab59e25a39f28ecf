/*
 * Prints a vector as (x, y) in the stream's current number format.
 */
#include "engine/math/Vector2.h"

#include <ostream>

namespace lf {

std::ostream& operator<<(std::ostream& os, Vector2 v) {
    return os << '(' << v.x << ", " << v.y << ')';
}

}  // namespace lf
