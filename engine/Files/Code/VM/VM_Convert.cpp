// Conversion of the top value from one declared type to another, and the
// specialised int32-to-variable form.

#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"

namespace {

// A source value: its resolved form and payload.
enum class Source { D, F, I, L, B, S, Handle, Nullish };
// One payload member is filled per source tag: d for D, f for F, i for I, L and B, s for S, and
// bits for Handle and Nullish. The others keep their defaults, so a conversion must read the
// member that belongs to the tag.
struct Value {
    Source source = Source::D;
    double d = 0.0;
    float f = 0.0f;
    int64_t i = 0;
    uint64_t bits = 0;
    RValueString* s = nullptr;
};

// made is not freed here, so the string reference it holds passes to the caller, and DoConv puts
// that pointer into the result slot.
RValueString* NewText(const char* text)
{
    RValue made;
    made.flags = 0;
    RValue_MakeString(&made, text);
    return made.pStr;
}

RValueString* Formatted(const char* format, ...) LH_PRINTF_FORMAT(1, 2);
// vsnprintf cuts the text after 63 characters. The formats DoConv uses stay well below that: the
// longest %lld output, -9223372036854775808, has 20 characters.
RValueString* Formatted(const char* format, ...)
{
    char buffer[64];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return NewText(buffer);
}

// A null string and a string with null text both read as empty text, so the parsers and the %s in
// their messages get a valid pointer.
const char* SourceText(const RValueString* s)
{
    const char* text = s != nullptr ? s->text : nullptr;
    return text != nullptr ? text : "";
}

// d starts at 0.0 so that it is defined even when the parse fails and ReportRuntimeError returns.
// DoConv then tests context->stopped before it writes a result.
double ParseReal(const char* text)
{
    double d = 0.0;
    if (!String_ParseReal(text, &d)) ReportRuntimeError("unable to convert string \"%s\" to float", text);
    return d;
}

// Serves the int32 target too, where DoConv keeps the low 32 bits of the parsed number.
int64_t ParseInt64(const char* text)
{
    int64_t i = 0;
    if (!String_ParseInt64(text, &i)) ReportRuntimeError("unable to convert string \"%s\" to int64", text);
    return i;
}

} // namespace

