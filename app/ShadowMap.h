#pragma once

namespace lf {

// The sun's depth texture: drawn into from the sun's view, then sampled with
// hardware depth comparison (linear filtering gives each tap a 2x2 blend).
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // False if the driver refuses the framebuffer.
    bool Create(int size);
    // Binds the map's framebuffer and viewport and clears its depth.
    void BeginPass() const;
    void BindTexture(int unit) const;
    int Size() const { return _size; }

private:
    unsigned _fbo = 0, _depth = 0;
    int _size = 0;
};

}  // namespace lf
