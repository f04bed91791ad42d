// Arithmetic and logic of the interpreter: the two-operand handlers, which
// choose the operation from the types the instruction declares and the kinds
// variable operands hold, and the unary negation and complement.
//
// Integer overflow wraps (two's complement), the smallest integer divided by
// -1 gives itself (its remainder 0), and a real truncated to an integer that
// it does not fit (NaN included) gives the smallest integer of the width.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Handlers.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kExecTag = "Files/Code/VM_Exec";

// The order matters: OpName uses the value as an index into its list of names, and ResultSlot uses
// it as a row of a table with exactly 11 rows. A new operation needs a name at the same position
// and a larger table.
enum class Op { Add, Sub, Mul, Div, Rem, Mod, And, Or, Xor, Shl, Shr };

const char* OpName(Op op)
{
    constexpr const char* names[] = {"DoAdd", "DoSub", "DoMul", "DoDiv", "DoRem", "DoMod",
                                     "DoAnd", "DoOr",  "DoXor", "DoShl", "DoShr"};
    return names[static_cast<int>(op)];
}

// A resolved operand; F and None are types no pair of the tables takes.
enum class T { D, I, L, B, S, F, None };
// Here t says which of the other fields counts: d for D, s for S, and i for I, L and B. F and None
// carry no value. The pointer in s is read off the stack without taking a reference, so it is good
// only while the entry's own reference lasts.
struct Num {
    T t = T::D;
    double d = 0.0;
    int64_t i = 0; // int32 sign-extended, int64, or a bool's 32-bit value
    RValueString* s = nullptr;
};

enum class Problem { Array, Pointer, Undefined, Reference, Malformed };

const char* ProblemText(Problem problem)
{
    switch (problem) {
    case Problem::Array:
        return "illegal array use";
    case Problem::Pointer:
        return "illegal pointer use";
    case Problem::Undefined:
        return "undefined value";
    case Problem::Reference:
        return "illegal reference use";
    default:
        return "Malformed variable";
    }
}

// The message of a refused variable operand (operand 1 is the top one).
void ReportOperand(VMContext* context, Op op, int operand, Problem problem)
{
    // Multiplication has its own wording and names no operand. An array as operand 2 is reported
    // as malformed, while an array as operand 1 gets the array text.
    if (op == Op::Mul) {
        if (problem == Problem::Malformed || (problem == Problem::Array && operand == 2)) {
            VM_Error(context, "Variable is malformed");
        } else {
            VM_Error(context, "%s", ProblemText(problem));
        }
        return;
    }
    // Multiplication has returned by now, so for the other operations a reference kind is reported
    // with the same text as an unknown kind.
    if (problem == Problem::Reference) problem = Problem::Malformed;
    if (op == Op::Shl && operand == 1) {
        VM_Error(context, "DoShl :: %s", ProblemText(problem));
        return;
    }
    VM_Error(context, "%s :%d: %s", OpName(op), operand, ProblemText(problem));
}

// Width of a declared operand: a float takes 4 bytes, types above 6 none.
int32_t Width(uint32_t type)
{
    return type <= VMType_String ? VMType_StackBytes(type) : 0;
}

// Reads an operand of a declared type; false (with the problem) for a
// variable holding a kind the handlers refuse, or a type they do not take.
bool Read(uint32_t type, const uint8_t* at, Num* out, Problem* problem)
{
    // Only a variable can make this return false. A float or an unknown type code returns true
    // with F or None, and Binary turns it away later because ResultSlot has no width for such a
    // pair.
    switch (type) {
    case VMType_Double:
        out->t = T::D;
        out->d = VMStack_Load<double>(at);
        return true;
    case VMType_Int32:
        out->t = T::I;
        out->i = VMStack_Load<int32_t>(at);
        return true;
    case VMType_Int64:
        out->t = T::L;
        out->i = VMStack_Load<int64_t>(at);
        return true;
    case VMType_Bool:
        out->t = T::B;
        out->i = VMStack_Load<int32_t>(at);
        return true;
    case VMType_String:
        out->t = T::S;
        out->s = VMStack_Load<RValueString*>(at);
        return true;
    case VMType_Float:
        out->t = T::F;
        return true;
    case VMType_Variable: {
        const RValue v = VMStack_LoadValue(at);
        // The whole kind word counts: marks in its top bits make it malformed.
        switch (v.kind) {
        case KIND_NUMBER:
        // A bool inside a variable keeps its value as a real, so it resolves to D. T::B therefore
        // comes only from an operand declared as a plain bool.
        case KIND_BOOL:
            out->t = T::D;
            out->d = v.val;
            return true;
        case KIND_STRING:
            out->t = T::S;
            out->s = v.pStr;
            return true;
        case KIND_INT32:
            out->t = T::I;
            out->i = v.v32;
            return true;
        case KIND_INT64:
            out->t = T::L;
            out->i = v.v64;
            return true;
        case KIND_ARRAY:
            *problem = Problem::Array;
            return false;
        case KIND_PTR:
            *problem = Problem::Pointer;
            return false;
        case KIND_UNDEFINED:
            *problem = Problem::Undefined;
            return false;
        case KIND_REF:
            *problem = Problem::Reference;
            return false;
        default:
            *problem = Problem::Malformed;
            return false;
        }
    }
    default:
        out->t = T::None;
        return true;
    }
}

