/*
 * Draws a SceneFrame with OpenGL in a fixed order of passes: the sun's depth map, the sky, opaque
 * shapes, contact blobs, transparent shapes, then lit and glowing particles. Init has to succeed
 * first, with a GL context current, because it builds the shaders and meshes the passes use.
 * Collect fills the member frame and Light adds the sun and the shadow fit; Submit draws that
 * frame or one handed in. The programs share pieces of GLSL, so sky, fog and sunlight match
 * between meshes and sprites.
 */
#include "app/SceneRenderer.h"

#include <GL/glew.h>

#include <cmath>
#include <initializer_list>

#include "app/FrameStats.h"
#include "app/GpuMesh.h"
#include "app/ShaderProgram.h"
#include "app/ShadowMap.h"
#include "engine/core/Engine.h"
#include "engine/graphics/Lighting.h"

namespace lf {
namespace {

// The map's creation, the fit and the shader's texel step (1/2048) all take this value and have to
// agree.
constexpr int SHADOW_MAP_SIZE = 2048;
// The texture is bound to this unit and the sampler uniform points at it, so both must use the
// same number.
constexpr int SHADOW_UNIT = 1;
// Past this share of the shadow distance, shadows fade out instead of stopping at a line.
constexpr float SHADOW_FADE_FROM = 0.8f;
// Receivers look up the map this many texels off their surface, along its normal:
// no self-shadowing speckle, and no gap between a foot and its shadow.
constexpr float NORMAL_OFFSET_TEXELS = 1.5f;
// With real shadows the blobs stay only as the soft contact darkening under feet.
constexpr float CONTACT_BLOB_ALPHA = 0.55f;

// Makes one triangle without vertex data: ids 0, 1 and 2 give (-1,-1), (3,-1) and (-1,3), which
// covers the screen. Depth 1 is the far end, so it passes GL_LEQUAL against a freshly cleared
// buffer.
const char* SKY_VS = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The gradient follows the view ray's height, so the horizon stays level as the
// camera tilts; fog fades things into the sky behind them.
const char* SKY_GLSL = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBelow;
vec3 SkyColor(vec3 dir) {
    float up = dir.y;
    return up >= 0.0 ? mix(uSkyHorizon, uSkyTop, smoothstep(0.0, 0.65, up))
                     : mix(uSkyHorizon, uSkyBelow, smoothstep(0.0, 0.35, -up));
}
)";

// Takes the pixel's point on the far plane back to world space, dividing by w to undo the
// perspective, and colours the ray from the camera to it.
const char* SKY_FS = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    fragColor = vec4(SkyColor(normalize(far.xyz / far.w - uCameraPos)), 1.0);
}
)";

// The sun with its shadow (3x3 taps of the compared map, each a 2x2 blend), the
// hemisphere ambient and the fog.
const char* LIGHT_GLSL = R"(
uniform vec3 uCameraPos;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uFog;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowViewProj;
uniform vec4 uShadow;  // normal offset (m), strength (0: none), fade from, fade to (m)
uniform float uShadowTexel;  // one texel in map units
float SunVisibility(vec3 world, vec3 n) {
    if (uShadow.y <= 0.0) return 1.0;
    float fade = smoothstep(uShadow.z, uShadow.w, length(world - uCameraPos));
    if (fade >= 1.0) return 1.0;
    vec3 p = (uShadowViewProj * vec4(world + n * uShadow.x, 1.0)).xyz * 0.5 + 0.5;
    if (p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            lit += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
    return mix(1.0 - uShadow.y * (1.0 - lit / 9.0), 1.0, fade);
}
vec3 Light(vec3 n, vec3 world) {
    float sun = max(dot(n, uToSun), 0.0);
    if (sun > 0.0) sun *= SunVisibility(world, n);
    return mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + sun * uSunColor;
}
float FogAmount(vec3 world) { return smoothstep(uFog.x, uFog.y, length(world - uCameraPos)); }
vec3 Fog(vec3 color, vec3 world) {
    return mix(color, SkyColor(normalize(world - uCameraPos)), FogAmount(world));
}
)";

// Per vertex position, normal, uv and capsule half; per instance the MeshInstance.
const char* INSTANCE_GLSL = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aCap;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iPatternColor;
layout(location = 10) in vec4 iParams;
layout(location = 11) in vec4 iExtra;
vec4 InstanceWorld() {
    vec3 p = aPos;
    // Capsule halves: squash each cap to its radius and slide it to its end.
    if (aCap != 0.0) p.y = p.y * iParams.w + aCap * (0.5 - 0.5 * iParams.w);
    return iModel * vec4(p, 1.0);
}
)";

