/*
 * Exercises the operators on script values and checks both the result and the kind it comes out
 * as, or the exact text of the error raised. The compound assignments run from tables: each row
 * builds fresh operands, applies one operator through a function pointer, and compares the left
 * operand or the message with a single expected string. The other tests call the operators
 * directly on operands kept by the fixture, which lets them pass the same value as result and
 * operand. Comparisons depend on a global epsilon that the fixture sets again before every test.
 * Where a test also suppresses errors, the guard comes after the checks that expect a raise,
 * because it stays in force until the test ends.
 */
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Operators/Code_Operators.h"
#include "engine/Files/Code/Collector/GC.h"
#include "tests/engine/Files/Code/value_ops_test_support.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Base fixture for these tests. It fixes the comparison epsilon and turns a value into one string,
// so a single string check covers both kind and content.
class OperatorsTest : public ValueOpsTest {
protected:
    void SetUp() override
    {
        ValueOpsTest::SetUp();
        // The epsilon is a process-wide global and one test leaves it at 0.5, so it is set before
        // each test. The comparison rows rely on this value: 1 against 1.000005 differs by
        // 0.000005 and counts as equal, while 1 against 1.00002 does not.
        g_CompareEpsilon = 0.00001;
    }

    // "kind:text" of a value, e.g. "int32:5", "number:2.50", "string:ab".
    static std::string Show(const RValue& v)
    {
        // The kind prefix is what separates int32:5 from number:5, which print the same text
        // otherwise. Whole numbers print without decimals and fractions with two, so expected
        // strings read number:3 but number:3.50.
        return std::string(RValueKind_GetName(v.kind)) + ":" + Text(v);
    }
};

using Assign = RValue& (*)(RValue&, const RValue&);

// One row of an operator table. The operands are functions rather than values because the operator
// changes its left operand, so each run has to build its own.
struct AssignCase {
    const char* name;
    Assign op;
    std::function<RValue(OperatorsTest*)> left;
    std::function<RValue(OperatorsTest*)> right;
    const char* want; // Show() of the left operand afterwards, or the error message
};

// Adds the row runner to the fixture. The tables run as tests of this class, which the LS macro's
// cast depends on.
class AssignTable : public OperatorsTest {
public:
    // Returns the string by value so that it can be built inside a row's function; Run then passes
    // the result to Hold.
    RValue S(const char* text)
    {
        RValue v{};
        RValue_MakeString(&v, text);
        return v;
    }
    // Builds both operands, applies the operator and reduces the outcome to one string. A result
    // and an error message land in the same variable, so a row that expects an error fails if the
    // operator succeeds, and the other way round.
    void Run(const AssignCase& c)
    {
        RValue& left = Hold(c.left(this));
        RValue& right = Hold(c.right(this));
        // Byte copy of the left operand from before the call, used only when the operator raises.
        const RValue before = left;
        std::string got;
        try {
            c.op(left, right);
            got = Show(left);
        } catch (const ZQQVLException& e) {
            got = e.Message();
            // Compares the whole value, flags and kind included, so an operator that converts its
            // left operand before finding the right one unusable is caught. For a string this
            // covers the pointer, not the characters behind it.
            EXPECT_EQ(std::memcmp(&before, &left, sizeof(RValue)), 0) << c.name << ": the left operand must stay as it was";
        }
        EXPECT_EQ(got, c.want) << c.name;
    }
};

// Wraps an expression so that it is evaluated when the row runs, not when the table is built. The
// lambda captures nothing, so the expression cannot use the running test object.
#define L(expr) [](OperatorsTest*) { return expr; }
// String operands need the fixture's S, so this form casts the passed pointer down to AssignTable.
// The cast is valid only in tests declared on that class.
#define LS(text) [](OperatorsTest* t) { return static_cast<AssignTable*>(t)->S(text); }

// The result kind follows both operands: a number on either side gives a number, int32 with int64
// gives int64, and int32 with a bool or a numeric string stays int32. A string on the right is
// converted, but a string on the left accepts only another string.
TEST_F(AssignTable, AddAssign)
{
    // Integer sums wrap instead of turning into numbers: INT32_MAX + 1 becomes -2147483648. The
    // mixed row widens first, so -1 + 2^40 gives 1099511627775, a value that an int32 result could
    // not hold.
    const AssignCase cases[] = {
        {"num+num", RValue_AddAssign, L(Num(1.5)), L(Num(2)), "number:3.50"},
        {"int32+num", RValue_AddAssign, L(I32(2)), L(Num(0.5)), "number:2.50"},
        {"int32+int32", RValue_AddAssign, L(I32(2)), L(I32(3)), "int32:5"},
        {"int32 overflow wraps", RValue_AddAssign, L(I32(INT32_MAX)), L(I32(1)), "int32:-2147483648"},
        {"int32+int64", RValue_AddAssign, L(I32(-1)), L(I64(1LL << 40)), "int64:1099511627775"},
        {"int32+bool", RValue_AddAssign, L(I32(2)), L(Bool(true)), "int32:3"},
        {"int32+string", RValue_AddAssign, L(I32(2)), LS("40"), "int32:42"},
        {"int64+num", RValue_AddAssign, L(I64(5)), L(Num(0.25)), "number:5.25"},
        {"int64+int32", RValue_AddAssign, L(I64(INT64_MAX)), L(I32(1)), "int64:-9223372036854775808"},
        {"bool+num", RValue_AddAssign, L(Bool(true)), L(Num(1)), "number:2"},
        {"num+string", RValue_AddAssign, L(Num(1)), LS("2"), "number:3"},
        {"num+bad string", RValue_AddAssign, L(Num(1)), LS("x"), "unable to convert string \"x\" to number"},
        {"string+string", RValue_AddAssign, LS("ab"), LS("cd"), "string:abcd"},
        {"string+num", RValue_AddAssign, LS("ab"), L(Num(1)), "unable to add a number to string"},
        {"undefined+num", RValue_AddAssign, L(Undef()), L(Num(1)),
         "invalid type for += lhs=undefined (type=5), rhs=1 (type=0)"},
        {"int32+undefined", RValue_AddAssign, L(I32(1)), L(Undef()), "I32 argument is undefined"},
        {"ptr+num", RValue_AddAssign, L(Ptr(nullptr)), L(Num(1)), "invalid type for += lhs=null (type=3), rhs=1 (type=0)"},
    };
    for (const AssignCase& c : cases) Run(c);
}

