#pragma once
// The instruction handlers, each (instruction word, value-stack pointer, the
// instruction's operand words, context) -> the new value-stack pointer.
// Internal to the interpreter's files; tests call the arithmetic handlers on
// stacks they build by hand.

#include <cstdint>

struct VMContext;

#define LH_VM_HANDLER(name)                                                                                           \
    uint8_t* name([[maybe_unused]] uint32_t word, [[maybe_unused]] uint8_t* sp,                                       \
                  [[maybe_unused]] const uint32_t* operand, [[maybe_unused]] VMContext* context)

// Values, variables, stack (VM_Push.cpp, VM_Pop.cpp, VM_Stack.cpp).
LH_VM_HANDLER(DoPush);
LH_VM_HANDLER(DoPushLocal);
LH_VM_HANDLER(DoPushGlobal);
LH_VM_HANDLER(DoPushBuiltin);
LH_VM_HANDLER(DoPushImmediate);
LH_VM_HANDLER(DoPop);
LH_VM_HANDLER(DoPopLocal);
LH_VM_HANDLER(DoPopNull);
LH_VM_HANDLER(DoDup);

// Comparison and control (VM_Flow.cpp, VM_Call.cpp, VM_With.cpp).
LH_VM_HANDLER(DoSet);
LH_VM_HANDLER(DoBranch);
LH_VM_HANDLER(DoBranchTrue);
LH_VM_HANDLER(DoBranchFalse);
LH_VM_HANDLER(DoCall);
LH_VM_HANDLER(DoPushEnv);
LH_VM_HANDLER(DoPopEnv);
LH_VM_HANDLER(DoRet);
LH_VM_HANDLER(DoExit);

// Arithmetic, logic and conversion (VM_Arithmetic.cpp, VM_Convert.cpp).
LH_VM_HANDLER(DoAdd);
LH_VM_HANDLER(DoSub);
LH_VM_HANDLER(DoMul);
LH_VM_HANDLER(DoDiv);
LH_VM_HANDLER(DoRem);
LH_VM_HANDLER(DoMod);
LH_VM_HANDLER(DoAnd);
LH_VM_HANDLER(DoOr);
LH_VM_HANDLER(DoXor);
LH_VM_HANDLER(DoShl);
LH_VM_HANDLER(DoShr);
LH_VM_HANDLER(DoNeg);
LH_VM_HANDLER(DoNot);
LH_VM_HANDLER(DoConv);

// Extended operations and the specialised forms (VM_Break.cpp, VM_Call.cpp).
LH_VM_HANDLER(DoCallBuiltinFast);
LH_VM_HANDLER(DoCallScriptFast);
LH_VM_HANDLER(DoConvIntToVarFast);
// push.v of a local, an own member of self or an argument, without an index.
LH_VM_HANDLER(DoPushVariableFast);
// stepBack: the word is a breakpoint written over an instruction, which runs
// after the stop from the same position.
uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint32_t* operand, VMContext* context, bool stepBack);
