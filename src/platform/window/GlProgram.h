#pragma once
// A linked GL shader program and its uniform locations by name.
#include <map>
#include <string>

namespace sj {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with `error` holding the driver's log.
    bool build(const std::string& name, const std::string& vertexSource, const std::string& fragmentSource,
               std::string& error);
    void use() const;
    unsigned id() const { return program_; }
    // -1 when the program has no such uniform (unused ones are optimised away).
    int uniform(const char* name);

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, float x, float y);
    void set(const char* name, float x, float y, float z);
    void set(const char* name, float x, float y, float z, float w);
    void setMatrix4(const char* name, const float* columnMajor, int count = 1);
    void setMatrix3(const char* name, const float* columnMajor);

private:
    unsigned program_ = 0;
    std::map<std::string, int, std::less<>> uniforms_;
};

}  // namespace sj
