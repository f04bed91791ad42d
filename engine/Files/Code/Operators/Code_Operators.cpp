/*
 * Implements arithmetic, string joining and comparison on script values of mixed kinds. The
 * compound assignments hold the arithmetic rules: they switch on the left kind, then on the right,
 * and compute the new value before the old one is released. The two-operand forms copy the left
 * operand into the result and run the matching assignment through BinaryOp, which handles a result
 * that is also an operand and cleans up after exceptions. Reporting an error may return to the
 * caller, so the paths after a report must leave valid values behind. Comparison is a ladder of
 * kind tests whose order matters.
 */
#include "engine/Files/Code/Operators/Code_Operators.h"

#include <cfloat>
#include <cstring>

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/Code_Memory.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Platform/TextBuffer.h"

// The comparisons in this file take their tolerance as an argument and don't read this variable.
double g_CompareEpsilon = 0.00001;

namespace {

// The longest text a string body can describe (its length word has 31 bits).
constexpr int64_t kLongestString = 0x7FFFFFFF - 1;

// ---- wrapping integer arithmetic ------------------------------------------------

int32_t Add32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }
// Unsigned arithmetic makes overflow wrap, where signed overflow would be undefined: -2147483648
// minus 1 gives 2147483647.
int32_t Sub32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b)); }
// 65536 * 65536 is 2 to the power 32, so the wrapped product is 0.
int32_t Mul32(int32_t a, int32_t b) { return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b)); }
int64_t Add64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t Sub64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t Mul64(int64_t a, int64_t b) { return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

// Division and remainder with a non-zero divisor. The smallest integer
// divided by -1 overflows (and traps on x86): it gives the smallest integer,
// the wrapped quotient, and remainder 0.
int32_t Div32(int32_t a, int32_t b) { return b == -1 ? Sub32(0, a) : a / b; }
// The remainder takes the sign of the dividend, as C++ division truncates toward zero: -7 and 3
// give -1.
int32_t Rem32(int32_t a, int32_t b) { return b == -1 ? 0 : a % b; }
int64_t Div64(int64_t a, int64_t b) { return b == -1 ? Sub64(0, a) : a / b; }
int64_t Rem64(int64_t a, int64_t b) { return b == -1 ? 0 : a % b; }

// ---- stores: release what the value held, then store ---------------------------

void StoreNumber(RValue& v, double d)
{
    // The new payload arrives by value, so callers may compute it from v itself; it is already
    // fixed when the old contents are released.
    v.FreeCounted();
    v.InitReal(d);
}
void StoreInt32(RValue& v, int32_t n)
{
    v.FreeCounted();
    v.InitInt32(n);
}
void StoreInt64(RValue& v, int64_t n)
{
    v.FreeCounted();
    v.InitInt64(n);
}

// N(x): a number is read directly, any other kind converted.
double N(const RValue& v) { return RValue_AsReal(v); }

// The integer value of an int32 (or ref) and int64 operand.
int64_t IntValue(const RValue& v) { return v.Kind() == KIND_INT64 ? v.v64 : static_cast<int64_t>(v.v32); }

bool IsIntegerKind(uint32_t k) { return k == KIND_INT32 || k == KIND_INT64; }

void ReportDivideByZero() { ReportRuntimeError("divide by zero"); }
void ReportModByZero() { ReportRuntimeError("unable to mod by 0"); }
void ReportAddToString() { ReportRuntimeError("unable to add a number to string"); }

// A real divisor of 0 or NaN cannot take a remainder.
bool ModDivisorOk(double d)
{
    // The second test is true only for NaN. Negative zero equals 0.0 and is refused as well.
    if (d == 0.0 || d != d) {
        ReportModByZero();
        return false;
    }
    return true;
}

// A counted copy that is released when the scope is left, normally or by
// a script error.
struct HeldCopy {
    RValue v;
    explicit HeldCopy(const RValue& src)
    {
        v.flags = 0;
        v.CopyConstruct(src);
    }
    ~HeldCopy() { v.Free(); }
    // Two holders of one counted reference would release it twice.
    HeldCopy(const HeldCopy&) = delete;
    HeldCopy& operator=(const HeldCopy&) = delete;
};

// result := copy of a, then assign(result, b). The copy is released when the
// assignment raises; result may be a or b.
template <class Assign>
void BinaryOp(RValue& result, const RValue& a, const RValue& b, Assign assign)
{
    // The result already is the left operand, so the assignment works in place and no copy is
    // needed.
    if (&result == &a) {
        assign(result, b);
        return;
    }
    // Copying a into the result would overwrite the right operand before it is read, so b is held
    // first. For b = a - b with a = 10 and b = 3, right holds 3, the result becomes 10 and then 7.
    if (&result == &b) {
        HeldCopy right(b);
        result.FreeCounted();
        result.CopyConstruct(a);
        assign(result, right.v);
        return;
    }
    // Unlike the branch above, nothing is released first: a result that is neither operand must
    // come in without a counted value, or that reference would be lost.
    result.CopyConstruct(a);
    try {
        assign(result, b);
    } catch (...) {
        // The copy is dropped and the result made undefined, so whoever releases the result during
        // unwinding finds nothing counted in it.
        result.Free();
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        throw;
    }
}

void TextOf(const RValue& v, const char** text, int32_t* length)
{
    *text = "";
    *length = 0;
    // Anything without a text reads as the empty text of length 0, so callers can copy from the
    // pointer without testing it for null.
    if (v.Kind() != KIND_STRING || v.pStr == nullptr || v.pStr->text == nullptr) return;
    *text = v.pStr->text;
    *length = v.pStr->Length();
}

// The payload of a number operand, or N(x), for the division forms.
double RealOperand(const RValue& v) { return v.Kind() == KIND_NUMBER ? v.val : N(v); }

// Declared ahead because RValue_AddSlow joins strings before the string section defines this.
void Concatenate(RValue& out, const RValue& left, const RValue& right);

} // namespace

