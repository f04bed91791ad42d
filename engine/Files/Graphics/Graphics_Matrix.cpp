/*
 * Builds the renderer's view and projection matrices, multiplies them, and culls spheres against
 * the result. Each builder writes all sixteen floats of its destination, so callers need not clear
 * it. A view times a projection goes into the plane extraction, whose 24 floats then feed the
 * sphere test. The projections put the near plane at depth 0 and the far plane at depth 1, and the
 * extraction of the near plane depends on that range. Nothing is kept between calls.
 */
#include "engine/Files/Graphics/Graphics_Matrix.h"

#include <cmath>
#include <cstring>

namespace {

// Scales v to length 1 in place. The length is the divisor, so v must not be the zero vector.
void Normalise(float* v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

void Cross(float* out, const float* a, const float* b)
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

float Dot(const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

} // namespace

void Matrix_Identity(float* dst)
{
    std::memset(dst, 0, 16 * sizeof(float));
    dst[0] = dst[5] = dst[10] = dst[15] = 1.0f;
}

void Matrix_Multiply(float* dst, const float* a, const float* b)
{
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            dst[4 * i + j] = a[4 * i] * b[j] + a[4 * i + 1] * b[4 + j] + a[4 * i + 2] * b[8 + j] +
                             a[4 * i + 3] * b[12 + j];
        }
    }
}

// Sums the products of each element in the same order as Matrix_Multiply. The first term is
// assigned, not added, so dst needs no clearing.
void Matrix_Mul(float* dst, const float* a, const float* b)
{
    // Row by row: row i of A weighs the rows of B.
    for (int i = 0; i < 4; ++i) {
        const float* row = a + 4 * i;
        float* out = dst + 4 * i;
        for (int j = 0; j < 4; ++j) out[j] = row[0] * b[j];
        for (int k = 1; k < 4; ++k) {
            for (int j = 0; j < 4; ++j) out[j] += row[k] * b[4 * k + j];
        }
    }
}

void Matrix_BuildOrtho(float* dst, float width, float height, float znear, float zfar)
{
    if (width == 0.0f || height == 0.0f || znear == zfar) {
        Matrix_Identity(dst);
        return;
    }
    std::memset(dst, 0, 16 * sizeof(float));
    dst[0] = 2.0f / width;
    dst[5] = 2.0f / height;
    // Depth becomes linear in 0..1: planes 1 and 101 give 0.01 here and -0.01 below, so z = 1 maps
    // to 0 and z = 101 to 1.
    dst[10] = 1.0f / (zfar - znear);
    dst[14] = znear / (znear - zfar);
    dst[15] = 1.0f;
}

void Matrix_BuildPerspective(float* dst, float width, float height, float znear, float zfar)
{
    if (width == 0.0f || height == 0.0f || znear == zfar) {
        Matrix_Identity(dst);
        return;
    }
    std::memset(dst, 0, 16 * sizeof(float));
    // Width and height are measured on the near plane: x = width / 2 there becomes znear, and w is
    // znear too, so the divide gives 1.
    dst[0] = 2.0f * znear / width;
    dst[5] = 2.0f * znear / height;
    dst[10] = zfar / (zfar - znear);
    dst[11] = 1.0f;
    dst[14] = -znear * zfar / (zfar - znear);
    dst[15] = 0.0f;
}

void Matrix_BuildPerspectiveFov(float* dst, float fov, float aspect, float znear, float zfar)
{
    if (fov == 0.0f || aspect == 0.0f || znear == zfar) {
        Matrix_Identity(dst);
        return;
    }
    const float s = 1.0f / std::tan(fov / 2.0f);
    std::memset(dst, 0, 16 * sizeof(float));
    dst[0] = s / aspect;
    dst[5] = s;
    dst[10] = zfar / (zfar - znear);
    dst[11] = 1.0f;
    dst[14] = -znear * zfar / (zfar - znear);
    dst[15] = 0.0f;
}

// The axes are x = up x z and y = z x x, so up need only be roughly upright. It must not be
// parallel to the view direction, and from and to must differ, or a zero vector reaches Normalise.
void Matrix_BuildLookAt(float* dst, const float* from, const float* to, const float* up)
{
    float z[3] = {to[0] - from[0], to[1] - from[1], to[2] - from[2]};
    Normalise(z);
    float u[3] = {up[0], up[1], up[2]};
    Normalise(u);
    float x[3];
    Cross(x, u, z);
    Normalise(x);
    float y[3];
    Cross(y, z, x);
    Normalise(y);
    dst[0] = x[0];
    dst[4] = x[1];
    dst[8] = x[2];
    dst[1] = y[0];
    dst[5] = y[1];
    dst[9] = y[2];
    dst[2] = z[0];
    dst[6] = z[1];
    dst[10] = z[2];
    dst[3] = dst[7] = dst[11] = 0.0f;
    dst[12] = -Dot(x, from);
    dst[13] = -Dot(y, from);
    dst[14] = -Dot(z, from);
    dst[15] = 1.0f;
}

// With row vectors, 90 degrees takes (1, 0) to (0, -1), which is counter-clockwise where y grows
// downwards.
void Matrix_BuildRotationZ(float* dst, float degrees)
{
    const float a = degrees * Matrix_DegreesToRadians;
    std::memset(dst, 0, 16 * sizeof(float));
    dst[0] = std::cos(a);
    dst[1] = -std::sin(a);
    dst[4] = std::sin(a);
    dst[5] = std::cos(a);
    dst[10] = 1.0f;
    dst[15] = 1.0f;
}

// A point is inside when -w <= x <= w, -w <= y <= w and 0 <= z <= w; each plane is one of these
// bounds, positive on the inner side.
void Matrix_ExtractFrustumPlanes(float* planes, const float* m)
{
    // Column i of M as (M[0][i], M[1][i], M[2][i], M[3][i]).
    auto column = [m](int i, int r) { return m[4 * r + i]; };
    for (int r = 0; r < 4; ++r) {
        planes[0 + r] = column(3, r) + column(0, r);  // left
        planes[4 + r] = column(3, r) - column(0, r);  // right
        planes[8 + r] = column(3, r) - column(1, r);  // top
        planes[12 + r] = column(3, r) + column(1, r); // bottom
        planes[16 + r] = column(2, r);                // near
        planes[20 + r] = column(3, r) - column(2, r); // far
    }
    for (int p = 0; p < 6; ++p) {
        float* plane = planes + 4 * p;
        const float length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        // A degenerate projection gives a zero normal; dividing would make
        // every culling test NaN.
        if (length == 0.0f) continue;
        for (int k = 0; k < 4; ++k) plane[k] /= length;
    }
}

bool Matrix_SphereInsidePlanes(const float* planes, float x, float y, float z, float radius)
{
    for (int p = 0; p < 6; ++p) {
        const float* q = planes + 4 * p;
        // With radius 5, a centre 4 outside a plane still passes and one 6 outside fails.
        if (q[0] * x + q[1] * y + q[2] * z + q[3] < -radius) return false;
    }
    return true;
}