// Subtraction converts a string on the left, which addition refuses, so "10" - 3 is 7.
// Multiplication gives a string on the right a different meaning: the left operand becomes a
// repeat count.
TEST_F(AssignTable, SubMulAssign)
{
    // The repeat count is truncated, so 2.9 * "xy" gives two copies, and zero or a negative count
    // gives an empty string. 65536 * 65536 is 2^32, whose low 32 bits are 0. An int64 times a bool
    // becomes a number, although an int32 plus a bool stays int32.
    const AssignCase cases[] = {
        {"num-num", RValue_SubAssign, L(Num(1)), L(Num(3)), "number:-2"},
        {"string-num", RValue_SubAssign, LS("10"), L(Num(3)), "number:7"},
        {"string-string", RValue_SubAssign, LS("10"), LS("4"), "number:6"},
        {"int32 underflow", RValue_SubAssign, L(I32(INT32_MIN)), L(I32(1)), "int32:2147483647"},
        {"int64-int32", RValue_SubAssign, L(I64(10)), L(I32(-5)), "int64:15"},
        {"array-num", RValue_SubAssign, L(OfKind(KIND_ARRAY)), L(Num(1)),
         "invalid type for -= lhs=\"Warning: recursive array found\" (type=2), rhs=1 (type=0)"},
        {"int32*int32 wraps", RValue_MulAssign, L(I32(65536)), L(I32(65536)), "int32:0"},
        {"int32*int64", RValue_MulAssign, L(I32(3)), L(I64(1LL << 40)), "int64:3298534883328"},
        {"int32*num", RValue_MulAssign, L(I32(3)), L(Num(0.5)), "number:1.50"},
        {"int64*int32", RValue_MulAssign, L(I64(-4)), L(I32(3)), "int64:-12"},
        {"int64*bool", RValue_MulAssign, L(I64(4)), L(Bool(true)), "number:4"},
        {"bool*num", RValue_MulAssign, L(Bool(true)), L(Num(7)), "number:7"},
        {"int32*string repeats", RValue_MulAssign, L(I32(3)), LS("ab"), "string:ababab"},
        {"num*string repeats", RValue_MulAssign, L(Num(2.9)), LS("xy"), "string:xyxy"},
        {"int64*string repeats", RValue_MulAssign, L(I64(1)), LS("z"), "string:z"},
        {"0*string", RValue_MulAssign, L(I32(0)), LS("ab"), "string:"},
        {"-3*string", RValue_MulAssign, L(I32(-3)), LS("ab"), "string:"},
        {"string*num", RValue_MulAssign, LS("ab"), L(I32(3)),
         "invalid type for *= lhs=ab (type=1), rhs=3 (type=7)"},
        {"undefined*num", RValue_MulAssign, L(Undef()), L(Num(2)),
         "invalid type for *= lhs=undefined (type=5), rhs=2 (type=0)"},
    };
    for (const AssignCase& c : cases) Run(c);
}