// INSTANCE_GLSL has to precede this text, as it declares the inputs and InstanceWorld. The
// instance values pass through flat, while vWorld is interpolated so the fragment shader can take
// the facet normal from its derivatives.
const char* MESH_VS = R"(
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUv;
flat out vec4 vColor;
flat out vec4 vPatternColor;
flat out vec4 vParams;
flat out vec4 vExtra;
void main() {
    vec4 world = InstanceWorld();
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
const char* MESH_FS = R"(
in vec3 vWorld;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vPatternColor;
flat in vec4 vParams;
flat in vec4 vExtra;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, uCameraPos - vWorld) < 0.0) n = -n;
    vec3 base = vColor.rgb;
    vec2 uv = vUv + vParams.xy;
    int pattern = int(vExtra.x + 0.5);
    if (pattern == 1) {
        base = mix(base, vPatternColor.rgb, step(0.5, fract(uv.y * vParams.z)));
    } else if (pattern == 2) {
        vec2 cell = floor(uv * vParams.z);
        base = mix(base, vPatternColor.rgb, mod(cell.x + cell.y, 2.0));
    }
    vec3 lit = vExtra.y < 0.5 ? base * Light(n, vWorld) : base;
    fragColor = vec4(Fog(lit, vWorld), vColor.a);
}
)";

// The sun's view: depth only. Glows (unlit materials) cast no shadow.
const char* DEPTH_VS = R"(
uniform mat4 uViewProj;
flat out float vUnlit;
void main() {
    vUnlit = iExtra.y;
    gl_Position = uViewProj * InstanceWorld();
}
)";

// The pipeline writes the depth itself, so there is nothing to output; a discarded fragment leaves
// the map as it was.
const char* DEPTH_FS = R"(
flat in float vUnlit;
void main() {
    if (vUnlit > 0.5) discard;
}
)";

// Contact blobs and particles: round (extra.x = 1) or soft-edged squares. Mode 0
// blends the flat colour, 1 adds it as light, 2 lights it like dust.
const char* SPRITE_VS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 4) in mat4 iModel;
layout(location = 8) in vec4 iColor;
layout(location = 11) in vec4 iExtra;
uniform mat4 uViewProj;
out vec2 vUv;
out vec3 vWorld;
flat out vec4 vColor;
flat out float vRound;
void main() {
    vUv = aUv * 2.0 - 1.0;
    vColor = iColor;
    vRound = iExtra.x;
    vec4 world = iModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Discs are full out to 0.35 of the radius and fade to nothing at the rim; squares soften over
// their outer fifth. Mode 1 returns premultiplied colour: at a = 0.5 it adds half its colour and
// hides 40% of what is behind. Modes 0 and 2 return straight alpha, so Submit must switch the
// blend function along with the mode.
const char* SPRITE_FS = R"(
in vec2 vUv;
in vec3 vWorld;
flat in vec4 vColor;
flat in float vRound;
uniform int uMode;
uniform float uAlphaScale;
out vec4 fragColor;
const float GLOW_COVER = 0.8;
void main() {
    float edge = vRound > 0.5 ? length(vUv) : max(abs(vUv.x), abs(vUv.y));
    float a = vRound > 0.5 ? 1.0 - smoothstep(0.35, 1.0, edge) : 1.0 - smoothstep(0.8, 1.0, edge);
    a *= vColor.a * uAlphaScale;
    if (a <= 0.0) discard;
    vec3 c = vColor.rgb;
    if (uMode == 1) {
        // A glow adds its light but still hides some of what is behind it, so an
        // orange burst stays orange over a pale sky.
        a *= 1.0 - FogAmount(vWorld);
        fragColor = vec4(c * a, a * GLOW_COVER);
        return;
    }
    if (uMode == 2) c = Fog(c * Light(vec3(0.0, 1.0, 0.0), vWorld), vWorld);
    fragColor = vec4(c, a);
}
)";

// The version line has to come first, so the pieces carry none. Their order matters too: Fog calls
// SkyColor, so SKY_GLSL goes before LIGHT_GLSL.
std::string Program(std::initializer_list<const char*> parts) {
    std::string s = "#version 330 core\n";
    for (const char* p : parts) s += p;
    return s;
}

