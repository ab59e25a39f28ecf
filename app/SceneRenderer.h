#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneCollector.h"
#include "app/SceneFrame.h"
#include "app/SunBearing.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace lf {

class Engine;
class GpuMesh;
class ShaderProgram;
class ShadowMap;

// One mesh renderer as drawn this frame, for the layout file the tests check pixels
// against. Screen coordinates in pixels, origin bottom-left.
struct DrawnRenderer {
    std::string path;
    std::string shape;
    Rect screenRect;       // the projected bounds, clipped to the screen
    Vector2 screenCenter;  // the projected centre of the bounds
    Color color;
    bool onScreen = false;
};

// Draws the world through the main camera (which the camera brain drives from the
// live virtual camera) with OpenGL 3.3 core: a soft sky gradient, every active mesh
// renderer as its flat-shaded primitive in its material's colour with its pattern
// scrolling, lit by the scene's Lighting (a sun casting shadows through one shadow
// map over the nearest part of the view, sky and ground ambient, fog into the sky),
// contact blobs under feet, see-through things back to front, then particles as
// camera-facing quads, lit or glowing.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the primitives; false with the reason.
    bool Init(std::string& error);
    // Walks the scene into this frame's draw data (no GL).
    void Collect(Engine& engine, int width, int height, std::vector<DrawnRenderer>* drawn);
    // Issues the collected frame's GL calls into the bound framebuffer.
    void Submit(int width, int height);
    // Any frame, such as one object tree for a shop icon. A see-through
    // background (alpha 0) clears to nothing and draws no sky.
    void Submit(const SceneFrame& frame, int width, int height);

    const SceneFrame& LastFrame() const { return _frame; }
    // This thread's CPU time in the last Submit's shadow pass (its GL calls).
    double ShadowPassSeconds() const { return _shadowSeconds; }

private:
    // The sun, its shadow box and the settings, into the collected frame.
    void Light(const LightSettings& light, SceneFrame& frame);
    void CollectCasters(const SceneFrame& frame);
    void DrawShadowMap(const SceneFrame& frame);
    void DrawOpaque(const SceneFrame& frame);
    void SetLightUniforms(const ShaderProgram& program, const SceneFrame& frame,
                          bool shadows) const;

    SceneCollector _collector;
    SceneFrame _frame;
    SunBearing _sun;
    std::unique_ptr<ShaderProgram> _sky, _mesh, _depth, _sprite;
    std::array<std::unique_ptr<GpuMesh>, MESH_SHAPES> _meshes;
    std::unique_ptr<GpuMesh> _quad, _disc;
    std::unique_ptr<ShadowMap> _shadowMap;
    std::array<std::vector<MeshInstance>, MESH_SHAPES> _casters;  // this frame's, in the map
    unsigned _emptyVao = 0;
    double _shadowSeconds = 0;
};

}  // namespace lf