const char* Text(const RValueString* s)
{
    // Both a null string and a null text pointer become an empty literal, so strlen, memcpy and
    // the parsers get a valid pointer. The result points into s and must not be used after s is
    // dropped.
    const char* text = s != nullptr ? s->text : nullptr;
    return text != nullptr ? text : "";
}

void Drop(RValueString* s)
{
    // The null test matters because string entries on the stack can be null, as Binary makes them
    // once it has parsed them.
    if (s != nullptr) RValueString::Dec(s);
}

double AsDouble(const Num& n)
{
    // Anything but D is read from i, so callers rule out strings first. An int64 beyond 2^53 in
    // magnitude may be rounded here.
    return n.t == T::D ? n.d : static_cast<double>(n.i);
}

int64_t AsInt64(const Num& n)
{
    // A bool passes through with its raw 32-bit value, not reduced to 0 or 1.
    return n.t == T::D ? Real_TruncToInt64(n.d) : n.i;
}

int64_t Wrap64(uint64_t v)
{
    return static_cast<int64_t>(v);
}

int32_t Wrap32(uint32_t v)
{
    // Sums, differences and products are formed unsigned because signed overflow is undefined in
    // C++, then read back as signed here. For example 2147483647 + 1 is 0x80000000 unsigned, which
    // reads back as -2147483648.
    return static_cast<int32_t>(v);
}

// ---- result slots -------------------------------------------------------------------------

bool InList(uint32_t pair, std::initializer_list<uint32_t> list)
{
    for (uint32_t p : list) {
        if (p == pair) return true;
    }
    return false;
}

// The width of the result slot a declared pair (left type << 4 | right type)
// gets: 16, 4, 8, or 0 for none.
int32_t ResultSlotOf(Op op, uint32_t pair)
{
    // In a pair the digits are 0 for a real, 2 for int32, 3 for int64, 4 for bool, 5 for a
    // variable and 6 for a string, with the left operand in the high digit. This list holds the
    // plain number pairs except 0x22, whose result needs only 4 bytes. For example 0x23 is an
    // int32 on the left and an int64 on the right.
    const std::initializer_list<uint32_t> arithmetic8 = {0x00, 0x02, 0x03, 0x20, 0x23, 0x30, 0x32, 0x33};
    switch (op) {
    case Op::Add:
        if (InList(pair, {0x05, 0x25, 0x35, 0x50, 0x52, 0x53, 0x55, 0x56, 0x65})) return 16;
        // An int32 plus a plain string (0x26) parses the string and stays an int32, hence 4 bytes.
        // The reverse, 0x62, is in no list, so a plain string on the left of a plain number is an
        // error.
        if (InList(pair, {0x22, 0x26})) return 4;
        if (InList(pair, {0x00, 0x02, 0x03, 0x06, 0x20, 0x23, 0x30, 0x32, 0x33, 0x36, 0x66})) return 8;
        return 0;
    case Op::Sub:
        if (InList(pair, {0x05, 0x25, 0x35, 0x50, 0x52, 0x53, 0x55, 0x56, 0x65})) return 16;
        if (pair == 0x22) return 4;
        return InList(pair, arithmetic8) ? 8 : 0;
    case Op::Mul:
        if (InList(pair, {0x05, 0x25, 0x35, 0x50, 0x52, 0x53, 0x55, 0x56, 0x65})) return 16;
        if (pair == 0x22) return 4;
        // Repetition of a plain string by a number gives a plain string.
        if (InList(pair, {0x06, 0x26, 0x66})) return 8;
        return InList(pair, arithmetic8) ? 8 : 0;
    case Op::Div:
    case Op::Rem:
    case Op::Mod:
        // No pair here has the digit 6: Binary has already parsed plain strings and changed their
        // type to real, so a real divided by a plain string is looked up as 0x00.
        if (InList(pair, {0x05, 0x25, 0x35, 0x50, 0x52, 0x53, 0x55})) return 16;
        if (pair == 0x22) return 4;
        return InList(pair, arithmetic8) ? 8 : 0;
    case Op::And:
    case Op::Or:
        // A width here does not promise success. A variable with a plain bool (0x45, 0x54) gets a
        // slot, but Bitwise still refuses it when the variable holds an int32 or int64.
        if (InList(pair, {0x05, 0x25, 0x35, 0x45, 0x50, 0x52, 0x53, 0x54, 0x55})) return 16;
        if (InList(pair, {0x22, 0x44})) return 4;
        // A real with a plain bool gives a real.
        if (InList(pair, {0x04, 0x40})) return 8;
        return InList(pair, arithmetic8) ? 8 : 0;
    case Op::Xor:
        if (InList(pair, {0x05, 0x25, 0x35, 0x50, 0x52, 0x53, 0x55})) return 16;
        if (InList(pair, {0x22, 0x44})) return 4;
        return InList(pair, arithmetic8) ? 8 : 0;
    case Op::Shl:
    case Op::Shr:
        // A variable with a plain int64 gives a variable too.
        if (InList(pair, {0x05, 0x25, 0x35, 0x50, 0x52, 0x53, 0x55})) return 16;
        if (InList(pair, {0x22, 0x44})) return 4;
        return InList(pair, arithmetic8) ? 8 : 0;
    }
    return 0;
}

