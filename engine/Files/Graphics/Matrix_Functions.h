#pragma once
// The matrix built-ins and the matrix stack of 51 entries scripts keep.
// Function_GPU_Register registers them among the GPU-state built-ins.
// Main thread only.

// matrix_get ... matrix_inverse.
void Matrix_RegisterBuiltins();
// matrix_stack_push ... matrix_stack_is_empty.
void MatrixStack_RegisterBuiltins();
// The stack emptied: the bottom entry the identity.
void MatrixStack_Clear();