// Two integers divide as integers and truncate toward zero, so -7 / 2 is -3 and not -4. Only
// integer pairs raise on a zero divisor; once a number is involved the result is infinity or NaN.
TEST_F(AssignTable, DivAssign)
{
    // The smallest integer divided by -1 has a quotient one above the largest value, which plain
    // C++ division leaves undefined; the rows expect the dividend back. A ptr on the right is
    // reported by operator name for a number or int64 on the left, but with a conversion message
    // for an int32.
    const AssignCase cases[] = {
        {"int32/int32", RValue_DivAssign, L(I32(7)), L(I32(2)), "int32:3"},
        {"int32/int32 negative", RValue_DivAssign, L(I32(-7)), L(I32(2)), "int32:-3"},
        {"num/num", RValue_DivAssign, L(Num(7)), L(Num(2)), "number:3.50"},
        {"int32/num", RValue_DivAssign, L(I32(7)), L(Num(2)), "number:3.50"},
        {"num/0", RValue_DivAssign, L(Num(7)), L(Num(0)), "number:inf"},
        {"0/0", RValue_DivAssign, L(Num(0)), L(I32(0)), "number:NaN"},
        {"int32/0", RValue_DivAssign, L(I32(7)), L(I32(0)), "divide by zero"},
        {"int32/int64 0", RValue_DivAssign, L(I32(7)), L(I64(0)), "divide by zero"},
        {"int64/int32 0", RValue_DivAssign, L(I64(7)), L(I32(0)), "divide by zero"},
        {"int32 min/-1", RValue_DivAssign, L(I32(INT32_MIN)), L(I32(-1)), "int32:-2147483648"},
        {"int64 min/-1", RValue_DivAssign, L(I64(INT64_MIN)), L(I64(-1)), "int64:-9223372036854775808"},
        {"int32/int64", RValue_DivAssign, L(I32(-9)), L(I64(2)), "int64:-4"},
        {"int64/num", RValue_DivAssign, L(I64(9)), L(Num(2)), "number:4.50"},
        {"string/num", RValue_DivAssign, LS("9"), L(Num(2)), "number:4.50"},
        {"num/ptr", RValue_DivAssign, L(Num(1)), L(Ptr(nullptr)), "invalid type for /= lhs=1 (type=0), rhs=null (type=3)"},
        {"int64/ptr", RValue_DivAssign, L(I64(1)), L(Ptr(nullptr)), "invalid type for /= lhs=1 (type=10), rhs=null (type=3)"},
        {"int32/ptr", RValue_DivAssign, L(I32(1)), L(Ptr(nullptr)), "REAL argument incorrect type ptr"},
    };
    for (const AssignCase& c : cases) Run(c);
}

// The remainder takes the sign of the dividend, so -7 % 3 is -1. A number on either side gives a
// fractional remainder: 7 % 2.5 is 2, since 2.5 fits twice.
TEST_F(AssignTable, ModAssignAndModByZeroForEveryPair)
{
    // The rows with the smallest integer and -1 expect 0: the remainder is well defined
    // mathematically, yet the matching C++ operation overflows.
    const AssignCase cases[] = {
        {"int32%int32", RValue_ModAssign, L(I32(-7)), L(I32(3)), "int32:-1"},
        {"num%num", RValue_ModAssign, L(Num(7.5)), L(Num(2)), "number:1.50"},
        {"int64%int32", RValue_ModAssign, L(I64(-7)), L(I32(3)), "int64:-1"},
        {"int32%int64", RValue_ModAssign, L(I32(7)), L(I64(4)), "int64:3"},
        {"int32%num", RValue_ModAssign, L(I32(7)), L(Num(2.5)), "number:2"},
        {"string%num", RValue_ModAssign, LS("7"), L(Num(4)), "number:3"},
        {"int32 min%-1", RValue_ModAssign, L(I32(INT32_MIN)), L(I32(-1)), "int32:0"},
        {"int64 min%-1", RValue_ModAssign, L(I64(INT64_MIN)), L(I32(-1)), "int64:0"},
        {"num%ptr", RValue_ModAssign, L(Num(1)), L(Ptr(nullptr)), "invalid type for %= lhs=1 (type=0), rhs=null (type=3)"},
        {"undefined%num", RValue_ModAssign, L(Undef()), L(Num(1)),
         "invalid type for %= lhs=undefined (type=5), rhs=1 (type=0)"},
    };
    for (const AssignCase& c : cases) Run(c);

    // A remainder by zero is refused for every pair of kinds that takes one.
    const std::function<RValue(OperatorsTest*)> lefts[] = {L(Num(7)), L(Bool(true)), L(I32(7)), L(I64(7)), LS("7")};
    // NaN counts as a zero divisor here, as do negative zero, false and the string "0". This
    // differs from division, where a zero number yields infinity.
    const std::function<RValue(OperatorsTest*)> zeros[] = {L(Num(0)), L(Num(-0.0)), L(Num(kNaN)), L(Bool(false)),
                                                           L(I32(0)), L(I64(0)), LS("0")};
    for (const auto& left : lefts) {
        // Every left kind meets every zero, 5 times 7 pairs. Run also confirms that the refused
        // operand kept its bytes, including the string "7", which has to be read as a number for
        // this operator.
        for (const auto& zero : zeros) Run({"mod by zero", RValue_ModAssign, left, zero, "unable to mod by 0"});
    }
}

// The test sources of a folder share one translation unit.
#undef L
#undef LS

