// Comparison, branches, returns and with-blocks.

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_FastAccess.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Code/VM/VM_MessagePump.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Runs the comparison, branch, return and with-block instructions as handlers that take the
// operand stack pointer and return the new one; the stack grows towards lower addresses. A
// comparison resolves its two operands, reduces them to an order code and leaves an int32 of 0 or
// 1, which the conditional branches pop. A taken branch moves the context's pc and nextInsn
// together and now and then calls VM_ProcessMessages, which does nothing until another function is
// put there. Entering a with-block stores a record on the stack, and its closing instruction must
// find that same record on top.
void NoMessagePump() {}

} // namespace

// Constant-initialised, so the window's start-up fill finds it ready whatever
// order the program's initialisers run in.
constinit VMMessagePump VM_ProcessMessages = NoMessagePump;

namespace {

// ---- comparison ----------------------------------------------------------------------

// One operand of "set", resolved from its declared type and, for a variable,
// from the kind it holds.
struct Operand {
    // Malformed is the default, so a type or kind that Resolve does not match needs no code of its
    // own to be rejected by DoSet.
    enum Kind { Double, Int32, Int64, String, Reference, Array, Undefined, Malformed } kind = Malformed;
    // Only the field that goes with the kind is filled: d for Double, i for Int32 and Int64,
    // string for String, address for Reference and Array.
    double d = 0.0;
    int64_t i = 0;
    const RValueString* string = nullptr;
    const void* address = nullptr;
};

// The string and address results are borrowed from the stack cell with no reference added, so the
// cell may be released only once the comparison is done. A bool arrives as Int32 when the
// instruction declares it, but as Double when a variable holds it; both count as numbers.
Operand Resolve(uint32_t type, const uint8_t* at)
{
    Operand o;
    switch (type) {
    case VMType_Double:
        o.kind = Operand::Double;
        o.d = VMStack_Load<double>(at);
        return o;
    case VMType_Float:
        o.kind = Operand::Double;
        o.d = VMStack_Load<float>(at);
        return o;
    case VMType_Int32:
    case VMType_Bool:
        o.kind = Operand::Int32;
        o.i = VMStack_Load<int32_t>(at);
        return o;
    case VMType_Int64:
        o.kind = Operand::Int64;
        o.i = VMStack_Load<int64_t>(at);
        return o;
    case VMType_String:
        o.kind = Operand::String;
        o.string = VMStack_Load<RValueString*>(at);
        return o;
    case VMType_Variable: {
        const RValue v = VMStack_LoadValue(at);
        switch (v.kind) {
        case KIND_NUMBER:
        case KIND_BOOL:
            o.kind = Operand::Double;
            o.d = v.val;
            return o;
        case KIND_STRING:
            o.kind = Operand::String;
            o.string = v.pStr;
            return o;
        case KIND_INT32:
        case KIND_REF:
            o.kind = Operand::Int32;
            o.i = v.v32;
            return o;
        case KIND_INT64:
            o.kind = Operand::Int64;
            o.i = v.v64;
            return o;
        case KIND_ARRAY:
            o.kind = Operand::Array;
            o.address = v.pArray;
            return o;
        case KIND_PTR:
        case KIND_STRUCT:
            o.kind = Operand::Reference;
            o.address = v.ptr;
            return o;
        case KIND_UNDEFINED:
            o.kind = Operand::Undefined;
            return o;
        default:
            return o;
        }
    }
    default:
        return o;
    }
}

bool IsNumber(const Operand& o)
{
    return o.kind == Operand::Double || o.kind == Operand::Int32 || o.kind == Operand::Int64;
}

const char* TextOf(const Operand& o)
{
    const char* text = o.string != nullptr ? o.string->text : nullptr;
    return text != nullptr ? text : "";
}

// Compares instead of subtracting, because the difference of two int64 values can overflow.
int CompareIntegers(int64_t a, int64_t b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareDoubles(double a, double b)
{
    return VM_CompareDoubles(a, b);
}

// The path depends on both kinds, so the same int64 can compare exactly in one pair and rounded in
// another.
int CompareNumbers(const Operand& left, const Operand& right)
{
    // -1, 0, 1 for an ordered pair, 2 for an incomparable one.
    const bool integers = left.kind != Operand::Double && right.kind != Operand::Double;
    // With an int64 on one side and no real on the other, the values compare exactly and without
    // the epsilon. Two int32 operands take the double path below, which holds both without loss.
    if (integers && (left.kind == Operand::Int64 || right.kind == Operand::Int64)) {
        return CompareIntegers(left.i, right.i);
    }
    // An int64 that meets a real is rounded to a double first: 9007199254740993 becomes
    // 9007199254740992.0 and so equals a real of that value.
    const double a = left.kind == Operand::Double ? left.d : static_cast<double>(left.i);
    const double b = right.kind == Operand::Double ? right.d : static_cast<double>(right.i);
    return CompareDoubles(a, b);
}

// A null body or null text reads as "", so it equals an empty string. The order is strcmp's, byte
// by byte.
int CompareStrings(const Operand& left, const Operand& right)
{
    if (left.string == right.string) return 0;
    const char* a = TextOf(left);
    const char* b = TextOf(right);
    const int c = std::strcmp(a, b);
    // strcmp promises only the sign of its result. It must be cut down to -1, 0 or 1, since a raw
    // 2 would be taken for an unordered pair.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Tells less/greater tests from equality tests. Only the former report an error for operands that
// have no order; the latter settle for "not equal".
bool Ordering(uint32_t kind)
{
    return kind != VMCompare_Equal && kind != VMCompare_NotEqual;
}

bool Decide(uint32_t kind, int c)
{
    return VM_DecideComparison(kind, c);
}

// A number against a string: the string read as a number of the number's
// width. 2 when it does not read.
int CompareNumberWithString(const Operand& number, const Operand& string, bool numberOnLeft, uint32_t kind)
{
    // An int64 parses the text as int64 to keep all its digits; an int32 or a real parses it as a
    // real. For text that does not parse, such as 5 against "abc", "equal" gives false and "not
    // equal" gives true without a report.
    Operand parsed;
    const char* text = TextOf(string);
    if (number.kind == Operand::Int64) {
        int64_t value = 0;
        if (!String_ParseInt64(text, &value)) {
            if (Ordering(kind)) ReportRuntimeError("unable to convert string \"%s\" to int64", text);
            return 2;
        }
        parsed.kind = Operand::Int64;
        parsed.i = value;
    } else {
        double value = 0.0;
        if (!String_ParseReal(text, &value)) {
            if (Ordering(kind)) ReportRuntimeError("unable to convert string \"%s\" to float", text);
            return 2;
        }
        parsed.kind = Operand::Double;
        parsed.d = value;
    }
    // The operands keep their original sides, because swapping them would turn "less" into
    // "greater".
    return numberOnLeft ? CompareNumbers(number, parsed) : CompareNumbers(parsed, number);
}

// Follows the declared type: a variable releases whatever it holds, a string drops one reference,
// and plain numbers own nothing.
void ReleaseOperand(uint32_t type, uint8_t* at)
{
    if (type == VMType_Variable) {
        VMStack_ReleaseValue(at);
    } else if (type == VMType_String) {
        RValueString* body = VMStack_Load<RValueString*>(at);
        if (body != nullptr) RValueString::Dec(body);
    }
}

// Types above VMType_String occupy no stack bytes here, and VMType_StackBytes is not asked about
// them.
int32_t Width(uint32_t type)
{
    return type <= VMType_String ? VMType_StackBytes(type) : 0;
}

// ---- branches ---------------------------------------------------------------------------

void TakeBranch(uint32_t word, VMContext* context)
{
    // The pump runs once in 4096 counted branches, when the low twelve bits of the old count are
    // all ones. That keeps a long loop from starving it at the cost of one increment and test per
    // branch.
    if ((VM_BranchCount++ & 0xFFF) == 0xFFF) VM_ProcessMessages();
    // The offset counts 4-byte words from the branch instruction itself, not from the one after
    // it. At byte 100 an offset of 5 gives byte 120, which is entry 30 of insnIndex. Both pc and
    // nextInsn must be set, or they would name different instructions.
    const int32_t target = context->insnPc + VMWord_BranchWords(word) * 4;
    context->pc = target;
    context->nextInsn = context->insnIndex[target / 4];
}

// A value of a declared type as a whole value (ret of a typed value).
RValue AsVariable(uint32_t type, const uint8_t* at)
{
    RValue v;
    v.flags = 0;
    switch (type) {
    case VMType_Double:
        v.InitReal(VMStack_Load<double>(at));
        break;
    case VMType_Float:
        v.InitReal(VMStack_Load<float>(at));
        break;
    // An int32 comes back as a real, while an int64 keeps its own kind.
    case VMType_Int32:
        v.InitReal(VMStack_Load<int32_t>(at));
        break;
    case VMType_Int64:
        v.InitInt64(VMStack_Load<int64_t>(at));
        break;
    case VMType_Bool:
        v.InitBool(VMStack_Load<int32_t>(at) != 0);
        break;
    // The pointer is taken without adding a reference, so the reference held by the stack passes
    // to the result and must not be released there as well.
    case VMType_String:
        v.kind = KIND_STRING;
        v.pStr = VMStack_Load<RValueString*>(at);
        break;
    case VMType_Variable:
        v = VMStack_LoadValue(at);
        break;
    default:
        v.kind = KIND_UNDEFINED;
        v.v64 = 0;
        break;
    }
    return v;
}

} // namespace

// The right operand has Type1 and lies at sp; the left has Type2 and lies just above it. Both are
// popped, and the result takes the highest 4 bytes of their space.
LH_VM_HANDLER(DoSet)
{
    // A variable holding a real against a plain int32 or another real: the
    // loops' test.
    const uint32_t typeByte = VMWord_TypeByte(word);
    // 0x52 is a variable on the left with an int32 on the right, 0x55 two variables. The left cell
    // therefore starts 4 or 16 bytes up, and its kind must be checked before its payload is read
    // as a double.
    if ((typeByte == 0x52 || typeByte == 0x55) && VMStack_LoadKind(sp + (typeByte == 0x52 ? 4 : 16)) == KIND_NUMBER &&
        (typeByte == 0x52 || VMStack_LoadKind(sp) == KIND_NUMBER)) {
        const int32_t rightWidth = typeByte == 0x52 ? 4 : 16;
        const double right = typeByte == 0x52 ? VMStack_Load<int32_t>(sp) : VMStack_Load<double>(sp);
        const double left = VMStack_Load<double>(sp + rightWidth);
        // With 0x52 the operands fill 4 + 16 = 20 bytes and the result lands at sp + 16; with 0x55
        // they fill 32 and it lands at sp + 28. Reals hold no reference, so nothing is released.
        uint8_t* top = sp + rightWidth + 16 - 4;
        VMStack_Store<int32_t>(top, Decide(VMWord_CompareKind(word), CompareDoubles(left, right)) ? 1 : 0);
        return top;
    }
    const uint32_t type1 = VMWord_Type1(word);
    const uint32_t type2 = VMWord_Type2(word);
    const uint32_t kind = VMWord_CompareKind(word);
    const int32_t width1 = Width(type1);
    uint8_t* rightAt = sp;
    uint8_t* leftAt = sp + width1;
    const Operand right = Resolve(type1, rightAt);
    const Operand left = Resolve(type2, leftAt);
    VMOperandsOnThrow operands(type1, rightAt, type2, leftAt);
    if (right.kind == Operand::Malformed) {
        VM_Error(context, "DoSet :1: Malformed variable");
        return sp;
    }
    if (left.kind == Operand::Malformed) {
        VM_Error(context, "DoSet :2: Malformed variable");
        return sp;
    }
    // An array has no order against anything but undefined. Array < undefined gets through and is
    // simply false, since c stays 2; equality tests on arrays go on to compare addresses.
    if (Ordering(kind) && ((left.kind == Operand::Array && right.kind != Operand::Undefined) ||
                           (right.kind == Operand::Array && left.kind != Operand::Undefined))) {
        VM_Error(context, "illegal array use");
        return sp;
    }

    // Pairs that match no case below, such as a string and undefined, stay unordered: only "not
    // equal" holds for them.
    int c = 2;
    if (IsNumber(left) && IsNumber(right)) {
        c = CompareNumbers(left, right);
    } else if (IsNumber(left) && right.kind == Operand::String) {
        c = CompareNumberWithString(left, right, true, kind);
    } else if (left.kind == Operand::String && IsNumber(right)) {
        c = CompareNumberWithString(right, left, false, kind);
    } else if (left.kind == Operand::String && right.kind == Operand::String) {
        c = CompareStrings(left, right);
    } else if ((left.kind == Operand::Reference || left.kind == Operand::Array) &&
               (right.kind == Operand::Reference || right.kind == Operand::Array)) {
        // Structs, pointers and arrays compare by identity, so two arrays with the same contents
        // are not equal.
        const auto a = reinterpret_cast<uintptr_t>(left.address);
        const auto b = reinterpret_cast<uintptr_t>(right.address);
        c = a < b ? -1 : (a > b ? 1 : 0);
    } else if (left.kind == Operand::Undefined && right.kind == Operand::Undefined) {
        c = 0;
    }
    const bool result = Decide(kind, c);

    // Released only now, because the comparison read text and addresses that these cells keep
    // alive.
    ReleaseOperand(type1, rightAt);
    ReleaseOperand(type2, leftAt);
    uint8_t* top = leftAt + Width(type2) - 4;
    VMStack_Store<int32_t>(top, result ? 1 : 0);
    return top;
}

LH_VM_HANDLER(DoBranch)
{
    TakeBranch(word, context);
    return sp;
}

LH_VM_HANDLER(DoBranchTrue)
{
    // The 4-byte condition is popped whether or not the branch is taken, so both paths go on with
    // the same stack height.
    if (VMStack_Load<int32_t>(sp) != 0) TakeBranch(word, context);
    return sp + 4;
}

LH_VM_HANDLER(DoBranchFalse)
{
    if (VMStack_Load<int32_t>(sp) == 0) TakeBranch(word, context);
    return sp + 4;
}

LH_VM_HANDLER(DoRet)
{
    ++VM_ReturnCount;
    const uint32_t type = VMWord_Type1(word);
    RValue value;
    if (type == VMType_Immediate) {
        value.flags = 0;
        value.kind = KIND_UNDEFINED;
        value.v64 = 0;
    } else {
        // The value must be read before VM_PopFrame discards the frame whose stack holds it.
        value = AsVariable(type, sp);
    }
    if (context->nested > 0) {
        // The caller finds its result as a 16-byte value just below the stack top that VM_PopFrame
        // gives back, whatever type was returned.
        uint8_t* top = VM_PopFrame(context) - 16;
        VMStack_StoreValue(top, value);
        return top;
    }
    // The entry unit: the value stays on top as a whole value for the caller.
    const int32_t width = type == VMType_Immediate ? 0 : VMType_StackBytes(type);
    // The typed value is popped and a 16-byte one pushed: a variable leaves the top at sp, an
    // int32 at sp - 12, and no value at all at sp - 16.
    uint8_t* top = sp + (type <= VMType_String ? width : 0) - 16;
    VMStack_StoreValue(top, value);
    context->pc = context->size;
    return top;
}

LH_VM_HANDLER(DoExit)
{
    // A nested call must still leave a result for its caller, so undefined is pushed. The entry
    // unit pushes nothing and leaves sp as it was.
    if (context->nested > 0) {
        uint8_t* top = VM_PopFrame(context) - 16;
        RValue undefined;
        undefined.flags = 0;
        undefined.kind = KIND_UNDEFINED;
        undefined.v64 = 0;
        VMStack_StoreValue(top, undefined);
        return top;
    }
    context->pc = context->size;
    return sp;
}

// ---- with-blocks ----------------------------------------------------------------------------

namespace {

// Restores self and other from a record, frees its list and unlinks it.
uint8_t* PopWithRecord(VMContext* context, uint8_t* sp, VMWithRecord& record)
{
    // The list belongs to the record, and this is where it is given up; a block that has no list
    // stores null.
    if (record.list != nullptr) MemoryManager_Free(record.list);
    context->self = record.savedSelf;
    context->other = record.savedOther;
    context->withTop = record.previous;
    --context->envDepth;
    // The mark is wiped in the stack as well, so that the dead bytes below the new top cannot pass
    // for a live record in DoPopEnv.
    record.magic = 0;
    VMStack_Store(sp, record);
    return sp + VMWith_Bytes;
}

// The same jump as TakeBranch, but neither counted nor pumping messages. Despite the name it also
// goes backwards: DoPopEnv uses it to start the body again.
void SkipBlock(uint32_t word, VMContext* context)
{
    const int32_t target = context->insnPc + VMWord_BranchWords(word) * 4;
    context->pc = target;
    context->nextInsn = context->insnIndex[target / 4];
}

} // namespace

LH_VM_HANDLER(DoPushEnv)
{
    RValue target;
    target.flags = 0;
    // p moves past the operands while sp stays put, so the error exits return the stack pointer
    // they were given.
    uint8_t* p = sp;
    if ((VMWord_Type2(word) & 0x8) != 0) {
        target = VMStack_LoadValue(p);
        p += 16;
        if (target.Kind() != KIND_STRUCT || target.pObj == nullptr) {
            target.Free();
            VM_Error(context, "FOo");
            return sp;
        }
    } else {
        const int32_t code = VMStack_Load<int32_t>(p);
        p += 4;
        // This code says that the real target is a whole value under the int32, so 16 more bytes
        // are checked for and popped.
        if (code == VMInstance_StackValue) {
            if (!VM_CheckStack(context, p, 16)) return sp;
            target = VMStack_LoadValue(p);
            p += 16;
            switch (target.Kind()) {
            case KIND_NUMBER:
            case KIND_INT32:
            case KIND_INT64:
            case KIND_BOOL:
            case KIND_STRUCT:
            case KIND_UNDEFINED:
                break;
            default:
                target.Free();
                VM_Error(context, "invalid with reference");
                return sp;
            }
        } else if (code == VMInstance_Local) {
            VM_Error(context, "Cannot use local in with statement");
            return sp;
        } else if (code == VMInstance_Global) {
            VM_Error(context, "Cannot use global in with statement");
            return sp;
        } else {
            // Every remaining code goes to WithBegin as a real, in the same form as a numeric
            // target taken from the stack.
            target.InitReal(code);
        }
    }

    WithIterator iterator;
    // WithBegin works on copies, so the context keeps its self and other if no instance matches.
    CInstance* self = context->self;
    CInstance* other = context->other;
    const int runs = WithBegin(&iterator, &self, &other, &target);
    target.Free();
    // With nothing to run, no record is pushed. The jump must therefore land beyond the closing
    // popenv, which would otherwise report a missing block.
    if (runs <= 0) {
        SkipBlock(word, context);
        return p;
    }
    VMWithRecord record;
    record.magic = VMWith_Magic;
    // Links to the enclosing block's record, so nested blocks form a chain that PopWithRecord
    // unwinds one link at a time.
    record.previous = context->withTop;
    record.savedSelf = iterator.savedSelf;
    record.savedOther = iterator.savedOther;
    record.list = iterator.list;
    record.cursor = iterator.cursor;
    // The list and cursor now belong to the record on the stack; clearing them here leaves a
    // single owner to free the list.
    iterator.list = nullptr;
    iterator.cursor = nullptr;
    uint8_t* at = p - VMWith_Bytes;
    VMStack_Store(at, record);
    context->withTop = context->OffsetFromEnd(at);
    ++context->envDepth;
    context->self = self;
    context->other = other;
    return at;
}

LH_VM_HANDLER(DoPopEnv)
{
    VMWithRecord record = VMStack_Load<VMWithRecord>(sp);
    // The body must leave the stack just as it found it, so that sp is back at the innermost
    // record. The mark and the offset are both checked before any pointer in the record is used.
    if (record.magic != VMWith_Magic || context->withTop != context->OffsetFromEnd(sp)) {
        VM_Error(context, "popenv without the with-block it ends in '%s' at byte %d",
                 context->name != nullptr ? context->name : "", context->insnPc);
        return sp;
    }
    // Leaving early drops the instances still to come and goes straight to restoring self and
    // other.
    const bool leaveEarly = VMWord_TypeByte(word) == 0xF0;
    // The cursor walks down towards the start of the list. From list + 2 the body runs again for
    // entry 1 and then entry 0, after which the block ends; a null entry ends it too.
    if (!leaveEarly && record.list != nullptr && record.cursor != nullptr && record.cursor > record.list) {
        --record.cursor;
        if (*record.cursor != nullptr) {
            context->self = *record.cursor;
            // record is a copy, so the moved cursor has to be written back or the next popenv
            // would pick the same instance again. The record stays on the stack, and other is the
            // same for every pass.
            VMStack_Store(sp, record);
            SkipBlock(word, context);
            return sp;
        }
    }
    return PopWithRecord(context, sp, record);
}