// ResultSlotOf for every handler and pair, worked out once.
int32_t ResultSlot(Op op, uint32_t pair)
{
    // The static table is filled on the first call, and C++ makes that initialisation happen once
    // even with several threads. The largest width, 16, fits an int8_t.
    struct Table {
        int8_t widths[11][256];
        Table()
        {
            for (int op = 0; op < 11; ++op) {
                for (uint32_t pair = 0; pair < 256; ++pair) {
                    widths[op][pair] = static_cast<int8_t>(ResultSlotOf(static_cast<Op>(op), pair));
                }
            }
        }
    };
    static const Table table;
    // The mask keeps the column below 256 whatever the type codes are.
    return table.widths[static_cast<int>(op)][pair & 0xFF];
}

// ---- operations ----------------------------------------------------------------------------

enum class Outcome { Done, Refused, DivideByZero, Failed };

bool IsNumeric(T t)
{
    return t == T::D || t == T::I || t == T::L;
}

// add, sub, mul, div of two numbers.
Outcome Arithmetic(Op op, const Num& l, const Num& r, Num* out)
{
    if (!IsNumeric(l.t) || !IsNumeric(r.t)) return Outcome::Refused;
    // One real operand is enough to make the whole operation real, even against an int64.
    if (l.t == T::D || r.t == T::D) {
        const double a = AsDouble(l);
        const double b = AsDouble(r);
        out->t = T::D;
        switch (op) {
        case Op::Add:
            out->d = a + b;
            break;
        case Op::Sub:
            out->d = a - b;
            break;
        case Op::Mul:
            out->d = a * b;
            break;
        default:
            // Division by zero is not an error for reals: 1.0 / 0.0 gives infinity and 0.0 / 0.0
            // gives NaN. Only the integer branches below return DivideByZero.
            out->d = a / b;
            break;
        }
        return Outcome::Done;
    }
    // Two int32 operands stay 32 bits wide and wrap there. If either is an int64, control falls
    // through to the 64-bit code, which needs no widening step because i already holds an int32
    // sign-extended.
    if (l.t == T::I && r.t == T::I) {
        const auto a = static_cast<int32_t>(l.i);
        const auto b = static_cast<int32_t>(r.i);
        out->t = T::I;
        switch (op) {
        case Op::Add:
            out->i = Wrap32(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
            break;
        case Op::Sub:
            out->i = Wrap32(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
            break;
        case Op::Mul:
            out->i = Wrap32(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
            break;
        default:
            if (b == 0) return Outcome::DivideByZero;
            // Dividing by -1 is done as a negation because -2147483648 / -1 overflows, which is
            // undefined and traps on some processors. Here 0 - 0x80000000 is again 0x80000000, the
            // same number.
            out->i = b == -1 ? Wrap32(0u - static_cast<uint32_t>(a)) : a / b;
            break;
        }
        return Outcome::Done;
    }
    const int64_t a = l.i;
    const int64_t b = r.i;
    out->t = T::L;
    switch (op) {
    case Op::Add:
        out->i = Wrap64(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
        break;
    case Op::Sub:
        out->i = Wrap64(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
        break;
    case Op::Mul:
        out->i = Wrap64(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
        break;
    default:
        if (b == 0) return Outcome::DivideByZero;
        out->i = b == -1 ? Wrap64(0u - static_cast<uint64_t>(a)) : a / b;
        break;
    }
    return Outcome::Done;
}

int64_t Quotient64(int64_t a, int64_t b)
{
    // The same detour around the overflow of the smallest integer by -1 as in Arithmetic, for 64
    // bits. A zero b is not tested here.
    return b == -1 ? Wrap64(0u - static_cast<uint64_t>(a)) : a / b;
}

// rem: the integer quotient, truncating toward zero.
Outcome Quotient(const Num& l, const Num& r, Num* out)
{
    // The pair is built like the declared ones but from the resolved types, so a variable holding
    // a real counts as 0. Strings and bools would come out as 3, which does no harm because the
    // next line refuses them before the pair is used.
    const uint32_t pair = (l.t == T::D ? 0u : l.t == T::I ? 2u : 3u) << 4 | (r.t == T::D ? 0u : r.t == T::I ? 2u : 3u);
    if (!IsNumeric(l.t) || !IsNumeric(r.t)) return Outcome::Refused;
    switch (pair) {
    case 0x00: {
        if (Real_ToInt32(std::fabs(r.d)) == 0) return Outcome::DivideByZero;
        out->t = T::D;
        out->d = static_cast<double>(Quotient64(Real_TruncToInt64(l.d), Real_TruncToInt64(r.d)));
        return Outcome::Done;
    }
    case 0x20: {
        if (Real_ToInt32(std::fabs(r.d)) == 0) return Outcome::DivideByZero;
        const auto a = static_cast<int32_t>(l.i);
        const int32_t b = Real_ToInt32(r.d);
        out->t = T::D;
        out->d = b == -1 ? static_cast<double>(Wrap32(0u - static_cast<uint32_t>(a))) : static_cast<double>(a / b);
        return Outcome::Done;
    }
    // A real by an int32 divides as integers but gives a real: 7.9 by 2 truncates to 7, 7 / 2 is
    // 3, and the result is 3.0.
    case 0x02:
        if (r.i == 0) return Outcome::DivideByZero;
        out->t = T::D;
        out->d = static_cast<double>(Quotient64(Real_TruncToInt64(l.d), r.i));
        return Outcome::Done;
    case 0x30: {
        const int64_t b = Real_TruncToInt64(r.d);
        if (Real_ToInt32(std::fabs(r.d)) == 0 || b == 0) return Outcome::DivideByZero;
        out->t = T::D;
        out->d = static_cast<double>(Quotient64(l.i, b));
        return Outcome::Done;
    }
    // The order of the operands decides the result type: a real by an int64 gives an int64, while
    // an int64 by a real (0x30) gives a real.
    case 0x03:
        if (r.i == 0) return Outcome::DivideByZero;
        out->t = T::L;
        out->i = Quotient64(Real_TruncToInt64(l.d), r.i);
        return Outcome::Done;
    // Only pairs of integers are left, and the division in Arithmetic already truncates toward
    // zero and tests for a zero divisor.
    default:
        return Arithmetic(Op::Div, l, r, out);
    }
}

Outcome Modulo(const Num& l, const Num& r, Num* out)
{
    if (!IsNumeric(l.t) || !IsNumeric(r.t)) return Outcome::Refused;
    if (r.t == T::D) {
        // The test has a tolerance, so a divisor such as 1e-11 counts as zero. A NaN divisor fails
        // the comparison and goes on to fmod, which gives NaN.
        if (std::fabs(r.d) < 1e-10) return Outcome::DivideByZero;
        out->t = T::D;
        // The remainder takes the sign of the left operand, as the integer % below does: -7.0 by
        // 3.0 gives -1.0, and -7 by 3 gives -1.
        out->d = std::fmod(AsDouble(l), r.d);
        return Outcome::Done;
    }
    if (l.t == T::D) {
        if (r.i == 0) return Outcome::DivideByZero;
        out->t = T::D;
        out->d = std::fmod(l.d, static_cast<double>(r.i));
        return Outcome::Done;
    }
    if (r.i == 0) return Outcome::DivideByZero;
    if (l.t == T::I && r.t == T::I) {
        const auto a = static_cast<int32_t>(l.i);
        const auto b = static_cast<int32_t>(r.i);
        out->t = T::I;
        // Any integer divided by -1 leaves 0. Answering directly avoids -2147483648 % -1, which is
        // undefined in C++.
        out->i = b == -1 ? 0 : a % b;
        return Outcome::Done;
    }
    out->t = T::L;
    out->i = r.i == -1 ? 0 : l.i % r.i;
    return Outcome::Done;
}

Outcome Bitwise(Op op, const Num& l, const Num& r, Num* out)
{
    if (l.t == T::S || r.t == T::S) return Outcome::Refused;
    // Two plain bools are combined by truth and not bit by bit. With raw values 2 and 1, "and"
    // gives 1 here, whereas 2 & 1 would be 0.
    if (l.t == T::B && r.t == T::B) {
        const bool a = l.i != 0;
        const bool b = r.i != 0;
        out->t = T::B;
        out->i = op == Op::And ? (a && b) : op == Op::Or ? (a || b) : (a != b);
        return Outcome::Done;
    }
    const bool boolPair = l.t == T::B || r.t == T::B;
    if (boolPair) {
        // A bool pairs only with a real, and not under xor.
        const Num& other = l.t == T::B ? r : l;
        if (op == Op::Xor || other.t != T::D) return Outcome::Refused;
    }
    // When a bool meets a real, "or" counts it as 1 only if its raw value is exactly 1, and "and"
    // uses the raw value. So 6.0 or a bool of 1 gives 7.0, and 6.0 and a bool of 1 gives 0.0.
    auto operand = [op](const Num& n) -> int64_t {
        if (n.t == T::B && op == Op::Or) return n.i == 1 ? 1 : 0;
        return AsInt64(n);
    };
    const int64_t a = operand(l);
    const int64_t b = operand(r);
    const int64_t v = op == Op::And ? (a & b) : op == Op::Or ? (a | b) : (a ^ b);
    // Working in 64 bits is harmless for two int32 operands: both are sign-extended, so the low 32
    // bits of the result are what a 32-bit operation gives.
    if (l.t == T::I && r.t == T::I) {
        out->t = T::I;
        out->i = static_cast<int32_t>(v);
    } else if (l.t == T::L || r.t == T::L) {
        out->t = T::L;
        out->i = v;
    } else {
        out->t = T::D;
        out->d = static_cast<double>(v);
    }
    return Outcome::Done;
}

Outcome Shift(Op op, const Num& l, const Num& r, bool topBitCleared, Num* out)
{
    if (!IsNumeric(l.t) || !IsNumeric(r.t)) return Outcome::Refused;
    // A real count is truncated toward zero, so shifting by 2.9 shifts by 2.
    const int64_t count = AsInt64(r);
    if (l.t == T::I && (r.t == T::D || r.t == T::I)) {
        // An int32 shifted by a real or an int32 stays 32 bits wide.
        const auto value = static_cast<uint32_t>(static_cast<int32_t>(l.i));
        // Only the low five bits of the count are used, which keeps the C++ shift defined: a count
        // of 33 shifts by 1, and -1 shifts by 31.
        const auto n = static_cast<uint32_t>(count) & 31u;
        uint32_t bits = 0;
        if (op == Op::Shl) {
            bits = value << n;
        } else {
            // The right shift copies the sign bit, so -8 by 1 gives 0xFFFFFFFC, which is -4. With
            // topBitCleared the result is 0x7FFFFFFC: only the topmost bit is cleared, whatever
            // the count.
            bits = static_cast<uint32_t>(static_cast<int32_t>(value) >> n);
            if (topBitCleared) bits &= 0x7FFFFFFFu;
        }
        if (r.t == T::I) {
            out->t = T::I;
            out->i = Wrap32(bits);
        } else {
            out->t = T::D;
            // The type of the count affects how the bits are read. A right shift by a real takes
            // them as unsigned, so -8 by 1.0 gives 4294967292.0, while by an int32 of 1 it gives
            // -4.
            out->d = op == Op::Shl ? static_cast<double>(Wrap32(bits)) : static_cast<double>(bits);
        }
        return Outcome::Done;
    }
    const auto value = static_cast<uint64_t>(AsInt64(l));
    // The remaining pairs shift in 64 bits, including an int32 by an int64, so here the count is
    // reduced to 0 through 63.
    const auto n = static_cast<uint64_t>(count) & 63u;
    uint64_t bits = 0;
    if (op == Op::Shl) {
        bits = value << n;
    } else {
        bits = static_cast<uint64_t>(static_cast<int64_t>(value) >> n);
        if (topBitCleared) bits &= 0x7FFFFFFFFFFFFFFFull;
    }
    // This comes to the same as asking whether either operand is a real. Only an integer pair
    // keeps an int64 result.
    const bool realResult = l.t == T::D || (r.t == T::D && l.t != T::L) || (l.t == T::L && r.t == T::D);
    if (realResult) {
        out->t = T::D;
        out->d = op == Op::Shl ? static_cast<double>(Wrap64(bits)) : static_cast<double>(bits);
    } else {
        out->t = T::L;
        out->i = Wrap64(bits);
    }
    return Outcome::Done;
}

// Concatenation and the number-with-string additions.
Outcome AddWithStrings(VMContext* context, const Num& l, const Num& r, Num* out)
{
    if (l.t == T::S && r.t == T::S) {
        const char* a = Text(l.s);
        const char* b = Text(r.s);
        const size_t la = std::strlen(a);
        const size_t lb = std::strlen(b);
        auto* text = static_cast<char*>(MemoryManager_Alloc(la + lb + 1, kExecTag, __LINE__, false));
        std::memcpy(text, a, la);
        std::memcpy(text + la, b, lb);
        text[la + lb] = '\0';
        // The buffer is scratch space, freed as soon as the string value has been made from it.
        // The new string's reference passes through out->s to the result slot. The operands' own
        // references are left for Binary to drop.
        RValue made;
        made.flags = 0;
        RValue_MakeString(&made, text);
        MemoryManager_Free(text);
        out->t = T::S;
        out->s = made.pStr;
        return Outcome::Done;
    }
    // Past this point only a number on the left and a string on the right is accepted. A string
    // followed by a number is refused, even when the string holds digits.
    if (l.t == T::S || r.t != T::S) return Outcome::Refused;
    const char* text = Text(r.s);
    switch (l.t) {
    case T::D: {
        double parsed = 0.0;
        if (!String_ParseReal(text, &parsed)) ReportRuntimeError("unable to convert string \"%s\" to float", text);
        // The error report may return. The context's stopped flag, not the parse result, decides
        // whether the addition goes on.
        if (context->stopped) return Outcome::Failed;
        out->t = T::D;
        // The parsed number goes through an int32 before it is added, so a fraction in the string
        // is lost while one on the left is kept: 1.5 plus "2" gives 3.5.
        out->d = l.d + static_cast<double>(Real_ToInt32(parsed));
        return Outcome::Done;
    }
    case T::I:
    case T::L: {
        int64_t parsed = 0;
        if (!String_ParseInt64(text, &parsed)) ReportRuntimeError("unable to convert string \"%s\" to int64", text);
        if (context->stopped) return Outcome::Failed;
        if (l.t == T::I) {
            out->t = T::I;
            // Both sides are cut to their low 32 bits before the sum: 5 plus "4294967297" adds 1
            // and gives 6.
            out->i = Wrap32(static_cast<uint32_t>(l.i) + static_cast<uint32_t>(parsed));
        } else {
            out->t = T::L;
            out->i = Wrap64(static_cast<uint64_t>(l.i) + static_cast<uint64_t>(parsed));
        }
        return Outcome::Done;
    }
    default:
        return Outcome::Refused;
    }
}

// String repetition: the count on the left, the text on the right.
Outcome Repeat(VMContext* context, const Num& l, const Num& r, Num* out)
{
    if (r.t != T::S || (l.t != T::D && l.t != T::I)) return Outcome::Refused;
    const int32_t count = l.t == T::D ? Real_ToInt32(l.d) : static_cast<int32_t>(l.i);
    const char* text = Text(r.s);
    const size_t length = std::strlen(text);
    // A zero or negative count gives an empty string. The product is formed in 64 bits so the
    // limit can be tested before allocating: 3 bytes repeated 1000000000 times is 3000000000,
    // which is refused.
    const uint64_t total = count > 0 ? static_cast<uint64_t>(length) * static_cast<uint64_t>(count) : 0;
    if (total >= static_cast<uint64_t>(INT32_MAX)) {
        VM_Error(context, "DoMul :: a string of %zu bytes repeated %d times is too long", length, count);
        // The error has been reported with its own text, so this returns Failed. Refused would
        // make Binary report a second one.
        return Outcome::Failed;
    }
    auto* buffer = static_cast<char*>(MemoryManager_Alloc(total + 1, kExecTag, __LINE__, true));
    for (int32_t i = 0; i < count; ++i) std::memcpy(buffer + static_cast<size_t>(i) * length, text, length);
    buffer[total] = '\0';
    RValue made;
    made.flags = 0;
    RValue_MakeString(&made, buffer);
    MemoryManager_Free(buffer);
    out->t = T::S;
    out->s = made.pStr;
    return Outcome::Done;
}

// Writes the result into a slot of the given width at top.
void WriteResult(uint8_t* top, int32_t slot, const Num& result)
{
    // A 16-byte slot is a variable and carries its own kind, so whichever type the operation
    // produced can be stored as it is.
    if (slot == 16) {
        RValue v;
        v.flags = 0;
        v.v64 = 0;
        switch (result.t) {
        case T::D:
            v.kind = KIND_NUMBER;
            v.val = result.d;
            break;
        case T::I:
            v.kind = KIND_INT32;
            v.v32 = static_cast<int32_t>(result.i);
            break;
        case T::L:
            v.kind = KIND_INT64;
            v.v64 = result.i;
            break;
        case T::B:
            v.kind = KIND_BOOL;
            v.val = result.i != 0 ? 1.0 : 0.0;
            break;
        case T::S:
            v.kind = KIND_STRING;
            v.pStr = result.s;
            break;
        default:
            v.kind = KIND_UNDEFINED;
            break;
        }
        VMStack_StoreValue(top, v);
        return;
    }
    // A plain slot records no type. The same 8 bytes may hold a real, an int64 or a string
    // pointer, and whatever reads them has to know which from the instruction.
    switch (result.t) {
    case T::D:
        VMStack_Store<double>(top, result.d);
        return;
    case T::I:
    case T::B:
        if (slot == 4) {
            VMStack_Store<int32_t>(top, static_cast<int32_t>(result.i));
        } else {
            VMStack_Store<double>(top, static_cast<double>(result.i));
        }
        return;
    case T::L:
        VMStack_Store<int64_t>(top, result.i);
        return;
    case T::S:
        // The reference made for the result moves into the slot, so no count changes here.
        VMStack_Store(top, result.s);
        return;
    default:
        return;
    }
}

// Two reals, the commonest case of arithmetic: a variable holding a real on
// the left and a variable or a plain int32 on the right. Null when the
// operands are anything else.
uint8_t* BinaryOnReals(Op op, uint32_t typeByte, uint8_t* sp)
{
    double right = 0.0;
    uint8_t* leftAt = nullptr;
    if (typeByte == 0x55) {
        // The kind is tested before the payload is used. Anything but a plain real, a bool
        // included, returns null and goes through the full path in Binary.
        if (VMStack_LoadKind(sp) != KIND_NUMBER) return nullptr;
        right = VMStack_Load<double>(sp);
        leftAt = sp + 16;
    } else if (typeByte == 0x52) {
        right = VMStack_Load<int32_t>(sp);
        leftAt = sp + 4;
    } else {
        return nullptr;
    }
    if (VMStack_LoadKind(leftAt) != KIND_NUMBER) return nullptr;
    const double left = VMStack_Load<double>(leftAt);
    double result = 0.0;
    switch (op) {
    case Op::Add:
        result = left + right;
        break;
    case Op::Sub:
        result = left - right;
        break;
    case Op::Mul:
        result = left * right;
        break;
    case Op::Div:
        result = left / right;
        break;
    default:
        // Nothing has been written to the stack by any path that returns null, so Binary can start
        // over with the same sp.
        return nullptr;
    }
    // The result replaces the left entry, and the new top is 16 or 4 bytes above sp, the width of
    // the right operand. Neither operand is a string, so there is no reference to drop.
    RValue v;
    v.flags = 0;
    v.InitReal(result);
    VMStack_StoreValue(leftAt, v);
    return leftAt;
}

// The right operand lies on top at sp and the left one above it in memory, as the stack grows
// downward. The steps are reading both, parsing strings, looking up the result width, computing,
// dropping strings and writing. Each error path returns sp itself, so the operands are not popped.
uint8_t* Binary(Op op, uint32_t word, uint8_t* sp, VMContext* context)
{
    if (uint8_t* top = BinaryOnReals(op, VMWord_TypeByte(word), sp)) return top;
    uint32_t type1 = VMWord_Type1(word);
    uint32_t type2 = VMWord_Type2(word);
    const int32_t width1 = Width(type1);
    const int32_t width2 = Width(type2);
    uint8_t* rightAt = sp;
    uint8_t* leftAt = sp + width1;
    // Strings the conversion below parses are dropped there; on a throw
    // before that, the entries still hold theirs.
    VMOperandsOnThrow operands(type1, rightAt, type2, leftAt);

    Num right;
    Num left;
    Problem problem = Problem::Malformed;
    // The right operand is read first, so it is the one reported when both are bad.
    if (!Read(type1, rightAt, &right, &problem)) {
        ReportOperand(context, op, 1, problem);
        return sp;
    }
    if (!Read(type2, leftAt, &left, &problem)) {
        ReportOperand(context, op, 2, problem);
        return sp;
    }

    const bool keepsStrings = op == Op::Add || op == Op::Mul;
    if (!keepsStrings) {
        // Every string operand becomes a real before anything else.
        Num* operands[2] = {&right, &left};
        // Pointers are kept because parsing a plain string changes its declared type to real, and
        // the width lookup below must see the changed type.
        uint32_t* types[2] = {&type1, &type2};
        for (int k = 0; k < 2; ++k) {
            Num& n = *operands[k];
            if (n.t != T::S) continue;
            const char* text = Text(n.s);
            double parsed = 0.0;
            const bool ok = String_ParseReal(text, &parsed);
            if (!ok) {
                ReportRuntimeError("unable to convert string \"%s\" to float", text);
                if ((op == Op::Div || op == Op::Rem) && k == 0 && *types[k] == VMType_Variable) {
                    VM_Error(context, "%s :1: Execution Engine - Cannot operate on string type", OpName(op));
                } else {
                    VM_Error(context, "%s :: Execution Engine - Cannot operate on string type", OpName(op));
                }
                return sp;
            }
            // Parsing has to be finished by now, since text points into this string. Clearing the
            // entry afterwards keeps the reference from being released again if the other operand
            // then fails.
            Drop(n.s);
            // The stack entry no longer holds the reference.
            VMStack_Store<RValueString*>(k == 0 ? rightAt : leftAt, nullptr);
            // A variable entry is rewritten as a real. For a plain string the value lives on only
            // in n. The widths taken earlier still hold, because a string pointer and a real both
            // take 8 bytes.
            if (*types[k] == VMType_Variable) {
                RValue cleared;
                cleared.flags = 0;
                cleared.kind = KIND_NUMBER;
                cleared.val = parsed;
                VMStack_StoreValue(k == 0 ? rightAt : leftAt, cleared);
            } else {
                *types[k] = VMType_Double;
            }
            n.t = T::D;
            n.s = nullptr;
            n.d = parsed;
        }
    }

    // The left type forms the high digit. This is where floats and unknown types that Read let
    // through are stopped, before any operation sees them.
    const int32_t slot = ResultSlot(op, type2 << 4 | type1);
    if (slot == 0) {
        VM_Error(context, op == Op::Sub ? "DoSub:: Execution Error" : "%s :: Execution Error", OpName(op));
        return sp;
    }

    Num result;
    Outcome outcome = Outcome::Refused;
    switch (op) {
    case Op::Add:
        outcome = left.t == T::S || right.t == T::S ? AddWithStrings(context, left, right, &result)
                                                     : Arithmetic(op, left, right, &result);
        break;
    case Op::Mul:
        outcome = left.t == T::S || right.t == T::S ? Repeat(context, left, right, &result)
                                                     : Arithmetic(op, left, right, &result);
        break;
    case Op::Sub:
    case Op::Div:
        outcome = Arithmetic(op, left, right, &result);
        break;
    case Op::Rem:
        outcome = Quotient(left, right, &result);
        break;
    case Op::Mod:
        outcome = Modulo(left, right, &result);
        break;
    case Op::And:
    case Op::Or:
    case Op::Xor:
        outcome = Bitwise(op, left, right, &result);
        break;
    case Op::Shl:
    case Op::Shr:
        // Bit 0x8000 of the instruction word asks for the top bit of a right shift to be cleared.
        // Shift ignores it for a left shift.
        outcome = Shift(op, left, right, (word & 0x8000) != 0, &result);
        break;
    }
    // A bool pair is no number pair for arithmetic; refuse what the table refuses.
    if (outcome == Outcome::Done && (left.t == T::B || right.t == T::B) && op != Op::And && op != Op::Or &&
        op != Op::Xor) {
        outcome = Outcome::Refused;
    }
    switch (outcome) {
    case Outcome::Done:
        break;
    case Outcome::DivideByZero:
        VM_Error(context, "%s :: Divide by zero", OpName(op));
        return sp;
    case Outcome::Failed:
        // The failing operation has already reported its error, so none is added here.
        return sp;
    case Outcome::Refused:
        VM_Error(context, op == Op::Sub ? "DoSub:: Execution Error" : "%s :: Execution Error", OpName(op));
        return sp;
    }

    // For the other operations the strings were dropped when they were parsed. The drop has to
    // wait until the result is built, because its text was read from these strings, and it uses
    // the pointers in left and right, not the entries WriteResult overwrites.
    if (keepsStrings) {
        if (left.t == T::S) Drop(left.s);
        if (right.t == T::S) Drop(right.s);
    }
    // Both operands are popped and the result is pushed so that it ends where the left operand
    // ended. An int32 on top of a real gives sp + 4 + 8 - 8, and a plain string on top of a
    // variable gives sp + 8 + 16 - 16.
    uint8_t* top = sp + width1 + width2 - slot;
    WriteResult(top, slot, result);
    return top;
}

// ---- unary ---------------------------------------------------------------------------------

double Complement(double d)
{
    // The real is truncated to 64 bits before its bits are inverted: 5.7 becomes 5, and ~5 gives
    // -6.0.
    return static_cast<double>(~Real_TruncToInt64(d));
}

double FlipSign(double d)
{
    // Flipping the sign bit itself turns 0.0 into -0.0, which a subtraction from zero would not
    // do. The copy through memcpy avoids reading a double through an integer pointer, which is
    // undefined.
    uint64_t bits = 0;
    std::memcpy(&bits, &d, 8);
    bits ^= 0x8000000000000000ull;
    std::memcpy(&d, &bits, 8);
    return d;
}

// The operand is replaced where it lies and sp is returned, except for a plain string, whose
// result is wider. On an error the entry stays as it was.
uint8_t* Unary(bool negate, uint32_t word, uint8_t* sp, VMContext* context)
{
    const char* name = negate ? "DoNeg" : "DoNot";
    VMOperandsOnThrow operand(VMWord_Type1(word), sp);
    // On failure this reports both errors and drops nothing, so the stack entry still owns its
    // string when the caller returns.
    auto parse = [&](const RValueString* s, double* out) {
        const char* text = Text(s);
        if (String_ParseReal(text, out)) return true;
        ReportRuntimeError("unable to convert string \"%s\" to float", text);
        VM_Error(context, "%s :: Execution Engine - Cannot operate on string type", name);
        return false;
    };
    switch (VMWord_Type1(word)) {
    case VMType_Double: {
        const double d = VMStack_Load<double>(sp);
        VMStack_Store<double>(sp, negate ? FlipSign(d) : Complement(d));
        return sp;
    }
    case VMType_Float: {
        const float f = VMStack_Load<float>(sp);
        VMStack_Store<float>(sp, negate ? -f : static_cast<float>(~Real_ToInt32(f)));
        return sp;
    }
    case VMType_Int32: {
        const auto i = VMStack_Load<int32_t>(sp);
        // Negation goes through unsigned so that the smallest int32 wraps to itself instead of
        // overflowing.
        VMStack_Store<int32_t>(sp, negate ? Wrap32(0u - static_cast<uint32_t>(i)) : ~i);
        return sp;
    }
    case VMType_Int64: {
        const auto i = VMStack_Load<int64_t>(sp);
        VMStack_Store<int64_t>(sp, negate ? Wrap64(0u - static_cast<uint64_t>(i)) : ~i);
        return sp;
    }
    case VMType_Bool: {
        const auto i = VMStack_Load<int32_t>(sp);
        // The complement of a plain bool is a logical not: 0 gives 1 and any other value gives 0.
        // Negation treats it as an int32, so 1 becomes -1.
        VMStack_Store<int32_t>(sp, negate ? Wrap32(0u - static_cast<uint32_t>(i)) : (i == 0 ? 1 : 0));
        return sp;
    }
    case VMType_String: {
        RValueString* s = VMStack_Load<RValueString*>(sp);
        double d = 0.0;
        if (!parse(s, &d)) return sp;
        Drop(s);
        RValue v;
        v.flags = 0;
        v.InitReal(negate ? -d : Complement(d));
        // The result is a 16-byte variable where the string pointer took 8 bytes, so the top moves
        // down by the difference. The string was read and dropped before this store overwrites its
        // entry.
        sp -= 8;
        VMStack_StoreValue(sp, v);
        return sp;
    }
    case VMType_Variable: {
        RValue v = VMStack_LoadValue(sp);
        switch (v.kind) {
        case KIND_NUMBER:
        case KIND_BOOL:
            v.val = negate ? FlipSign(v.val) : Complement(v.val);
            break;
        case KIND_INT32:
            v.v32 = negate ? Wrap32(0u - static_cast<uint32_t>(v.v32)) : ~v.v32;
            break;
        case KIND_INT64:
            v.v64 = negate ? Wrap64(0u - static_cast<uint64_t>(v.v64)) : ~v.v64;
            break;
        case KIND_STRING: {
            double d = 0.0;
            if (!parse(v.pStr, &d)) return sp;
            // The entry still holds this pointer until the store after the switch replaces it with
            // the real, so no error return may come between the two.
            Drop(v.pStr);
            v.kind = KIND_NUMBER;
            v.val = negate ? -d : Complement(d);
            break;
        }
        case KIND_ARRAY:
            VM_Error(context, negate ? "DoNeg :1: illegal array use" : "DoNot :: illegal array use");
            return sp;
        default:
            // The complement gives one text for every remaining kind, while negation tells
            // pointers, undefined values and references apart. All return before the store,
            // leaving the variable unchanged.
            if (!negate) {
                VM_Error(context, "DoNot :: Malformed variable");
            } else if (v.kind == KIND_PTR) {
                VM_Error(context, "DoNeg :1: illegal pointer use");
            } else if (v.kind == KIND_UNDEFINED) {
                VM_Error(context, "DoNeg :1: undefined value");
            } else if (v.kind == KIND_REF) {
                VM_Error(context, "DoNeg :1: illegal reference use");
            } else {
                VM_Error(context, "DoNeg :1: Malformed variable");
            }
            return sp;
        }
        VMStack_StoreValue(sp, v);
        return sp;
    }
    // A type code outside the cases above leaves the stack untouched and reports no error.
    default:
        return sp;
    }
}

} // namespace

// These handlers only bind an operation to Binary or Unary and pass on the pointer it returns,
// which is the new top of the stack, or the old one after an error.
LH_VM_HANDLER(DoAdd) { return Binary(Op::Add, word, sp, context); }
LH_VM_HANDLER(DoSub) { return Binary(Op::Sub, word, sp, context); }
LH_VM_HANDLER(DoMul) { return Binary(Op::Mul, word, sp, context); }
LH_VM_HANDLER(DoDiv) { return Binary(Op::Div, word, sp, context); }
LH_VM_HANDLER(DoRem) { return Binary(Op::Rem, word, sp, context); }
LH_VM_HANDLER(DoMod) { return Binary(Op::Mod, word, sp, context); }
LH_VM_HANDLER(DoAnd) { return Binary(Op::And, word, sp, context); }
LH_VM_HANDLER(DoOr) { return Binary(Op::Or, word, sp, context); }
LH_VM_HANDLER(DoXor) { return Binary(Op::Xor, word, sp, context); }
LH_VM_HANDLER(DoShl) { return Binary(Op::Shl, word, sp, context); }
LH_VM_HANDLER(DoShr) { return Binary(Op::Shr, word, sp, context); }
// The first argument selects negation when true and complement when false.
LH_VM_HANDLER(DoNeg) { return Unary(true, word, sp, context); }
LH_VM_HANDLER(DoNot) { return Unary(false, word, sp, context); }
