#pragma once
// The renderer's world matrix taken, replaced and put back by a draw
// without the 16-number arrays that matrix_get, matrix_multiply and
// matrix_set make and read: a draw that puts its own transform on top of
// the caller's and restores the caller's afterwards, once for every thing
// it draws.
//
//   const WorldMatrix old = world_matrix_get();           // matrix_get(matrix_world)
//   world_matrix_set_product(mine, old);                  // matrix_set(matrix_world, matrix_multiply(mine, old))
//   ...
//   world_matrix_set(old);                                // matrix_set(matrix_world, old)
//
// The renderer holds matrices as floats, as the built-ins narrow them, so
// each form leaves exactly what the built-ins would.

#include "game/kit/Value.h"

namespace kit {

struct WorldMatrix {
    float m[16];
};

WorldMatrix world_matrix_get();
void world_matrix_set(const WorldMatrix& matrix);
// False, setting nothing, when the value is not an array of 16 numbers:
// the caller then takes the built-ins, which report it.
bool world_matrix_set_product(const Value& matrix, const WorldMatrix& under);

} // namespace kit
