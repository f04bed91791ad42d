// The interpreter's instruction set as the preparation of a unit sees it:
// lengths, the checks, the stack needs and the prepared handlers.

#include "engine/Files/Code/VM/VM_Prepare.h"

#include <cstdio>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Fused.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Code/VM/GameTexts.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"

namespace {

// Turns raw bytecode words into what the preparation of a unit needs. VM_InstructionSet hands out
// the functions for length, handler, check and stack need. The stack need mirrors what the
// handlers take off the stack: a handler that starts to read more must have its need raised here,
// since DoPop, for one, loads its value without testing the depth. Handler choice relies on words
// that passed the check, because the fast call handlers are picked from the function number's
// range alone. This constant is a function number accepted without a script lookup.
constexpr int32_t kScriptCallIndirect = 499999;

// Widths the arithmetic handlers give a declared type: none above 6.
int32_t OperandWidth(uint32_t type)
{
    // Types past VMType_String count 0 and drop out of the caller's sum.
    return type <= VMType_String ? VMType_StackBytes(type) : 0;
}

// Widths of the stack-reordering pop and of the value of ret and popz.
int32_t MovedWidth(uint32_t type)
{
    // The widths must stay equal to those in ReorderStack, which moves exactly this many bytes for
    // the same type.
    switch (type) {
    case VMType_Double:
    case VMType_Int64:
    case VMType_String:
        return 8;
    case VMType_Float:
    case VMType_Int32:
    case VMType_Bool:
        return 4;
    case VMType_Variable:
        return 16;
    default:
        return 0;
    }
}

// Bytes a variable reference takes from the stack before the variable itself.
int32_t ReferenceNeed(uint32_t ref)
{
    // The index lies on top and the instance code below it, the order in which Decode reads them;
    // a reference with both needs 4 + 4 = 8 bytes.
    int32_t need = VMRef_TakesIndex(ref) ? 4 : 0;
    if ((ref & VMRef_InstanceInWord) == 0) need += 4;
    return need;
}

// The instance code a reference names in its word, or 1 (an object index,
// which needs nothing more) when the code comes from the stack.
int32_t WordInstance(uint32_t word, uint32_t ref)
{
    // The 1 only has to differ from the two codes ValueTargetNeed counts. A code on the stack is
    // unknown until the instruction runs, so Decode tests the depth for its extra values then.
    return (ref & VMRef_InstanceInWord) != 0 ? VMWord_Low16(word) : 1;
}

int32_t ValueTargetNeed(int32_t instance)
{
    // One 16-byte value names the object; a container access takes a key and, below it, the
    // container.
    if (instance == VMInstance_StackValue) return 16;
    if (instance == VMInstance_Container) return 32;
    return 0;
}

// Entries of a dup's swap form: the width of one entry, 0 for a type byte
// that has no swap form.
int32_t SwapEntryWidth(uint32_t typeByte)
{
    // The types listed here must match the swap switch in DoDup, which reports any other type
    // byte.
    switch (typeByte) {
    case VMType_Variable:
        return 16;
    case VMType_Int32:
    case VMType_Immediate:
        return 4;
    default:
        return 0;
    }
}

bool Fail(char* message, const char* text)
{
    // The buffer behind message must hold 256 bytes, the limit passed to each snprintf in this
    // file.
    std::snprintf(message, 256, "%s", text);
    return false;
}

// Whether the instruction's handler reads the operand words.
bool ReadsOperand(uint32_t word)
{
    // This must follow the handlers. A form that reads an operand but answers false here could run
    // without one, and its handler would take the following instruction's word for it.
    const uint32_t type1 = VMWord_Type1(word);
    switch (VMWord_Code(word)) {
    case VMOp_Push:
        return type1 <= VMType_DebugString;
    case VMOp_PushLocal:
    case VMOp_PushGlobal:
    case VMOp_PushBuiltin:
        return true;
    case VMOp_Pop:
        // The reordering pop keeps its distances in the word itself, and DoPop reports other types
        // before it touches the operand.
        return type1 == VMType_Int32 || type1 == VMType_Variable;
    case VMOp_Call:
        return type1 == VMType_Int32;
    case VMOp_Break:
        return word >= VMWord_FirstBreak && VMWord_Low16(word) == VMBreak_PushRef;
    default:
        return false;
    }
}

bool IsBranchCode(uint32_t code)
{
    return code == VMOp_Branch || code == VMOp_BranchTrue || code == VMOp_BranchFalse || code == VMOp_PushEnv ||
           code == VMOp_PopEnv;
}

// Function numbers fall into three ranges: built-ins below FunctionId_FirstScript, scripts up to
// and including FunctionId_FirstExtension, and extension functions above it. VM_PreparedHandler
// uses the same borders, so the two must change together.
bool CheckCallTarget(int32_t f, char* message)
{
    if (f < 0) {
        std::snprintf(message, 256, "call of function %d, which is no function number", f);
        return false;
    }
    if (f < FunctionId_FirstScript) {
        const RFunction* record = Function_Get(f);
        // An entry without a function pointer is refused as well, since a call would have nothing
        // to run.
        if (record == nullptr || record->function == nullptr) {
            std::snprintf(message, 256, "call of built-in %d, which is not registered", f);
            return false;
        }
        return true;
    }
    if (f <= FunctionId_FirstExtension) {
        // VM_PreparedHandler keeps this number away from DoCallScriptFast too, so the general call
        // handler gets it.
        if (f == kScriptCallIndirect) return true;
        if (g_ScriptLookup.get(f - FunctionId_FirstScript) == nullptr) {
            std::snprintf(message, 256, "call of script %d, which does not exist", f - FunctionId_FirstScript);
            return false;
        }
        return true;
    }
    // Extension numbers count from 1 here, because the border value itself was taken as a script
    // above.
    if (g_ExtensionCalls.functionName(f - FunctionId_FirstExtension) == nullptr) {
        std::snprintf(message, 256, "call of extension function %d, which does not exist", f - FunctionId_FirstExtension);
        return false;
    }
    return true;
}

bool CheckVariable(uint32_t word, uint32_t ref, char* message)
{
    // An argument's slot packs a number and a scope depth (see ReadArgument), so there is no name
    // to look up. An instance code on the stack is not known yet and gets the ordinary test.
    if ((ref & VMRef_InstanceInWord) != 0 && VMWord_Low16(word) == VMInstance_Argument) return true;
    const int32_t slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    if (!Code_Variable_IsNamed(slot)) {
        std::snprintf(message, 256, "variable slot %d names no variable", slot);
        return false;
    }
    return true;
}

int32_t Length(uint32_t word)
{
    return VM_InstructionLength(word);
}

int32_t Need(uint32_t word, const uint32_t* operand)
{
    return VM_StackNeed(word, operand);
}

} // namespace