// These forms take a plain C++ number on the right. The kind given to it shows in the messages: a
// double or int is reported as type 0, an int32 as type 7 and an int64 as type 10, so the
// overloads cannot be swapped freely.
TEST_F(OperatorsTest, NativeRightOperands)
{
    RValue& a = Hold(I32(2));
    EXPECT_EQ(Show(RValue_AddAssignReal(a, 0.5)), "number:2.50");
    RValue& b = Hold(I32(INT32_MAX));
    EXPECT_EQ(Show(RValue_AddAssignInt(b, 1)), "int32:-2147483648");
    RValue& c = Hold(I64(1));
    EXPECT_EQ(Show(RValue_AddAssignInt(c, -2)), "int64:-1");
    // The low 32 bits of 0x100000002 are 2, so the sum is 1 + 2 and the value stays an int32.
    RValue& d = Hold(I32(1));
    EXPECT_EQ(Show(RValue_AddAssignInt64(d, 0x100000002LL)), "int32:3") << "an int32 takes the low half";
    RValue& e = Hold(Num(1));
    EXPECT_EQ(Show(RValue_AddAssignInt64(e, 2)), "number:3");

    // One undefined value serves all the refusals, which works because a refused operator leaves
    // it undefined.
    RValue& u = Hold(Undef());
    EXPECT_EQ(ErrorOf([&] { RValue_AddAssignReal(u, 1.5); }), "invalid type for += lhs=undefined (type=5), rhs=1.50 (type=0)");
    EXPECT_EQ(ErrorOf([&] { RValue_AddAssignInt(u, 4); }), "invalid type for += lhs=undefined (type=5), rhs=4 (type=0)");
    EXPECT_EQ(ErrorOf([&] { RValue_AddAssignInt32(u, 4); }), "invalid type for += lhs=undefined (type=5), rhs=4 (type=7)");
    EXPECT_EQ(ErrorOf([&] { RValue_AddAssignInt64(u, 4); }), "invalid type for += lhs=undefined (type=5), rhs=4 (type=10)");
    EXPECT_EQ(ErrorOf([&] { RValue_AddAssignInt(Str("s"), 4); }), "unable to add a number to string");

    // A number is truncated to an integer before the bits are combined: 5.9 becomes 5, and 5 | 2
    // is 7. With an int on the right the result goes back to a number.
    RValue& f = Hold(Num(5.9));
    EXPECT_EQ(Show(RValue_OrAssignInt(f, 2)), "number:7");
    // Here the int64 on the right decides the result kind. -1.5 truncates to -1, which has every
    // bit set, so or-ing in 4 changes nothing.
    RValue& g = Hold(Num(-1.5));
    EXPECT_EQ(Show(RValue_OrAssignInt64(g, 4)), "int64:-1");
    // An int32 on the left keeps its kind and uses the low half of the right operand: 0xF0 | 0x0F
    // is 255.
    RValue& h = Hold(I32(0xF0));
    EXPECT_EQ(Show(RValue_OrAssignInt64(h, 0x10000000FLL)), "int32:255");
    RValue& k = Hold(I64(0xFF));
    EXPECT_EQ(Show(RValue_XorAssignInt64(k, 0x0F)), "int64:240");
    // NaN converts to the smallest int64. Setting bit 0 gives -9223372036854775807, which rounds
    // back to -2^63 when stored as a double, so the set bit does not show.
    RValue& nan = Hold(Num(kNaN));
    EXPECT_EQ(Show(RValue_OrAssignInt(nan, 1)), "number:-9223372036854775808") << "NaN truncates like the processor's conversion";
    EXPECT_EQ(ErrorOf([&] { RValue_OrAssignInt(Str("s"), 4); }), "invalid type for |= lhs=s (type=1), rhs=4 (type=7)");
    EXPECT_EQ(ErrorOf([&] { RValue_XorAssignInt64(u, 4); }), "invalid type for ^= lhs=undefined (type=5), rhs=4 (type=10)");
}

// A sum kept in one value across a loop, as a script's accumulator is: the
// number carried from one add to the next must be the value's own after a
// slow add changed it, and after adds whose right operand is the sum.
TEST_F(OperatorsTest, ASumInOneValueFollowsSlowAddsAndItselfOnTheRight)
{
    RValue& sum = Hold(Num(1));
    // The list holds pointers, so an entry for the sum is read when its turn comes. The running
    // values are 3, 6, 12, 13, 13.5 and 27; a stale copy of the sum would change the third or last
    // step.
    RValue* const terms[] = {&Hold(Num(2)), &Hold(I32(3)), &sum, &Hold(Bool(true)), &Hold(Num(0.5)), &sum};
    for (RValue* term : terms) RValue_AddAssign(sum, *term);
    EXPECT_EQ(Show(sum), "number:27"); // ((1 + 2 + 3) * 2 + 1 + 0.5) * 2
    RValue& product = Hold(Num(3));
    // Runs through 6, 36 and 18. The middle step squares the current product, not the starting 3.
    RValue* const factors[] = {&Hold(I32(2)), &product, &Hold(Num(0.5))};
    for (RValue* factor : factors) RValue_MulAssign(product, *factor);
    EXPECT_EQ(Show(product), "number:18"); // (3 * 2) * 6 * 0.5
    RValue& text = Str("a");
    // Text goes through ab, abab and ababc. In the middle step the string being appended to is
    // also the one being read.
    RValue* const parts[] = {&Str("b"), &text, &Str("c")};
    for (RValue* part : parts) RValue_AddAssign(text, *part);
    EXPECT_EQ(Show(text), "string:ababc");
}

