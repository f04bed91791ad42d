#pragma once
// The bytecode instruction set: the fields of an instruction word, the data
// types with their operand and stack widths, the opcodes and their listing
// names, the variable-reference operand, instance codes, comparison kinds,
// the extended ("break") operations, and the rewrite of older bytecode.
//
// An instruction is one little-endian word, followed by one operand when bit
// 30 is set; the operand's length is the operand width of the word's first
// type. Handlers see the program counter of the next instruction.
//
// Header-only: the data-file builder's assembler shares these tables.

#include <cstdint>

// Handler slots: opcode byte & 0x1F.
enum VMOpcode : uint8_t {
    VMOp_Push = 0x00,
    VMOp_PushLocal = 0x01,
    VMOp_PushGlobal = 0x02,
    VMOp_PushBuiltin = 0x03,
    VMOp_PushImmediate = 0x04,
    VMOp_Pop = 0x05,
    VMOp_Dup = 0x06,
    VMOp_Conv = 0x07,
    VMOp_Mul = 0x08,
    VMOp_Div = 0x09,
    VMOp_Rem = 0x0A,
    VMOp_Mod = 0x0B,
    VMOp_Add = 0x0C,
    VMOp_Sub = 0x0D,
    VMOp_And = 0x0E,
    VMOp_Or = 0x0F,
    VMOp_Xor = 0x10,
    VMOp_Neg = 0x11,
    VMOp_Not = 0x12,
    VMOp_Shl = 0x13,
    VMOp_Shr = 0x14,
    VMOp_Set = 0x15,
    VMOp_Branch = 0x16,
    VMOp_BranchTrue = 0x17,
    VMOp_BranchFalse = 0x18,
    VMOp_Call = 0x19,
    VMOp_PushEnv = 0x1A,
    VMOp_PopEnv = 0x1B,
    VMOp_Ret = 0x1C,
    VMOp_Exit = 0x1D,
    VMOp_PopZ = 0x1E,
    VMOp_Break = 0x1F,
};

// Data types of the two type nibbles.
enum VMType : uint32_t {
    VMType_Double = 0,
    VMType_Float = 1,
    VMType_Int32 = 2,
    VMType_Int64 = 3,
    VMType_Bool = 4,
    VMType_Variable = 5,
    VMType_String = 6,
    VMType_DebugString = 7, // a text of the debugger request's table
    VMType_Delete = 8,      // no value; pop.v deletes the variable
    VMType_Unset = 9,
    VMType_Immediate = 15,  // the word's low half as a 32-bit integer
};

// ---- word fields ---------------------------------------------------------------------

constexpr uint32_t VMWord_OperandBit = 0x40000000u;
// Every word at or above this is an extended operation (opcode byte 0xFF).
constexpr uint32_t VMWord_FirstBreak = 0xFF000000u;
// The word the debugger writes over an instruction to break there.
constexpr uint32_t VMWord_Breakpoint = 0xFFFF0000u;
// The word the debugger loop runs in place of an instruction it stops at.
constexpr uint32_t VMWord_Stop = 0xFF0F0000u;

inline uint32_t VMWord_OpcodeByte(uint32_t word) { return word >> 24; }
inline uint32_t VMWord_Code(uint32_t word) { return (word >> 24) & 0x1F; }
inline uint32_t VMWord_Type1(uint32_t word) { return (word >> 16) & 0xF; }
inline uint32_t VMWord_Type2(uint32_t word) { return (word >> 20) & 0xF; }
inline uint32_t VMWord_TypeByte(uint32_t word) { return (word >> 16) & 0xFF; }
inline bool VMWord_HasOperand(uint32_t word) { return (word & VMWord_OperandBit) != 0; }
// The low half as a signed number (instance codes, immediates, sub-operations).
inline int32_t VMWord_Low16(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }
// Branch forms: the signed 23-bit word count from the branch word to its target.
inline int32_t VMWord_BranchWords(uint32_t word)
{
    return static_cast<int32_t>(static_cast<uint32_t>(word << 9)) >> 9;
}
// The comparison kind of "set" (bits 8-15).
inline uint32_t VMWord_CompareKind(uint32_t word) { return (word >> 8) & 0xFF; }

