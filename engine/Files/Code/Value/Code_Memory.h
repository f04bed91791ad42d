#pragma once
// Memory routines of the value code: thin forms of the memory manager with the
// value code's source tags.

#include <cstddef>

// n bytes, not cleared, tagged Files/Code/Code_Main.
void* Code_Alloc(size_t n);
// Resizes a block (not cleared), same tag; null behaves as Code_Alloc.
void* Code_Realloc(void* block, size_t n);
// Free a memory-manager block; null is ignored.
void Mem_Free(void* block);
void Mem_Release(void* block);