// Works in three steps: the value at sp is loaded as its declared type and resolved to a Source,
// that is converted into out or variable, and the result is written over the source slot. The
// error returns give back sp unchanged, with the source value still in its slot.
LH_VM_HANDLER(DoConv)
{
    const uint32_t from = VMWord_Type1(word);
    const uint32_t to = VMWord_Type2(word);
    Value v;
    int32_t fromWidth = 0;
    switch (from) {
    case VMType_Double:
        v.source = Source::D;
        v.d = VMStack_Load<double>(sp);
        fromWidth = 8;
        break;
    case VMType_Float:
        v.source = Source::F;
        v.f = VMStack_Load<float>(sp);
        fromWidth = 4;
        break;
    case VMType_Int32:
        v.source = Source::I;
        v.i = VMStack_Load<int32_t>(sp);
        fromWidth = 4;
        break;
    case VMType_Int64:
        v.source = Source::L;
        v.i = VMStack_Load<int64_t>(sp);
        fromWidth = 8;
        break;
    case VMType_Bool:
        v.source = Source::B;
        // A declared bool lies on the stack as an int32. The conversions test it against zero, so
        // a stored 2 gives 1, 1.0 or "true".
        v.i = VMStack_Load<int32_t>(sp);
        fromWidth = 4;
        break;
    case VMType_String:
        v.source = Source::S;
        v.s = VMStack_Load<RValueString*>(sp);
        fromWidth = 8;
        break;
    case VMType_Variable: {
        const RValue held = VMStack_LoadValue(sp);
        // The slot is 16 bytes whatever kind the variable holds, so the width is set before the
        // kind is looked at.
        fromWidth = 16;
        if (held.kind == KIND_UNSET) {
            VM_Error(context, "DoConv :1: Could not find variable");
            return sp;
        }
        switch (held.kind) {
        case KIND_NUMBER:
        // A bool inside a variable resolves like a number, so 1.0 becomes the text "1", while a
        // declared bool becomes "true".
        case KIND_BOOL:
            v.source = Source::D;
            v.d = held.val;
            break;
        case KIND_STRING:
            v.source = Source::S;
            v.s = held.pStr;
            break;
        case KIND_INT32:
        case KIND_REF:
            v.source = Source::I;
            v.i = held.v32;
            break;
        case KIND_INT64:
            v.source = Source::L;
            v.i = held.v64;
            break;
        case KIND_PTR:
        case KIND_STRUCT:
            v.source = Source::Handle;
            v.bits = static_cast<uint64_t>(held.v64);
            break;
        case KIND_ARRAY:
            VM_Error(context, "DoConv :1: illegal array use");
            return sp;
        case KIND_UNDEFINED:
        case KIND_NULL:
            // Undefined and null may only become a bool. As other targets are turned away here,
            // Source::Nullish reaches the target switch with VMType_Bool alone.
            if (to != VMType_Bool) {
                VM_Error(context, "DoConv :1: illegal undefined/null use");
                return sp;
            }
            v.source = Source::Nullish;
            v.bits = static_cast<uint64_t>(held.v64);
            break;
        default:
            VM_Error(context, "DoConv :1: Malformed variable");
            return sp;
        }
        break;
    }
    default:
        VM_Error(context, "DoConv :: Execution Error");
        return sp;
    }

    // Stands before the conversions, because parsing a string can raise an error while the source
    // value is still on the stack.
    VMOperandsOnThrow operandOnThrow(from, sp);

    // The target, as the widths of its slot need it.
    union {
        double d;
        float f;
        int32_t i32;
        int64_t i64;
        RValueString* s;
    } out{};
    RValue variable;
    variable.flags = 0;
    variable.v64 = 0;
    // Every path that stores the variable sets its kind; GCC at -O1 cannot see that.
    variable.kind = KIND_UNDEFINED;
    int32_t toWidth = 0;
    bool refused = false;
    // A string source is consumed unless its reference moves into the target.
    bool dropString = v.source == Source::S;

    switch (to) {
    case VMType_Double:
        toWidth = 8;
        switch (v.source) {
        case Source::D: out.d = v.d; break;
        case Source::F: out.d = static_cast<double>(Real_ToInt32(v.f)); break;
        case Source::I: out.d = static_cast<double>(v.i); break;
        case Source::L: out.d = static_cast<double>(v.i); break;
        case Source::B: out.d = v.i != 0 ? 1.0 : 0.0; break;
        case Source::S: out.d = ParseReal(SourceText(v.s)); break;
        case Source::Handle: out.d = static_cast<double>(v.bits); break;
        default: refused = true; break;
        }
        break;
    case VMType_Float:
        toWidth = 4;
        switch (v.source) {
        case Source::D: out.f = static_cast<float>(v.d); break;
        case Source::F: out.f = v.f; break;
        case Source::I: out.f = static_cast<float>(v.i); break;
        case Source::L: out.f = static_cast<float>(v.i); break;
        case Source::B: out.f = v.i != 0 ? 1.0f : 0.0f; break;
        case Source::S: out.f = static_cast<float>(ParseReal(SourceText(v.s))); break;
        case Source::Handle: out.f = static_cast<float>(v.bits); break;
        default: refused = true; break;
        }
        break;
    case VMType_Int32:
        toWidth = 4;
        switch (v.source) {
        case Source::D: out.i32 = Real_ToInt32(v.d); break;
        case Source::F: out.i32 = Real_ToInt32(v.f); break;
        case Source::I: out.i32 = static_cast<int32_t>(v.i); break;
        // The casts through unsigned types keep the low 32 bits, so 4294967301 (2^32 + 5) becomes
        // 5 and does not saturate.
        case Source::L: out.i32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v.i))); break;
        case Source::B: out.i32 = v.i != 0 ? 1 : 0; break;
        case Source::S:
            out.i32 = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ParseInt64(SourceText(v.s)))));
            break;
        case Source::Handle: out.i32 = static_cast<int32_t>(static_cast<uint32_t>(v.bits)); break;
        default: refused = true; break;
        }
        break;
    case VMType_Int64:
        toWidth = 8;
        switch (v.source) {
        case Source::D: out.i64 = Real_TruncToInt64(v.d); break;
        case Source::F: out.i64 = Real_TruncToInt64(v.f); break;
        case Source::I: out.i64 = v.i; break;
        case Source::L: out.i64 = v.i; break;
        case Source::B: out.i64 = v.i != 0 ? 1 : 0; break;
        case Source::S: out.i64 = ParseInt64(SourceText(v.s)); break;
        default: refused = true; break;
        }
        break;
    case VMType_Bool:
        toWidth = 4;
        switch (v.source) {
        // Reals count as true above one half: 0.5 and -1.0 give 0, 0.6 gives 1.
        case Source::D: out.i32 = v.d > 0.5 ? 1 : 0; break;
        case Source::F: out.i32 = v.f > 0.5f ? 1 : 0; break;
        // Integers count as true only when positive, so -1 gives 0 here, while a declared bool
        // holding -1 gives 1.
        case Source::I: out.i32 = v.i > 0 ? 1 : 0; break;
        case Source::L: out.i32 = v.i > 0 ? 1 : 0; break;
        case Source::B: out.i32 = v.i != 0 ? 1 : 0; break;
        case Source::S: {
            bool failed = false;
            out.i32 = String_ToBool(SourceText(v.s), &failed, true) ? 1 : 0;
            break;
        }
        case Source::Handle: out.i32 = v.bits != 0 ? 1 : 0; break;
        // The low 32 bits of the payload decide, so an undefined value with a zero payload gives
        // 0.
        case Source::Nullish: out.i32 = static_cast<uint32_t>(v.bits) != 0 ? 1 : 0; break;
        }
        break;
    case VMType_Variable:
        toWidth = 16;
        switch (v.source) {
        case Source::D: variable.kind = KIND_NUMBER; variable.val = v.d; break;
        case Source::F: variable.kind = KIND_NUMBER; variable.val = static_cast<double>(v.f); break;
        case Source::I: variable.kind = KIND_NUMBER; variable.val = static_cast<double>(v.i); break;
        // An int64 stays an int64, as a double cannot hold all of them: 9007199254740993 would
        // turn into 9007199254740992. An int32 fits a double exactly and becomes a number above.
        case Source::L: variable.kind = KIND_INT64; variable.v64 = v.i; break;
        case Source::B: variable.kind = KIND_BOOL; variable.val = v.i != 0 ? 1.0 : 0.0; break;
        case Source::S:
            variable.kind = KIND_STRING;
            variable.pStr = v.s;
            // The pointer moves into the variable together with its reference. Dropping the source
            // as well would leave the variable with a string it does not own.
            dropString = false;
            break;
        case Source::Handle: variable.kind = KIND_INT64; variable.v64 = static_cast<int64_t>(v.bits); break;
        default: refused = true; break;
        }
        break;
    case VMType_String:
        toWidth = 8;
        switch (v.source) {
        // %g keeps six significant digits: 0.1234567 gives 0.123457 and 1234567.0 gives
        // 1.23457e+06.
        case Source::D: out.s = Formatted("%g", v.d); break;
        case Source::F: out.s = Formatted("%g", static_cast<double>(v.f)); break;
        case Source::I: out.s = Formatted("%d", static_cast<int32_t>(v.i)); break;
        case Source::L: out.s = Formatted("%lld", static_cast<long long>(v.i)); break;
        case Source::B: out.s = NewText(v.i != 0 ? "true" : "false"); break;
        case Source::S:
            out.s = v.s;
            dropString = false;
            break;
        case Source::Handle: out.s = Formatted("%lld", static_cast<long long>(v.bits)); break;
        default: refused = true; break;
        }
        break;
    default:
        refused = true;
        break;
    }
    // Refused pairs leave before the source string is dropped, so the value still at sp keeps its
    // reference.
    if (refused) {
        VM_Error(context, "DoConv :: Execution Error");
        return sp;
    }
    // A string that did not parse may have stopped the context. The source then stays in place and
    // its reference is not dropped.
    if (context->stopped) return sp;
    // Comes after the conversion, since the parsers read the text of this string.
    if (dropString && v.s != nullptr) RValueString::Dec(v.s);

    // The stack grows downwards, so source and result share their upper end. Double to int32 gives
    // sp + 8 - 4 = sp + 4; int32 to variable gives sp + 4 - 16 = sp - 12.
    uint8_t* top = sp + fromWidth - toWidth;
    if (toWidth == 16) {
        VMStack_StoreValue(top, variable);
    } else {
        // The members of a union all start at its first byte, so copying toWidth bytes takes the
        // member that the target case wrote.
        std::memcpy(top, &out, static_cast<size_t>(toWidth));
    }
    return top;
}

// Gives what DoConv gives for int32 to variable, a number such as 7.0 for 7, without looking at
// the types in the word. It may only stand where an int32 is on top.
LH_VM_HANDLER(DoConvIntToVarFast)
{
    RValue v;
    v.flags = 0;
    v.InitReal(static_cast<double>(VMStack_Load<int32_t>(sp)));
    // 4 bytes are taken and 16 are written, so the top moves down by 12. The room comes from the
    // reserve that the run loop keeps free below sp.
    sp -= 12;
    VMStack_StoreValue(sp, v);
    return sp;
}
