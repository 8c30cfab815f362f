#pragma once
// The per-object records of one frame's drawing, in a float texture the vertex shaders
// read: where each object stands (its model and normal matrices), its colour and, for a
// posed body, the transforms of its parts. Objects that share a mesh and a look are then
// drawn with one instanced call: the shader finds its object's record from the batch's
// first record and the instance number. A texture rather than vertex attributes, so that
// a body's two dozen part transforms travel the same way as a palm's one matrix.
#include <array>
#include <vector>

namespace sj {

class GlInstanceTable {
public:
    // Texels (four floats each) per row of the texture; the shaders split a record's
    // texel number into column and row with this.
    static constexpr int kWidth = 1024;
    // Texels of a record: model matrix (4 columns), normal matrix (3 columns), colour.
    static constexpr int kPlainTexels = 8;
    // A posed body adds four texels per part, room for `maxParts` parts.
    static constexpr int bodyTexels(int maxParts) { return kPlainTexels + 4 * maxParts; }

    GlInstanceTable() = default;
    ~GlInstanceTable();
    GlInstanceTable(const GlInstanceTable&) = delete;
    GlInstanceTable& operator=(const GlInstanceTable&) = delete;

    // Forgets the records of the last frame (the texture stays).
    void clear() { texels_.clear(); }
    // Appends a record of `texels` texels and returns the number of its first texel.
    // `parts` may be empty; the rest of a body record is zero.
    int add(const float* model, const std::array<float, 9>& normal, const float colour[4],
            const std::vector<std::array<float, 16>>& parts, int texels);
    int texelCount() const { return static_cast<int>(texels_.size() / 4); }
    // Sends the records to the texture (needs the GL context current); false when the
    // records do not fit the largest texture the driver allows.
    bool upload();
    unsigned texture() const { return texture_; }

private:
    std::vector<float> texels_;
    unsigned texture_ = 0;
    int rows_ = 0;
};

}  // namespace sj