// ---- compound assignments -------------------------------------------------------------

RValue& RValue_AddAssignSlow(RValue& left, const RValue& right)
{
    const uint32_t r = right.Kind();
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: {
        // The right operand is read completely before the store, since right may be left itself (x
        // += x) and a conversion may raise an error while left is still intact. Bools use the same
        // field as numbers and the sum is a number, so true + true gives 2.
        const double d = RealOperand(right);
        StoreNumber(left, left.val + d);
        break;
    }
    case KIND_STRING:
        if (r == KIND_STRING) {
            RValue_StringConcat(left, right);
        } else {
            // A string takes only another string; if the report returns, left still holds its
            // text.
            ReportAddToString();
        }
        break;
    case KIND_INT32:
        // The right kind picks the result kind: a number gives a number, an int64 widens to int64,
        // and other kinds are converted to int32. That last sum wraps, so 2147483647 + 1 gives
        // -2147483648.
        if (r == KIND_NUMBER) {
            StoreNumber(left, left.v32 + right.val);
        } else if (r == KIND_INT64) {
            StoreInt64(left, Add64(left.v32, right.v64));
        } else {
            const int32_t n = RValue_ToInt32(&right);
            StoreInt32(left, Add32(left.v32, n));
        }
        break;
    case KIND_INT64:
        if (r == KIND_NUMBER) {
            // A double holds integers exactly only up to 2 to the power 53, so larger int64 values
            // may be rounded here.
            StoreNumber(left, static_cast<double>(left.v64) + right.val);
        } else {
            const int64_t n = RValue_ToInt64(&right);
            StoreInt64(left, Add64(left.v64, n));
        }
        break;
    default:
        RValue_ReportInvalidOperands("+=", left, right);
        break;
    }
    return left;
}

RValue& RValue_SubAssignSlow(RValue& left, const RValue& right)
{
    const uint32_t r = right.Kind();
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: {
        const double d = RealOperand(right);
        StoreNumber(left, left.val - d);
        break;
    }
    case KIND_STRING: {
        // No string subtraction: the text is read as a number.
        const double l = N(left);
        const double d = RealOperand(right);
        // Both operands have been read by now, as this releases left's string. "10" minus 4 leaves
        // the number 6.
        StoreNumber(left, l - d);
        break;
    }
    case KIND_INT32:
        if (r == KIND_NUMBER) {
            StoreNumber(left, left.v32 - right.val);
        } else if (r == KIND_INT64) {
            // The int32 is widened before the subtraction, so the difference is taken, and wraps,
            // in 64 bits.
            StoreInt64(left, Sub64(left.v32, right.v64));
        } else {
            const int32_t n = RValue_ToInt32(&right);
            StoreInt32(left, Sub32(left.v32, n));
        }
        break;
    case KIND_INT64:
        if (r == KIND_NUMBER) {
            StoreNumber(left, static_cast<double>(left.v64) - right.val);
        } else {
            const int64_t n = RValue_ToInt64(&right);
            StoreInt64(left, Sub64(left.v64, n));
        }
        break;
    default:
        RValue_ReportInvalidOperands("-=", left, right);
        break;
    }
    return left;
}

RValue& RValue_MulAssignSlow(RValue& left, const RValue& right)
{
    const uint32_t l = left.Kind();
    const uint32_t r = right.Kind();
    // A numeric left side and a string on the right repeat the text: 3 * "ab" gives "ababab". The
    // reverse order isn't accepted; a string on the left falls to the error case below.
    if (r == KIND_STRING && (l == KIND_NUMBER || l == KIND_BOOL || IsIntegerKind(l))) {
        RValue_StringRepeat(left, right);
        return left;
    }
    switch (l) {
    case KIND_NUMBER:
    case KIND_BOOL: {
        const double d = RealOperand(right);
        StoreNumber(left, left.val * d);
        break;
    }
    case KIND_INT32:
        if (r == KIND_INT32) {
            StoreInt32(left, Mul32(left.v32, right.v32));
        } else if (r == KIND_INT64) {
            StoreInt64(left, Mul64(left.v32, right.v64));
        } else {
            // Unlike addition and subtraction, the remaining kinds go through a double and not
            // through int32, so an int32 3 times true gives the number 3.
            const double d = RealOperand(right);
            StoreNumber(left, left.v32 * d);
        }
        break;
    case KIND_INT64:
        if (IsIntegerKind(r)) {
            // IntValue widens an int32 right side, so the product is an int64 for either integer
            // kind.
            StoreInt64(left, Mul64(left.v64, IntValue(right)));
        } else {
            const double d = RealOperand(right);
            StoreNumber(left, static_cast<double>(left.v64) * d);
        }
        break;
    default:
        RValue_ReportInvalidOperands("*=", left, right);
        break;
    }
    return left;
}

