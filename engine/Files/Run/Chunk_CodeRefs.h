#pragma once
// Reference chains of the variable and function tables ("VARI", "FUNC"):
// each table entry names the bytecode instructions that use it as a chain.
//
// A reference is the image offset of an instruction word; its operand is the
// word right after it. Before loading, the operand's low 28 bits hold the
// signed distance in bytes from this reference to the next one of the same
// entry (ignored for the last one). Loading walks the chain for the entry's
// reference count and rewrites each operand: the bits of keepMask stay, the
// rest take the entry's value.
//
// Every reference must be a 4-byte aligned instruction word inside the CODE
// chunk with its operand inside it too, and all the references of one table
// together can number at most one per two words of that chunk (each operand
// belongs to one reference), which keeps a corrupt chain from looping long.
// The whole chain is checked before any word changes.

#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

// Distance bits of an operand before loading.
constexpr uint32_t CodeRefs_DistanceMask = 0x0FFFFFFF;

struct CodeRefsBudget {
    uint64_t codeStart = 0; // image offset of the CODE payload
    uint64_t codeEnd = 0;   // one past its last byte
    uint64_t remaining = 0; // references the table may still name
};

// The CODE chunk of the open form as a budget (an empty range when absent).
CodeRefsBudget CodeRefs_Budget();

// Walks and patches one entry's chain. chunk and entryAt name the entry in
// error texts; entryIndex counts entries for them too.
bool CodeRefs_Patch(const FormChunk& chunk, uint64_t entryAt, uint32_t entryIndex, uint32_t first, int32_t count,
                    uint32_t keepMask, uint32_t value, CodeRefsBudget* budget, std::string* error);
