#include "app/SceneRenderer.h"

#include <GL/glew.h>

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
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* SKY_FS = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
    float t = clamp(vNdc.y * 0.5 + 0.5, 0.0, 1.0);
    fragColor = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, t)), 1.0);
}
)";

}  // namespace

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() {
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
}

bool SceneRenderer::Init(std::string& error) {
    _sky = std::make_unique<ShaderProgram>();
    if (!_sky->Build(SKY_VS, SKY_FS, error)) return false;
    glGenVertexArrays(1, &_emptyVao);
    return true;
}

void SceneRenderer::DrawSky(float) {
    _sky->Use();
    glUniform3f(_sky->Uniform("uTop"), 0.42f, 0.66f, 0.95f);
    glUniform3f(_sky->Uniform("uHorizon"), 0.86f, 0.93f, 1.0f);
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void SceneRenderer::Draw(Engine& engine, int width, int height, std::vector<DrawnRenderer>*) {
    glViewport(0, 0, width, height);
    glClearColor(0.8f, 0.9f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    DrawSky(engine.GetTime().UnscaledTimeSinceStart());
}

}  // namespace lf