namespace {

// What sets division and remainder apart; the kinds they accept and the
// zero divisors they refuse are the same.
struct DivideOp {
    static constexpr const char* kText = "/=";
    // An int32 left side reads a pointer as a number.
    static constexpr bool kInt32RefusesPointer = false;
    static void ByZero() { ReportDivideByZero(); }
    static int32_t Int32(int32_t a, int32_t b) { return Div32(a, b); }
    static int64_t Int64(int64_t a, int64_t b) { return Div64(a, b); }
    // Real division has no zero test: 1.0 / 0.0 follows floating-point rules and gives infinity.
    // Only integer divisors of 0 are reported for this operator.
    static void Real(RValue& left, double l, double d) { StoreNumber(left, l / d); }
};

struct RemainderOp {
    static constexpr const char* kText = "%=";
    static constexpr bool kInt32RefusesPointer = true;
    static void ByZero() { ReportModByZero(); }
    static int32_t Int32(int32_t a, int32_t b) { return Rem32(a, b); }
    static int64_t Int64(int64_t a, int64_t b) { return Rem64(a, b); }
    static void Real(RValue& left, double l, double d)
    {
        // When the divisor is refused and the report returns, left keeps its old value.
        if (ModDivisorOk(d)) StoreNumber(left, std::fmod(l, d));
    }
};

// Shared body of "/=" and "%=", with Op supplying the arithmetic and the messages. Two integers
// stay integral and truncate, so int32 7 /= int32 2 gives 3 and -7 gives -3, while int32 7 /=
// number 2 gives 3.5.
template <class Op>
RValue& DivisionAssign(RValue& left, const RValue& right)
{
    const uint32_t r = right.Kind();
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL: {
        if (r == KIND_PTR) {
            RValue_ReportInvalidOperands(Op::kText, left, right);
            break;
        }
        const double d = RealOperand(right);
        Op::Real(left, left.val, d);
        break;
    }
    case KIND_STRING: {
        const double l = N(left);
        // The left text was converted on the line before, so both numbers are known before the
        // store releases the string.
        const double d = RealOperand(right);
        Op::Real(left, l, d);
        break;
    }
    case KIND_INT32:
        if (Op::kInt32RefusesPointer && r == KIND_PTR) {
            RValue_ReportInvalidOperands(Op::kText, left, right);
        } else if (r == KIND_INT32) {
            // Must come before the operation, because an integer division by 0 is undefined in C++
            // and traps on x86. Leaving the switch here keeps left unchanged.
            if (right.v32 == 0) {
                Op::ByZero();
                break;
            }
            StoreInt32(left, Op::Int32(left.v32, right.v32));
        } else if (r == KIND_INT64) {
            if (right.v64 == 0) {
                Op::ByZero();
                break;
            }
            // The int32 dividend is widened, so the result becomes an int64 even when it would fit
            // in 32 bits.
            StoreInt64(left, Op::Int64(left.v32, right.v64));
        } else {
            const double d = RealOperand(right);
            Op::Real(left, static_cast<double>(left.v32), d);
        }
        break;
    case KIND_INT64:
        if (r == KIND_PTR) {
            RValue_ReportInvalidOperands(Op::kText, left, right);
        } else if (IsIntegerKind(r)) {
            const int64_t d = IntValue(right);
            if (d == 0) {
                Op::ByZero();
                break;
            }
            StoreInt64(left, Op::Int64(left.v64, d));
        } else {
            const double d = RealOperand(right);
            Op::Real(left, static_cast<double>(left.v64), d);
        }
        break;
    default:
        RValue_ReportInvalidOperands(Op::kText, left, right);
        break;
    }
    return left;
}

} // namespace

RValue& RValue_DivAssignSlow(RValue& left, const RValue& right)
{
    return DivisionAssign<DivideOp>(left, right);
}

RValue& RValue_ModAssign(RValue& left, const RValue& right)
{
    return DivisionAssign<RemainderOp>(left, right);
}

// ---- native right operands --------------------------------------------------------------