// The initialisers are positional, so their order must follow the members of VMInstructionSet.
const VMInstructionSet VM_InstructionSet = {Length,          VM_PreparedHandler,  VM_CheckInstruction,
                                           Need,            VM_PrepareFusedRuns, VM_ReleaseFusedRuns};

// Slots 0x1E and 0x1F share the popz handler, which passes break words on.
const VMHandler VM_OpcodeHandlers[32] = {
    DoPush,     DoPushLocal,   DoPushGlobal,  DoPushBuiltin, DoPushImmediate, DoPop,      DoDup,     DoConv,
    DoMul,      DoDiv,         DoRem,         DoMod,         DoAdd,           DoSub,      DoAnd,     DoOr,
    DoXor,      DoNeg,         DoNot,         DoShl,         DoShr,           DoSet,      DoBranch,  DoBranchTrue,
    DoBranchFalse, DoCall,     DoPushEnv,     DoPopEnv,      DoRet,           DoExit,     DoPopNull, DoPopNull,
};

// Gives the bytes an instruction reads from the stack, not the change in its height. The operand
// is read for variable pushes and pops, so it must be present before this is called.
int32_t VM_StackNeed(uint32_t word, const uint32_t* operand)
{
    const uint32_t type1 = VMWord_Type1(word);
    const uint32_t type2 = VMWord_Type2(word);
    switch (VMWord_Code(word)) {
    case VMOp_Push:
        if (type1 != VMType_Variable) return 0;
        return ReferenceNeed(operand[0]) + ValueTargetNeed(WordInstance(word, operand[0]));
    case VMOp_PushLocal:
    case VMOp_PushGlobal:
    case VMOp_PushBuiltin:
        return VMRef_TakesIndex(operand[0]) ? 4 : 0;
    case VMOp_Pop:
        if (type1 == VMType_Immediate) {
            // The larger of two reaches counts: the bytes rearranged and the bytes the pointer
            // skips. With Int32, low byte 1 and next byte 1, moved is 4 + 4 = 8 and shrink is 4,
            // so the need is 8.
            const int32_t moved = MovedWidth(type2) + static_cast<int8_t>(word & 0xFF) * 4;
            const int32_t shrink = static_cast<int8_t>((word >> 8) & 0xFF) * 4;
            return moved > shrink ? moved : shrink;
        }
        // DoPop reports these forms before reading the stack, so nothing is needed.
        if (type1 != VMType_Int32 && type1 != VMType_Variable) return 0;
        return OperandWidth(type2) + ReferenceNeed(operand[0]) + ValueTargetNeed(WordInstance(word, operand[0]));
    case VMOp_Dup: {
        if ((word & 0x8000) == 0) {
            const uint32_t typeByte = VMWord_TypeByte(word);
            if (typeByte > VMType_String) return 0;
            // The count is stored less one: a low part of 1 with variables means two entries, 32
            // bytes.
            return static_cast<int32_t>((word & 0x7FFF) + 1) * VMType_StackBytes(typeByte);
        }
        // Both groups must be present. Low bits 0x8802 hold 2 in the low 11 bits and 1 in the next
        // 4, so variables need (2 + 1) * 16 = 48 bytes.
        const int32_t width = SwapEntryWidth(VMWord_TypeByte(word));
        return static_cast<int32_t>((word & 0x7FF) + ((word >> 11) & 0xF)) * width;
    }
    case VMOp_Conv:
    case VMOp_Neg:
    case VMOp_Not:
        return OperandWidth(type1);
    case VMOp_Mul:
    case VMOp_Div:
    case VMOp_Rem:
    case VMOp_Mod:
    case VMOp_Add:
    case VMOp_Sub:
    case VMOp_And:
    case VMOp_Or:
    case VMOp_Xor:
    case VMOp_Shl:
    case VMOp_Shr:
    case VMOp_Set:
        return OperandWidth(type1) + OperandWidth(type2);
    case VMOp_BranchTrue:
    case VMOp_BranchFalse:
        return 4;
    case VMOp_Call: {
        // The low half of the word is the argument count: 3 arguments take 48 bytes, and the
        // variable form reads 32 more, 80 in all.
        const int32_t values = static_cast<int32_t>(word & 0xFFFF) * 16;
        return type1 == VMType_Variable ? values + 32 : values;
    }
    case VMOp_PushEnv:
        return (type2 & 0x8) != 0 ? 16 : 4;
    case VMOp_PopEnv:
        return VMWith_Bytes;
    case VMOp_Ret:
        return MovedWidth(type1);
    case VMOp_PopZ:
    case VMOp_Break:
        // Popz and break words share these cases, and only the size of the whole word tells them
        // apart.
        if (word < VMWord_FirstBreak) return MovedWidth(type1);
        switch (VMWord_Low16(word)) {
        case VMBreak_ChkIndex:
        case VMBreak_SetOwner:
            return 4;
        case VMBreak_PushAF:
        case VMBreak_PushAC:
            return 20;
        case VMBreak_PopAF:
            return 36;
        case VMBreak_IsNullish:
            return 16;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

VMHandler VM_PreparedHandler(const uint32_t* word, int32_t bytesLeft)
{
    // Fused forms are tried first, since a single-instruction match below would hide them.
    if (VMHandler fused = VM_FusedHandler(word, bytesLeft)) return fused;
    const uint32_t w = *word;
    const uint32_t code = VMWord_Code(w);
    // DoPopLocal loads a 16-byte value without looking at the types, so the exact type byte has to
    // be tested here.
    if (code == VMOp_Pop && VMWord_TypeByte(w) == 0x55 && VMWord_HasOperand(w) &&
        VMWord_Low16(w) == VMInstance_Local) {
        return DoPopLocal;
    }
    if (code == VMOp_Conv && (w & 0x0F00) == 0 && VMWord_TypeByte(w) == 0x52) return DoConvIntToVarFast;
    // Beyond the four forms above: reads of locals, own members and arguments
    // without an index, the commonest instruction of loops and calls.
    if (VMWord_OpcodeByte(w) == 0xC0 && VMWord_Type1(w) == VMType_Variable) {
        constexpr uint32_t kShape = VMRef_InstanceInWord | VMRef_NoIndex | VMRef_MakeArray | VMRef_AddObjectBase;
        const int32_t instance = VMWord_Low16(w);
        // Comparing under the whole mask also rules out array making and the object base.
        // DoPushVariableFast still falls back on DoPush when its shortcuts do not apply.
        if ((word[1] & kShape) == (VMRef_InstanceInWord | VMRef_NoIndex) &&
            (instance == VMInstance_Local || instance == VMInstance_Self || instance == VMInstance_Argument)) {
            return DoPushVariableFast;
        }
    }
    if (code == VMOp_Call && VMWord_Type1(w) == VMType_Int32 && VMWord_HasOperand(w)) {
        const auto f = static_cast<int32_t>(word[1]);
        // Negative numbers match neither range and go to the general call handler.
        if (f >= 0 && f < FunctionId_FirstScript) return DoCallBuiltinFast;
        if (f >= FunctionId_FirstScript && f <= FunctionId_FirstExtension && f != kScriptCallIndirect) {
            return DoCallScriptFast;
        }
    }
    return VM_OpcodeHandlers[code];
}

bool VM_CheckInstruction(const uint32_t* words, int32_t size, int32_t at, const int32_t* insnIndex, char* message)
{
    const uint32_t word = words[at / 4];
    const uint32_t* operand = &words[at / 4 + 1];
    const uint32_t code = VMWord_Code(word);
    // The opcode comes first, because the later tests read the word's fields as those of a known
    // instruction.
    if (!VM_IsKnownOpcodeByte(VMWord_OpcodeByte(word))) {
        std::snprintf(message, 256, "unknown opcode byte 0x%02x", VMWord_OpcodeByte(word));
        return false;
    }
    if (word >= VMWord_FirstBreak && !VM_IsKnownBreak(VMWord_Low16(word))) {
        std::snprintf(message, 256, "unknown break sub-operation %d", VMWord_Low16(word));
        return false;
    }
    // The cases below read operand[0] on the strength of this test.
    if (ReadsOperand(word) && (!VMWord_HasOperand(word) || VMType_OperandBytes[VMWord_Type1(word)] < 4)) {
        std::snprintf(message, 256, "%s needs an operand the word does not carry", VM_OpcodeName(word >> 24));
        return false;
    }

    // popenv's early-leaving form has no target.
    if (IsBranchCode(code) && !(code == VMOp_PopEnv && VMWord_TypeByte(word) == 0xF0)) {
        // The distance counts words from the instruction's own start: at 16 with -3 words the
        // target is 16 - 12 = 4. The sum is 64-bit so that it cannot wrap.
        const int64_t target = int64_t{at} + int64_t{VMWord_BranchWords(word)} * 4;
        // A target equal to size is allowed and means the end of the unit, so insnIndex needs an
        // entry for that position. Words that begin no instruction hold a negative index.
        if (target < 0 || target > size || insnIndex[target / 4] < 0) {
            std::snprintf(message, 256, "%s target %lld lies %s", VM_OpcodeName(word >> 24),
                          static_cast<long long>(target),
                          target < 0 || target > size ? "outside the unit" : "inside an instruction");
            return false;
        }
        return true;
    }

    switch (code) {
    case VMOp_Push:
        if (VMWord_Type1(word) == VMType_String) {
            const auto index = static_cast<int32_t>(operand[0]);
            if (g_GameTexts.get(index, nullptr) == nullptr) {
                std::snprintf(message, 256, "string %u lies outside the string table of %d texts", operand[0],
                              g_GameTexts.count());
                return false;
            }
        } else if (VMWord_Type1(word) == VMType_Variable) {
            return CheckVariable(word, operand[0], message);
        }
        return true;
    case VMOp_PushLocal:
    case VMOp_PushGlobal:
    case VMOp_PushBuiltin:
        return CheckVariable(word, operand[0], message);
    case VMOp_Pop:
        if (VMWord_Type1(word) == VMType_Immediate) {
            // ReorderStack passes the distance to memmove as a size_t, where a negative one would
            // become an enormous length.
            if (static_cast<int8_t>(word & 0xFF) < 0) return Fail(message, "stack-reordering pop with a negative distance");
            return true;
        }
        if (ReadsOperand(word)) return CheckVariable(word, operand[0], message);
        return true;
    case VMOp_Call:
        // Only the Int32 form carries a function number in its operand.
        if (VMWord_Type1(word) == VMType_Int32) return CheckCallTarget(static_cast<int32_t>(operand[0]), message);
        return true;
    default:
        return true;
    }
}