Vector3 Mix(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// How far into the view the sun's shadows reach.
float ShadowReach(const SceneFrame& f) { return std::min(f.light.shadowDistance, f.farPlane); }

// Sets the uniform on the program currently in use, so p has to be that program.
void Uniform3(const ShaderProgram& p, const char* name, Vector3 v) {
    glUniform3f(p.Uniform(name), v.x, v.y, v.z);
}

}  // namespace

// Defined here, where the mesh, shader and shadow map classes are complete, as the unique_ptr
// members need.
SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    // An id of 0 means no array was made, and then no GL function is called. Otherwise the context
    // must still be current.
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool SceneRenderer::Init(std::string& error) {
    _sky = std::make_unique<ShaderProgram>();
    _mesh = std::make_unique<ShaderProgram>();
    _depth = std::make_unique<ShaderProgram>();
    _sprite = std::make_unique<ShaderProgram>();
    // Stops at the first program that fails to build and returns before any mesh is uploaded, so
    // the renderer cannot draw after a false result.
    if (!_sky->Build(Program({SKY_VS}).c_str(), Program({SKY_GLSL, SKY_FS}).c_str(), error) ||
        !_mesh->Build(Program({INSTANCE_GLSL, MESH_VS}).c_str(),
                      Program({SKY_GLSL, LIGHT_GLSL, MESH_FS}).c_str(), error) ||
        !_depth->Build(Program({INSTANCE_GLSL, DEPTH_VS}).c_str(), Program({DEPTH_FS}).c_str(),
                       error) ||
        !_sprite->Build(Program({SPRITE_VS}).c_str(),
                        Program({SKY_GLSL, LIGHT_GLSL, SPRITE_FS}).c_str(), error))
        return false;
    // The index is the PrimitiveShape value, the same one that picks a list in SceneFrame::opaque,
    // so mesh and instances meet by number.
    for (std::size_t i = 0; i < MESH_SHAPES; ++i) {
        _meshes[i] = std::make_unique<GpuMesh>();
        _meshes[i]->Upload(PrimitiveMesh::Make(static_cast<PrimitiveShape>(i)));
    }
    _quad = std::make_unique<GpuMesh>();
    _quad->Upload(PrimitiveMesh::Quad());
    _disc = std::make_unique<GpuMesh>();
    // The mesh is a flat plane; the sprite shader rounds it off for instances whose extra.x is 1.
    _disc->Upload(PrimitiveMesh::Plane());
    // The core profile needs a vertex array bound for every draw, even the sky's, which reads no
    // attributes.
    glGenVertexArrays(1, &_emptyVao);
    // Without a shadow map the scene still draws, with the blobs for shadows.
    _shadowMap = std::make_unique<ShadowMap>();
    if (!_shadowMap->Create(SHADOW_MAP_SIZE)) _shadowMap.reset();
    return true;
}

void SceneRenderer::Collect(Engine& engine, int width, int height,
                            std::vector<DrawnRenderer>* drawn) {
    _collector.Collect(engine, width, height, _frame, drawn);
    // Comes after the collector because the sun and the shadow fit need this frame's camera.
    Light(Lighting::Current(engine), _frame);
}

void SceneRenderer::Light(const LightSettings& light, SceneFrame& f) {
    f.light = light;
    f.toSun = _sun.Follow(f.cameraRotation, light);
    // With no shadow strength or no sunlight the map would change nothing, so the pass is skipped.
    f.shadows = light.shadowStrength > 0 && light.sunIntensity > 0;
    // Fits the map to the part of the view within shadow reach, so viewProjection, projection and
    // toSun must already be set. With shadows off an empty fit replaces the last one.
    f.shadow = f.shadows ? ShadowFit::Fit(Matrix4::Inverse(f.viewProjection), f.projection, f.toSun,
                                          ShadowReach(f), SHADOW_MAP_SIZE)
                         : ShadowFit{};
}

// Draws the member frame, so Collect should have filled it first.
void SceneRenderer::Submit(int width, int height) { Submit(_frame, width, height); }

// Expects the mesh program in use with its uniforms set. Order does not matter here, since the
// depth test sorts out opaque shapes.
void SceneRenderer::DrawOpaque(const SceneFrame& f) {
    for (std::size_t i = 0; i < MESH_SHAPES; ++i)
        _meshes[i]->Draw(f.opaque[i].data(), f.opaque[i].size());
}

