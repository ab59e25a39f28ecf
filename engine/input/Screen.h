#pragma once

#include "engine/math/Rect.h"

namespace lf {

// The size of the screen (the window's drawable area) in pixels. Headless
// runs keep the portrait phone default; the app sets the real size.
class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Sizes below one pixel count as one, so nothing divides by zero.
    void SetSize(int width, int height);
    // (0, 0, width, height).
    Rect PixelRect() const;

private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
};

}  // namespace lf
