#pragma once
// The instruction words of one code object, with the per-instruction index
// the interpreter dispatches through.
//
// Prepare resolves every instruction's handler once. Code entries that share
// one block of words (and differ only in their start offset) share one
// prepared handler array and one index: the first buffer prepared for an
// address builds them, later buffers with the same words and length use
// them, and the arrays are freed when the last buffer using them releases
// them.
//
// How long an instruction is and which handler it gets are the instruction
// set's to say: it installs itself with VMBuffer_SetInstructionSet. Until it
// does, Prepare reports a runtime error naming what is missing rather than
// running nothing. Main thread only.

#include <cstdint>

struct VMContext;
using VMHandler = void (*)(VMContext* context);

struct VMInstructionSet {
    // Byte length of the instruction that starts with this word (the word
    // plus its operand, a multiple of 4).
    int32_t (*length)(uint32_t word);
    // The handler prepared for the instruction at word; bytesLeft counts from
    // word to the end of the buffer (at least its length).
    VMHandler (*handler)(const uint32_t* word, int32_t bytesLeft);
};

// Installs the instruction set (null removes it). The table is not copied.
void VMBuffer_SetInstructionSet(const VMInstructionSet* set);
const VMInstructionSet* VMBuffer_GetInstructionSet();

struct VMPreparedCode;

class VMBuffer {
public:
    VMBuffer() = default;
    // Releases the prepared arrays, then frees code unless it lies inside the
    // loaded game-data image: words outside the image must be a memory-manager
    // block that the buffer owns (or null).
    virtual ~VMBuffer();
    VMBuffer(const VMBuffer&) = delete;
    VMBuffer& operator=(const VMBuffer&) = delete;

    int32_t size = 0;   // length of the words in bytes
    int32_t locals = 0; // locals count of the code entry
    int32_t args = 0;   // the entry's whole 16-bit argument field
    uint32_t* code = nullptr;
    VMHandler* handlers = nullptr; // one per instruction plus a spare; null until prepared
    int32_t* insnIndex = nullptr;  // per word plus one: instruction number, -1 for operand words

    // Builds handlers and insnIndex (once). Reports a runtime error when no
    // instruction set is installed or the words do not divide into whole
    // instructions; the buffer then stays unprepared.
    void Prepare();
    // Gives the prepared arrays back: they are freed when no other buffer
    // shares them.
    void ReleasePrepared();

    // Number of instructions once prepared, else 0.
    int32_t InstructionCount() const;

private:
    VMPreparedCode* prepared_ = nullptr;
};