RValue& RValue_AddAssignReal(RValue& left, double d)
{
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        StoreNumber(left, left.val + d);
        break;
    case KIND_INT32:
        StoreNumber(left, left.v32 + d);
        break;
    case KIND_INT64:
        StoreNumber(left, static_cast<double>(left.v64) + d);
        break;
    case KIND_STRING:
        ReportAddToString();
        break;
    default:
        // The native operand is wrapped just so that the message can print its value and kind.
        RValue_ReportInvalidOperands("+=", left, RValue_OfNumber(d));
        break;
    }
    return left;
}

namespace {

// The arithmetic uses n; shown serves the error message alone. The two public forms differ only
// there, one showing a number and the other an int32.
RValue& AddAssignNativeInt(RValue& left, int n, const RValue& shown)
{
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        StoreNumber(left, left.val + n);
        break;
    case KIND_INT32:
        StoreInt32(left, Add32(left.v32, n));
        break;
    case KIND_INT64:
        StoreInt64(left, Add64(left.v64, n));
        break;
    case KIND_STRING:
        ReportAddToString();
        break;
    default:
        RValue_ReportInvalidOperands("+=", left, shown);
        break;
    }
    return left;
}

// Or / exclusive or with a native int64: a number becomes an int64.
template <class Op>
RValue& BitAssignInt64(RValue& left, int64_t n, const char* symbol, Op op)
{
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // The fraction is dropped before the bits are combined: 5.9 | 2 works on 5 and 2 and
        // leaves the int64 7.
        StoreInt64(left, op(Real_TruncToInt64(left.val), n));
        break;
    case KIND_INT32:
        // The result stays an int32, so n is cut to its low 32 bits first: or-ing with 0x100000001
        // sets bit 0 only.
        StoreInt32(left, static_cast<int32_t>(op(left.v32, static_cast<int32_t>(n))));
        break;
    case KIND_INT64:
        StoreInt64(left, op(left.v64, n));
        break;
    default:
        RValue_ReportInvalidOperands(symbol, left, RValue_OfInt64(n));
        break;
    }
    return left;
}

} // namespace

RValue& RValue_AddAssignInt(RValue& left, int n)
{
    return AddAssignNativeInt(left, n, RValue_OfNumber(n));
}

RValue& RValue_AddAssignInt32(RValue& left, int n)
{
    return AddAssignNativeInt(left, n, RValue_OfInt32(n));
}

RValue& RValue_AddAssignInt64(RValue& left, int64_t n)
{
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        StoreNumber(left, left.val + static_cast<double>(n));
        break;
    case KIND_INT32:
        // Left stays an int32 here, whereas RValue_AddAssignSlow widens it for an int64 value.
        // Only the low 32 bits of n count: adding 4294967297 adds 1.
        StoreInt32(left, Add32(left.v32, static_cast<int32_t>(n)));
        break;
    case KIND_INT64:
        StoreInt64(left, Add64(left.v64, n));
        break;
    case KIND_STRING:
        ReportAddToString();
        break;
    default:
        RValue_ReportInvalidOperands("+=", left, RValue_OfInt64(n));
        break;
    }
    return left;
}

RValue& RValue_OrAssignInt(RValue& left, int n)
{
    switch (left.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        // A number stays a number here, unlike in BitAssignInt64: 6.0 | 1 gives 7.0. A negative n
        // is sign-extended, so -1 sets all 64 bits before the conversion back.
        StoreNumber(left, static_cast<double>(Real_TruncToInt64(left.val) | static_cast<int64_t>(n)));
        break;
    case KIND_INT32:
        StoreInt32(left, left.v32 | n);
        break;
    case KIND_INT64:
        StoreInt64(left, left.v64 | static_cast<int64_t>(n));
        break;
    default:
        RValue_ReportInvalidOperands("|=", left, RValue_OfInt32(n));
        break;
    }
    return left;
}

RValue& RValue_OrAssignInt64(RValue& left, int64_t n)
{
    return BitAssignInt64(left, n, "|=", [](auto a, auto b) { return a | b; });
}

RValue& RValue_XorAssignInt64(RValue& left, int64_t n)
{
    return BitAssignInt64(left, n, "^=", [](auto a, auto b) { return a ^ b; });
}

// ---- two-operand operators -------------------------------------------------------------

void RValue_AddSlow(RValue& result, const RValue& a, const RValue& b)
{
    // Requires a separate result, because the steps below overwrite it before the operands' texts
    // are read.
    if (a.Kind() == KIND_STRING && b.Kind() == KIND_STRING && &result != &a && &result != &b) {
        // The joined text goes straight into the result: no copy of the left
        // body is taken only to be dropped again.
        result.flags = a.flags;
        // Concatenate releases what its target held, so the result must first hold something
        // uncounted. It also stays undefined if the joined text is too long or no memory is had.
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        Concatenate(result, a, b);
        return;
    }
    BinaryOp(result, a, b, [](RValue& l, const RValue& r) { RValue_AddAssign(l, r); });
}
void RValue_AddReal(RValue& result, const RValue& a, double b) { RValue_Add(result, a, RValue_OfNumber(b)); }
void RValue_AddFloat(RValue& result, const RValue& a, float b) { RValue_Add(result, a, RValue_OfNumber(b)); }
void RValue_AddInt(RValue& result, const RValue& a, int32_t b) { RValue_Add(result, a, RValue_OfInt32(b)); }
void RValue_RealAdd(RValue& result, double a, const RValue& b) { RValue_Add(result, RValue_OfNumber(a), b); }
// A native int on the left is wrapped as a number, while RValue_AddInt wraps its right operand as
// an int32. The choice of form therefore decides which kind rules apply, even for equal values.
void RValue_IntAdd(RValue& result, int a, const RValue& b) { RValue_Add(result, RValue_OfNumber(a), b); }

