#pragma once
// The GPU-state built-ins (render and sampler states, the state as a map,
// the state stack, scissor, drawing depth, sprite culling) and the batch
// flushes. Function_GPU_Register registers them with the matrix and light
// built-ins in the group's order. Main thread only.

// draw_texture_flush and draw_flush.
void Gpu_RegisterFlushBuiltins();
// The setters, the getters, push and pop, the state map and the scissor.
void Gpu_RegisterStateBuiltins();
