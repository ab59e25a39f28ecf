#pragma once

#include <string>

namespace lf {

// A linked GLSL 330 core program.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False with the compiler's first line in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const;
    int Uniform(const char* name) const;
    unsigned Id() const { return _program; }

private:
    unsigned _program = 0;
};

}  // namespace lf
