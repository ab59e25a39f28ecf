#include "app/SceneRenderer.h"

#include <GL/glew.h>

#include <cmath>

#include "app/GpuMesh.h"
#include "app/ShaderProgram.h"
#include "engine/core/Engine.h"

namespace lf {
namespace {

const char* SKY_VS = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient follows the view ray's height, so the horizon stays level as the
// camera tilts.
const char* SKY_FS = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBelow;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uHorizon, uTop, smoothstep(0.0, 0.65, up))
                       : mix(uHorizon, uBelow, smoothstep(0.0, 0.35, -up));
    fragColor = vec4(c, 1.0);
}
)";

const char* MESH_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCap;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iPatternColor;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec4 iExtra;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vPatternColor;
flat out vec4 vParams;
flat out vec4 vExtra;
void main() {
    vec3 p = aPos;
    // Capsule halves: squash each cap to its radius and slide it to its end.
    if (aCap != 0.0) p.y = p.y * iParams.w + aCap * (0.5 - 0.5 * iParams.w);
    vec4 world = iModel * vec4(p, 1.0);
    vWorld = world.xyz;
    vUv = aUv;
    vColor = iColor;
    vPatternColor = iPatternColor;
    vParams = iParams;
    vExtra = iExtra;
    gl_Position = uViewProj * world;
}
)";

// Flat shading from screen-space derivatives gives every facet one tone: the
// toy-like look, whatever the mesh's own normals.
const char* MESH_FS = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vPatternColor;
flat in vec4 vParams;
flat in vec4 vExtra;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPos - vWorld;
    if (dot(n, toCamera) < 0.0) n = -n;
    vec3 base = vColor.rgb;
    vec2 uv = vUv + vParams.xy;
    int pattern = int(vExtra.x + 0.5);
    if (pattern == 1) {
        base = mix(base, vPatternColor.rgb, step(0.5, fract(uv.y * vParams.z)));
    } else if (pattern == 2) {
        vec2 cell = floor(uv * vParams.z);
        base = mix(base, vPatternColor.rgb, mod(cell.x + cell.y, 2.0));
    }
    vec3 lit = base;
    if (vExtra.y < 0.5) {
        float sun = max(dot(n, uLightDir), 0.0);
        vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
        lit = base * (ambient + sun * uLightColor);
    }
    float fog = smoothstep(uFog.x, uFog.y, length(toCamera));
    fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Shadow blobs and particles: flat colour, round (extra.x = 1) or a soft-edged square.
const char* SPRITE_VS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 11) in vec4 iExtra;
uniform mat4 uViewProj;
out vec2 vUv;
flat out vec4 vColor;
flat out float vRound;
void main() {
    vUv = aUv * 2.0 - 1.0;
    vColor = iColor;
    vRound = iExtra.x;
    gl_Position = uViewProj * (iModel * vec4(aPos, 1.0));
}
)";