// Call after p.Use(). With shadows false the strength is sent as 0, and the shader then treats
// every point as sunlit without reading the map.
void SceneRenderer::SetLightUniforms(const ShaderProgram& p, const SceneFrame& f,
                                     bool shadows) const {
    const LightSettings& l = f.light;
    const Vector3 bg = Rgb(f.background);
    // The background moved 55% towards white: a red of 0.62 becomes 0.62 + 0.38 * 0.55 = 0.83.
    const Vector3 horizon = Mix(bg, {1, 1, 1}, 0.55f);
    glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, f.viewProjection.m);
    Uniform3(p, "uSkyTop", {bg.x * 0.72f, bg.y * 0.85f, std::min(bg.z * 1.05f, 1.0f)});
    Uniform3(p, "uSkyHorizon", horizon);
    Uniform3(p, "uSkyBelow", Mix(bg, {1, 1, 1}, 0.35f));
    Uniform3(p, "uCameraPos", f.cameraPosition);
    Uniform3(p, "uToSun", f.toSun);
    Uniform3(p, "uSunColor", Rgb(l.sunColor) * l.sunIntensity);
    Uniform3(p, "uSkyAmbient", horizon * l.skyAmbient);
    Uniform3(p, "uGroundAmbient", Rgb(l.groundAmbient));
    // Fog ends no later than the far plane, so things have faded into the sky before they are
    // clipped: a fog end of 800 with a far plane of 500 becomes 500. The start is held to the end
    // as well.
    const float fogEnd = std::min(f.farPlane, l.fogEnd);
    glUniform2f(p.Uniform("uFog"), std::min(l.fogStart, fogEnd), fogEnd);
    const float reach = ShadowReach(f);
    // A reach of 60 m fades shadows out between 48 and 60 m. The offset is in world units, 1.5
    // times the size of a texel, so it grows as the map covers more ground.
    glUniform4f(p.Uniform("uShadow"), f.shadow.texel * NORMAL_OFFSET_TEXELS,
                shadows ? l.shadowStrength : 0, reach * SHADOW_FADE_FROM, reach);
    glUniform1f(p.Uniform("uShadowTexel"), 1.0f / SHADOW_MAP_SIZE);
    glUniformMatrix4fv(p.Uniform("uShadowViewProj"), 1, GL_FALSE, f.shadow.viewProjection.m);
    glUniform1i(p.Uniform("uShadowMap"), SHADOW_UNIT);
}

// Only what can land in the sun's map: the driver need not shade the rest of the level.
void SceneRenderer::CollectCasters(const SceneFrame& f) {
    const Matrix4& m = f.shadow.viewProjection;
    Vector3 scale;  // NDC units per metre along each of the map's axes
    // A row's length is the NDC change per metre: a map 40 m across gives 2 / 40 = 0.05.
    for (int row = 0; row < 3; ++row)
        scale[row] = Vector3{m.At(row, 0), m.At(row, 1), m.At(row, 2)}.Magnitude();
    for (std::size_t i = 0; i < MESH_SHAPES; ++i) {
        _casters[i].clear();
        for (const MeshInstance& instance : f.opaque[i]) {
            // Columns lie one after another, four floats each: the axes start at 0, 4 and 8, the
            // position at 12. The sum of axis lengths is at least the true diagonal, so the sphere
            // errs on the large side: a 2 x 1 x 1 box gets 2, where 1.22 would do.
            const float* w = instance.model;
            // Half the unit cube's diagonal, scaled: a sphere round the whole shape.
            const float reach = 0.5f * (Vector3{w[0], w[1], w[2]}.Magnitude() +
                                        Vector3{w[4], w[5], w[6]}.Magnitude() +
                                        Vector3{w[8], w[9], w[10]}.Magnitude());
            const Vector3 p = m.MultiplyPoint3x4({w[12], w[13], w[14]});
            // A shape centred outside the map is kept while its sphere still touches it: reach 2
            // at 0.05 per metre allows centres out to 1.1.
            if (std::fabs(p.x) > 1 + reach * scale.x || std::fabs(p.y) > 1 + reach * scale.y ||
                std::fabs(p.z) > 1 + reach * scale.z)
                continue;
            _casters[i].push_back(instance);
        }
    }
}

