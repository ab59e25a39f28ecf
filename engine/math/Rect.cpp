/*
 * Prints a rectangle as its labelled corner and size, and returns the stream for chaining.
 */
#include "engine/math/Rect.h"

#include <ostream>

namespace lf {

std::ostream& operator<<(std::ostream& os, Rect r) {
    return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
              << ')';
}

}  // namespace lf
