/*
 * Copies the renderer's world matrix to and from a plain struct, and sets it to a script array
 * multiplied with such a saved copy.
 */
#include "game/kit/Matrices.h"

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics_API/Matrices.h"

namespace kit {

WorldMatrix world_matrix_get()
{
    WorldMatrix out;
    GR_Matrix_Get(MATRIX_WORLD, out.m);
    return out;
}

void world_matrix_set(const WorldMatrix& matrix)
{
    GR_Matrix_Set(MATRIX_WORLD, matrix.m);
}

bool world_matrix_set_product(const Value& matrix, const WorldMatrix& under)
{
    const RValue& v = matrix.v;
    if (v.Kind() != KIND_ARRAY || v.pArray == nullptr || v.pArray->elements == nullptr || v.pArray->length != 16) {
        return false;
    }
    float a[16];
    for (int i = 0; i < 16; ++i) {
        const RValue& e = v.pArray->elements[i];
        // Only KIND_NUMBER passes, so an element of KIND_INT32 or KIND_BOOL also gives false,
        // before the renderer is touched.
        if (e.Kind() != KIND_NUMBER) return false;
        a[i] = static_cast<float>(e.val);
    }
    float product[16];
    // The right operand is the caller's saved matrix, not the renderer's current one, so repeated
    // calls with one saved copy do not accumulate.
    Matrix_Multiply(product, a, under.m);
    GR_Matrix_Set(MATRIX_WORLD, product);
    return true;
}

} // namespace kit