void RValue_SubSlow(RValue& result, const RValue& a, const RValue& b)
{
    BinaryOp(result, a, b, [](RValue& l, const RValue& r) { RValue_SubAssign(l, r); });
}
void RValue_SubReal(RValue& result, const RValue& a, double b) { RValue_Sub(result, a, RValue_OfNumber(b)); }
void RValue_SubFloat(RValue& result, const RValue& a, float b) { RValue_Sub(result, a, RValue_OfNumber(b)); }
void RValue_SubInt(RValue& result, const RValue& a, int32_t b) { RValue_Sub(result, a, RValue_OfInt32(b)); }
void RValue_IntSub(RValue& result, int a, const RValue& b) { RValue_Sub(result, RValue_OfNumber(a), b); }

void RValue_MulSlow(RValue& result, const RValue& a, const RValue& b)
{
    BinaryOp(result, a, b, [](RValue& l, const RValue& r) { RValue_MulAssign(l, r); });
}
void RValue_MulReal(RValue& result, const RValue& a, double b) { RValue_Mul(result, a, RValue_OfNumber(b)); }
void RValue_MulInt(RValue& result, const RValue& a, int32_t b) { RValue_Mul(result, a, RValue_OfInt32(b)); }
void RValue_RealMul(RValue& result, double a, const RValue& b) { RValue_Mul(result, RValue_OfNumber(a), b); }
void RValue_IntMul(RValue& result, int a, const RValue& b) { RValue_Mul(result, RValue_OfNumber(a), b); }

void RValue_DivSlow(RValue& result, const RValue& a, const RValue& b)
{
    BinaryOp(result, a, b, [](RValue& l, const RValue& r) { RValue_DivAssign(l, r); });
}
void RValue_DivReal(RValue& result, const RValue& a, double b) { RValue_Div(result, a, RValue_OfNumber(b)); }
void RValue_RealDiv(RValue& result, double a, const RValue& b) { RValue_Div(result, RValue_OfNumber(a), b); }

void RValue_ModSlow(RValue& result, const RValue& a, const RValue& b)
{
    BinaryOp(result, a, b, [](RValue& l, const RValue& r) { RValue_ModAssign(l, r); });
}
// The int32 wrapper keeps an int32 a on the integer path, so 7 mod 4 gives the int32 3.
void RValue_ModInt(RValue& result, const RValue& a, int32_t b) { RValue_Mod(result, a, RValue_OfInt32(b)); }

// ---- integer division ----------------------------------------------------------------------

namespace {

// Builds the quotient in a local, so result may be a or b without spoiling the operands. The
// parameter b serves only that identity test and is null when the divisor was native.
void IntDivBy(RValue& result, const RValue& a, const RValue* b, int64_t divisor)
{
    RValue out;
    out.flags = 0;
    if (divisor == 0) {
        ReportDivideByZero();
        // Errors are suppressed: the result is the dividend unchanged.
        if (&result == &a) return;
        out.CopyConstruct(a);
        out.flags = 0;
    } else if (a.Kind() == KIND_INT32) {
        // Divided in 64 bits and cut afterwards. The smallest int32 divided by -1 gives 2147483648
        // there, which wraps back to -2147483648.
        out.InitInt32(static_cast<int32_t>(Div64(a.v32, divisor)));
    } else if (a.Kind() == KIND_INT64) {
        out.InitInt64(Div64(a.v64, divisor));
    } else {
        // The dividend loses its fraction before the division, yet the result is a number: 7.9
        // divided by 2 becomes 7 / 2 and gives 3.0.
        const int64_t dividend = Real_TruncToInt64(N(a));
        out.InitReal(static_cast<double>(Div64(dividend, divisor)));
    }
    // Only an aliased result is known to hold a live value. Any other result is overwritten
    // without a release, so it must come in empty, as for BinaryOp.
    if (&result == &a || &result == b) result.FreeCounted();
    result = out;
}

} // namespace

void RValue_IntDiv(RValue& result, const RValue& a, const RValue& b)
{
    // The divisor is converted before anything is stored, so a conversion error leaves the result
    // untouched.
    IntDivBy(result, a, &b, RValue_AsInt64(b));
}

void RValue_IntDivInt64(RValue& result, const RValue& a, int64_t b)
{
    IntDivBy(result, a, nullptr, b);
}

// ---- increment and decrement ----------------------------------------------------------------

