/*
 * Owns an offscreen framebuffer with a colour texture and a depth-stencil buffer, and copies its
 * colour back to memory. Resize has to come before drawing or reading, since it creates the GL
 * objects and records the size that reading relies on. These calls, the destructor included, need
 * the GL context that holds the objects to be current.
 */
#include "app/RenderTarget.h"

#include <GL/glew.h>

#include <cstring>

namespace lf {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    if (_color) glDeleteTextures(1, &_color);
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    // Zeroed names make a second release harmless and force the next Resize to create the objects
    // anew, even at the same size.
    _fbo = _color = _depth = 0;
}

bool RenderTarget::Resize(int width, int height) {
    if (_fbo && width == _width && height == _height) return true;
    Release();
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glGenTextures(1, &_color);
    glBindTexture(GL_TEXTURE_2D, _color);
    // The null pointer reserves storage without filling it, so the contents are undefined until
    // something is cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with just level 0 here, the texture could not
    // be sampled under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _color, 0);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Leaves the default framebuffer bound, so Bind is needed before drawing into the target.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }

void RenderTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
    const auto w = static_cast<std::size_t>(_width), h = static_cast<std::size_t>(_height);
    std::vector<std::uint8_t> pixels(w * h * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows run bottom to top.
    std::vector<std::uint8_t> row(w * 4);
    // Swaps rows from both ends towards the middle. With 5 rows it exchanges 0 with 4 and 1 with
    // 3, and row 2 stays where it is.
    for (std::size_t y = 0; y < h / 2; ++y) {
        std::uint8_t* a = pixels.data() + y * w * 4;
        std::uint8_t* b = pixels.data() + (h - 1 - y) * w * 4;
        std::memcpy(row.data(), a, w * 4);
        std::memcpy(a, b, w * 4);
        std::memcpy(b, row.data(), w * 4);
    }
    return pixels;
}

}  // namespace lf
