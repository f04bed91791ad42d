// The interpreter on units whose words are written here, with no game data,
// no chunk readers and no subsystem: the values through the stack, the
// arithmetic, comparisons and branches, returns, and the errors of a unit that
// fails or does not divide into instructions.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// A unit's words, written instruction by instruction.
class Words {
public:
    // push.<type> with its operand: an int32 or a double.
    Words& PushInt(int32_t value)
    {
        Emit(0xC0u << 24 | VMType_Int32 << 16);
        Emit(static_cast<uint32_t>(value));
        return *this;
    }
    Words& PushReal(double value)
    {
        Emit(0xC0u << 24 | VMType_Double << 16);
        uint32_t halves[2];
        std::memcpy(halves, &value, sizeof value);
        Emit(halves[0]);
        Emit(halves[1]);
        return *this;
    }
    // push.i.e: the 16-bit immediate in the word.
    Words& PushImmediate(int16_t value)
    {
        Emit(0x84u << 24 | VMType_Immediate << 16 | static_cast<uint16_t>(value));
        return *this;
    }
    // An operation on the two values on top: right is the type of the top
    // one, left of the one beneath it.
    Words& Binary(uint32_t opcodeByte, uint32_t right, uint32_t left, uint32_t low = 0)
    {
        Emit(opcodeByte << 24 | left << 20 | right << 16 | low);
        return *this;
    }
    Words& Convert(uint32_t from, uint32_t to) { return Binary(0x07, from, to); }
    Words& Compare(uint32_t right, uint32_t left, VMCompare kind) { return Binary(0x15, right, left, kind << 8); }
    // b / bf to a label's word, set once the label is placed.
    Words& BranchFalse(const std::string& label) { return Branch(0xB8, label); }
    Words& Goto(const std::string& label) { return Branch(0xB6, label); }
    Words& Label(const std::string& label)
    {
        const auto at = static_cast<int32_t>(words_.size());
        labels_.emplace_back(label, at);
        for (const auto& [from, name] : pending_) {
            if (name == label) SetTarget(from, at);
        }
        return *this;
    }
    Words& ReturnValue()
    {
        Emit(0x9Cu << 24 | VMType_Variable << 16);
        return *this;
    }
    Words& Raw(uint32_t word)
    {
        Emit(word);
        return *this;
    }

    const std::vector<uint32_t>& All() const { return words_; }

private:
    // A branch to a label placed before it is set at once, one to a label
    // still to come when the label is placed.
    Words& Branch(uint32_t opcodeByte, const std::string& label)
    {
        const auto from = static_cast<int32_t>(words_.size());
        Emit(opcodeByte << 24);
        for (const auto& [name, at] : labels_) {
            if (name == label) SetTarget(from, at);
        }
        pending_.emplace_back(from, label);
        return *this;
    }
    // The branch's target as the signed count of words from the branch.
    void SetTarget(int32_t from, int32_t at) { words_[from] |= static_cast<uint32_t>(at - from) & 0x7FFFFFu; }
    void Emit(uint32_t word) { words_.push_back(word); }

    std::vector<uint32_t> words_;
    std::vector<std::pair<std::string, int32_t>> labels_;
    std::vector<std::pair<int32_t, std::string>> pending_;
};

class VMCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunnerState_MarkMainThread();
        // With the name table present, runtime errors are thrown as script
        // exceptions.
        Code_Variable_Init(0);
        self_ = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        GCRoots_Push(self_);
        rootDepth_ = GCRoots_Depth();
    }

    void TearDown() override
    {
        EXPECT_EQ(VM_LevelDepth, 0) << "a level was left running";
        EXPECT_EQ(GCRoots_Depth(), rootDepth_) << "the root stack is out of balance";
        GCRoots_Pop(GCRoots_Depth());
    }

    // Runs the words as a unit with the test's struct as self; the value
    // the unit leaves.
    RValue Run(const Words& words)
    {
        CCode code(0x7FFF0000, 0);
        code.name = "core_test_unit";
        code.vm = new VMBuffer();
        const auto bytes = static_cast<int32_t>(words.All().size() * sizeof(uint32_t));
        code.vm->code =
            static_cast<uint32_t*>(MemoryManager_Alloc(static_cast<uint64_t>(bytes), __FILE__, __LINE__, true));
        std::memcpy(code.vm->code, words.All().data(), static_cast<size_t>(bytes));
        code.vm->size = bytes;
        RValue result;
        result.flags = 0;
        result.kind = KIND_UNDEFINED;
        result.v64 = 0;
        auto* self = reinterpret_cast<CInstance*>(self_);
        code.Execute(self, self, &result, nullptr, 0, nullptr);
        return result;
    }

    // The number a unit returns; NaN with a failure when it returns another kind.
    double RunReal(const Words& words)
    {
        RValue result = Run(words);
        const bool number = result.Kind() == KIND_NUMBER;
        EXPECT_TRUE(number) << "kind " << RValueKind_GetName(result.kind);
        const double value = number ? result.val : -12345.0;
        result.Free();
        return value;
    }

    // The message of the error the run throws, or "<not thrown>".
    std::string RunError(const Words& words)
    {
        try {
            RValue result = Run(words);
            result.Free();
        } catch (const ZQQVLException& e) {
            return e.Message();
        }
        return "<not thrown>";
    }

    ZQObjectBase* self_ = nullptr;
    int rootDepth_ = 0;
};

