#pragma once
// Matrix help of the camera module.

// Inverts a 4 x 4 matrix (16 floats) in place by cofactors. False, with the
// matrix unchanged, when its determinant is exactly 0.
bool Matrix_Invert(float* m);
