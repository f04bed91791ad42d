#pragma once
// The text-file and binary-file built-ins: 31 slots of each kind, whose
// handles are buffer-backed files (IO/LoadSaveFOpen.h), so nothing reaches
// the disk until a file is closed, and then whole and at once. Main thread
// only.

// Registers the binary-file built-ins, then the text-file ones, and empties
// both tables.
void FileHandles_RegisterBuiltins();

// Closes every binary file (writing those open for writing). Text files are
// left as they are.
void FileHandles_CloseAllBinary();