// Operand bytes by the first type. Older bytecode is stepped over with the
// same widths, so the rewrite of old words and the preparation of the
// rewritten words always agree on where instructions start.
inline constexpr uint8_t VMType_OperandBytes[16] = {8, 4, 4, 8, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0};

// Byte length of the instruction that starts with word: 4, plus the operand.
inline int32_t VM_InstructionLength(uint32_t word)
{
    return 4 + (VMWord_HasOperand(word) ? VMType_OperandBytes[VMWord_Type1(word)] : 0);
}

// Width of a value of a type on the value stack: 8 for d, l, s and ds; 4 for
// f, i, b and the immediate; 16 for v; 0 for the types that carry no value.
inline int32_t VMType_StackBytes(uint32_t type)
{
    constexpr int8_t widths[16] = {8, 4, 4, 8, 4, 16, 8, 8, 0, 0, 0, 0, 0, 0, 0, 4};
    return widths[type & 0xF];
}

// The listing's suffix of a type (".d", ".v", ".e" ...); "" for types 10-14.
inline const char* VMType_Suffix(uint32_t type)
{
    constexpr const char* suffixes[16] = {".d", ".f", ".i", ".l", ".b", ".v", ".s", ".ds",
                                          ".~", ".u", "",   "",   "",   "",   "",   ".e"};
    return suffixes[type & 0xF];
}

// ---- comparison kinds of "set" ---------------------------------------------------------

enum VMCompare : uint32_t {
    VMCompare_Less = 1,
    VMCompare_LessEqual = 2,
    VMCompare_Equal = 3,
    VMCompare_NotEqual = 4,
    VMCompare_GreaterEqual = 5,
    VMCompare_Greater = 6,
};

// ---- variable references ----------------------------------------------------------------

constexpr uint32_t VMRef_SlotMask = 0x07FFFFFFu;
constexpr uint32_t VMRef_MakeArray = 1u << 28;     // an absent array is made on the way
constexpr uint32_t VMRef_InstanceInWord = 1u << 29; // else the instance code is on the stack
constexpr uint32_t VMRef_AddObjectBase = 1u << 30;  // the instance code + 100000
constexpr uint32_t VMRef_NoIndex = 1u << 31;        // else an array index is on the stack

// Instance codes (the word's low half, or taken from the stack).
enum VMInstance : int32_t {
    VMInstance_Self = -1,
    VMInstance_Other = -2,
    VMInstance_All = -3,
    VMInstance_Noone = -4,
    VMInstance_Global = -5,
    VMInstance_Builtin = -6,
    VMInstance_Local = -7,
    VMInstance_LocalOrSelf = -8,
    VMInstance_StackValue = -9,
    VMInstance_Container = -10,
    VMInstance_Argument = -13,
    VMInstance_Nothing = -14,
    VMInstance_ArgumentVariable = -15,
    VMInstance_Static = -16,
};

// The reference takes an array index from the stack.
inline bool VMRef_TakesIndex(uint32_t ref)
{
    return (ref & VMRef_NoIndex) == 0 || (ref & VMRef_MakeArray) != 0;
}

// ---- extended operations ------------------------------------------------------------------

enum VMBreak : int32_t {
    VMBreak_Breakpoint = 0,
    VMBreak_ChkIndex = -1,
    VMBreak_PushAF = -2,
    VMBreak_PopAF = -3,
    VMBreak_PushAC = -4,
    VMBreak_SetOwner = -5,
    VMBreak_IsStaticOk = -6,
    VMBreak_SetStatic = -7,
    VMBreak_SaveARef = -8,
    VMBreak_RestoreARef = -9,
    VMBreak_IsNullish = -10,
    VMBreak_PushRef = -11,
};

// ---- names -------------------------------------------------------------------------------

