#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes
// go to a new temporary file in the target's folder, are flushed to the disk
// and only then renamed over the target, so a crash or a full disk keeps the
// old file whole and leaves no temporary. A kill between the write and the
// rename does leave one; the next run's first write of that file removes it.

#include <cstddef>

// Writes length bytes as the whole content of path (made with the usual
// permissions, or the old file's when it exists). False on any failure,
// with the errno value in *error when given; the target is then untouched.
bool HostFile_WriteAtomic(const char* path, const void* data, size_t length, int* error = nullptr);
