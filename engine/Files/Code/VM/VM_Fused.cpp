// Runs of instructions that loops spend most of their time in, handed to one
// handler each by the preparation: a compare of two numbers and the branch
// on it; arithmetic on two numbers with its result stored into a local or a
// member of a struct self (or left on the stack), and an unconditional
// branch after the store; a number stored into an element of a local array;
// the return of a called unit's result, a plain variable or arithmetic on
// the two values on top of the stack. The numbers are reals in plain
// variables, int constants, or reals in elements of local arrays indexed by
// a real. An arithmetic run whose result is the last argument of a plain
// script call makes the call, and calls and returns go on into the run where
// the callee starts or the caller resumes.
//
// The preparation decodes each run once into a record (where its values
// live, what it computes, where it goes on, and which run starts there), so
// the handler reads no words, and a run that leads straight into another
// runs that one too without going back to the interpreter loop: a loop made
// of runs goes round inside one handler call.
// It takes its own path only when every value it meets is a real (or an int
// constant) and every cell it writes is one the ordinary handlers would
// write in place; otherwise nothing has changed yet and the run's first
// instruction runs alone through its ordinary handler, the rest following
// one by one. Either way the program sees the same values, errors and
// branches. Instructions inside a run keep their own handlers, so a branch
// into the middle of a run runs what follows one instruction at a time.
// While the debugger has break words written into the code, or when the
// first word is no longer the one decoded, every run goes the ordinary way.

#include "engine/Files/Code/VM/VM_Fused.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/VM/VM_FastAccess.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Code/Registry/ScriptLookup.h"
#include "engine/Files/Code/VM/VM_MessagePump.h"

namespace {

// Opcode bytes of the forms a run is made of.
constexpr uint32_t kPushWithOperand = 0xC0;
constexpr uint32_t kPushImmediate = 0x84;
constexpr uint32_t kPopWithOperand = 0x45;
constexpr uint32_t kSet = 0x15;
constexpr uint32_t kBranch = 0xB6;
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

// ---- the decoded form ------------------------------------------------------------------

// Where a value of a run lives.
enum class Place : uint8_t {
    Constant,
    Local,
    Self,     // an own member of a struct self
    Argument, // an argument of the current call
    Nowhere,  // a reference the quick path never reads (it always goes the ordinary way)
    Any,      // (handler forms only) whichever place the record names
};

// A local's cell as a run last found it, right while the context's locals
// generation is the one it was found in (VMLocalCellCache): a run that goes
// round a loop finds its locals without looking them up.
struct CellMemo {
    mutable uint64_t generation = 0;
    mutable RValue* cell = nullptr;
};

struct Value {
    Place place = Place::Nowhere;
    bool element = false;   // the variable is the index into the local array arraySlot
    int32_t slot = 0;       // variable slot, or argument number
    int32_t arraySlot = 0;
    double constant = 0.0;
    CellMemo memo;          // a local's cell
};

enum class Form : uint8_t { CompareAndBranch, Arithmetic, ElementStore, Return, StackReturn };

} // namespace

struct VMFusedRun;

namespace {

// The quick path of one run: the run that follows it (which may run at
// once), kLeave when the interpreter loop must go on (a value was pushed,
// the window's messages were pumped, or no run follows), kFallback when the
// run must go the ordinary way (nothing has changed).
using VMFusedStep = const VMFusedRun* (*)(const VMFusedRun* run, uint8_t** sp, VMContext* context);
const VMFusedRun* const kLeave = nullptr;
extern const VMFusedRun* const kFallback;

} // namespace

