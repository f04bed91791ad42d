/*
 * Saves the global variables and their declaration flags to a buffer, loads them again, and checks
 * that foreign, cut-off or falsified data is refused before any global changes. The usual path is
 * SaveSample for the bytes, Scramble to overwrite the live values, ExactBuffer to wrap the bytes
 * for reading, and then Variable_Global_Deserialise. After Scramble the score is 0 and there are
 * two flags, so those values afterwards mean that a load changed nothing. The data count set in
 * SetUp is part of the save and must be the same when loading.
 */
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Platform/MemoryManager.h"
#include "variable_test_support.h"

namespace {

constexpr int32_t kGlobalWholeValue = ARRAY_INDEX_WHOLE_VALUE;

class GlobalSerialiseTest : public VariableTest {
protected:
    void SetUp() override
    {
        VariableTest::SetUp();
        // This count becomes the first word of the save. A load under another count is refused.
        Variable_Global_SetDataCount(3);
        score_ = Slot("saved_score");
        name_ = Slot("saved_name");
        list_ = Slot("saved_list");
    }
    void TearDown() override
    {
        Variable_Global_SetDataCount(0);
        VariableTest::TearDown();
    }

    // Three globals and two declaration flags, saved.
    std::vector<uint8_t> SaveSample()
    {
        RValue score = Num(250);
        SetGlobalVariable(score_, kGlobalWholeValue, &score);
        SetGlobalVariable(name_, kGlobalWholeValue, &Str("hero"));
        // Writing by index builds the array as it goes: elements 0, 10 and 20, length 3.
        for (int32_t i = 0; i < 3; ++i) {
            RValue element = Num(i * 10);
            SetGlobalVariable(list_, i, &element);
        }
        // Four flags with 1 and 3 set give the pattern 0, 1, 0, 1, so a load that shifted them by
        // one place would show.
        Variable_GlobalFlags_Resize(4);
        Variable_GlobalFlags_Set(1, 1);
        Variable_GlobalFlags_Set(3, 1);

        IBuffer buffer;
        EXPECT_TRUE(Variable_Global_Serialise(&buffer));
        // Copies only the used bytes, as the buffer's memory may be larger, and the copy outlives
        // the local buffer.
        return std::vector<uint8_t>(buffer.m_pData, buffer.m_pData + buffer.m_UsedSize);
    }

    // Changes every saved global and flag, so a load shows what it restored.
    void Scramble()
    {
        RValue zero = Num(0);
        for (int32_t slot : {score_, name_, list_}) SetGlobalVariable(slot, kGlobalWholeValue, &zero);
        // Two flags in place of four, so a load has to restore the count as well as the values.
        Variable_GlobalFlags_Resize(2);
    }

    // A fixed buffer holding exactly these bytes, so any read past them is
    // caught by the address sanitizer.
    static IBuffer* ExactBuffer(const std::vector<uint8_t>& bytes, size_t size)
    {
        // An empty buffer still gets a block of one byte, while the size handed to IBuffer stays
        // 0. The caller owns the returned buffer.
        auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(size > 0 ? size : 1, __FILE__, __LINE__, false));
        if (size > 0) std::memcpy(block, bytes.data(), size);
        return new IBuffer(block, static_cast<int>(size), eBuffer_Fixed, 1, true);
    }

    // Overwrites four bytes in the machine's own byte order. memcpy allows any offset, but at + 4
    // must not exceed the size of the vector.
    static void PutS32(std::vector<uint8_t>& bytes, size_t at, int32_t value)
    {
        std::memcpy(&bytes[at], &value, sizeof value);
    }

    // Returns -1 for a missing slot or a value that is no number, so -1 must not be used as a
    // sample value.
    double GlobalNumber(int32_t slot)
    {
        const RValue* cell = GlobalObject->FindSlot(slot);
        return cell != nullptr && cell->Kind() == KIND_NUMBER ? cell->val : -1.0;
    }

    int32_t score_ = 0;
    int32_t name_ = 0;
    int32_t list_ = 0;
};

