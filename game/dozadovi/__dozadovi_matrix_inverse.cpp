// __dozadovi_matrix_inverse: the inverse of a 4x4 matrix held as 16 numbers,
// written out in full as its cofactors. The text element maps a pointer back
// into its own coordinates with it.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// __dozadovi_matrix_inverse(matrix): a new array, or the matrix itself when
// its determinant counts as zero.
Value Script___dozadovi_matrix_inverse(Args args)
{
    line(1);
    Value matrix = args[0];
    // Each element is read as the runtime reads an array element: a value
    // that is no array, or one too short, stops here with its error.
    double m[16];
    for (int i = 0; i < 16; ++i) m[i] = matrix[Value(i)].get().Real();
    const double m0 = m[0], m1 = m[1], m2 = m[2], m3 = m[3], m4 = m[4], m5 = m[5], m6 = m[6], m7 = m[7];
    const double m8 = m[8], m9 = m[9], m10 = m[10], m11 = m[11], m12 = m[12], m13 = m[13], m14 = m[14], m15 = m[15];

    line(2);
    Value r = array_create(16, undefined);
    const double r0 = m5*m10*m15 - m5*m11*m14 - m9*m6*m15 + m9*m7*m14 + m13*m6*m11 - m13*m7*m10;
    const double r4 = -m4*m10*m15 + m4*m11*m14 + m8*m6*m15 - m8*m7*m14 - m12*m6*m11 + m12*m7*m10;
    const double r8 = m4*m9*m15 - m4*m11*m13 - m8*m5*m15 + m8*m7*m13 + m12*m5*m11 - m12*m7*m9;
    const double r12 = -m4*m9*m14 + m4*m10*m13 + m8*m5*m14 - m8*m6*m13 - m12*m5*m10 + m12*m6*m9;
    const double r1 = -m1*m10*m15 + m1*m11*m14 + m9*m2*m15 - m9*m3*m14 - m13*m2*m11 + m13*m3*m10;
    const double r5 = m0*m10*m15 - m0*m11*m14 - m8*m2*m15 + m8*m3*m14 + m12*m2*m11 - m12*m3*m10;
    const double r9 = -m0*m9*m15 + m0*m11*m13 + m8*m1*m15 - m8*m3*m13 - m12*m1*m11 + m12*m3*m9;
    const double r13 = m0*m9*m14 - m0*m10*m13 - m8*m1*m14 + m8*m2*m13 + m12*m1*m10 - m12*m2*m9;
    const double r2 = m1*m6*m15 - m1*m7*m14 - m5*m2*m15 + m5*m3*m14 + m13*m2*m7 - m13*m3*m6;
    const double r6 = -m0*m6*m15 + m0*m7*m14 + m4*m2*m15 - m4*m3*m14 - m12*m2*m7 + m12*m3*m6;
    const double r10 = m0*m5*m15 - m0*m7*m13 - m4*m1*m15 + m4*m3*m13 + m12*m1*m7 - m12*m3*m5;
    const double r14 = -m0*m5*m14 + m0*m6*m13 + m4*m1*m14 - m4*m2*m13 - m12*m1*m6 + m12*m2*m5;
    const double r3 = -m1*m6*m11 + m1*m7*m10 + m5*m2*m11 - m5*m3*m10 - m9*m2*m7 + m9*m3*m6;
    const double r7 = m0*m6*m11 - m0*m7*m10 - m4*m2*m11 + m4*m3*m10 + m8*m2*m7 - m8*m3*m6;
    const double r11 = -m0*m5*m11 + m0*m7*m9 + m4*m1*m11 - m4*m3*m9 - m8*m1*m7 + m8*m3*m5;
    const double r15 = m0*m5*m10 - m0*m6*m9 - m4*m1*m10 + m4*m2*m9 + m8*m1*m6 - m8*m2*m5;

    line(3);
    double d = m0 * r0 + m1 * r4 + m2 * r8 + m3 * r12;
    line(4);
    if (Value(d) == Value(0)) {
        __dozadovi_trace("Warning! Determinant of the matrix is zero"_s);
        return matrix;
    }

    line(5);
    d = 1 / d;
    const double cofactors[16] = {r0, r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11, r12, r13, r14, r15};
    for (int i = 0; i < 16; ++i) r[Value(i)] = cofactors[i] * d;
    return r;
}

} // namespace game
