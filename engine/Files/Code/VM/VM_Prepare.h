#pragma once
// What the preparation of a unit needs of the instruction set: the length of
// each instruction, the check that refuses words the interpreter cannot run
// safely, the bytes of values each instruction reads from the stack, and the
// handler each instruction gets (a specialised one for four frequent forms).
//
// The check refuses, naming the fault: an opcode byte or a break
// sub-operation the set does not have; an instruction whose handler reads an
// operand that the word does not carry; a branch, pushenv or popenv target
// outside the unit or inside an instruction; a call of an unregistered
// built-in, a missing script or a missing extension function; a string index
// outside the game data's string table; a variable reference whose slot
// names no variable; a stack-reordering pop with a negative distance.

#include "engine/Files/Code/VM/VMBuffer.h"

extern const VMInstructionSet VM_InstructionSet;

// The handler VMBuffer::Prepare stores for the instruction at word.
VMHandler VM_PreparedHandler(const uint32_t* word, int32_t bytesLeft);
// The check of one instruction (see above).
bool VM_CheckInstruction(const uint32_t* words, int32_t size, int32_t at, const int32_t* insnIndex, char* message);
