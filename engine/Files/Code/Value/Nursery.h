#pragma once
// The nursery: one process-wide bump allocator for short-lived results that
// built-in functions hand back (texts of converted arguments, scratch values).
//
// What it hands out stays valid until the next Nursery_Reset (once per frame,
// from the main loop) or until it is released; callers copy what they keep.
// Every address handed out is aligned to 16 bytes, so a value record may be
// placed there. All operations are serialised by "NurseryMutex".

#include <cstddef>

// n bytes (rounded up to a multiple of 16); the contents are not defined.
// Null for a request too large to be met (reported as a runtime error).
void* Nursery_Alloc(size_t n);
// Gives back the most recent allocation; any other pointer is ignored.
void Nursery_Release(void* block);
// Frees the overflow blocks and makes the main block as large as everything
// handed out since the start; nothing is handed out afterwards.
void Nursery_Reset();

// Diagnostics for tests: the size of the area the allocator works with now,
// and the number of overflow blocks chained since the last reset.
size_t Nursery_TotalSize();
int Nursery_ExtraBlockCount();