// These forms write to a separate first argument and leave the operands alone, unless the result
// is itself one of them.
TEST_F(OperatorsTest, TwoOperandFormsCopyTheLeftAndAllowAliases)
{
    RValue& s = Str("ab");
    RValue& t = Str("cd");
    RValue& r = Hold(Undef());
    RValue_Add(r, s, t);
    EXPECT_EQ(Show(r), "string:abcd");
    EXPECT_EQ(TextOf(s), "ab") << "the left operand is copied, never changed";

    RValue& x = Str("x");
    RValue_Add(x, x, x);  // x = x + x
    EXPECT_EQ(TextOf(x), "xx");
    RValue& y = Str("y");
    // The harder alias: the result is the right operand. Copying the left operand into the result
    // first would destroy the right one and give "cdcd" instead of "cdy".
    RValue_Add(y, t, y);  // y = t + y
    EXPECT_EQ(TextOf(y), "cdy");

    RValue& n = Hold(Undef());
    // The native operand can stand on either side, and its position affects the result kind, as
    // the next pairs show with the same numbers 2 and 3.
    RValue_IntAdd(n, 2, Hold(Num(0.5)));
    EXPECT_EQ(Show(n), "number:2.50");
    RValue& i = Hold(Undef());
    RValue_AddInt(i, Hold(I32(2)), 3);
    EXPECT_EQ(Show(i), "int32:5") << "an int on the right is an int32";
    RValue& j = Hold(Undef());
    RValue_IntAdd(j, 2, Hold(I32(3)));
    EXPECT_EQ(Show(j), "number:5") << "an int on the left is a number";
    RValue& k = Hold(Undef());
    RValue_RealDiv(k, 1, Hold(I32(4)));
    EXPECT_EQ(Show(k), "number:0.25");
    RValue& m = Hold(Undef());
    RValue_ModInt(m, Hold(I32(9)), 4);
    EXPECT_EQ(Show(m), "int32:1");
    RValue& q = Hold(Undef());
    RValue_SubFloat(q, Hold(Num(1)), 0.5f);
    EXPECT_EQ(Show(q), "number:0.50");
    RValue& w = Hold(Undef());
    RValue_IntMul(w, 3, Str("ab"));
    EXPECT_EQ(Show(w), "string:ababab");

    // A failed operator leaves the result holding nothing (the copy of the
    // left string is released, which the leak check at exit would catch).
    RValue bad{};
    EXPECT_EQ(ErrorOf([&] { RValue_Add(bad, s, Hold(Num(1))); }), "unable to add a number to string");
    EXPECT_EQ(bad.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(s.pStr->refCount, 1);
}

// The two-operand remainder of two numbers is the compound form's, bit for
// bit (the sign of a zero and the left operand's flags word included), also
// when the result is one of the operands; a zero or NaN divisor raises.
TEST_F(OperatorsTest, RemainderOfTwoNumbersIsTheCompoundFormsResult)
{
    // Zero and NaN are absent from the divisors because they raise; the loop at the end covers
    // them.
    const double lefts[] = {7.5, -7.5, 4, -4, 0, -0.0, 1e300, 0.1, kInf, -kInf, kNaN};
    const double rights[] = {2, -2, 0.3, 1e-300, kInf, -kInf, 3};
    for (const double a : lefts) {
        for (const double b : rights) {
            SCOPED_TRACE(std::to_string(a) + " % " + std::to_string(b));
            RValue left = Num(a);
            // A nonzero flags word makes the flags check meaningful: the result starts zeroed, so
            // matching flags must have been carried over from the left operand.
            left.flags = 0x5;
            RValue want = left;
            RValue_ModAssign(want, Num(b));
            RValue got{};
            RValue_Mod(got, left, Num(b));
            // Result and left operand are the same value here, so the operator must not overwrite
            // its input before it has read it.
            RValue in_place = left;
            RValue_Mod(in_place, in_place, Num(b));
            for (const RValue* r : {&got, &in_place}) {
                EXPECT_EQ(r->kind, want.kind);
                EXPECT_EQ(r->flags, want.flags);
                // Compared as bytes because == would accept -0.0 for 0.0 and would reject NaN
                // against an identical NaN.
                EXPECT_EQ(std::memcmp(&r->val, &want.val, sizeof(double)), 0) << r->val << " against " << want.val;
            }
        }
    }
    for (const double zero : {0.0, -0.0, kNaN}) {
        RValue out{};
        EXPECT_EQ(ErrorOf([&] { RValue_Mod(out, Num(3), Num(zero)); }), "unable to mod by 0");
    }
}

// Integer division truncates both operands before dividing, and the result keeps the left
// operand's kind if that is int32 or int64. Other left operands, such as a bool or a string, give
// a number.
TEST_F(OperatorsTest, IntegerDivision)
{
    struct Case {
        RValue a;
        RValue b;
        const char* want;
    };
    // 7.9 by 2.9 is 7 / 2, so 3, whereas dividing first would give 2. The smallest int32 and int64
    // by -1 return the dividend, as compound division does.
    const Case cases[] = {
        {I32(-7), Num(2), "int32:-3"},
        {I64(-7), I32(2), "int64:-3"},
        {Num(7.9), Num(2.9), "number:3"},
        {I32(INT32_MIN), I32(-1), "int32:-2147483648"},
        {I64(INT64_MIN), Num(-1), "int64:-9223372036854775808"},
        {Bool(true), I32(1), "number:1"},
    };
    for (const Case& c : cases) {
        RValue& r = Hold(Undef());
        RValue_IntDiv(r, c.a, c.b);
        EXPECT_EQ(Show(r), c.want);
        // The flags word is cleared here, unlike the remainder, which carries over the left
        // operand's flags.
        EXPECT_EQ(r.flags, 0u);
    }
    RValue& r = Hold(Undef());
    RValue_IntDiv(r, Str("9"), Hold(I32(2)));
    EXPECT_EQ(Show(r), "number:4");
    RValue& r64 = Hold(Undef());
    // The int64 divisor does not widen the result: 100 / 7 stays an int32, although compound
    // division of an int32 by an int64 gives an int64.
    RValue_IntDivInt64(r64, Hold(I32(100)), 7);
    EXPECT_EQ(Show(r64), "int32:14");

    RValue out{};
    // 0.5 truncates to 0, so the division raises even though the divisor is not zero as a number.
    EXPECT_EQ(ErrorOf([&] { RValue_IntDiv(out, Hold(I32(1)), Hold(Num(0.5))); }), "divide by zero")
        << "the divisor is read as an integer";
    EXPECT_EQ(ErrorOf([&] { RValue_IntDivInt64(out, Hold(Num(1)), 0); }), "divide by zero");

    // While errors are suppressed the result is the dividend unchanged.
    ErrorSuppressionGuard quiet;
    // The guard declared just above lasts to the end of the test, so checks that expect a raised
    // error have to stay before it.
    RValue& kept = Hold(Undef());
    RValue_IntDiv(kept, Str("ab"), Hold(I32(0)));
    // Suppression stops the raise, but the guard still records that an error happened.
    EXPECT_TRUE(quiet.ErrorSeen());
    EXPECT_EQ(Show(kept), "string:ab");
    RValue& same = Hold(I32(5));
    // With result and dividend the same value, returning the dividend unchanged must not clear it
    // on the way.
    RValue_IntDiv(same, same, Hold(I32(0)));
    EXPECT_EQ(Show(same), "int32:5");
}

// Strings and bools turn into numbers when stepped, while int32 and int64 keep their kind and wrap
// at their limits.
TEST_F(OperatorsTest, IncrementAndDecrement)
{
    RValue& s = Str("5");
    EXPECT_EQ(Show(RValue_Increment(s)), "number:6");
    RValue& b = Hold(Bool(true));
    EXPECT_EQ(Show(RValue_Decrement(b)), "number:0");
    RValue& i = Hold(I32(INT32_MAX));
    EXPECT_EQ(Show(RValue_Increment(i)), "int32:-2147483648");
    RValue& l = Hold(I64(INT64_MIN));
    EXPECT_EQ(Show(RValue_Decrement(l)), "int64:9223372036854775807");
    RValue& u = Hold(Undef());
    // There is no right operand to report, so the message fills that place with undefined.
    EXPECT_EQ(ErrorOf([&] { RValue_Increment(u); }), "invalid type for ++ lhs=undefined (type=5), rhs=undefined (type=5)");
    EXPECT_EQ(ErrorOf([&] { RValue_Decrement(u); }), "invalid type for -- lhs=undefined (type=5), rhs=undefined (type=5)");

    RValue& v = Str("7");
    RValue& old = Hold(Undef());
    // The old value is handed out before any conversion: it is still the string "7", while the
    // variable itself becomes the number 8.
    RValue_PostIncrement(old, v);
    EXPECT_EQ(Show(old), "string:7");
    EXPECT_EQ(Show(v), "number:8");
    RValue& old2 = Hold(Undef());
    // The variable is a number by now, so the old value handed out this time is a number as well.
    RValue_PostDecrement(old2, v);
    EXPECT_EQ(Show(old2), "number:8");
    EXPECT_EQ(Show(v), "number:7");

    RValue failed{};
    EXPECT_EQ(ErrorOf([&] { RValue_PostIncrement(failed, u); }),
              "invalid type for ++ lhs=undefined (type=5), rhs=undefined (type=5)");
    // When the step is refused, the result must not keep a copy of the old value.
    EXPECT_EQ(failed.Kind(), KIND_UNDEFINED);
}

// Joining changes the left operand, yet its text may be shared, constant, null or the same text as
// the right operand; each of these is tried in turn.
TEST_F(OperatorsTest, StringConcatenationAndRepetition)
{
    RValue& a = Str("ab");
    RValue& shared = Hold(a);
    RValueString::Inc(a.pStr);  // shared holds a counted copy
    // Two holders share the body at this point, so appending has to give the left operand a body
    // of its own. The shared count then drops from 2 to 1.
    RValue_StringConcat(a, Str("cd"));
    EXPECT_EQ(TextOf(a), "abcd");
    EXPECT_EQ(a.pStr->Length(), 4);
    EXPECT_EQ(TextOf(shared), "ab") << "the other holder keeps the old text";
    EXPECT_EQ(shared.pStr->refCount, 1);

    RValue& self = Str("xy");
    // Source and destination are one value, so the old text must stay readable until both halves
    // have been written.
    RValue_StringConcat(self, self);
    EXPECT_EQ(TextOf(self), "xyxy");

    RValue& nullText = Hold(NullStr());
    // A string value without a body acts as empty text on the left.
    RValue_StringConcat(nullText, Str("q"));
    EXPECT_EQ(TextOf(nullText), "q");

    // A constant body's length word carries the constant bit.
    RValue& constant = Hold(Undef());
    RValue_InitConstString(&constant, "lit");
    // The joined text must live in a new, ordinary body: the constant one cannot be extended, and
    // its constant bit must not be carried into the new length.
    RValue_StringConcat(constant, Str("!"));
    EXPECT_EQ(TextOf(constant), "lit!");
    EXPECT_FALSE(constant.pStr->IsConstant());

    // A repetition too long for a string is refused before anything is made.
    RValue& count = Hold(I32(INT32_MAX / 2 + 1));
    // The count is 1073741824, and two bytes each make 2147483648, just above the limit and also
    // beyond an int32. The length therefore has to be checked in a wider type.
    EXPECT_EQ(ErrorOf([&] { RValue_StringRepeat(count, Str("ab")); }),
              "string repetition result is longer than 2147483646 bytes");
    // The count is still an integer, so the refusal came before the left operand was replaced.
    EXPECT_EQ(Show(count), "int32:1073741824");
    RValue& many = Hold(I32(INT32_MAX));
    // The largest count passes because the limit applies to the total length, which is 0 for an
    // empty text.
    RValue_StringRepeat(many, Str(""));
    EXPECT_EQ(Show(many), "string:") << "an empty text repeats at once";
    RValue& notString = Hold(I32(3));
    // A right operand that is not a string raises nothing here and gives an empty string.
    RValue_StringRepeat(notString, Hold(Num(1)));
    EXPECT_EQ(Show(notString), "string:");
}

// ---- comparisons --------------------------------------------------------------------------

TEST_F(OperatorsTest, CompareTable)
{
    // The addresses of the two objects are not known in advance, so the row comparing them
    // computes its expected code: 1 if the first has the lower address, otherwise -1. std::less
    // gives a defined order for unrelated pointers.
    auto structA = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    auto structB = std::make_unique<ZQObjectBase>(ZQOBJECT_KIND_STRUCT);
    RValue sa{};
    sa.InitObject(structA.get());
    RValue sb{};
    sb.InitObject(structB.get());
    RValueArray body{};
    RValue arr{};
    arr.kind = KIND_ARRAY;
    arr.pArray = &body;
    RValue nullArr = OfKind(KIND_ARRAY);
    const int32_t sprite = 0x1000001;

    // The codes are 0 for equal, -1 for less, 1 for greater and -2 for a pair that cannot be
    // compared. A 1 can also just mean unequal: null text against "a" gives 1 both ways round.
    struct Case {
        RValue a;
        RValue b;
        int equality; // RValue_Compare code in equality mode
    };
    // A number against an int32 is compared as a float, so 16777217 rounds to 16777216 and
    // matches, while two int64 values are compared exactly. A ref matches a plain number by its
    // second part alone, but two refs must agree in both parts.
    const Case cases[] = {
        {Num(0.1 + 0.2), Num(0.3), 0},
        {Num(1), Num(1.00002), -1},
        {Num(1), Num(1.000005), 0},
        {Num(kInf), Num(kInf), 0},
        {Num(kNaN), Num(kNaN), -2},
        {Num(kNaN), Num(1), -2},
        {Bool(true), Num(1), 0},
        {Num(16777217), I32(16777216), 0},  // compared in single precision
        {Num(2.5), I32(2), 1},
        {I32(2), Num(2.5), -1},
        {Num(kNaN), I32(1), 1},
        {Num(1e18), I64(1000000000000000000LL), 0},
        {I64(3), Num(2), 1},
        {Bool(true), I32(1), 0},
        {I32(0), Bool(true), -1},
        {I32(INT32_MIN), I32(1), -1},
        {I32(-1), I64(-1), 0},
        {I64(2), I64(2), 0},  // two enum values, exactly
        {I64(INT64_MIN), I64(INT64_MAX), -1},
        {I64(9007199254740993LL), I64(9007199254740992LL), 1},  // apart beyond a double's precision
        {Ref(sprite, 4), I32(4), 0},
        {Ref(sprite, 4), Ref(sprite, 5), -1},
        {Ref(sprite, 4), Ref(0x1000002, 4), -1},
        {Ref(sprite, 4), Num(4), 0},
        {Str("abc"), Str("abd"), -1},
        {Str("b"), Str("abc"), 1},
        {Str("\xC3\xA9"), Str("z"), 1},  // unsigned bytes
        {NullStr(), Str(""), 0},
        {NullStr(), Str("a"), 1},
        {Str("a"), NullStr(), 1},
        {Str("10"), Num(10), 0},
        {Num(10), Str("10"), 0},
        {Num(11), Str("10"), 1},
        {Str("x"), Num(10), 1},
        {Num(10), Str("x"), 1},
        {Str("12"), I64(12), 0},
        {I32(13), Str("12"), 1},
        {Str("true"), Bool(true), 0},
        {Bool(false), Str("true"), -1},
        {sa, sa, 0},
        {sa, sb, std::less<>()(structA.get(), structB.get()) ? 1 : -1},
        {arr, arr, 0},
        {nullArr, nullArr, 1},
        {arr, Undef(), 1},
        {nullArr, Undef(), 0},
        {arr, Num(1), 1},
        {Undef(), Num(0), -2},
        {I32(0), Undef(), -2},
        {Undef(), Undef(), 0},
        {Undef(), Str(""), 1},
        {Num(1), Str("a"), 1},
        {Num(1), Ptr(nullptr), -1},
        {Ptr(nullptr), Num(1), 1},
    };
    for (const Case& c : cases) {
        // The false argument selects equality mode, in which a string that is not a number yields
        // a code. The ordering operators raise an error for the same pair.
        EXPECT_EQ(RValue_Compare(c.a, c.b, g_CompareEpsilon, false), c.equality) << Show(c.a) << " vs " << Show(c.b);
    }
}

// Checks how the comparison codes become true or false. An incomparable pair makes every operator
// false except NotEquals, so a false Less does not imply a true GreaterEqual.
TEST_F(OperatorsTest, OperatorFamilies)
{
    const RValue undef = Undef();
    EXPECT_FALSE(RValue_Equals(undef, Num(0)));
    EXPECT_TRUE(RValue_NotEquals(undef, Num(0)));
    EXPECT_FALSE(RValue_Less(undef, Num(0)));
    EXPECT_FALSE(RValue_Greater(undef, Num(0)));
    EXPECT_FALSE(RValue_LessEqual(undef, Num(0)));
    EXPECT_FALSE(RValue_GreaterEqual(undef, Num(0)));

    EXPECT_TRUE(RValue_Equals(Num(0.1 + 0.2), Num(0.3)));
    EXPECT_TRUE(RValue_EqualsInt(Num(3), 3));
    EXPECT_TRUE(RValue_EqualsInt32(I64(3), 3));
    EXPECT_TRUE(RValue_NotEqualsInt64(Num(3), 4));
    // Subtracting in 32 bits would wrap INT32_MIN - 1 round to INT32_MAX and report greater, so
    // the difference must not be taken at that width.
    EXPECT_TRUE(RValue_LessInt32(I32(INT32_MIN), 1));
    EXPECT_TRUE(RValue_LessReal(Num(1), 1.5));
    EXPECT_TRUE(RValue_RealLess(1, Num(1.5)));
    EXPECT_TRUE(RValue_IntLess(1, I32(2)));
    EXPECT_TRUE(RValue_LessEqualInt(Num(2), 2));
    EXPECT_TRUE(RValue_IntLessEqual(2, Num(2.000001)));
    EXPECT_TRUE(RValue_GreaterReal(Num(2), 1));
    EXPECT_TRUE(RValue_IntGreater(3, Num(2)));
    EXPECT_TRUE(RValue_GreaterEqualInt64(I64(5), 5));
    EXPECT_FALSE(RValue_GreaterEqual(Num(kNaN), Num(0))) << "NaN is incomparable with a number";
    // The result depends on the kind of the other operand: NaN against a number gives -2, but
    // against an int32 it gives 1, which counts as greater.
    EXPECT_TRUE(RValue_GreaterEqualInt32(Num(kNaN), 0)) << "against an int32 a NaN difference reads as greater";
    EXPECT_TRUE(RValue_Less(Str("abc"), Str("abd")));

    // A difference of 0.4 now falls within the epsilon. The value is not put back here; the
    // fixture's SetUp does that for the next test.
    g_CompareEpsilon = 0.5;
    EXPECT_TRUE(RValue_Equals(Num(1), Num(1.4))) << "the epsilon is read at each comparison";
}

// Equality is more lenient than ordering: arrays and unconvertible strings simply compare unequal,
// but raise when ordered. Unset operands raise in both, except against a string.
TEST_F(OperatorsTest, ComparisonMessages)
{
    RValueArray body{};
    RValue arr{};
    arr.kind = KIND_ARRAY;
    arr.pArray = &body;
    EXPECT_EQ(ErrorOf([&] { RValue_Equals(Unset(), Num(1)); }), "Cannot compare unset variables");
    EXPECT_EQ(ErrorOf([&] { RValue_Less(Num(1), Unset()); }), "Cannot compare unset variables");
    EXPECT_EQ(ErrorOf([&] { RValue_Equals(Unset(), Unset()); }), "Cannot compare unset variables");
    EXPECT_EQ(ErrorOf([&] { RValue_Equals(Unset(), Str("")); }), "<no error>");
    EXPECT_EQ(ErrorOf([&] { RValue_Less(arr, Num(1)); }), "Illegal array use");
    EXPECT_EQ(ErrorOf([&] { RValue_GreaterEqual(Num(1), arr); }), "Illegal array use");
    EXPECT_FALSE(RValue_Equals(arr, Num(1)));
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(RValue_Equals(Str("x"), Num(10))); }), "<no error>");
    // The type named in the message follows the other operand: float for a number, int64 for an
    // int32 and bool for a bool.
    EXPECT_EQ(ErrorOf([&] { RValue_Less(Str("x"), Num(10)); }), "unable to convert string \"x\" to float");
    EXPECT_EQ(ErrorOf([&] { RValue_Greater(I32(1), Str("x")); }), "unable to convert string \"x\" to int64");
    EXPECT_EQ(ErrorOf([&] { RValue_LessEqual(Str("maybe"), Bool(true)); }), "unable to convert string \"maybe\" to bool");

    ErrorSuppressionGuard quiet;
    // With errors suppressed, an unset operand behaves like an incomparable one: neither equal nor
    // less, only not equal.
    EXPECT_FALSE(RValue_Equals(Unset(), Num(1)));
    EXPECT_TRUE(RValue_NotEquals(Unset(), Num(1)));
    EXPECT_FALSE(RValue_Less(Unset(), Num(1)));
}

} // namespace
