#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace lf {

class Engine;
class GpuMesh;
class ShaderProgram;

// One mesh renderer as drawn this frame, for the layout file the tests check pixels
// against. Screen coordinates in pixels, origin bottom-left.
struct DrawnRenderer {
    std::string path;
    std::string shape;
    Rect screenRect;      // the projected bounds, clipped to the screen
    Vector2 screenCenter; // the projected centre of the bounds
    Color color;
    bool onScreen = false;
};

// Draws the world through the camera brain's live camera with OpenGL 3.3 core:
// a sky gradient, every active mesh renderer as its flat-shaded primitive in its
// material's colour, ground shadow blobs, then particles as camera-facing quads.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the shaders and uploads the primitives; false with the reason.
    bool Init(std::string& error);
    void Draw(Engine& engine, int width, int height, std::vector<DrawnRenderer>* drawn);

private:
    void DrawSky(float elapsed);

    std::unique_ptr<ShaderProgram> _sky;
    unsigned _emptyVao = 0;
};

}  // namespace lf
