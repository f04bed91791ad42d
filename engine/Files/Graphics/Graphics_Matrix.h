#pragma once
// 4 x 4 matrix routines of the renderer: 16 single-precision floats, row
// major, used with row vectors (a point transforms as p x M, translation in
// elements 12-14, A x B applies A first). The destination is never one of
// the operands.

// dst = A x B.
void Matrix_Multiply(float* dst, const float* a, const float* b);
// The same product by a second routine; callers of both exist.
void Matrix_Mul(float* dst, const float* a, const float* b);
// Orthographic projection of a width x height area; the identity when width
// or height is 0 or the near and far planes coincide.
void Matrix_BuildOrtho(float* dst, float width, float height, float znear, float zfar);
// Perspective projection under the same conditions.
void Matrix_BuildPerspective(float* dst, float width, float height, float znear, float zfar);
// Perspective projection of a vertical field of view (radians) and an
// aspect ratio; the identity when either is 0 or the planes coincide.
void Matrix_BuildPerspectiveFov(float* dst, float fov, float aspect, float znear, float zfar);
// A view looking from `from` at `to` with `up` (three floats each).
void Matrix_BuildLookAt(float* dst, const float* from, const float* to, const float* up);
void Matrix_BuildRotationZ(float* dst, float degrees);
void Matrix_Identity(float* dst);
// The six planes (a, b, c, d) of the frustum of M = view x projection, in
// the order left, right, top, bottom, near, far, each divided by the length
// of (a, b, c) (left as they are when that length is 0).
void Matrix_ExtractFrustumPlanes(float* planes24, const float* m);
// False as soon as one of those six planes has the sphere wholly on its
// outer side (a*x + b*y + c*z + d < -radius); true otherwise.
bool Matrix_SphereInsidePlanes(const float* planes24, float x, float y, float z, float radius);

// Degrees to radians as the renderer converts them (single precision).
constexpr float Matrix_DegreesToRadians = 0.017453292f;