namespace {

// Shared by the four increment and decrement forms. Integers wrap, a bool turns into a number, and
// a string is read as a number, so "41" stepped by 1 leaves the number 42.
RValue& Step(RValue& v, int delta, const char* symbol)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        StoreNumber(v, v.val + delta);
        break;
    case KIND_INT32:
        StoreInt32(v, Add32(v.v32, delta));
        break;
    case KIND_INT64:
        StoreInt64(v, Add64(v.v64, delta));
        break;
    case KIND_STRING: {
        const double d = N(v);
        StoreNumber(v, d + delta);
        break;
    }
    default:
        // There is no second operand, so the message shows the value on both sides.
        RValue_ReportInvalidOperands(symbol, v, v);
        break;
    }
    return v;
}

void PostStep(RValue& result, RValue& v, int delta, const char* symbol)
{
    // With one variable in both roles there is no place for the old value, so it simply ends up
    // stepped.
    if (&result == &v) {
        Step(v, delta, symbol);
        return;
    }
    // Copied before the step, with its kind: post-incrementing a variable that holds "5" gives the
    // string "5", and the variable becomes the number 6.
    result.CopyConstruct(v);
    try {
        Step(v, delta, symbol);
    } catch (...) {
        result.Free();
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        throw;
    }
}

} // namespace

RValue& RValue_IncrementSlow(RValue& v) { return Step(v, 1, "++"); }
RValue& RValue_DecrementSlow(RValue& v) { return Step(v, -1, "--"); }
void RValue_PostIncrementSlow(RValue& result, RValue& v) { PostStep(result, v, 1, "++"); }
void RValue_PostDecrementSlow(RValue& result, RValue& v) { PostStep(result, v, -1, "--"); }

// ---- strings ---------------------------------------------------------------------------------

namespace {

// out becomes a new string holding left's text followed by right's; what out
// held is released only then (left or right may be out itself).
void Concatenate(RValue& out, const RValue& left, const RValue& right)
{
    const char* leftText = nullptr;
    const char* rightText = nullptr;
    int32_t leftLength = 0;
    int32_t rightLength = 0;
    TextOf(left, &leftText, &leftLength);
    TextOf(right, &rightText, &rightLength);
    // Summed in 64 bits, since two valid lengths together can exceed an int32 and would turn
    // negative before the limit is tested.
    const int64_t total = static_cast<int64_t>(leftLength) + rightLength;
    if (total > kLongestString) {
        ReportRuntimeError("string concatenation result is longer than %lld bytes", static_cast<long long>(kLongestString));
        return;
    }
    // The text is built in a separate value, so a failed allocation leaves out as it was.
    RValue joined{};
    char* text = RValue_MakeStringSpace(&joined, static_cast<size_t>(total));
    if (text == nullptr) return; // the allocator has reported the failure
    std::memcpy(text, leftText, static_cast<size_t>(leftLength));
    std::memcpy(text + leftLength, rightText, static_cast<size_t>(rightLength));
    // The old body goes only now: right may share it (s += s).
    out.FreeCounted();
    // The new body passes from joined to out without a change of count; joined isn't released
    // afterwards. The flags of out are left alone.
    out.kind = KIND_STRING;
    out.pStr = joined.pStr;
}

} // namespace

void RValue_StringConcat(RValue& left, const RValue& right)
{
    // The target is also the left operand, which works because Concatenate copies both texts
    // before it releases the target.
    Concatenate(left, left, right);
}

void RValue_StringRepeat(RValue& count, const RValue& str)
{
    const int32_t n = RValue_AsInt32(count);
    const char* text = nullptr;
    int32_t length = 0;
    TextOf(str, &text, &length);
    // A count of 0 or less gives the empty string. The product is taken in 64 bits so that it can
    // be tested against the limit without overflow.
    const int64_t total = n > 0 ? static_cast<int64_t>(n) * length : 0;
    if (total > kLongestString) {
        ReportRuntimeError("string repetition result is longer than %lld bytes", static_cast<long long>(kLongestString));
        return;
    }
    RValue joined{};
    char* repeated = RValue_MakeStringSpace(&joined, static_cast<size_t>(total));
    if (repeated == nullptr) return; // the allocator has reported the failure
    // With count 3 and a length of 2 the copies land at 0, 2 and 4. An empty text makes total 0
    // too, so the loop never starts with a step of 0.
    for (int64_t at = 0; at < total; at += length) std::memcpy(repeated + at, text, static_cast<size_t>(length));
    // The count was read at the top, so its value can now be replaced by the repeated string.
    count.FreeCounted();
    count.kind = KIND_STRING;
    count.pStr = joined.pStr;
}

void RValue_ReportInvalidOperands(const char* symbol, const RValue& left, const RValue& right)
{
    // The texts are owned by locals with a destructor, so the buffers are freed even when the
    // report leaves by an exception.
    struct OwnedText {
        TextBuffer buffer;
        ~OwnedText() { buffer.Free(); }
    } leftText, rightText;
    TextBuffer_AppendValue(&leftText.buffer, &left);
    TextBuffer_AppendValue(&rightText.buffer, &right);
    ReportRuntimeError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", symbol,
                       leftText.buffer.text != nullptr ? leftText.buffer.text : "", static_cast<int>(left.Kind()),
                       rightText.buffer.text != nullptr ? rightText.buffer.text : "", static_cast<int>(right.Kind()));
}

