/*
 * Holds each screen side to at least one pixel and returns the size as a float rectangle at the
 * origin.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace lf {

void Screen::SetSize(int width, int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

Rect Screen::PixelRect() const {
    return {0, 0, static_cast<float>(_width), static_cast<float>(_height)};
}

}  // namespace lf