struct VMFusedRun {
    VMFusedStep step = nullptr;
    Form form = Form::Arithmetic;
    uint8_t op = 0;          // comparison kind, or the arithmetic opcode byte
    bool onTrue = false;     // compare: the branch is bt
    Place store = Place::Nowhere; // arithmetic: the in-place store's target (Nowhere: none)
    int32_t storeSlot = 0;   // arithmetic: its slot; element store: the array's slot
    CellMemo storeMemo;      // arithmetic: a local target's cell
    uint32_t firstWord = 0;
    Value left;              // element store: the index
    Value right;             // element store: the stored number
    int32_t afterPc = 0;     // arithmetic: after the operation; others: after the run
    int32_t afterInsn = 0;
    int32_t storedPc = 0;    // arithmetic: after the store
    int32_t storedInsn = 0;
    int32_t branchPc = -1;   // the branch taken (compare: its bt/bf; arithmetic: a b after the store), -1 none
    int32_t targetPc = 0;
    int32_t targetInsn = 0;
    int32_t startPc = 0;
    int32_t startInsn = 0;
    // Arithmetic without a store: the script call that takes the result as
    // its last argument (its script number, -1 for none, and argument count),
    // at afterPc. Return: the ret at afterPc.
    int32_t callScript = -1;
    int32_t callArgc = 0;
    // The runs starting where each way out goes, kLeave for none.
    const VMFusedRun* afterRun = kLeave;
    const VMFusedRun* storedRun = kLeave;
    const VMFusedRun* targetRun = kLeave;
};

namespace {

// Stands for "go the ordinary way"; never run.
const VMFusedRun FallbackMark;
const VMFusedRun* const kFallback = &FallbackMark;

} // namespace

struct VMFusedRuns {
    std::vector<int32_t> runOf; // per instruction: its run, -1 for none
    std::vector<VMFusedRun> runs;
};