TEST_F(GlobalSerialiseTest, GlobalsAndFlagsComeBack)
{
    const std::vector<uint8_t> saved = SaveSample();
    // format, flag count, 4 flags, member count, then the entries.
    int32_t header[7];
    // Seven 32-bit words cover bytes 0 to 27: format at 0, flag count at 4, the flags from 8 to 23
    // and the member count at 24. Other tests falsify the words at 4 and 24.
    std::memcpy(header, saved.data(), sizeof header);
    EXPECT_EQ(header[0], 3);
    EXPECT_EQ(header[1], 4);
    EXPECT_EQ(header[2], 0);
    EXPECT_EQ(header[3], 1);
    EXPECT_EQ(header[6], 3);

    Scramble();
    std::unique_ptr<IBuffer> buffer(ExactBuffer(saved, saved.size()));
    ASSERT_TRUE(Variable_Global_Deserialise(buffer.get(), false));
    // The load must use up the save exactly, with no byte left over.
    EXPECT_EQ(buffer->m_Position, saved.size());

    EXPECT_EQ(GlobalNumber(score_), 250.0);
    EXPECT_EQ(TextOf(*GlobalObject->FindSlot(name_)), "hero");
    const RValue* list = GlobalObject->FindSlot(list_);
    ASSERT_EQ(list->Kind(), KIND_ARRAY);
    ASSERT_EQ(list->pArray->length, 3);
    EXPECT_EQ(list->pArray->elements[2].val, 20.0);
    ASSERT_EQ(Variable_GlobalFlags_Count(), 4);
    // Flag numbers start at 100000, so 100001 is the flag at index 1.
    EXPECT_EQ(Variable_GetGlobalFlag(100001), 1);
    EXPECT_EQ(Variable_GetGlobalFlag(100002), 0);
    EXPECT_EQ(Variable_GetGlobalFlag(100003), 1);
}

TEST_F(GlobalSerialiseTest, AnotherGameDataIsRefusedBeforeAnythingChanges)
{
    const std::vector<uint8_t> saved = SaveSample();
    Scramble();
    // Changed only after saving: the bytes still carry 3 while the loader now expects 4.
    Variable_Global_SetDataCount(4);
    std::unique_ptr<IBuffer> buffer(ExactBuffer(saved, saved.size()));
    EXPECT_EQ(ErrorOf([&] { Variable_Global_Deserialise(buffer.get(), true); }), "Save game format has changed");
    // A refused load leaves the read position at the start.
    EXPECT_EQ(buffer->m_Position, 0u);
    EXPECT_EQ(GlobalNumber(score_), 0.0);
    EXPECT_EQ(Variable_GlobalFlags_Count(), 2);
}

TEST_F(GlobalSerialiseTest, CutOffSavesAreRefusedWithoutReadingPastTheEnd)
{
    const std::vector<uint8_t> saved = SaveSample();
    Scramble();
    // Tries every shorter length from 0 up, so the cut also falls inside counts, flags and
    // entries. The load must therefore check the whole save before it stores a first value.
    for (size_t size = 0; size < saved.size(); ++size) {
        std::unique_ptr<IBuffer> buffer(ExactBuffer(saved, size));
        const std::string error = ErrorOf([&] { Variable_Global_Deserialise(buffer.get(), true); });
        // ErrorOf gives this text when nothing was raised.
        EXPECT_NE(error, "<no error>") << size;
        EXPECT_EQ(buffer->m_Position, 0u) << size;
        EXPECT_EQ(GlobalNumber(score_), 0.0) << size;
        EXPECT_EQ(Variable_GlobalFlags_Count(), 2) << size;
    }
}

