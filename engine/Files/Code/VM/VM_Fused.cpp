// Runs of instructions that loops spend most of their time in, handed to one
// handler each by the preparation: a compare of two numbers and the branch
// on it; arithmetic on two numbers with its result stored into a local or a
// member of a struct self (or left on the stack); a number stored into an
// element of a local array. The numbers are reals in plain variables, int
// constants, or reals in elements of local arrays indexed by a real.
//
// A fused handler decodes its run again from the words each time, so a run
// the debugger has written a break into no longer matches. It takes its own
// path only when every value it meets is a real (or an int constant) and
// every cell it writes is one the ordinary handlers would write in place;
// otherwise nothing has changed yet and the run's first instruction runs
// alone through its ordinary handler, the rest following one by one. Either
// way the program sees the same values, errors and branches. Instructions
// inside a run keep their own handlers, so a branch into the middle of a run
// runs what follows one instruction at a time.

#include "engine/Files/Code/VM/VM_Fused.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_FastAccess.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"

namespace {

// Opcode bytes of the forms a run is made of.
constexpr uint32_t kPushWithOperand = 0xC0;
constexpr uint32_t kPushImmediate = 0x84;
constexpr uint32_t kPopWithOperand = 0x45;
constexpr uint32_t kSet = 0x15;
constexpr uint32_t kBranchTrue = 0xB7;
constexpr uint32_t kBranchFalse = 0xB8;
constexpr uint32_t kConvVariableToInt = 0x07250000u;

constexpr uint32_t kRefShape = VMRef_InstanceInWord | VMRef_NoIndex | VMRef_MakeArray | VMRef_AddObjectBase;
constexpr uint32_t kWholeInWord = VMRef_InstanceInWord | VMRef_NoIndex;

uint32_t TypeByte(uint32_t valueType, uint32_t topType)
{
    return valueType << 4 | topType;
}

bool IsPushVariable(uint32_t word)
{
    return VMWord_OpcodeByte(word) == kPushWithOperand && VMWord_Type1(word) == VMType_Variable;
}

// push.v of a local, an own member of self or an argument, without an index.
bool IsPlainPush(uint32_t word, uint32_t ref)
{
    if (!IsPushVariable(word) || (ref & kRefShape) != kWholeInWord) return false;
    const int32_t instance = VMWord_Low16(word);
    return instance == VMInstance_Local || instance == VMInstance_Self || instance == VMInstance_Argument;
}

// push.v local.name[] with the index on the stack.
bool IsLocalElementPush(uint32_t word, uint32_t ref)
{
    return IsPushVariable(word) && VMWord_Low16(word) == VMInstance_Local && (ref & kRefShape) == VMRef_InstanceInWord;
}

// A number as the instructions of an operand push it: the stack type they
// leave (int32 or a whole value), the value as they would leave it, and the
// first word after them.
struct Operand {
    const uint32_t* next = nullptr;
    uint32_t type = 0;
    RValue value{};
};

// The real a plain variable holds (whole value with its flags), or null.
const RValue* RealIn(const RValue* cell)
{
    return cell != nullptr && cell->kind == KIND_NUMBER ? cell : nullptr;
}

// Decodes the operand whose instructions start at `at`: push.i.e, push.i,
// a plain push.v, or push.v of an index, conv.v.i and push.v local.name[].
// With Values, also reads it; false when the variable or element does not
// hold a real (or the shape does not match).
template <bool Values>
[[gnu::always_inline]] inline bool ReadOperand(const uint32_t* at, const uint32_t* end, const VMContext* context, Operand* out)
{
    if (at >= end) return false;
    const uint32_t word = at[0];
    if (VMWord_OpcodeByte(word) == kPushImmediate) {
        out->type = VMType_Int32;
        out->value.flags = 0;
        out->value.InitReal(VMWord_Low16(word));
        out->next = at + 1;
        return true;
    }
    if (VMWord_OpcodeByte(word) != kPushWithOperand || end - at < 2) return false;
    if (VMWord_Type1(word) == VMType_Int32) {
        out->type = VMType_Int32;
        out->value.flags = 0;
        out->value.InitReal(static_cast<int32_t>(at[1]));
        out->next = at + 2;
        return true;
    }
    if (!IsPlainPush(word, at[1])) return false;
    out->type = VMType_Variable;
    if (end - at >= 5 && at[2] == kConvVariableToInt && IsLocalElementPush(at[3], at[4])) {
        if constexpr (Values) {
            const RValue* index = RealIn(VM_PlainCell(word, at[1], context));
            if (index == nullptr) return false;
            const RValue* element = RealIn(VM_PlainLocalElement(at[3], at[4], Real_ToInt32(index->val), context));
            if (element == nullptr) return false;
            out->value = *element;
        }
        out->next = at + 5;
        return true;
    }
    if constexpr (Values) {
        const RValue* cell = RealIn(VM_PlainCell(word, at[1], context));
        if (cell == nullptr) return false;
        out->value = *cell;
    }
    out->next = at + 2;
    return true;
}

// set.<right>.v and a conditional branch after it.
bool IsCompareAndBranch(const uint32_t* at, const uint32_t* end, uint32_t rightType)
{
    if (end - at < 2) return false;
    const uint32_t branch = VMWord_OpcodeByte(at[1]);
    return VMWord_OpcodeByte(at[0]) == kSet && VMWord_TypeByte(at[0]) == TypeByte(VMType_Variable, rightType) &&
           (branch == kBranchTrue || branch == kBranchFalse);
}

// add, sub, mul or div of a whole value (left) and the right operand's type.
bool IsArithmetic(const uint32_t* at, const uint32_t* end, uint32_t rightType)
{
    if (at >= end || VMWord_TypeByte(*at) != TypeByte(VMType_Variable, rightType)) return false;
    switch (VMWord_OpcodeByte(*at)) {
    case VMOp_Add:
    case VMOp_Sub:
    case VMOp_Mul:
    case VMOp_Div:
        return true;
    default:
        return false;
    }
}

// The value index, conv.v.i, the stored number and pop.v.<type> local.name[].
bool IsElementStore(const uint32_t* at, const uint32_t* end, Operand* stored)
{
    if (end - at < 3 || !IsPlainPush(at[0], at[1]) || at[2] != kConvVariableToInt) return false;
    if (!ReadOperand<false>(at + 3, end, nullptr, stored)) return false;
    const uint32_t* pop = stored->next;
    return end - pop >= 2 && VMWord_OpcodeByte(pop[0]) == kPopWithOperand &&
           VMWord_TypeByte(pop[0]) == TypeByte(stored->type, VMType_Variable) &&
           VMWord_Low16(pop[0]) == VMInstance_Local && (pop[1] & kRefShape) == VMRef_InstanceInWord;
}

// pop.v.v of a result into a local or an own member of a struct self,
// without an index, over a cell that holds no reference: the store the
// ordinary pop handlers make in place. False when they must run.
bool StoreInPlace(uint32_t word, uint32_t ref, VMContext* context, const RValue& value)
{
    if (VMWord_OpcodeByte(word) != kPopWithOperand || VMWord_TypeByte(word) != 0x55 ||
        (ref & kRefShape) != kWholeInWord) {
        return false;
    }
    RValue* cell = VM_LocalOrSelfCell(VMWord_Low16(word), static_cast<int32_t>(ref & VMRef_SlotMask), context);
    if (cell == nullptr || RValueKind_HasRefPayload(cell->kind)) return false;
    cell->flags = value.flags;
    cell->kind = value.kind;
    cell->v64 = value.v64;
    return true;
}

// The run's first instruction through its ordinary handler.
uint8_t* Unfused(uint32_t word, uint8_t* sp, const uint32_t* operand, VMContext* context)
{
    return VM_OpcodeHandlers[VMWord_Code(word)](word, sp, operand, context);
}

// Goes on at the word after the run.
void ContinueAt(VMContext* context, const uint32_t* next)
{
    const auto pc = static_cast<int32_t>(next - context->words) * 4;
    context->pc = pc;
    context->nextInsn = context->insnIndex[pc / 4];
}

const uint32_t* UnitEnd(const VMContext* context)
{
    return context->words + context->size / 4;
}

LH_VM_HANDLER(DoFusedCompareAndBranch)
{
    const uint32_t* end = UnitEnd(context);
    Operand left;
    Operand right;
    if (!ReadOperand<true>(operand - 1, end, context, &left) || left.type != VMType_Variable ||
        !ReadOperand<true>(left.next, end, context, &right) || !IsCompareAndBranch(right.next, end, right.type)) {
        return Unfused(word, sp, operand, context);
    }
    const uint32_t* set = right.next;
    const bool outcome = VM_CompareReals(VMWord_CompareKind(set[0]), left.value.val, right.value.val);
    const uint32_t branch = set[1];
    context->insnPc = static_cast<int32_t>(set + 1 - context->words) * 4;
    if (outcome == (VMWord_OpcodeByte(branch) == kBranchTrue)) {
        VM_TakeBranch(branch, context);
    } else {
        ContinueAt(context, set + 2);
    }
    return sp;
}

LH_VM_HANDLER(DoFusedArithmetic)
{
    const uint32_t* end = UnitEnd(context);
    Operand left;
    Operand right;
    if (!ReadOperand<true>(operand - 1, end, context, &left) || left.type != VMType_Variable ||
        !ReadOperand<true>(left.next, end, context, &right) || !IsArithmetic(right.next, end, right.type)) {
        return Unfused(word, sp, operand, context);
    }
    const uint32_t* op = right.next;
    const double a = left.value.val;
    const double b = right.value.val;
    double result = 0.0;
    switch (VMWord_OpcodeByte(*op)) {
    case VMOp_Add:
        result = a + b;
        break;
    case VMOp_Sub:
        result = a - b;
        break;
    case VMOp_Mul:
        result = a * b;
        break;
    default:
        result = a / b;
        break;
    }
    RValue value;
    value.flags = 0;
    value.InitReal(result);
    const uint32_t* after = op + 1;
    if (end - after >= 2 && StoreInPlace(after[0], after[1], context, value)) {
        ContinueAt(context, after + 2);
        return sp;
    }
    ContinueAt(context, after);
    uint8_t* top = sp - 16;
    VMStack_StoreValue(top, value);
    return top;
}

LH_VM_HANDLER(DoFusedElementStore)
{
    const uint32_t* at = operand - 1;
    const uint32_t* end = UnitEnd(context);
    Operand stored;
    if (!IsElementStore(at, end, &stored)) return Unfused(word, sp, operand, context);
    const RValue* index = RealIn(VM_PlainCell(at[0], at[1], context));
    if (index == nullptr || !ReadOperand<true>(at + 3, end, context, &stored)) {
        return Unfused(word, sp, operand, context);
    }
    const uint32_t* pop = stored.next;
    const auto slot = static_cast<int32_t>(pop[1] & VMRef_SlotMask);
    if (!VM_StoreLocalElement(context, slot, Real_ToInt32(index->val), stored.value)) {
        return Unfused(word, sp, operand, context);
    }
    ContinueAt(context, pop + 2);
    return sp;
}

} // namespace

VMHandler VM_FusedHandler(const uint32_t* word, int32_t bytesLeft)
{
    const uint32_t* end = word + bytesLeft / 4;
    Operand stored;
    if (IsElementStore(word, end, &stored)) return DoFusedElementStore;
    Operand left;
    Operand right;
    if (!ReadOperand<false>(word, end, nullptr, &left) || left.type != VMType_Variable ||
        !ReadOperand<false>(left.next, end, nullptr, &right)) {
        return nullptr;
    }
    if (IsCompareAndBranch(right.next, end, right.type)) return DoFusedCompareAndBranch;
    if (IsArithmetic(right.next, end, right.type)) return DoFusedArithmetic;
    return nullptr;
}
