#pragma once
// The code entries, chunk "CODE" (bytecode builds; its presence marks game
// data that carries bytecode). Layout (little-endian):
//
//   0   u32      n, the number of code entries (code indices 0 .. n - 1)
//   4   n x u32  image offset of entry i
//   then the entries and their instruction words; the entry layout is the
//   one engine/Files/Code/VM/Code_Entries.h documents. The builder writes the
//   n entries in order, then each entry's words, 4-byte aligned, all inside
//   this chunk (tools/datafile/CodeChunkWriter.h).
//
// An empty payload holds no entries. The reader checks the table and hands
// it to Code_SetEntries, which checks every entry against the image. Game
// data older than format version 15 has the older entry layout (the words
// right after the name and the length) and older opcodes: every block of
// words is rewritten in place to the current encoding once, however many
// entries share it (engine/Files/Code/VM/VM_Instructions.h).

#include <string>

#include "engine/Files/Run/Form.h"

bool CODE_Load(const FormChunk& chunk, std::string* error);
