/*
 * Compiles a vertex and a fragment shader, links them and keeps the program with a cache of its
 * uniform locations. build() replaces the held program only once the new one has linked, so a
 * failed build leaves the old one working. The set functions write to whichever program GL has in
 * use, so use() must come before them.
 */
#include "platform/window/GlProgram.h"

#include <vector>

#include "platform/window/GlHeaders.h"

namespace sj {
namespace {

// The shaders are written for OpenGL 3.3 core. WebGL 2 takes the same language as
// OpenGL ES 3.0, which names its version differently and wants default precisions.
std::string forThisGl(const std::string& source) {
#ifdef __EMSCRIPTEN__
    const std::string desktop = "#version 330 core\n";
    // Only an exact match at the very start is swapped, because the version line has to come first
    // in a shader. A source that starts in another way passes through unchanged.
    if (source.rfind(desktop, 0) == 0)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n" +
               source.substr(desktop.size());
#endif
    return source;
}

// Returns 0 on failure with the driver's message in `log`; otherwise the caller owns the shader
// and has to delete it.
unsigned compile(GLenum kind, const std::string& written, std::string& log) {
    GLuint s = glCreateShader(kind);
    const std::string source = forThisGl(written);
    // Points into `source`, which therefore has to outlive the glShaderSource call; GL copies the
    // text there.
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero. At least one zeroed char is kept, so an
        // absent log reads as an empty string.
        std::vector<char> buffer(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(s, length, nullptr, buffer.data());
        log = buffer.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::build(const std::string& name, const std::string& vertexSource,
                      const std::string& fragmentSource, std::string& error) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, log);
    if (!vs) {
        error = name + " vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    if (!fs) {
        // The vertex shader has already compiled by now and would leak without this.
        glDeleteShader(vs);
        error = name + " fragment shader: " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Locations take effect only at linking, so they are bound before it. They match the attribute
    // numbers GlMeshCache sets up: 0 position, 1 normal, 2 uv, 3 parts.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_normal");
    glBindAttribLocation(p, 2, "a_uv");
    glBindAttribLocation(p, 3, "a_parts");
    glLinkProgram(p);
    // Detached, the compiled shaders are freed now: attached, the driver would keep each
    // one's compiler form for as long as the program lives, for a relink we never ask for.
    glDetachShader(p, vs);
    glDetachShader(p, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(p, length, nullptr, buffer.data());
        error = name + " link: " + buffer.data();
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    // Locations belong to one linked program, and the old numbers could point at other uniforms in
    // the new one.
    uniforms_.clear();
    return true;
}

void GlProgram::use() const { glUseProgram(program_); }

int GlProgram::uniform(const char* name) {
    // The map's transparent comparison looks up the plain char pointer without building a string
    // for each call.
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name);
    // A location of -1 is remembered too, so a missing uniform is asked for only once. GL silently
    // ignores writes to -1.
    uniforms_.emplace(name, location);
    return location;
}

void GlProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }
void GlProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void GlProgram::set(const char* name, float x, float y) { glUniform2f(uniform(name), x, y); }
void GlProgram::set(const char* name, float x, float y, float z) { glUniform3f(uniform(name), x, y, z); }
void GlProgram::set(const char* name, float x, float y, float z, float w) {
    glUniform4f(uniform(name), x, y, z, w);
}
// `columnMajor` must hold 16 floats for each of the `count` matrices; for an array, the uniform's
// name gives its first element.
void GlProgram::setMatrix4(const char* name, const float* columnMajor, int count) {
    glUniformMatrix4fv(uniform(name), count, GL_FALSE, columnMajor);
}
void GlProgram::setMatrix3(const char* name, const float* columnMajor) {
    glUniformMatrix3fv(uniform(name), 1, GL_FALSE, columnMajor);
}

}  // namespace sj