// The listing name of an opcode byte; "unknown" for a byte the set does not
// have. Break words are named by their sub-operation (VM_BreakName).
inline const char* VM_OpcodeName(uint32_t opcodeByte)
{
    switch (opcodeByte & 0xFF) {
    case 0xC0: return "push";
    case 0x80: return "pushv";
    case 0xC1: return "push.l";
    case 0xC2: return "push.g";
    case 0xC3: return "push.b";
    case 0x84: return "push.i";
    case 0x45: return "pop";
    case 0x05: return "popv";
    case 0x86: return "dup";
    case 0x07: return "conv";
    case 0x08: return "mul";
    case 0x09: return "div";
    case 0x0A: return "rem";
    case 0x0B: return "mod";
    case 0x0C: return "add";
    case 0x0D: return "sub";
    case 0x0E: return "and";
    case 0x0F: return "or";
    case 0x10: return "xor";
    case 0x11: return "neg";
    case 0x12: return "not";
    case 0x13: return "shl";
    case 0x14: return "shr";
    case 0x15: return "set";
    case 0xB6: return "b";
    case 0xB7: return "bt";
    case 0xB8: return "bf";
    case 0xD9: return "call";
    case 0x99: return "call";
    case 0xBA: return "pushenv";
    case 0xBB: return "popenv";
    case 0x9C: return "ret";
    case 0x9D: return "exit";
    case 0x9E: return "popz";
    case 0xFF: return "break";
    default: return "unknown";
    }
}
// True for the opcode bytes the instruction set defines.
inline bool VM_IsKnownOpcodeByte(uint32_t opcodeByte)
{
    return VM_OpcodeName(opcodeByte)[0] != 'u';
}
// The listing name of a sub-operation: "chkindex" ... "pushref", and "break"
// for any other value.
inline const char* VM_BreakName(int32_t subOperation)
{
    constexpr const char* names[12] = {"break",    "chkindex",    "pushaf",    "popaf",
                                       "pushac",   "setowner",    "isstaticok", "setstatic",
                                       "savearef", "restorearef", "isnullish", "pushref"};
    return subOperation <= 0 && subOperation >= -11 ? names[-subOperation] : "break";
}
// True for the sub-operations -11 .. 0.
inline bool VM_IsKnownBreak(int32_t subOperation)
{
    return subOperation >= VMBreak_PushRef && subOperation <= VMBreak_Breakpoint;
}

// ---- older bytecode -----------------------------------------------------------------------

// New opcode code of each old opcode code (old opcode byte & 0x1F).
inline constexpr uint8_t VM_OldOpcodeRemap[32] = {
    0x00, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13,
    0x14, 0x15, 0x15, 0x15, 0x15, 0x15, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1F};

// The word of bytecode older than version 15 in the current encoding: the
// opcode through the remap table, bits 29-31 and 0-23 kept; the six old
// comparison opcodes 0x11-0x16 become "set" with comparison kinds 1-6.
inline uint32_t VM_RemapOldWord(uint32_t word)
{
    const uint32_t oldCode = (word >> 24) & 0x1F;
    const uint32_t newCode = VM_OldOpcodeRemap[oldCode];
    uint32_t remapped = (word & 0xE0FFFFFFu) | (newCode << 24);
    if (newCode == VMOp_Set) remapped = (remapped & 0xFFFF00FFu) | ((oldCode - 0x10) << 8);
    return remapped;
}

// Rewrites every instruction of a block of old words in place, stepping over
// operands by the rewritten word's length. False when an instruction's
// operand runs past the block (the words before it are rewritten already).
inline bool VM_RemapOldWords(uint32_t* words, uint32_t wordCount)
{
    for (uint32_t at = 0; at < wordCount;) {
        words[at] = VM_RemapOldWord(words[at]);
        const uint32_t length = static_cast<uint32_t>(VM_InstructionLength(words[at])) / 4;
        if (length > wordCount - at) return false;
        at += length;
    }
    return true;
}

// The inverse, for writers of old game data: the old word of a current one.
// False for the opcodes older bytecode has no form of (the local, global and
// built-in pushes, the immediate push and popz).
inline bool VM_OldWordOf(uint32_t word, uint32_t* oldWord)
{
    const uint32_t code = VMWord_Code(word);
    uint32_t oldCode = 0;
    if (code == VMOp_Set) {
        const uint32_t kind = VMWord_CompareKind(word);
        if (kind < VMCompare_Less || kind > VMCompare_Greater) return false;
        oldCode = 0x10 + kind;
        word &= 0xFFFF00FFu;
    } else {
        bool found = false;
        for (uint32_t old = 0; old < 32 && !found; ++old) {
            if (old >= 0x11 && old <= 0x16) continue;
            if (VM_OldOpcodeRemap[old] == code) {
                oldCode = old;
                found = true;
            }
        }
        if (!found) return false;
    }
    *oldWord = (word & 0xE0FFFFFFu) | (oldCode << 24);
    return true;
}