constexpr uint32_t I = VMType_Int32;
constexpr uint32_t D = VMType_Double;
constexpr uint32_t V = VMType_Variable;

TEST_F(VMCoreTest, ArithmeticOnTheStackReturnsItsValue)
{
    struct Case {
        const char* what;
        Words words;
        double expected;
    };
    const Case cases[] = {
        {"int32 plus the immediate",
         Words().PushInt(40).PushImmediate(2).Binary(0x0C, I, I).Convert(I, V).ReturnValue(), 42.0},
        {"reals multiplied", Words().PushReal(1.5).PushReal(2.25).Binary(0x08, D, D).Convert(D, V).ReturnValue(),
         3.375},
        // The value beneath is the left operand: 10 - 4, not 4 - 10.
        {"subtraction keeps its order",
         Words().PushImmediate(10).PushImmediate(4).Binary(0x0D, I, I).Convert(I, V).ReturnValue(), 6.0},
        // An int32 and a real give a real.
        {"mixed types widen", Words().PushInt(7).PushReal(0.5).Binary(0x0C, D, I).Convert(D, V).ReturnValue(), 7.5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunReal(c.words), c.expected) << c.what;
    }
}

TEST_F(VMCoreTest, AComparisonChoosesTheBranch)
{
    // left < right ? 1 : 2, through bf and b.
    const auto choose = [](int16_t left, int16_t right) {
        return Words()
            .PushImmediate(left)
            .PushImmediate(right)
            .Compare(I, I, VMCompare_Less)
            .BranchFalse("else")
            .PushImmediate(1)
            .Convert(I, V)
            .Goto("end")
            .Label("else")
            .PushImmediate(2)
            .Convert(I, V)
            .Label("end")
            .ReturnValue();
    };
    EXPECT_EQ(RunReal(choose(3, 5)), 1.0);
    EXPECT_EQ(RunReal(choose(5, 3)), 2.0);
    EXPECT_EQ(RunReal(choose(4, 4)), 2.0);
}

TEST_F(VMCoreTest, ALoopRunsOnTheStackUntilItsTestFails)
{
    // n = 0; while (n < 10) n += 3; return n: the counter stays on the stack,
    // copied with dup for each test.
    const Words words = Words()
                            .PushImmediate(0)
                            .Label("loop")
                            .Raw(0x86u << 24 | I << 16)  // dup.i 0
                            .PushImmediate(10)
                            .Compare(I, I, VMCompare_Less)
                            .BranchFalse("done")
                            .PushImmediate(3)
                            .Binary(0x0C, I, I)
                            .Goto("loop")
                            .Label("done")
                            .Convert(I, V)
                            .ReturnValue();
    EXPECT_EQ(RunReal(words), 12.0);
}

TEST_F(VMCoreTest, ErrorsLeaveTheLevelAsScriptExceptions)
{
    // A unit that fails while it runs, and one whose last instruction lacks
    // its operand, which is refused before anything runs; each leaves the
    // interpreter with no level running (checked in TearDown).
    const std::string divided =
        RunError(Words().PushImmediate(1).PushImmediate(0).Binary(0x09, I, I).Convert(I, V).ReturnValue());
    EXPECT_NE(divided.find("Divide by zero"), std::string::npos) << divided;

    const std::string cut = RunError(Words().PushImmediate(1).Raw(0xC0u << 24 | D << 16));
    EXPECT_NE(cut.find("'core_test_unit': the instruction at byte 4"), std::string::npos) << cut;
}

} // namespace
