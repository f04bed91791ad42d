#pragma once
// The instruction words of one code object, with the per-instruction index
// the interpreter dispatches through.
//
// Prepare checks the unit and resolves every instruction's handler once.
// Code entries that share one block of words (and differ only in their start
// offset) share one prepared handler array and one index: the first buffer
// prepared for an address builds them, later buffers with the same words and
// length use them, and the arrays are freed when the last buffer using them
// releases them.
//
// How long an instruction is, whether it may run and which handler it gets
// are the instruction set's to say (VM_Prepare.h). Tests may install another
// set with VMBuffer_SetInstructionSet. Main thread only.

#include <cstdint>

struct VMContext;
struct VMFusedRuns;
// An instruction handler: (instruction word, value-stack pointer, the
// instruction's operand words, context) -> the new value-stack pointer.
using VMHandler = uint8_t* (*)(uint32_t word, uint8_t* sp, const uint32_t* operand, VMContext* context);

struct VMInstructionSet {
    // Byte length of the instruction that starts with this word (the word
    // plus its operand, a multiple of 4).
    int32_t (*length)(uint32_t word);
    // The handler prepared for the instruction at word; bytesLeft counts from
    // word to the end of the buffer (at least its length).
    VMHandler (*handler)(const uint32_t* word, int32_t bytesLeft);
    // Checks the instruction at byte offset `at` of the unit's words, whose
    // instruction index is complete; on a fault writes a message (at most
    // 255 bytes) and returns false. May be null: every instruction passes.
    bool (*check)(const uint32_t* words, int32_t size, int32_t at, const int32_t* insnIndex, char* message);
    // Bytes of values the instruction reads from the stack. May be null: 0.
    int32_t (*stackNeed)(uint32_t word, const uint32_t* operand);
    // Once every handler of the unit is chosen: builds what they read besides
    // the words (null for nothing), freed by releaseRuns. May be null.
    VMFusedRuns* (*prepareRuns)(const uint32_t* words, int32_t size, const int32_t* insnIndex,
                                const VMHandler* handlers, int32_t count);
    void (*releaseRuns)(VMFusedRuns* runs);
};

// Installs an instruction set (null puts the interpreter's own back). The
// table is not copied.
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
    int32_t* needs = nullptr;      // per instruction: bytes of values it reads from the stack
    VMFusedRuns* fusedRuns = nullptr; // what the prepared handlers read besides the words, or null

    // Checks the words and builds handlers, insnIndex and needs (once).
    // Reports a runtime error naming the unit (unitName, or "<unknown>") and
    // the byte offset when the words do not divide into whole instructions
    // or an instruction fails the instruction set's check; the buffer then
    // stays unprepared.
    void Prepare(const char* unitName = nullptr);
    // Gives the prepared arrays back: they are freed when no other buffer
    // shares them.
    void ReleasePrepared();

    // Number of instructions once prepared, else 0.
    int32_t InstructionCount() const;

private:
    VMPreparedCode* prepared_ = nullptr;
};
