// Arithmetic, logic and conversion handlers on stacks built by hand: the
// operands as the instruction declares them, the handler, then the result
// slot it leaves.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "engine/Files/Code/VM/VM_Handlers.h"
#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

enum : uint32_t { D = 0, F = 1, I = 2, L = 3, B = 4, V = 5, S = 6 };

// The right operand's type comes first here, the reverse of the push order, so swapping the two
// arguments gives a word that misdescribes the stack. Word(0x0C, S, I) is 0x0C260000: opcode 0x0C,
// left 2, right 6. One-operand handlers take their type from the right field and pass 0 as left;
// conversions put the source in right and the target in left.
uint32_t Word(uint32_t opcode, uint32_t right, uint32_t left, uint32_t low = 0)
{
    // Nothing is masked, so a type above 15 would spill into the neighbouring field.
    return opcode << 24 | left << 20 | right << 16 | low;
}

// A value stack: pushes go down from the end; the handler's result is read
// back typed.
class HandStack {
public:
    // The context has to describe the same block that sp_ points into. It therefore holds a
    // pointer into this object, and a copied HandStack would still refer to the first one's block;
    // cases receive the stack by reference.
    HandStack() { context_.stackBlock = block_; context_.stackSize = sizeof block_; }
    ~HandStack()
    {
        // Drops the references TopS took over. Results read any other way are not released here.
        for (RValueString* s : strings_) RValueString::Dec(s);
    }

    // The push methods return the stack itself, so a chain reads left to right with the left
    // operand pushed first and lying at the higher address.
    HandStack& D64(double d) { return Put(d); }
    HandStack& I32(int32_t i) { return Put(i); }
    HandStack& I64(int64_t i) { return Put(i); }
    // A bool slot is a plain int32 and is not normalised here, which lets the xor case push 5 as a
    // second form of true.
    HandStack& Bool(int32_t b) { return Put(b); }
    HandStack& Str(const char* text)
    {
        // The value is not freed on purpose: its reference goes onto the stack with the pointer,
        // and freeing it here would leave the handler a dangling string.
        RValue made = Undefined();
        RValue_MakeString(&made, text);
        return Put(made.pStr);
    }
    HandStack& Var(const RValue& v)
    {
        // A variable slot is sixteen bytes, so two operands and one result make Moved() 16.
        sp_ -= 16;
        VMStack_StoreValue(sp_, v);
        return *this;
    }

    // Runs a handler; false when it raised an error (message in Error()).
    bool Run(VMHandler handler, uint32_t word)
    {
        // top_ is assigned only when the handler returns. After an error it keeps its earlier
        // value, null on a fresh stack, so the Top readers may be used only when Run gave true.
        // sp_ stays at the operands, which is what Moved() measures from.
        error_ = ErrorOf([&] { top_ = handler(word, sp_, nullptr, &context_); });
        return error_ == "<not thrown>";
    }
    const std::string& Error() const { return error_; }
    // Bytes the result moved the stack pointer by (negative: it grew).
    ptrdiff_t Moved() const { return top_ - sp_; }
    uint8_t* End() { return block_ + sizeof block_; }

    // The typed readers trust the caller: nothing checks that the handler left this type, and the
    // wrong reader would just reinterpret the slot's bytes. A bool result is read with TopI.
    double TopD() const { return VMStack_Load<double>(top_); }
    int32_t TopI() const { return VMStack_Load<int32_t>(top_); }
    int64_t TopL() const { return VMStack_Load<int64_t>(top_); }
    RValue TopV() const { return VMStack_LoadValue(top_); }
    std::string TopS()
    {
        // Takes over the slot's reference for the destructor to drop, so call it once per result;
        // a second call would queue the same string for a second release.
        RValueString* s = VMStack_Load<RValueString*>(top_);
        strings_.push_back(s);
        return s != nullptr && s->text != nullptr ? s->text : "";
    }
    // Borrows the string without taking its reference, so a count can be checked before TopS.
    RValueString* TopBody() const { return VMStack_Load<RValueString*>(top_); }
    // Releases a variable result the test has read.
    void ReleaseTopV() { VMStack_ReleaseValue(top_); }

private:
    template <typename T>
    HandStack& Put(const T& value)
    {
        // Slots are packed with no padding. After I32 the pointer is at offset 508, and a Str then
        // lands at 500, which is no multiple of eight; hence the access through VMStack_Store and
        // VMStack_Load.
        sp_ -= sizeof value;
        VMStack_Store(sp_, value);
        return *this;
    }

