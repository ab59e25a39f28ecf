/*
 * Turns a vertex and a fragment source into one linked GL program and owns its id until
 * destruction. Build has to succeed before Use and Uniform have a program to work on, and
 * building, using and deleting all need a current GL context.
 */
#include "app/ShaderProgram.h"

#include <GL/glew.h>

#include <vector>

namespace lf {
namespace {

std::string FirstLine(const std::string& s) {
    const auto nl = s.find('\n');
    return nl == std::string::npos ? s : s.substr(0, nl);
}

GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed byte, so a driver that gives no log still leaves a terminated string
        // to read.
        std::vector<char> log(static_cast<std::size_t>(len > 0 ? len : 1));
        glGetShaderInfoLog(shader, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + FirstLine(log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (_program) glDeleteProgram(_program);
}

bool ShaderProgram::Build(const char* vertexSource, const char* fragmentSource,
                          std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vs);
    glAttachShader(_program, fs);
    glLinkProgram(_program);
    // Once attached, a shader is only flagged here; GL frees it when the program goes, so neither
    // id needs keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(_program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetProgramInfoLog(_program, sizeof log, nullptr, log);
        error = std::string("shader link: ") + FirstLine(log);
        glDeleteProgram(_program);
        // Back to zero so the destructor does not delete the id a second time.
        _program = 0;
        return false;
    }
    return true;
}

void ShaderProgram::Use() const { glUseProgram(_program); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

}  // namespace lf
