#pragma once

#include <cstdint>
#include <vector>

namespace lf {

// An offscreen colour and depth framebuffer: screenshots without a visible window.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // False if the driver refuses the framebuffer.
    bool Resize(int width, int height);
    void Bind() const;
    static void BindDefault();
    // RGBA rows top to bottom, as image files want them.
    std::vector<std::uint8_t> ReadPixels() const;
    // The colour texture, to draw what was rendered elsewhere (shop icons).
    unsigned ColorTexture() const { return _color; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    void Release();
    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace lf