namespace {

// A number as the instructions of an operand push it: the stack type they
// leave (int32 or a whole value), where it lives, and the first word after
// them.
struct Operand {
    const uint32_t* next = nullptr;
    uint32_t type = 0;
    Value value;
};

Value VariableOf(uint32_t word, uint32_t ref)
{
    Value v;
    const auto slot = static_cast<int32_t>(ref & VMRef_SlotMask);
    switch (VMWord_Low16(word)) {
    case VMInstance_Local:
        v.place = Place::Local;
        v.slot = slot;
        break;
    case VMInstance_Self:
        v.place = Place::Self;
        v.slot = slot;
        break;
    default:
        // Argument numbers above 255 name nothing the quick path reads.
        v.place = (slot & 0xFF00) == 0 ? Place::Argument : Place::Nowhere;
        v.slot = slot & 0xFF;
        break;
    }
    return v;
}

// Decodes the operand whose instructions start at `at`: push.i.e, push.i,
// a plain push.v, or push.v of an index, conv.v.i and push.v local.name[].
// False when the shape does not match.
bool DecodeOperand(const uint32_t* at, const uint32_t* end, Operand* out)
{
    if (at >= end) return false;
    const uint32_t word = at[0];
    out->value = Value{};
    if (VMWord_OpcodeByte(word) == kPushImmediate) {
        out->type = VMType_Int32;
        out->value.place = Place::Constant;
        out->value.constant = VMWord_Low16(word);
        out->next = at + 1;
        return true;
    }
    if (VMWord_OpcodeByte(word) != kPushWithOperand || end - at < 2) return false;
    if (VMWord_Type1(word) == VMType_Int32) {
        out->type = VMType_Int32;
        out->value.place = Place::Constant;
        out->value.constant = static_cast<int32_t>(at[1]);
        out->next = at + 2;
        return true;
    }
    if (!IsPlainPush(word, at[1])) return false;
    out->type = VMType_Variable;
    out->value = VariableOf(word, at[1]);
    if (end - at >= 5 && at[2] == kConvVariableToInt && IsLocalElementPush(at[3], at[4])) {
        out->value.element = true;
        out->value.arraySlot = static_cast<int32_t>(at[4] & VMRef_SlotMask);
        out->next = at + 5;
        return true;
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
bool IsElementStore(const uint32_t* at, const uint32_t* end, Operand* index, Operand* stored)
{
    if (end - at < 3 || !IsPlainPush(at[0], at[1]) || at[2] != kConvVariableToInt) return false;
    index->type = VMType_Variable;
    index->value = VariableOf(at[0], at[1]);
    if (!DecodeOperand(at + 3, end, stored)) return false;
    const uint32_t* pop = stored->next;
    return end - pop >= 2 && VMWord_OpcodeByte(pop[0]) == kPopWithOperand &&
           VMWord_TypeByte(pop[0]) == TypeByte(stored->type, VMType_Variable) &&
           VMWord_Low16(pop[0]) == VMInstance_Local && (pop[1] & kRefShape) == VMRef_InstanceInWord;
}

// push.v of a plain variable and ret.v after it: a unit's result.
bool IsReturnOfVariable(const uint32_t* at, const uint32_t* end)
{
    return end - at >= 3 && IsPlainPush(at[0], at[1]) && VMWord_Code(at[2]) == VMOp_Ret &&
           VMWord_Type1(at[2]) == VMType_Variable && !VMWord_HasOperand(at[2]);
}

// add, sub, mul or div of the two whole values on top of the stack, and
// ret.v of the result.
bool IsReturnOfStackArithmetic(const uint32_t* at, const uint32_t* end)
{
    if (end - at < 2 || VMWord_HasOperand(at[0]) || VMWord_TypeByte(at[0]) != 0x55 ||
        VMWord_Code(at[1]) != VMOp_Ret || VMWord_Type1(at[1]) != VMType_Variable || VMWord_HasOperand(at[1])) {
        return false;
    }
    switch (VMWord_Code(at[0])) {
    case VMOp_Add:
    case VMOp_Sub:
    case VMOp_Mul:
    case VMOp_Div:
        return true;
    default:
        return false;
    }
}

// call.i of a script by number (the form the preparation gives its own
// quick handler): the script's number, or -1.
int32_t ScriptCalled(const uint32_t* at, const uint32_t* end)
{
    constexpr int32_t kScriptCallIndirect = 499999;
    if (end - at < 2 || VMWord_Code(at[0]) != VMOp_Call || VMWord_Type1(at[0]) != VMType_Int32 ||
        !VMWord_HasOperand(at[0])) {
        return -1;
    }
    const auto f = static_cast<int32_t>(at[1]);
    if (f < FunctionId_FirstScript || f > FunctionId_FirstExtension || f == kScriptCallIndirect) return -1;
    return f - FunctionId_FirstScript;
}

// A compare-and-branch or arithmetic run: its two operands, and the word
// after them.
bool DecodeTwoOperands(const uint32_t* at, const uint32_t* end, Operand* left, Operand* right)
{
    return DecodeOperand(at, end, left) && left->type == VMType_Variable && DecodeOperand(left->next, end, right);
}

// ---- running a run -------------------------------------------------------------------------

// The cell of a local, no creation: the one the memo holds from this
// generation of the context's locals, else found and remembered.
[[gnu::always_inline]] inline RValue* MemoLocalCell(const CellMemo& memo, int32_t slot, const VMContext* context)
{
    const uint64_t generation = context->localCells.generation;
    if (memo.generation == generation) return memo.cell;
    RValue* cell = VM_LocalCell(context, slot);
    if (cell != nullptr) {
        memo.generation = generation;
        memo.cell = cell;
    }
    return cell;
}

// The cell of a plain variable, as VM_PlainCell finds it for a push.v.
[[gnu::always_inline]] inline const RValue* VariableCell(const Value& v, const VMContext* context)
{
    switch (v.place) {
    case Place::Local:
        return MemoLocalCell(v.memo, v.slot, context);
    case Place::Self:
        return VM_LocalOrSelfCell(VMInstance_Self, v.slot, context);
    case Place::Argument:
        return v.slot < context->argCount ? &context->args[v.slot] : nullptr;
    default:
        return nullptr;
    }
}

// The real an operand stands for; false when a variable or an element holds
// anything else (the ordinary handlers must then run).
[[gnu::always_inline]] inline bool ReadReal(const Value& v, const VMContext* context, double* out)
{
    if (v.place == Place::Constant) {
        *out = v.constant;
        return true;
    }
    const RValue* cell = VariableCell(v, context);
    if (cell == nullptr || cell->kind != KIND_NUMBER) return false;
    if (!v.element) {
        *out = cell->val;
        return true;
    }
    const int32_t index = Real_ToInt32(cell->val);
    const RValueArray* array = VM_LocalArrayAt(context, v.arraySlot, index);
    if (array == nullptr) return false;
    const RValue* element = &array->elements[index];
    if (element->kind != KIND_NUMBER) return false;
    *out = element->val;
    return true;
}

// ReadReal for a value the step knows the place of: the commonest places
// read without asking.
template <Place P>
[[gnu::always_inline]] inline bool ReadRealAt(const Value& v, const VMContext* context, double* out)
{
    if constexpr (P == Place::Constant) {
        *out = v.constant;
        return true;
    } else if constexpr (P == Place::Local || P == Place::Argument) {
        const RValue* cell = nullptr;
        if constexpr (P == Place::Local) {
            cell = MemoLocalCell(v.memo, v.slot, context);
            if (cell == nullptr) return false;
        } else {
            if (v.slot >= context->argCount) return false;
            cell = &context->args[v.slot];
        }
        if (cell->kind != KIND_NUMBER) return false;
        *out = cell->val;
        return true;
    } else {
        return ReadReal(v, context, out);
    }
}

// The place a step reads a value from without asking, Any for the rest.
Place FormPlace(const Value& v, bool rightSide)
{
    if (v.element) return Place::Any;
    if (v.place == Place::Local || v.place == Place::Argument) return v.place;
    if (rightSide && v.place == Place::Constant) return Place::Constant;
    return Place::Any;
}

[[gnu::always_inline]] inline void ContinueAt(VMContext* context, int32_t pc, int32_t insn)
{
    context->pc = pc;
    context->nextInsn = insn;
}

// A run that goes on into another leaves the position alone: only the last
// run of a chain says where the loop goes on (and a run that must go the
// ordinary way is started again from its first instruction).
[[gnu::always_inline]] inline const VMFusedRun* GoOn(const VMFusedRun* next, VMContext* context, int32_t pc,
                                                      int32_t insn)
{
    if (next != kLeave) return next;
    ContinueAt(context, pc, insn);
    return kLeave;
}

// What the branch instruction's own handler does: count it (pumping the
// window's messages now and then) and go to its target.
[[gnu::always_inline]] inline const VMFusedRun* TakeBranch(const VMFusedRun* run, VMContext* context)
{
    if ((VM_BranchCount++ & 0xFFF) == 0xFFF) [[unlikely]] {
        context->insnPc = run->branchPc;
        ContinueAt(context, run->startPc, run->startInsn);
        VM_ProcessMessages();
        ContinueAt(context, run->targetPc, run->targetInsn);
        return kLeave;
    }
    if (run->targetRun == kLeave) context->insnPc = run->branchPc;
    return GoOn(run->targetRun, context, run->targetPc, run->targetInsn);
}

// The run that starts at the context's next instruction, after a call or a
// return moved it into another unit (or another place of this one); kLeave
// when none does.
[[gnu::always_inline]] inline const VMFusedRun* RunHere(const VMContext* context)
{
    const VMFusedRuns* runs = context->fusedRuns;
    if (runs == nullptr) return kLeave;
    const int32_t number = runs->runOf[static_cast<size_t>(context->nextInsn)];
    if (number < 0) return kLeave;
    const VMFusedRun* run = &runs->runs[static_cast<size_t>(number)];
    return run->firstWord == context->words[context->pc >> 2] ? run : kLeave;
}

// The script call after an arithmetic run, as its own handler would make it
// when the call is a plain one; otherwise the interpreter loop runs the call
// instruction (nothing has changed). Goes on in the callee.
[[gnu::noinline]] const VMFusedRun* CallAfter(const VMFusedRun* run, uint8_t** sp, VMContext* context)
{
    uint8_t* at = *sp;
    if (at + 16 * run->callArgc > reinterpret_cast<uint8_t*>(context->frame)) return kLeave;
    CScript* script = g_ScriptLookup.get(run->callScript);
    if (script == nullptr || script->code == nullptr) return kLeave;
    context->insnPc = run->afterPc;
    context->pc = run->afterPc + 8;
    context->nextInsn = run->afterInsn + 1;
    uint8_t* top = VM_CallCodeQuick(script->code, run->callArgc, at, context);
    if (top == nullptr) {
        ContinueAt(context, run->afterPc, run->afterInsn);
        return kLeave;
    }
    *sp = top;
    return RunHere(context);
}

// push.v of a plain variable and ret.v from a called unit: the value goes to
// the caller in place of the arguments, as the two handlers leave it, and the
// caller goes on.
const VMFusedRun* ReturnStep(const VMFusedRun* run, uint8_t** sp, VMContext* context)
{
    if (context->nested <= 0) return kFallback;
    const RValue* cell = VariableCell(run->left, context);
    if (cell == nullptr) return kFallback;
    const uint32_t kind = cell->kind;
    if (kind == KIND_UNSET || RValueKind_HasRefPayload(kind)) return kFallback;
    RValue value;
    value.v64 = cell->v64;
    value.flags = cell->flags;
    value.kind = kind;
    context->insnPc = run->afterPc;
    ++VM_ReturnCount;
    uint8_t* top = VM_PopFrame(context) - 16;
    VMStack_StoreValue(top, value);
    *sp = top;
    return RunHere(context);
}

// Arithmetic on the two reals on top of the stack and ret.v of the result
// from a called unit.
const VMFusedRun* StackReturnStep(const VMFusedRun* run, uint8_t** sp, VMContext* context)
{
    uint8_t* at = *sp;
    // Entered from another run, the loop has not checked the values are there.
    if (at + 32 > reinterpret_cast<uint8_t*>(context->frame) || context->nested <= 0) return kFallback;
    if (VMStack_LoadKind(at) != KIND_NUMBER || VMStack_LoadKind(at + 16) != KIND_NUMBER) return kFallback;
    const double b = VMStack_Load<double>(at);
    const double a = VMStack_Load<double>(at + 16);
    double result = 0.0;
    switch (run->op) {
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
    context->insnPc = run->afterPc;
    ++VM_ReturnCount;
    uint8_t* top = VM_PopFrame(context) - 16;
    VMStack_StoreValue(top, value);
    *sp = top;
    return RunHere(context);
}

template <Place L, Place R>
const VMFusedRun* CompareStep(const VMFusedRun* run, uint8_t** /*sp*/, VMContext* context)
{
    double left = 0.0;
    double right = 0.0;
    if (!ReadRealAt<L>(run->left, context, &left) || !ReadRealAt<R>(run->right, context, &right)) [[unlikely]] {
        return kFallback;
    }
    if (VM_CompareReals(run->op, left, right) == run->onTrue) return TakeBranch(run, context);
    if (run->afterRun == kLeave) context->insnPc = run->branchPc;
    return GoOn(run->afterRun, context, run->afterPc, run->afterInsn);
}

template <Place L, Place R>
const VMFusedRun* ArithmeticStep(const VMFusedRun* run, uint8_t** sp, VMContext* context)
{
    double a = 0.0;
    double b = 0.0;
    if (!ReadRealAt<L>(run->left, context, &a) || !ReadRealAt<R>(run->right, context, &b)) [[unlikely]] {
        return kFallback;
    }
    double result = 0.0;
    switch (run->op) {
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
    if (run->store != Place::Nowhere) {
        // The store the ordinary pop handlers make in place: over a cell that
        // holds no reference.
        RValue* cell = run->store == Place::Local ? MemoLocalCell(run->storeMemo, run->storeSlot, context)
                                                  : VM_LocalOrSelfCell(VMInstance_Self, run->storeSlot, context);
        if (cell != nullptr && !RValueKind_HasRefPayload(cell->kind)) [[likely]] {
            cell->flags = 0;
            cell->kind = KIND_NUMBER;
            cell->val = result;
            if (run->branchPc >= 0) return TakeBranch(run, context);
            return GoOn(run->storedRun, context, run->storedPc, run->storedInsn);
        }
    }
    // The one push of a chain: after a call or a return the loop has not
    // made sure of the room below.
    if (*sp - context->stackBlock < VMStack_Reserve) [[unlikely]] return kFallback;
    ContinueAt(context, run->afterPc, run->afterInsn);
    RValue value;
    value.flags = 0;
    value.InitReal(result);
    *sp -= 16;
    VMStack_StoreValue(*sp, value);
    if (run->callScript < 0) return kLeave;
    return CallAfter(run, sp, context);
}

const VMFusedRun* ElementStoreStep(const VMFusedRun* run, uint8_t** /*sp*/, VMContext* context)
{
    double index = 0.0;
    double stored = 0.0;
    if (!ReadReal(run->left, context, &index) || !ReadReal(run->right, context, &stored)) [[unlikely]] {
        return kFallback;
    }
    RValue value;
    value.flags = 0;
    value.InitReal(stored);
    if (!VM_StoreLocalElement(context, run->storeSlot, Real_ToInt32(index), value)) return kFallback;
    return GoOn(run->afterRun, context, run->afterPc, run->afterInsn);
}

// The run of the instruction the loop is running (it has counted it already).
[[gnu::always_inline]] inline const VMFusedRun* RunOf(uint32_t word, const VMContext* context)
{
    const VMFusedRuns* runs = context->fusedRuns;
    if (runs == nullptr || Debug_BreakpointsInserted()) [[unlikely]] return nullptr;
    const int32_t number = runs->runOf[static_cast<size_t>(context->nextInsn - 1)];
    if (number < 0) [[unlikely]] return nullptr;
    const VMFusedRun* run = &runs->runs[static_cast<size_t>(number)];
    return run->firstWord == word ? run : nullptr;
}

// The run's first instruction through its ordinary handler.
[[gnu::noinline]] uint8_t* Unfused(uint32_t word, uint8_t* sp, const uint32_t* operand, VMContext* context)
{
    return VM_OpcodeHandlers[VMWord_Code(word)](word, sp, operand, context);
}

// Runs the run at the instruction, then every run that follows it straight
// away (a loop made of runs goes round here), until one leaves the stack
// changed, pumps messages, goes where no run starts or must go the ordinary
// way. Break words cannot appear meanwhile: only the message pump could put
// them in, and the chain ends there.
LH_VM_HANDLER(DoFusedRun)
{
    const VMFusedRun* run = RunOf(word, context);
    if (run == nullptr) [[unlikely]] return Unfused(word, sp, operand, context);
    const VMFusedRun* next = run->step(run, &sp, context);
    if (next == kFallback) [[unlikely]] return Unfused(word, sp, operand, context);
    while (next != kLeave) {
        run = next;
        next = run->step(run, &sp, context);
        if (next == kFallback) [[unlikely]] {
            // The loop runs it: through this handler, whose quick path fails
            // again, then through the ordinary one.
            ContinueAt(context, run->startPc, run->startInsn);
            break;
        }
    }
    return sp;
}

// ---- the step forms ------------------------------------------------------------------------

// Compare and arithmetic runs have a step for every pair of the places below
// (left, right), chosen by the preparation from where the run's values live.
constexpr Place kLeftPlaces[] = {Place::Local, Place::Argument, Place::Any};
constexpr Place kRightPlaces[] = {Place::Constant, Place::Local, Place::Argument, Place::Any};
constexpr size_t kLeftCount = sizeof kLeftPlaces / sizeof kLeftPlaces[0];
constexpr size_t kRightCount = sizeof kRightPlaces / sizeof kRightPlaces[0];

template <template <Place, Place> class Step, size_t... I>
constexpr std::array<VMFusedStep, sizeof...(I)> FormTable(std::index_sequence<I...>)
{
    return {Step<kLeftPlaces[I / kRightCount], kRightPlaces[I % kRightCount]>::function...};
}

template <Place L, Place R>
struct CompareForm {
    static constexpr VMFusedStep function = CompareStep<L, R>;
};
template <Place L, Place R>
struct ArithmeticForm {
    static constexpr VMFusedStep function = ArithmeticStep<L, R>;
};

constexpr auto kCompareSteps = FormTable<CompareForm>(std::make_index_sequence<kLeftCount * kRightCount>{});
constexpr auto kArithmeticSteps = FormTable<ArithmeticForm>(std::make_index_sequence<kLeftCount * kRightCount>{});

size_t PlaceIndex(const Place* places, size_t count, Place place)
{
    for (size_t i = 0; i < count; ++i) {
        if (places[i] == place) return i;
    }
    return count - 1;
}

// The step of a run from its form and where its values live.
VMFusedStep StepFor(const VMFusedRun& run)
{
    if (run.form == Form::ElementStore) return ElementStoreStep;
    if (run.form == Form::Return) return ReturnStep;
    if (run.form == Form::StackReturn) return StackReturnStep;
    const size_t l = PlaceIndex(kLeftPlaces, kLeftCount, FormPlace(run.left, false));
    const size_t r = PlaceIndex(kRightPlaces, kRightCount, FormPlace(run.right, true));
    const auto& steps = run.form == Form::CompareAndBranch ? kCompareSteps : kArithmeticSteps;
    return steps[l * kRightCount + r];
}

// ---- preparation ---------------------------------------------------------------------------

// Decodes the run at byte offset `at` whose handler the preparation chose.
bool DecodeRun(const uint32_t* words, int32_t size, int32_t at, const int32_t* insnIndex, VMFusedRun* run)
{
    const uint32_t* word = words + at / 4;
    const uint32_t* end = words + size / 4;
    auto offsetOf = [&](const uint32_t* p) { return static_cast<int32_t>(p - words) * 4; };
    run->firstWord = *word;
    run->startPc = at;
    run->startInsn = insnIndex[at / 4];
    Operand index;
    Operand stored;
    if (IsElementStore(word, end, &index, &stored)) {
        run->form = Form::ElementStore;
        run->left = index.value;
        run->right = stored.value;
        run->storeSlot = static_cast<int32_t>(stored.next[1] & VMRef_SlotMask);
        run->afterPc = offsetOf(stored.next + 2);
        run->afterInsn = insnIndex[run->afterPc / 4];
        return true;
    }
    if (IsReturnOfStackArithmetic(word, end)) {
        run->form = Form::StackReturn;
        run->op = static_cast<uint8_t>(VMWord_Code(word[0]));
        run->afterPc = offsetOf(word + 1);
        run->afterInsn = insnIndex[run->afterPc / 4];
        return true;
    }
    if (IsReturnOfVariable(word, end)) {
        run->form = Form::Return;
        run->left = VariableOf(word[0], word[1]);
        run->afterPc = offsetOf(word + 2);
        run->afterInsn = insnIndex[run->afterPc / 4];
        return true;
    }
    Operand left;
    Operand right;
    if (!DecodeTwoOperands(word, end, &left, &right)) return false;
    run->left = left.value;
    run->right = right.value;
    const uint32_t* op = right.next;
    if (IsCompareAndBranch(op, end, right.type)) {
        run->form = Form::CompareAndBranch;
        run->op = static_cast<uint8_t>(VMWord_CompareKind(op[0]));
        run->onTrue = VMWord_OpcodeByte(op[1]) == kBranchTrue;
        run->branchPc = offsetOf(op + 1);
        run->targetPc = run->branchPc + VMWord_BranchWords(op[1]) * 4;
        run->targetInsn = insnIndex[run->targetPc / 4];
        run->afterPc = offsetOf(op + 2);
        run->afterInsn = insnIndex[run->afterPc / 4];
        return true;
    }
    if (!IsArithmetic(op, end, right.type)) return false;
    run->form = Form::Arithmetic;
    run->op = static_cast<uint8_t>(VMWord_OpcodeByte(*op));
    const uint32_t* after = op + 1;
    run->afterPc = offsetOf(after);
    run->afterInsn = insnIndex[run->afterPc / 4];
    if (end - after < 2 || VMWord_OpcodeByte(after[0]) != kPopWithOperand || VMWord_TypeByte(after[0]) != 0x55 ||
        (after[1] & kRefShape) != kWholeInWord) {
        run->callScript = ScriptCalled(after, end);
        if (run->callScript >= 0) run->callArgc = static_cast<int32_t>(after[0] & 0xFFFF);
        return true;
    }
    const int32_t instance = VMWord_Low16(after[0]);
    if (instance != VMInstance_Local && instance != VMInstance_Self) return true;
    run->store = instance == VMInstance_Local ? Place::Local : Place::Self;
    run->storeSlot = static_cast<int32_t>(after[1] & VMRef_SlotMask);
    const uint32_t* next = after + 2;
    run->storedPc = offsetOf(next);
    run->storedInsn = insnIndex[run->storedPc / 4];
    if (next < end && VMWord_OpcodeByte(*next) == kBranch) {
        run->branchPc = run->storedPc;
        run->targetPc = run->branchPc + VMWord_BranchWords(*next) * 4;
        run->targetInsn = insnIndex[run->targetPc / 4];
    }
    return true;
}

} // namespace

VMHandler VM_FusedHandler(const uint32_t* word, int32_t bytesLeft)
{
    const uint32_t* end = word + bytesLeft / 4;
    Operand index;
    Operand stored;
    if (IsElementStore(word, end, &index, &stored)) return DoFusedRun;
    if (IsReturnOfVariable(word, end) || IsReturnOfStackArithmetic(word, end)) return DoFusedRun;
    Operand left;
    Operand right;
    if (!DecodeTwoOperands(word, end, &left, &right)) return nullptr;
    if (IsCompareAndBranch(right.next, end, right.type) || IsArithmetic(right.next, end, right.type)) {
        return DoFusedRun;
    }
    return nullptr;
}

VMFusedRuns* VM_PrepareFusedRuns(const uint32_t* words, int32_t size, const int32_t* insnIndex,
                                 const VMHandler* handlers, int32_t count)
{
    VMFusedRuns* runs = nullptr;
    for (int32_t at = 0; at < size; at += VM_InstructionLength(words[at / 4])) {
        const int32_t number = insnIndex[at / 4];
        if (handlers[number] != DoFusedRun) continue;
        VMFusedRun run;
        // A run that does not decode (it always does: its handler was chosen
        // from the same words) keeps no record and runs the ordinary way.
        if (!DecodeRun(words, size, at, insnIndex, &run)) continue;
        run.step = StepFor(run);
        if (runs == nullptr) {
            runs = new VMFusedRuns;
            runs->runOf.assign(static_cast<size_t>(count) + 1, -1);
        }
        runs->runOf[static_cast<size_t>(number)] = static_cast<int32_t>(runs->runs.size());
        runs->runs.push_back(run);
    }
    if (runs == nullptr) return nullptr;
    // Where each way out of a run goes, as runs: the end of the words and
    // instructions that start no run lead back to the interpreter loop.
    auto runAt = [&](int32_t insn) -> const VMFusedRun* {
        const int32_t number = runs->runOf[static_cast<size_t>(insn)];
        return number >= 0 ? &runs->runs[static_cast<size_t>(number)] : kLeave;
    };
    for (VMFusedRun& run : runs->runs) {
        run.afterRun = runAt(run.afterInsn);
        if (run.store != Place::Nowhere) run.storedRun = runAt(run.storedInsn);
        if (run.branchPc >= 0) run.targetRun = runAt(run.targetInsn);
    }
    return runs;
}

void VM_ReleaseFusedRuns(VMFusedRuns* runs)
{
    delete runs;
}
