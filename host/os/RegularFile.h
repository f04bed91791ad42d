#pragma once
// Opening a file to read it whole, only when it is a regular file: a FIFO,
// a device or a socket put where a file is expected would hold open(2) or
// read(2) forever, so the open never waits and anything else is refused.

#include <sys/types.h>

struct stat;

// A descriptor open for reading (blocking reads, close-on-exec), or -1 with
// the errno value in *error when given: ENOENT and the like from open(2),
// EISDIR for a folder, EINVAL for any other file that is not regular. *size,
// when given, receives the file's size.
int HostFile_OpenRegularForReading(const char* path, off_t* size = nullptr, int* error = nullptr);

// For tests, which run as root, where permission bits do not stop a read:
// when set, every open above asks it first with the file's status, and a
// true answer refuses the open with EACCES, as an unprivileged reader would
// be refused. Null (the default) asks nothing.
using HostFileReadRefusal = bool (*)(const char* path, const struct stat& status);
void HostFile_SetReadRefusal(HostFileReadRefusal refusal);
