#pragma once
// Fused runs of instructions (VM_Fused.cpp): the preparation asks for one
// before it picks an instruction's ordinary handler.
//
// Internal to the interpreter's files.

#include <cstdint>

#include "engine/Files/Code/VM/VMBuffer.h"

// The handler that runs the fusable run starting at word (bytesLeft counts
// to the end of the unit's words), or null when no run starts there.
VMHandler VM_FusedHandler(const uint32_t* word, int32_t bytesLeft);
// Decodes every run the unit's handlers were given (count instructions):
// what those handlers read when they run. Null when the unit has none.
VMFusedRuns* VM_PrepareFusedRuns(const uint32_t* words, int32_t size, const int32_t* insnIndex,
                                 const VMHandler* handlers, int32_t count);
void VM_ReleaseFusedRuns(VMFusedRuns* runs);