    // Pushes are not checked against the lower end. Two operands take at most 32 of the 512 bytes,
    // the rest being room for the handler.
    alignas(16) uint8_t block_[512];
    uint8_t* sp_ = block_ + sizeof block_;
    uint8_t* top_ = nullptr;
    VMContext context_;
    std::string error_;
    std::vector<RValueString*> strings_;
};

// Builds a variable of a kind chosen by number, for kinds a handler should refuse. The default
// payload is all zero bits.
RValue Kind(uint32_t kind, double payload = 0.0)
{
    RValue v = Undefined();
    v.kind = kind;
    v.val = payload;
    return v;
}

class VMArithmeticTest : public VMTest {};

// ---- the Part's cases, one table of handler, operands and the result ----------------------

struct Case {
    const char* what;
    std::function<void(HandStack&)> operands; // left first, then right
    VMHandler handler;
    // Must declare the same types as operands pushes, since the stack itself carries no type for
    // plain slots.
    uint32_t word;
    std::function<void(HandStack&)> check;
};

TEST_F(VMArithmeticTest, TheHandlersGiveTheirResultsAndSlots)
{
    // As an int64, -8 >> 1 is -4. Those bits read unsigned are 2^64 - 4, and the nearest double is
    // 2^64. Shifting in zeros instead would give about 2^63.
    const double twoTo64 = 18446744073709551616.0;
    // DoRem gives the quotient, not the remainder: 9.5 rem 2 truncates to 9 / 2 = 4, while DoMod
    // gives the remainder. In the first row the operands take 4 + 8 bytes and the int32 result 4,
    // so Moved() is 8. With bit 15 set, -8 >> 1 goes from 0xFFFFFFFC to 0x7FFFFFFC.
    const Case cases[] = {
        {"int32 3 + the text 4 is the int32 7", [](HandStack& s) { s.I32(3).Str("4"); }, DoAdd, Word(0x0C, S, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 7); EXPECT_EQ(s.Moved(), 8); }},
        {"1.5 + the text 2.9 adds the parsed 2 only", [](HandStack& s) { s.D64(1.5).Str("2.9"); }, DoAdd,
         Word(0x0C, S, D), [](HandStack& s) { EXPECT_EQ(s.TopD(), 3.5); }},
        {"int64 + text parses an int64", [](HandStack& s) { s.I64(1LL << 40).Str("2"); }, DoAdd, Word(0x0C, S, L),
         [](HandStack& s) { EXPECT_EQ(s.TopL(), (1LL << 40) + 2); }},
        {"ab + cd is abcd", [](HandStack& s) { s.Str("ab").Str("cd"); }, DoAdd, Word(0x0C, S, S),
         [](HandStack& s) {
             // The joined string must be held by its slot alone. This is read before TopS, which
             // hands that reference to the stack's destructor.
             EXPECT_EQ(s.TopBody()->refCount, 1);
             EXPECT_EQ(s.TopS(), "abcd");
         }},
        {"3 x ab repeats", [](HandStack& s) { s.D64(3).Str("ab"); }, DoMul, Word(0x08, S, D),
         [](HandStack& s) { EXPECT_EQ(s.TopS(), "ababab"); }},
        {"0 x ab is empty", [](HandStack& s) { s.I32(0).Str("ab"); }, DoMul, Word(0x08, S, I),
         [](HandStack& s) { EXPECT_EQ(s.TopS(), ""); }},
        {"-2 x ab is empty", [](HandStack& s) { s.I32(-2).Str("ab"); }, DoMul, Word(0x08, S, I),
         [](HandStack& s) { EXPECT_EQ(s.TopS(), ""); }},
        {"int32 7 rem 2 is the quotient 3", [](HandStack& s) { s.I32(7).I32(2); }, DoRem, Word(0x0A, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 3); }},
        {"7.9 rem 2.5 truncates both first", [](HandStack& s) { s.D64(7.9).D64(2.5); }, DoRem, Word(0x0A, D, D),
         [](HandStack& s) { EXPECT_EQ(s.TopD(), 3.0); }},
        {"real rem int64 stays int64", [](HandStack& s) { s.D64(9.5).I64(2); }, DoRem, Word(0x0A, L, D),
         [](HandStack& s) { EXPECT_EQ(s.TopL(), 4); }},
        {"7.5 mod 2", [](HandStack& s) { s.D64(7.5).I32(2); }, DoMod, Word(0x0B, I, D),
         [](HandStack& s) { EXPECT_EQ(s.TopD(), 1.5); }},
        {"-7 mod 3 keeps the dividend's sign", [](HandStack& s) { s.I32(-7).I32(3); }, DoMod, Word(0x0B, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), -1); }},
        {"1.0 / 0.0 is infinity", [](HandStack& s) { s.D64(1.0).D64(0.0); }, DoDiv, Word(0x09, D, D),
         [](HandStack& s) { EXPECT_TRUE(std::isinf(s.TopD())); }},
        {"6.7 & 3 is the real 2", [](HandStack& s) { s.D64(6.7).I32(3); }, DoAnd, Word(0x0E, I, D),
         [](HandStack& s) { EXPECT_EQ(s.TopD(), 2.0); }},
        {"int64 6 & 3.9 is the int64 2", [](HandStack& s) { s.I64(6).D64(3.9); }, DoAnd, Word(0x0E, D, L),
         [](HandStack& s) { EXPECT_EQ(s.TopL(), 2); }},
        {"true | 0.0 counts the bool as 1", [](HandStack& s) { s.Bool(1).D64(0.0); }, DoOr, Word(0x0F, D, B),
         [](HandStack& s) { EXPECT_EQ(s.TopD(), 1.0); }},
        {"bools xor logically", [](HandStack& s) { s.Bool(1).Bool(5); }, DoXor, Word(0x10, B, B),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 0); }},
        {"int32 1 << 33 counts modulo 32", [](HandStack& s) { s.I32(1).I32(33); }, DoShl, Word(0x13, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 2); }},
        {"int64 1 << 65 counts modulo 64", [](HandStack& s) { s.I64(1).I64(65); }, DoShl, Word(0x13, L, L),
         [](HandStack& s) { EXPECT_EQ(s.TopL(), 2); }},
        {"int32 -8 >> 1 is -4", [](HandStack& s) { s.I32(-8).I32(1); }, DoShr, Word(0x14, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), -4); }},
        {"real -8 >> 1 reads the bits unsigned", [](HandStack& s) { s.D64(-8).D64(1); }, DoShr, Word(0x14, D, D),
         [twoTo64](HandStack& s) { EXPECT_EQ(s.TopD(), twoTo64); }},
        {"int32 -8 >> 1 with bit 15 clears the top bit", [](HandStack& s) { s.I32(-8).I32(1); }, DoShr,
         Word(0x14, I, I, 0x8000), [](HandStack& s) { EXPECT_EQ(s.TopI(), 0x7FFFFFFC); }},
        {"variables holding reals add into a variable", [](HandStack& s) { s.Var(Real(2)).Var(Real(0.5)); }, DoAdd,
         Word(0x0C, V, V), [](HandStack& s) {
             EXPECT_EQ(s.TopV().kind, KIND_NUMBER);
             EXPECT_EQ(s.TopV().val, 2.5);
             EXPECT_EQ(s.Moved(), 16);
         }},
        {"a variable holding an int32 plus an int32 stays int32", [](HandStack& s) {
             // An int32 kept inside a variable, unlike an int32 slot converted to a variable,
             // which becomes a real.
             RValue v = Undefined();
             v.InitInt32(40);
             s.Var(v).I32(2);
         },
         DoAdd, Word(0x0C, I, V), [](HandStack& s) {
             // The kind is checked first because it says which payload field is meaningful.
             EXPECT_EQ(s.TopV().kind, KIND_INT32);
             EXPECT_EQ(s.TopV().v32, 42);
         }},
        // Overflow is defined: the smallest integer by -1.
        {"INT32_MIN / -1 wraps", [](HandStack& s) { s.I32(INT32_MIN).I32(-1); }, DoDiv, Word(0x09, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), INT32_MIN); }},
        {"INT64_MIN rem -1 wraps", [](HandStack& s) { s.I64(INT64_MIN).I64(-1); }, DoRem, Word(0x0A, L, L),
         [](HandStack& s) { EXPECT_EQ(s.TopL(), INT64_MIN); }},
        {"INT32_MIN mod -1 is 0", [](HandStack& s) { s.I32(INT32_MIN).I32(-1); }, DoMod, Word(0x0B, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 0); }},
        {"INT32_MAX + 1 wraps", [](HandStack& s) { s.I32(INT32_MAX).I32(1); }, DoAdd, Word(0x0C, I, I),
         [](HandStack& s) { EXPECT_EQ(s.TopI(), INT32_MIN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HandStack stack;
        c.operands(stack);
        // Stops the whole test on an unexpected error, as check would otherwise read through a
        // null top_.
        ASSERT_TRUE(stack.Run(c.handler, c.word)) << stack.Error();
        c.check(stack);
    }
}

TEST_F(VMArithmeticTest, RefusedOperandsNameTheHandlerAndTheOperand)
{
    // The null array pointer means the refusal has to come from the kind alone.
    RValue array = Undefined();
    array.kind = KIND_ARRAY;
    array.pArray = nullptr;
    // Where a message carries a digit, 1 is the right or only operand and 2 the left. Zero
    // divisors differ by handler: 7.0 rem 0.5 fails because 0.5 truncates to 0, and mod refuses
    // even 1e-11, whereas dividing two reals by 0.0 gives infinity and only the integer division
    // is refused.
    const struct {
        std::function<void(HandStack&)> operands;
        VMHandler handler;
        uint32_t word;
        const char* message;
    } cases[] = {
        {[](HandStack& s) { s.Str("4").I32(3); }, DoAdd, Word(0x0C, I, S), "DoAdd :: Execution Error"},
        {[](HandStack& s) { s.Str("ab").I32(3); }, DoMul, Word(0x08, I, S), "DoMul :: Execution Error"},
        {[](HandStack& s) { s.D64(7.0).D64(0.5); }, DoRem, Word(0x0A, D, D), "DoRem :: Divide by zero"},
        {[](HandStack& s) { s.D64(5).D64(1e-11); }, DoMod, Word(0x0B, D, D), "DoMod :: Divide by zero"},
        {[](HandStack& s) { s.I32(5).I32(0); }, DoMod, Word(0x0B, I, I), "DoMod :: Divide by zero"},
        {[](HandStack& s) { s.I32(1).I32(0); }, DoDiv, Word(0x09, I, I), "DoDiv :: Divide by zero"},
        {[](HandStack& s) { s.I64(1).I64(0); }, DoRem, Word(0x0A, L, L), "DoRem :: Divide by zero"},
        {[&](HandStack& s) { s.Var(Real(1)).Var(array); }, DoAdd, Word(0x0C, V, V), "DoAdd :1: illegal array use"},
        {[](HandStack& s) { s.Var(Kind(KIND_PTR)).Var(Real(1)); }, DoSub, Word(0x0D, V, V),
         "DoSub :2: illegal pointer use"},
        {[](HandStack& s) { s.Var(Real(1)).Var(Undefined()); }, DoShl, Word(0x13, V, V), "DoShl :: undefined value"},
        {[](HandStack& s) { s.Var(Undefined()).Var(Real(1)); }, DoShl, Word(0x13, V, V), "DoShl :2: undefined value"},
        {[&](HandStack& s) { s.Var(array).Var(Real(1)); }, DoMul, Word(0x08, V, V), "Variable is malformed"},
        {[](HandStack& s) { s.Var(Kind(KIND_NULL)).Var(Real(1)); }, DoDiv, Word(0x09, V, V),
         "DoDiv :2: Malformed variable"},
        // The parse is reported first (the handler's own message follows only
        // when that report returns).
        {[](HandStack& s) { s.I32(1).Str("x"); }, DoSub, Word(0x0D, S, I), "unable to convert string \"x\" to float"},
        {[](HandStack& s) { s.D64(1).Var(Text("x")); }, DoDiv, Word(0x09, V, D),
         "unable to convert string \"x\" to float"},
        {[](HandStack& s) { s.D64(1).Bool(1); }, DoXor, Word(0x10, B, D), "DoXor :: Execution Error"},
        {[](HandStack& s) { s.D64(1).D64(2); }, DoAdd, Word(0x0C, F, D), "DoAdd :: Execution Error"},
        {[](HandStack& s) { s.Var(Kind(KIND_REF)); }, DoNeg, Word(0x11, V, 0), "DoNeg :1: illegal reference use"},
        {[](HandStack& s) { s.Var(Undefined()); }, DoNot, Word(0x12, V, 0), "DoNot :: Malformed variable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        HandStack stack;
        c.operands(stack);
        EXPECT_FALSE(stack.Run(c.handler, c.word));
        // Compares the whole message. If the handler wrongly succeeds, this shows "<not thrown>"
        // in its place.
        EXPECT_EQ(stack.Error(), c.message);
    }
}

TEST_F(VMArithmeticTest, StringRepetitionTooLongIsAnErrorNotAnOverrun)
{
    HandStack stack;
    // The result would need 2147483647 * 2 = 4294967294 bytes, which as an int32 wraps to -2, so
    // the length must be refused before it is used.
    stack.I32(INT32_MAX).Str("ab");
    EXPECT_FALSE(stack.Run(DoMul, Word(0x08, S, I)));
    EXPECT_NE(stack.Error().find("too long"), std::string::npos) << stack.Error();
}

TEST_F(VMArithmeticTest, NegationAndComplement)
{
    {
        HandStack stack;
        RValue yes = Undefined();
        yes.InitBool(true);
        stack.Var(yes);
        ASSERT_TRUE(stack.Run(DoNeg, Word(0x11, V, 0)));
        // The kind stays bool although the payload is now -1.0, a value no ordinary bool has.
        EXPECT_EQ(stack.TopV().kind, KIND_BOOL);
        EXPECT_EQ(stack.TopV().val, -1.0);
    }
    {
        HandStack stack;
        stack.Str("3");
        ASSERT_TRUE(stack.Run(DoNeg, Word(0x11, S, 0)));
        // An eight-byte string slot is replaced by a sixteen-byte variable, so the stack grows by
        // eight.
        EXPECT_EQ(stack.Moved(), -8);
        EXPECT_EQ(stack.TopV().kind, KIND_NUMBER);
        EXPECT_EQ(stack.TopV().val, -3.0);
    }
    {
        HandStack stack;
        RValue one = Undefined();
        one.InitBool(true);
        stack.Var(one);
        ASSERT_TRUE(stack.Run(DoNot, Word(0x12, V, 0)));
        EXPECT_EQ(stack.TopV().kind, KIND_BOOL);
        // A bool inside a variable is complemented bit by bit, ~1 = -2, while the plain bool slot
        // below is negated logically, 0 to 1.
        EXPECT_EQ(stack.TopV().val, -2.0);
    }
    {
        HandStack stack;
        stack.Bool(0);
        ASSERT_TRUE(stack.Run(DoNot, Word(0x12, B, 0)));
        EXPECT_EQ(stack.TopI(), 1);
    }
    {
        HandStack stack;
        stack.D64(0.0);
        ASSERT_TRUE(stack.Run(DoNeg, Word(0x11, D, 0)));
        // -0.0 equals 0.0, so only the sign bit shows that the zero was really negated.
        EXPECT_TRUE(std::signbit(stack.TopD()));
    }
}

TEST_F(VMArithmeticTest, Conversions)
{
    const uint32_t conv = 0x07;
    // C++ leaves converting NaN or an out-of-range double to an integer undefined, so the rows pin
    // one result for both: the smallest integer of the target type.
    const struct {
        const char* what;
        std::function<void(HandStack&)> source;
        uint32_t from;
        uint32_t to;
        std::function<void(HandStack&)> check;
    } cases[] = {
        {"int32 to variable is a real", [](HandStack& s) { s.I32(5); }, I, V,
         [](HandStack& s) {
             EXPECT_EQ(s.TopV().kind, KIND_NUMBER);
             EXPECT_EQ(s.TopV().val, 5.0);
         }},
        {"0.5 to bool is false", [](HandStack& s) { s.D64(0.5); }, D, B, [](HandStack& s) { EXPECT_EQ(s.TopI(), 0); }},
        {"NaN to bool is false", [](HandStack& s) { s.D64(std::nan("")); }, D, B,
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 0); }},
        {"true to text", [](HandStack& s) { s.Bool(1); }, B, S, [](HandStack& s) { EXPECT_EQ(s.TopS(), "true"); }},
        {"0.1 to text uses %g", [](HandStack& s) { s.D64(0.1); }, D, S, [](HandStack& s) { EXPECT_EQ(s.TopS(), "0.1"); }},
        {"int64 to variable keeps int64", [](HandStack& s) { s.I64(1LL << 40); }, L, V,
         [](HandStack& s) {
             // 2^40 fits a double exactly, so the payload's size alone would not show a change to
             // real; the kind does.
             EXPECT_EQ(s.TopV().kind, KIND_INT64);
             EXPECT_EQ(s.TopV().v64, 1LL << 40);
         }},
        {"NaN to int32 is the smallest int32", [](HandStack& s) { s.D64(std::nan("")); }, D, I,
         [](HandStack& s) { EXPECT_EQ(s.TopI(), INT32_MIN); }},
        {"1e300 to int64 is the smallest int64", [](HandStack& s) { s.D64(1e300); }, D, L,
         [](HandStack& s) { EXPECT_EQ(s.TopL(), INT64_MIN); }},
        {"undefined with a zero payload to bool is false", [](HandStack& s) { s.Var(Undefined()); }, V, B,
         [](HandStack& s) { EXPECT_EQ(s.TopI(), 0); }},
        {"a text to a real", [](HandStack& s) { s.Str("2.5"); }, S, D, [](HandStack& s) { EXPECT_EQ(s.TopD(), 2.5); }},
        {"a text variable to text moves the reference", [](HandStack& s) { s.Var(Text("keep")); }, V, S,
         [](HandStack& s) { EXPECT_EQ(s.TopS(), "keep"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HandStack stack;
        c.source(stack);
        // The source type goes in the right field and the target in the left.
        ASSERT_TRUE(stack.Run(DoConv, Word(conv, c.from, c.to))) << stack.Error();
        c.check(stack);
    }

    // The refusals stand outside the table because its loop demands success. Each gets its own
    // stack.
    HandStack unset;
    unset.Var(Kind(KIND_UNSET));
    EXPECT_FALSE(unset.Run(DoConv, Word(conv, V, D)));
    EXPECT_EQ(unset.Error(), "DoConv :1: Could not find variable");
    HandStack undefinedToReal;
    // The same undefined value that converts to false above is refused when the target is a real.
    undefinedToReal.Var(Undefined());
    EXPECT_FALSE(undefinedToReal.Run(DoConv, Word(conv, V, D)));
    EXPECT_EQ(undefinedToReal.Error(), "DoConv :1: illegal undefined/null use");
}

} // namespace
