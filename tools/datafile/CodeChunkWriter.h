#pragma once
// Writers of the bytecode chunks, in exactly the layouts their readers
// expect: "CODE" (engine/Files/Run/Chunk_CODE.h, entries as
// engine/Files/Code/VM/Code_Entries.h gives them), "VARI"
// (engine/Files/Run/Chunk_VARI.h) and "FUNC" (engine/Files/Run/Chunk_FUNC.h).
//
// CODE goes first; its layout tells the two tables where each unit's words
// lie. The tables then chain the instructions that use each variable or
// function (engine/Files/Run/Chunk_CodeRefs.h) by patching the distance
// into those instructions' operands in the CODE writer, which must still be
// alive (a FormWriter keeps it). An operand can belong to one chain only.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

// An operand word that holds the index of a text in the strings chunk
// ("push.s"): the writer puts the index there.
struct CodeChunkString {
    uint32_t word = 0; // index of the operand word in the unit's words
    std::string text;
};

struct CodeChunkUnit {
    std::string name;
    uint16_t locals = 0;
    uint16_t argField = 0;    // bits 0-12 argument count, bits 13-15 flags
    std::vector<uint32_t> words;
    uint32_t startOffset = 0; // bytes into the words where the unit starts
    std::vector<CodeChunkString> strings;
};

// Where CODE_Write put each unit's words, for the tables that follow.
struct CodeChunkLayout {
    ChunkWriter* code = nullptr;
    std::vector<uint32_t> wordsAt;   // payload position of each unit's first word
    std::vector<uint32_t> wordCount;
    std::set<uint32_t> chained;      // payload positions of operands already in a chain
};

// A use of a variable or function: the instruction at word index `word` of
// code unit `unit`; its operand is word + 1.
struct CodeReference {
    uint32_t unit = 0;
    uint32_t word = 0;
};

// Writes a CODE payload into out (which starts empty and must outlive every
// table written against the layout). Format version 15 and later: the
// entries, then each unit's words. Older versions: each entry followed by its
// words, with no locals, arguments or start offset (a unit with any of them
// is refused); the words are written as given, so they must already use the
// older opcodes (VM_OldWordOf).
CodeChunkLayout CodeChunk_Write(ChunkWriter& out, const std::vector<CodeChunkUnit>& units, StringTable& strings,
                                int formatVersion = 15);

struct VariableChunkEntry {
    std::string name;          // empty: an entry without a name
    int32_t instanceKind = -1;
    int32_t variableId = 0;
    std::vector<CodeReference> refs;
};

struct VariableChunkInfo {
    uint32_t globalVariableCount = 0;
    uint32_t instanceVariableCount = 0;
    uint32_t flags = 0;
    std::vector<VariableChunkEntry> entries;
};

// Writes a VARI payload for the format version into out (which starts
// empty). Below version 15 the old 12-byte entries are written, which carry
// no references; that table must have 0 or at least 3 entries, as shorter
// chunks read as empty. layout may be null when no entry has references.
void VariableChunk_Write(ChunkWriter& out, const VariableChunkInfo& info, int formatVersion, CodeChunkLayout* layout,
                         StringTable& strings);

struct FunctionChunkEntry {
    std::string name;
    std::vector<CodeReference> refs;
};

// Writes a FUNC payload into out (which starts empty).
void FunctionChunk_Write(ChunkWriter& out, const std::vector<FunctionChunkEntry>& entries, CodeChunkLayout* layout,
                         StringTable& strings);
