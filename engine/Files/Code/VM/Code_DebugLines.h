#pragma once
// Source positions of bytecode: a code object's debug buffer holds pairs
// {bytecode offset, character position in the unit's source text} in
// ascending offset order; the source text may carry "#line <file> <line>"
// markers that name the file and line in force from there on.
//
// A line table is built once per source text (on its first lookup) and kept,
// keyed by the text's address, until the debug information is cleared
// (Code_ClearDebugInfo). Main thread only.

#include <cstdint>

class VMBuffer;

struct VMDebugPair {
    int32_t offset;   // bytecode offset
    int32_t position; // character (code point) position in the source text
};

// The last pair whose bytecode offset is <= pc, scanning from the first pair
// and stopping at the first larger offset; null when debugInfo is null, has
// no pairs, or its first pair already lies beyond pc.
const VMDebugPair* Code_GetDebugPair(const VMBuffer* debugInfo, int32_t pc);

// The source line of a pair (-1 for a null pair). With fileOut, also stores
// a new copy (memory manager; the caller frees it) of the "#line" file name
// in force there, or leaves *fileOut untouched when none is.
int32_t Code_GetSourceLine(const VMDebugPair* pair, const char* text, char** fileOut = nullptr);

// The text of the source line holding the pair's position (the last line
// for a position beyond the text), at most 254 bytes of whole characters, in
// a static buffer that the next call overwrites; "<unknown source line>" for
// a null pair.
const char* Code_GetSourceLineText(const VMDebugPair* pair, const char* text);

// Frees every cached line table (the texts they describe are going away).
void Code_ClearLineTables();