// ---- comparisons ---------------------------------------------------------------------------------

namespace {

// Compares and doesn't subtract, as the difference of two int64 values can overflow.
int Sign(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Single precision without the undefined conversion of out-of-range doubles.
float ToFloat(double d)
{
    if (d > FLT_MAX) return __builtin_inff();
    if (d < -FLT_MAX) return -__builtin_inff();
    return static_cast<float>(d);
}

// Number with int32 or ref: compared in single precision.
int CompareAsFloats(double a, double b, double epsilon)
{
    // A float has 24 significant bits, so large integers may meet as equal: int32 16777217 rounds
    // to 16777216 and equals the number 16777216 even with a tolerance of 0.
    const float d = ToFloat(a) - ToFloat(b);
    // Only NaN differs from itself. The answer is 1 in either operand order, meaning unequal.
    if (d != d) return 1;
    if (std::fabs(static_cast<double>(d)) <= epsilon) return 0;
    return d < 0 ? -1 : 1;
}

// Number rule where a NaN difference means unequal.
int CompareDoubles(double a, double b, double epsilon)
{
    const double d = a - b;
    if (d != d) return 1;
    // With a tolerance of 0.00001, 1.000001 and 1 count as equal, while 1.001 and 1 give 1.
    if (std::fabs(d) <= epsilon) return 0;
    return d < 0 ? -1 : 1;
}

bool IsNumberOrBool(uint32_t k) { return k == KIND_NUMBER || k == KIND_BOOL; }
bool IsInt32OrRef(uint32_t k) { return k == KIND_INT32 || k == KIND_REF; }
bool IsIntegral(uint32_t k) { return k == KIND_INT32 || k == KIND_INT64 || k == KIND_REF; }
// The kinds that an array or undefined meets with a fixed answer.
bool IsScalarOrStruct(uint32_t k) { return IsNumberOrBool(k) || IsIntegral(k) || k == KIND_STRUCT; }
// String, pointer and undefined are left out: unset against one of them raises no error and
// reaches the final return of RValue_CompareSlow.
bool ComparesWithUnset(uint32_t k)
{
    return IsScalarOrStruct(k) || k == KIND_ARRAY || k == KIND_UNSET;
}

int64_t TruncBool(const RValue& v) { return Real_TruncToInt64(v.val); }

const char* TextOrEmpty(const RValue& v)
{
    return v.pStr != nullptr && v.pStr->text != nullptr ? v.pStr->text : "";
}

int CompareStrings(const RValue& a, const RValue& b)
{
    const char* ta = a.pStr != nullptr ? a.pStr->text : nullptr;
    const char* tb = b.pStr != nullptr ? b.pStr->text : nullptr;
    if (ta == nullptr || tb == nullptr) {
        // A missing text equals the empty text and differs from any other.
        const char* other = ta == nullptr ? tb : ta;
        return (other == nullptr || other[0] == '\0') ? 0 : 1;
    }
    const int c = std::strcmp(ta, tb); // strcmp compares as unsigned bytes
    // The C library promises only the sign of strcmp's answer, so it is brought to -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// String s against a non-string x, in the order (s, x) when the string is on
// the left, else (x, s). A failed conversion means "unequal" in either order.
int CompareStringWith(const RValue& s, const RValue& x, bool stringOnLeft, double epsilon, bool ordering)
{
    const char* text = TextOrEmpty(s);
    const uint32_t k = x.Kind();
    bool failed = false;
    if (k == KIND_NUMBER) {
        const double d = String_ToReal(text, &failed, ordering);
        if (failed) return 1;
        // The arguments are swapped instead of negating the answer, because a NaN must give 1 in
        // both orders and negation would turn that into -1.
        return stringOnLeft ? CompareDoubles(d, x.val, epsilon) : CompareDoubles(x.val, d, epsilon);
    }
    if (IsIntegral(k)) {
        const int64_t n = String_ToInt64(text, &failed, ordering);
        if (failed) return 1;
        return stringOnLeft ? Sign(n, IntValue(x)) : Sign(IntValue(x), n);
    }
    // What remains is a bool, as the caller passes only numbers, bools and integral kinds.
    const int64_t b = String_ToBool(text, &failed, ordering) ? 1 : 0;
    if (failed) return 1;
    return stringOnLeft ? Sign(b, TruncBool(x)) : Sign(TruncBool(x), b);
}

} // namespace

// Gives 0 for equal, -1 for less, 1 for greater or merely unequal, and RVALUE_COMPARE_INCOMPARABLE
// where no answer exists. Narrow kind pairs are tested before the broader groups that would also
// match them, so new cases have to go in with care for the order. The ordering flag reaches the
// string conversions and decides whether comparing an array with a scalar is reported.
int RValue_CompareSlow(const RValue& a, const RValue& b, double epsilon, bool ordering)
{
    const uint32_t ka = a.Kind();
    const uint32_t kb = b.Kind();

    // Tested first so that an unset operand is reported before its payload could be read as a
    // value.
    if ((ka == KIND_UNSET && ComparesWithUnset(kb)) || (kb == KIND_UNSET && ComparesWithUnset(ka))) {
        ReportRuntimeError("Cannot compare unset variables");
        return RVALUE_COMPARE_INCOMPARABLE;
    }
    if (IsNumberOrBool(ka) && IsNumberOrBool(kb)) return RValue_CompareNumbers(a.val, b.val, epsilon);
    // Two 64-bit integers (enum values) meet no other case before the
    // integral one below, which compares them as this does.
    if (ka == KIND_INT64 && kb == KIND_INT64) return Sign(a.v64, b.v64);

    if (ka == KIND_NUMBER && IsInt32OrRef(kb)) return CompareAsFloats(a.val, b.v32, epsilon);
    if (kb == KIND_NUMBER && IsInt32OrRef(ka)) return CompareAsFloats(a.v32, b.val, epsilon);
    if (ka == KIND_NUMBER && kb == KIND_INT64) return CompareDoubles(a.val, static_cast<double>(b.v64), epsilon);
    if (kb == KIND_NUMBER && ka == KIND_INT64) return CompareDoubles(static_cast<double>(a.v64), b.val, epsilon);

    // The bool is compared as the integer it truncates to, so true against int32 2 compares 1 with
    // 2 and gives -1, with no tolerance.
    if (ka == KIND_BOOL && IsIntegral(kb)) return Sign(TruncBool(a), IntValue(b));
    if (kb == KIND_BOOL && IsIntegral(ka)) return Sign(IntValue(a), TruncBool(b));

    if (ka == KIND_REF && kb == KIND_REF) {
        const auto codeA = static_cast<int32_t>(static_cast<uint64_t>(a.v64) >> 32);
        const auto codeB = static_cast<int32_t>(static_cast<uint64_t>(b.v64) >> 32);
        // The high 32 bits decide first and the low 32 bits break a tie: refs with halves (1, 9)
        // and (2, 0) give -1.
        if (codeA != codeB) return Sign(codeA, codeB);
        return Sign(a.v32, b.v32);
    }
    // A ref meets an integer here with its low 32 bits alone, which is why two refs had to be
    // handled before.
    if (IsIntegral(ka) && IsIntegral(kb)) return Sign(IntValue(a), IntValue(b));

    if (ka == KIND_STRING && kb == KIND_STRING) return CompareStrings(a, b);
    if (ka == KIND_STRING && (IsNumberOrBool(kb) || IsIntegral(kb))) return CompareStringWith(a, b, true, epsilon, ordering);
    // The string is passed first, and false tells the helper to restore the order in which the
    // operands were written.
    if (kb == KIND_STRING && (IsNumberOrBool(ka) || IsIntegral(ka))) return CompareStringWith(b, a, false, epsilon, ordering);

    if ((ka == KIND_PTR && kb == KIND_PTR) || (ka == KIND_STRUCT && kb == KIND_STRUCT)) {
        const auto pa = reinterpret_cast<uintptr_t>(a.ptr);
        const auto pb = reinterpret_cast<uintptr_t>(b.ptr);
        // Equality is identity: two structs with the same members at different addresses are
        // unequal.
        if (pa == pb) return 0;
        return pa < pb ? 1 : -1;
    }

    // Arrays are compared by identity as well; their elements are never looked at.
    if (ka == KIND_ARRAY && kb == KIND_ARRAY) return (a.pArray != nullptr && a.pArray == b.pArray) ? 0 : 1;
    // An array value without a body counts as equal to undefined.
    if (ka == KIND_ARRAY && kb == KIND_UNDEFINED) return a.pArray == nullptr ? 0 : 1;
    if (kb == KIND_ARRAY && ka == KIND_UNDEFINED) return b.pArray == nullptr ? 0 : 1;
    if ((ka == KIND_ARRAY && IsScalarOrStruct(kb)) || (kb == KIND_ARRAY && IsScalarOrStruct(ka))) {
        // An equality test against an array is quietly unequal; only an ordering test is reported.
        // If the report returns, the answer is the same 1.
        if (ordering) ReportRuntimeError("Illegal array use");
        return 1;
    }

    if ((ka == KIND_UNDEFINED && IsScalarOrStruct(kb)) || (kb == KIND_UNDEFINED && IsScalarOrStruct(ka))) {
        return RVALUE_COMPARE_INCOMPARABLE;
    }
    if (ka == KIND_UNDEFINED && kb == KIND_UNDEFINED) return 0;

    // Reached by pairs that no rule above covers, such as a string and a struct, which give 1.
    return ka == KIND_NUMBER ? -1 : 1;
}
