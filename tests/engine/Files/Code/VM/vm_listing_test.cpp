// The instruction listing: its line for each kind of operand, and a listing
// that the assembler reads back into the very words it was made from.

#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Listing.h"
#include "tests/engine/Files/Code/VM/vm_test_support.h"

namespace {

using namespace vmtest;

class VMListingTest : public VMTest {
protected:
    // The words of a loaded unit.
    std::vector<uint32_t> WordsOf(const std::string& name)
    {
        CCode* code = Unit(name);
        if (code == nullptr || code->vm == nullptr) return {};
        return std::vector<uint32_t>(code->vm->code, code->vm->code + code->vm->size / 4);
    }
};

// One instruction of every operand type, a branch each way, a with-block and
// the calls that print names.
const char* const kEveryOperand = R"(
.code listed locals=1
top:
    push.d 1.5
    push.f 2.25
    push.i 70000
    push.l 123456789012
    push.b true
    push.v self.speed
    push.s "hello"
    push.i.e -3
    push.e 9
    pushref 1, 3
    pop.v.v local.kept
    push.v stack.speed
    pop.v.v self.speed[]
    dup.v 1
    dup.v swap 1, 2
    set.d.d lt
    bf skip
    call.i lh_vm_sum, 2
    call.i 499999, 1
    call.v 0
    pushenv done
inner:
    popenv inner
done:
    chkindex
skip:
    b top
    ret.v
)";

TEST_F(VMListingTest, ALineForEachOperandType)
{
    Load(kEveryOperand);
    const std::vector<uint32_t> words = WordsOf("listed");
    ASSERT_FALSE(words.empty());
    const std::string listing = VM_Listing(words.data(), static_cast<int32_t>(words.size() * 4));

    struct Golden {
        const char* what;
        const char* ending; // the name column and the operand
    };
    const Golden golden[] = {
        {"double", "push.d    1.500000\n"},
        {"float", "push.f    2.250000\n"},
        {"int32", "push.i    70000\n"},
        {"int64", "push.l    123456789012\n"},
        {"bool", "push.b    true\n"},
        {"variable", "push.v    $speed$\n"},
        {"string", "push.s    \"hello\"\n"},
        {"immediate", "push.i.e  -3\n"},
        {"type 15", "push.e    9\n"},
        {"variable from the stack", "push.v    $unknown$\n"},
        {"two types", "pop.v.v   $speed$\n"},
        {"branch", "bf        0x"},
        {"built-in by name", "call.i    lh_vm_sum\n"},
        {"indirect script call", "call.i    499999\n"},
        // Break words carry type 15 and the operand bit: the listing prints their low half.
        {"extended operation", "chkindex  -1\n"},
        {"pushref's operand word", "pushref   16777219\n"},
    };
    for (const Golden& g : golden) {
        EXPECT_NE(listing.find(g.ending), std::string::npos) << g.what << " in\n" << listing;
    }
    // The first line in full: offset, word, the bytes padded to 25 columns.
    char first[128];
    std::snprintf(first, sizeof first, "[00000000] %08x : %02x%02x%02x%02x", words[0], words[0] & 0xFF,
                  (words[0] >> 8) & 0xFF, (words[0] >> 16) & 0xFF, words[0] >> 24);
    EXPECT_EQ(listing.rfind(first, 0), 0u) << listing;
    const std::string line0 = listing.substr(0, listing.find('\n'));
    const size_t bytesAt = line0.find(" : ") + 3;
    EXPECT_EQ(line0.substr(bytesAt + 23, 2), "f ") << "24 hex digits and one space";
    EXPECT_EQ(line0.substr(bytesAt + 25, 6), "push.d");
}

TEST_F(VMListingTest, AListingReassemblesToTheSameWords)
{
    Load(kEveryOperand);
    const std::vector<uint32_t> words = WordsOf("listed");
    ASSERT_FALSE(words.empty());
    const std::string listing = VM_Listing(words.data(), static_cast<int32_t>(words.size() * 4));
    program_.Unload();

    Load(".code listed locals=1\n" + listing);
    EXPECT_EQ(WordsOf("listed"), words) << listing;
}

TEST_F(VMListingTest, BooleansOtherThanOneListAsFalse)
{
    const uint32_t words[] = {0xC0040000u, 2u, 0xC0040000u, 1u};
    const std::string listing = VM_Listing(words, sizeof words);
    EXPECT_NE(listing.find("push.b    false\n"), std::string::npos) << listing;
    EXPECT_NE(listing.find("push.b    true\n"), std::string::npos) << listing;
}

} // namespace