const char* SPRITE_FS = R"(#version 330 core
in vec2 vUv;
flat in vec4 vColor;
flat in float vRound;
out vec4 fragColor;
void main() {
    float edge = vRound > 0.5 ? length(vUv) : max(abs(vUv.x), abs(vUv.y));
    float a = vRound > 0.5 ? 1.0 - smoothstep(0.35, 1.0, edge) : 1.0 - smoothstep(0.8, 1.0, edge);
    if (a <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

void Uniform3(const ShaderProgram& p, const char* name, Vector3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

// The sun stands high over the viewer's left shoulder wherever the camera looks,
// so what faces the player is always lit: the garage looks at the robot's front,
// the run at its back.
Vector3 LightDirection(Quaternion camera) {
    Vector3 right = camera * Vector3::Right();
    Vector3 back = -(camera * Vector3::Forward());
    right.y = 0;
    back.y = 0;
    right = right.SqrMagnitude() > 1e-6f ? right.Normalized() : Vector3::Right();
    back = back.SqrMagnitude() > 1e-6f ? back.Normalized() : Vector3::Back();
    return (right * -0.45f + Vector3::Up() * 0.8f + back * 0.55f).Normalized();
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool SceneRenderer::Init(std::string& error) {
    _sky = std::make_unique<ShaderProgram>();
    _mesh = std::make_unique<ShaderProgram>();
    _sprite = std::make_unique<ShaderProgram>();
    if (!_sky->Build(SKY_VS, SKY_FS, error) || !_mesh->Build(MESH_VS, MESH_FS, error) ||
        !_sprite->Build(SPRITE_VS, SPRITE_FS, error))
        return false;
    for (std::size_t i = 0; i < MESH_SHAPES; ++i) {
        _meshes[i] = std::make_unique<GpuMesh>();
        _meshes[i]->Upload(PrimitiveMesh::Make(static_cast<PrimitiveShape>(i)));
    }
    _quad = std::make_unique<GpuMesh>();
    _quad->Upload(PrimitiveMesh::Quad());
    _disc = std::make_unique<GpuMesh>();
    _disc->Upload(PrimitiveMesh::Plane());
    glGenVertexArrays(1, &_emptyVao);
    return true;
}

void SceneRenderer::Collect(Engine& engine, int width, int height,
                            std::vector<DrawnRenderer>* drawn) {
    _collector.Collect(engine, width, height, _frame, drawn);
}

void SceneRenderer::Submit(int width, int height) { Submit(_frame, width, height); }

void SceneRenderer::SetSceneUniforms(const ShaderProgram& p, const SceneFrame& f) {
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, f.viewProjection.m);
}

void SceneRenderer::DrawSky(const SceneFrame& f) {
    const Vector3 bg{f.background.r, f.background.g, f.background.b};
    Matrix4 inv = Matrix4::Inverse(f.viewProjection);
    _sky->Use();
    glUniformMatrix4fv(_sky->Uniform("uInvViewProj"), 1, GL_FALSE, inv.m);
    Uniform3(*_sky, "uCameraPos", f.cameraPosition);
    Uniform3(*_sky, "uTop", Vector3{bg.x * 0.72f, bg.y * 0.85f, std::min(bg.z * 1.05f, 1.0f)});
    Uniform3(*_sky, "uHorizon", Mix(bg, {1, 1, 1}, 0.55f));
    Uniform3(*_sky, "uBelow", Mix(bg, {1, 1, 1}, 0.35f));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneRenderer::Submit(const SceneFrame& f, int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const bool sky = f.background.a > 0;
    glClearColor(f.background.r, f.background.g, f.background.b, sky ? 1.0f : 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // mirrored transforms and one-sided planes draw all the same
    glDisable(GL_BLEND);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    if (sky) DrawSky(f);
    glDepthMask(GL_TRUE);

    const Vector3 bg{f.background.r, f.background.g, f.background.b};
    _mesh->Use();
    SetSceneUniforms(*_mesh, f);
    Uniform3(*_mesh, "uCameraPos", f.cameraPosition);
    Uniform3(*_mesh, "uLightDir", LightDirection(f.cameraRotation));
    Uniform3(*_mesh, "uLightColor", {0.55f, 0.53f, 0.5f});
    Uniform3(*_mesh, "uSkyAmbient", Mix(bg, {1, 1, 1}, 0.55f) * 0.78f);
    Uniform3(*_mesh, "uGroundAmbient", Vector3{0.5f, 0.47f, 0.45f});
    Uniform3(*_mesh, "uFogColor", Mix(bg, {1, 1, 1}, 0.55f));
    const float fogEnd = std::min(f.farPlane, 220.0f);
    glUniform2f(_mesh->Uniform("uFog"), fogEnd * 0.35f, fogEnd);
    for (std::size_t i = 0; i < MESH_SHAPES; ++i)
        _meshes[i]->Draw(f.opaque[i].data(), f.opaque[i].size());

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Blobs lie a hair above the ground; the offset keeps them from flickering into it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    _sprite->Use();
    SetSceneUniforms(*_sprite, f);
    _disc->Draw(f.blobs.data(), f.blobs.size());
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (!f.transparent.empty()) {
        _mesh->Use();
        for (const TransparentInstance& t : f.transparent)
            _meshes[static_cast<std::size_t>(t.shape)]->Draw(&t.instance, 1);
    }
    _sprite->Use();
    _quad->Draw(f.particles.data(), f.particles.size());

    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

}  // namespace lf
