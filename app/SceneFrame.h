#pragma once

#include <array>
#include <vector>

#include "app/Matrix4.h"
#include "app/PrimitiveMesh.h"
#include "app/ShadowFit.h"
#include "engine/graphics/LightSettings.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace lf {

// Box, Sphere, Cylinder, Capsule, Plane, RoundedBox, Cone, Wedge, Torus: the engine's types.
inline constexpr std::size_t MESH_SHAPES = 9;

// One drawn thing as the shaders take it per instance.
struct MeshInstance {
    float model[16];
    float color[4];
    float patternColor[4];
    float params[4];  // scroll offset u, v; pattern repeats; capsule cap squash
    float extra[4];   // pattern (0 solid, 1 stripes, 2 checker); unlit; unused, unused
};

struct TransparentInstance {
    PrimitiveShape shape;
    float depth;  // along the camera's forward, for back-to-front order
    MeshInstance instance;
};

// Everything one frame draws, worked out from the scene without touching GL.
struct SceneFrame {
    Matrix4 view;
    Matrix4 projection;
    Matrix4 viewProjection;
    Vector3 cameraPosition;
    Quaternion cameraRotation;
    Color background{0.62f, 0.80f, 0.95f, 1};
    float farPlane = 1000;
    bool hasCamera = false;

    LightSettings light;
    Vector3 toSun{0, 1, 0};
    bool shadows = false;  // the sun casts shadows through `shadow` this frame
    ShadowFit shadow;

    std::array<std::vector<MeshInstance>, MESH_SHAPES> opaque;
    std::vector<TransparentInstance> transparent;  // back to front
    std::vector<MeshInstance> blobs;               // flat discs under things, on the ground
    std::vector<MeshInstance> particles;           // camera-facing quads that glow
    std::vector<MeshInstance> litParticles;        // camera-facing quads lit like dust

    void Clear() {
        for (auto& list : opaque) list.clear();
        transparent.clear();
        blobs.clear();
        particles.clear();
        litParticles.clear();
    }
};

}  // namespace lf
