#pragma once
// 4 x 4 matrices for drawing, column-major as GL takes them. World space is the engine's
// (left-handed: x right, y up, z forward); view matrices turn it into GL's eye space
// (looking down -z), so projections are GL's own.
#include <array>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace sj {

struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Matrix4 identity() { return {}; }
    static Matrix4 translation(const Vector3& t);
    static Matrix4 scaling(const Vector3& s);
    static Matrix4 rotation(const Quaternion& q);
    static Matrix4 trs(const Vector3& t, const Quaternion& r, const Vector3& s);
    // GL eye space of a camera (or light) at `position` facing its rotation's forward axis.
    static Matrix4 view(const Vector3& position, const Quaternion& rotation);
    static Matrix4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4 orthographic(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);

    Matrix4 operator*(const Matrix4& o) const;
    Vector3 transformPoint(const Vector3& p) const;  // with the perspective divide
    Vector3 transformDirection(const Vector3& d) const;
    Matrix4 inverse() const;  // general; a singular matrix gives the identity
    // Inverse transpose of the upper 3 x 3, column-major: turns normals.
    std::array<float, 9> normalMatrix() const;
};

}  // namespace sj