void SceneRenderer::DrawShadowMap(const SceneFrame& f) {
    GLint target = 0;
    // Remembered because the frame may be going to an offscreen target; the map's pass binds its
    // own framebuffer, and the last line puts the caller's back.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    _shadowMap->BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Slope-scaled: the steeper a face to the sun, the further back its depth.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    _depth->Use();
    glUniformMatrix4fv(_depth->Uniform("uViewProj"), 1, GL_FALSE, f.shadow.viewProjection.m);
    CollectCasters(f);
    for (std::size_t i = 0; i < MESH_SHAPES; ++i)
        _meshes[i]->Draw(_casters[i].data(), _casters[i].size());
    // Turned off again, or the scene's own surfaces would be pushed back too.
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
}

// The opaque passes fill the depth buffer first, and the blended ones then test against it without
// writing. GL state left by earlier drawing is overridden at the top, as a scissor box would cut
// off the clear as well.
void SceneRenderer::Submit(const SceneFrame& f, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);  // mirrored transforms and one-sided planes draw all the same
    glDisable(GL_BLEND);
    const bool shadows = f.shadows && _shadowMap;
    // Times this thread's work on the shadow pass; GL may carry out the commands later, so the
    // GPU's cost need not show.
    const double shadowStart = FrameStats::ThreadSeconds();
    if (shadows) DrawShadowMap(f);
    _shadowSeconds = FrameStats::ThreadSeconds() - shadowStart;

    // Set after the shadow pass, which draws at the map's size.
    glViewport(0, 0, width, height);
    // Must come before glClear, which leaves the depth buffer alone while depth writes are off.
    glDepthMask(GL_TRUE);
    // A background alpha of 0 skips the sky and clears to transparent, so the picture keeps an
    // empty surround.
    const bool sky = f.background.a > 0;
    glClearColor(f.background.r, f.background.g, f.background.b, sky ? 1.0f : 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The sky lies behind everything and is drawn first, so it needs no depth of its own.
    glDepthMask(GL_FALSE);
    if (sky) {
        _sky->Use();
        SetLightUniforms(*_sky, f, false);
        glUniformMatrix4fv(_sky->Uniform("uInvViewProj"), 1, GL_FALSE,
                           Matrix4::Inverse(f.viewProjection).m);
        glBindVertexArray(_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
    }
    glDepthMask(GL_TRUE);

    if (_shadowMap) _shadowMap->BindTexture(SHADOW_UNIT);
    _mesh->Use();
    SetLightUniforms(*_mesh, f, shadows);
    DrawOpaque(f);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: a half-clear shape over an empty target
    // leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Stays off for all blended passes: they are still hidden by opaque shapes but do not cut
    // holes in one another.
    glDepthMask(GL_FALSE);
    // Blobs lie a hair above the ground; the offset keeps them from flickering into it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative values pull the discs towards the camera, the opposite of the shadow pass.
    glPolygonOffset(-1, -4);
    _sprite->Use();
    SetLightUniforms(*_sprite, f, shadows);
    glUniform1i(_sprite->Uniform("uMode"), 0);
    // Under real shadows a standing object's blob drops from 0.38 to about 0.21.
    glUniform1f(_sprite->Uniform("uAlphaScale"), shadows ? CONTACT_BLOB_ALPHA : 1.0f);
    _disc->Draw(f.blobs.data(), f.blobs.size());
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (!f.transparent.empty()) {
        // Uniforms stay with their program, so the values set for the opaque pass still hold.
        _mesh->Use();
        // One draw per instance keeps the far-to-near order across different shapes; grouping by
        // mesh would break it.
        for (const TransparentInstance& t : f.transparent)
            _meshes[static_cast<std::size_t>(t.shape)]->Draw(&t.instance, 1);
    }
    _sprite->Use();
    // Undoes the blob scale, which would otherwise dim the particles.
    glUniform1f(_sprite->Uniform("uAlphaScale"), 1.0f);
    glUniform1i(_sprite->Uniform("uMode"), 2);
    _quad->Draw(f.litParticles.data(), f.litParticles.size());
    // Glows come premultiplied: mostly added light, so their order hardly matters.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Goes with the blend function just set: mode 1 has already multiplied its colour by alpha.
    glUniform1i(_sprite->Uniform("uMode"), 1);
    _quad->Draw(f.particles.data(), f.particles.size());

    // Depth writes go back on so a later clear works; depth test and blending are left off for
    // whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

}  // namespace lf