TEST_F(GlobalSerialiseTest, CountsThatClaimMoreThanTheDataAreRefused)
{
    const std::vector<uint8_t> saved = SaveSample();
    Scramble();
    // One falsified count: its byte offset in the save, the value put there and the error
    // expected.
    struct Lie {
        size_t at;
        int32_t count;
        const char* message;
    };
    // Huge and negative counts must both fail against the bytes left. Multiplying 0x7FFFFFFF by
    // four bytes would overflow 32 bits, and -1 would pass a check for an upper limit alone.
    const Lie lies[] = {
        {4, 0x7FFFFFFF, "Unable to read the saved globals: the flag count exceeds the data left (offset 4)"},
        {4, -1, "Unable to read the saved globals: the flag count exceeds the data left (offset 4)"},
        {24, 1000000, "Unable to read the saved globals: the global count exceeds the data left (offset 24)"},
        {24, -5, "Unable to read the saved globals: the global count exceeds the data left (offset 24)"},
    };
    for (const Lie& lie : lies) {
        // A fresh copy for each case, so that only one count is wrong at a time.
        std::vector<uint8_t> bytes = saved;
        PutS32(bytes, lie.at, lie.count);
        std::unique_ptr<IBuffer> buffer(ExactBuffer(bytes, bytes.size()));
        EXPECT_EQ(ErrorOf([&] { Variable_Global_Deserialise(buffer.get(), true); }), lie.message);
        EXPECT_EQ(GlobalNumber(score_), 0.0);
        EXPECT_EQ(Variable_GlobalFlags_Count(), 2);
    }

    // A member count that merely differs from the global object's is
    // reported; with errors suppressed the load goes on.
    std::vector<uint8_t> bytes = saved;
    // 2 in place of 3 fits the data left, so it passes the size check and fails only in the
    // comparison with the global object.
    PutS32(bytes, 24, 2);
    {
        std::unique_ptr<IBuffer> buffer(ExactBuffer(bytes, bytes.size()));
        EXPECT_EQ(ErrorOf([&] { Variable_Global_Deserialise(buffer.get(), true); }), "Save game format has changed");
        EXPECT_EQ(GlobalNumber(score_), 0.0);
    }
    {
        std::unique_ptr<IBuffer> buffer(ExactBuffer(bytes, bytes.size()));
        // With the guard in place the error is recorded and not raised, so the load can finish and
        // return true.
        ErrorSuppressionGuard suppressed;
        EXPECT_TRUE(Variable_Global_Deserialise(buffer.get(), true));
        EXPECT_TRUE(suppressed.ErrorSeen());
    }
}

TEST_F(GlobalSerialiseTest, StructsAreSkippedUnlessAllKindsAreTaken)
{
    const int32_t thing = Slot("saved_thing");
    ZQObjectBase* object = NewStruct();
    RValue structValue = ObjectValue(object);
    SetGlobalVariable(thing, kGlobalWholeValue, &structValue);
    RValue score = Num(9);
    SetGlobalVariable(score_, kGlobalWholeValue, &score);
    IBuffer saved;
    ASSERT_TRUE(Variable_Global_Serialise(&saved));
    const std::vector<uint8_t> bytes(saved.m_pData, saved.m_pData + saved.m_UsedSize);

    RValue zero = Num(0);
    SetGlobalVariable(thing, kGlobalWholeValue, &zero);
    SetGlobalVariable(score_, kGlobalWholeValue, &zero);
    {
        std::unique_ptr<IBuffer> buffer(ExactBuffer(bytes, bytes.size()));
        // Without all kinds the struct's entry is passed over: its global keeps the 0 written
        // above, while the score is still restored.
        ASSERT_TRUE(Variable_Global_Deserialise(buffer.get(), false));
        EXPECT_EQ(GlobalNumber(score_), 9.0);
        EXPECT_EQ(GlobalNumber(thing), 0.0);
    }
    {
        // The saved form has no object to restore: the global becomes undefined.
        std::unique_ptr<IBuffer> buffer(ExactBuffer(bytes, bytes.size()));
        ASSERT_TRUE(Variable_Global_Deserialise(buffer.get(), true));
        EXPECT_EQ(GlobalObject->FindSlot(thing)->Kind(), KIND_UNDEFINED);
    }
}

// Does nothing when called. Only its address matters, which the test finds again in m_Native.
void SavedBuiltin(RValue&, CInstance*, CInstance*, int, RValue*) {}

TEST_F(GlobalSerialiseTest, AnUnsetGlobalNamedLikeABuiltinIsSavedAsTheFunction)
{
    // Starts from an empty function table, and the call at the end removes the test's entry again.
    Function_FreeAll();
    Function_Add("serialise_test_builtin", SavedBuiltin, 0, false);
    const int32_t slot = Slot("serialise_test_builtin");
    RValue& out = Out();
    GetGlobalVariable(slot, kGlobalWholeValue, &out, false, false); // creates it unset
    Keep(out.pObj);
    out.SetUnset();
    // The read handed out an object, yet the global's own cell is still unset, which is the state
    // the save must deal with.
    ASSERT_EQ(GlobalObject->FindSlot(slot)->Kind(), KIND_UNSET);

    IBuffer buffer;
    ASSERT_TRUE(Variable_Global_Serialise(&buffer));
    // Saving also changes the live global: the unset cell now holds a script reference to the
    // function of the same name.
    const RValue* cell = GlobalObject->FindSlot(slot);
    ASSERT_EQ(cell->Kind(), KIND_STRUCT);
    EXPECT_EQ(static_cast<CScriptRef*>(cell->pObj)->m_Native, SavedBuiltin);
    Keep(cell->pObj);
    Function_FreeAll();
}

} // namespace
