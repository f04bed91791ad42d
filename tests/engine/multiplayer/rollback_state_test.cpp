// Rollback states: the bytes the writer makes (checked by an independent
// Python decoder and byte by byte), round trips through the reader, and
// malformed states refused with a clear error.

#include <cstring>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Sequence/AnimCurve.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_Deserialize.h"
#include "engine/multiplayer/Rollback_GameState.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "engine/multiplayer/Rollback_Serialize.h"
#include "tests/engine/multiplayer/rollback_test_support.h"

using namespace rollback_test;

namespace {

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Runs the body and returns the message of the engine error it throws, or an empty string when it
// throws none. Exceptions of other types pass through and fail the test.
std::string StateErrorOf(const std::function<void()>& body)
{
    try {
        body();
    } catch (const ZQQVLException& e) {
        return e.Message();
    }
    return "";
}

// Keeps the id list of the latest save, because reading a state back needs the list that was made
// along with it.
class RollbackStateTest : public RollbackWorld {
protected:
    // One value written with no instance mapping and no root.
    std::vector<uint8_t> WriteOne(const RValue& value)
    {
        // The empty instance list means there is nothing to map references to, so they are written
        // as they stand. The null argument says that no object owns the value.
        IBuffer buffer(128, eBuffer_Grow, 1);
        RollbackSerializer serializer({});
        EXPECT_TRUE(serializer.WriteValue(&buffer, nullptr, value));
        return Written(buffer);
    }
    // The state of the room; the id list is kept in ids_.
    std::vector<uint8_t> SaveState()
    {
        IBuffer buffer(128, eBuffer_Grow, 1);
        // A test may save several times, so the previous list is freed first. The pointer is
        // cleared before the write, so a write that fails cannot leave TearDown a list that was
        // already freed.
        MemoryManager_Free(ids_);
        ids_ = nullptr;
        int32_t bytes = 0;
        EXPECT_TRUE(RollbackState_Write(&buffer, &ids_, &bytes));
        return Written(buffer);
    }
    void TearDown() override
    {
        MemoryManager_Free(ids_);
        RollbackWorld::TearDown();
    }

    int32_t* ids_ = nullptr;
};

// ---- the bytes ----------------------------------------------------------------------------

TEST_F(RollbackStateTest, StateWithoutInstancesIs88BytesPlusTheInputBlock)
{
    // The default definition gives two bytes per player, so two players make the 4-byte block that
    // is filled here at both ends.
    InputDefinition_EnsureDefault();
    RollbackInput_AllocatePlayers(2);
    std::memset(RollbackInput_CurrentBlock(), 0, 4);
    RollbackInput_CurrentBlock()[0] = 0xAB;
    RollbackInput_CurrentBlock()[3] = 0xCD;
    // A known seed lets the decoder's output be compared with a fixed number.
    Random_Seed(1234);
    Rollback_SetFrame(77);
    Spawn(2); // unmanaged: not saved
    const std::vector<uint8_t> state = SaveState();
    // The 88 bytes are 12 of head, 4 for the instance count and 72 that come after the instances.
    // The input block is added to that.
    ASSERT_EQ(state.size(), 88u + 4u);
    // A list is made even when there is nothing to save, and its first entry is 0.
    EXPECT_EQ(ids_[0], 0);
    RandomState random{};
    // Read after the state was written, so a match also shows that saving does not draw from the
    // generator.
    Random_SaveState(random);
    // The state does not tell the decoder how long the input block is, so its size is passed in as
    // the second argument.
    const std::string json = DecodeState(state, 4);
    EXPECT_TRUE(Has(json, "\"frame\": 77")) << json;
    EXPECT_TRUE(Has(json, "\"room\": " + std::to_string(Room_GetCurrent()))) << json;
    EXPECT_TRUE(Has(json, "\"instances\": []")) << json;
    EXPECT_TRUE(Has(json, "\"inputs\": \"ab0000cd\"")) << json;
    EXPECT_TRUE(Has(json, "\"random_seed\": 1234")) << json;
    EXPECT_TRUE(Has(json, "\"random_words\": [" + std::to_string(random.words[0]) + ", ")) << json;
    // No bytes may remain after decoding. This catches a field that is written but unknown to the
    // decoder.
    EXPECT_TRUE(Has(json, "\"left\": 0")) << json;
}

TEST_F(RollbackStateTest, SingleValuesByteForByte)
{
    RValue noBody{};
    noBody.kind = KIND_ARRAY;
    noBody.pArray = nullptr;
    // Kind word 2, then the byte 3 where a present array has 0 for new or 1 for existing, then
    // four zero bytes.
    EXPECT_EQ(Hex(WriteOne(noBody)), "020000000300000000");

    RValue noText{};
    noText.kind = KIND_STRING;
    noText.pStr = nullptr;
    // A string without text is not written as an empty one: two bytes, 04 and 00, follow the kind
    // word.
    EXPECT_EQ(Hex(WriteOne(noText)), "010000000400");

    RValue i32{};
    i32.InitInt32(-2);
    // Numbers are little-endian, so -2 in two's complement comes out as fe ff ff ff.
    EXPECT_EQ(Hex(WriteOne(i32)), "07000000feffffff");
    RValue undefinedValue{};
    undefinedValue.kind = KIND_UNDEFINED;
    // The kind says everything, so no payload follows.
    EXPECT_EQ(Hex(WriteOne(undefinedValue)), "05000000");
    // Without instance mapping a ref is its low 32 bits.
    EXPECT_EQ(Hex(WriteOne(InstanceRef(100007))), "0f000000a7860100");
    // The whole kind word travels, marks included.
    RValue marked = Number(1.0);
    marked.kind |= RVALUE_MARK_NESTED_LIST;
    // The mark is bit 30 and shows as 40 in the fourth byte of the kind word. The eight bytes of
    // the double 1.0 follow unchanged.
    EXPECT_EQ(Hex(WriteOne(marked)), "00000040000000000000f03f");
}

// Writes two records by hand into one buffer and checks how references to a listed instance, to
// the instance itself and to one outside the list are stored.
TEST_F(RollbackStateTest, InstanceRecordsAndTheirReferences)
{
    CInstance* a = Spawn(0, 10.0f, 20.0f);
    CInstance* b = Spawn(1);
    CInstance* loose = Spawn(2);
    RValue self{};
    self.InitObject(a);
    a->AddValue("me", &self, 0);
    Set(a, "other", InstanceRef(b->m_ID));
    Set(a, "stray", InstanceRef(loose->m_ID));
    b->EnsurePathState();
    // The order of this list gives the positions written for references: a is 0 and b is 1. The
    // third instance is left out on purpose.
    RollbackSerializer serializer({a, b});
    IBuffer buffer(128, eBuffer_Grow, 1);
    ASSERT_TRUE(serializer.WriteInstance(&buffer, b));
    // The fixed part is 194 bytes, and the path state adds 52, which gives 246.
    EXPECT_EQ(buffer.m_Position, 246u) << "a record with a path state and no variables";
    // Remembers where the second record begins so that it can be cut out and measured from 0.
    const uint32_t start = buffer.m_Position;
    ASSERT_TRUE(serializer.WriteInstance(&buffer, a));
    const std::vector<uint8_t> all = Written(buffer);
    const std::vector<uint8_t> record(all.begin() + start, all.end());
    // Flags without bits 10 and 15.
    uint32_t flags = 0;
    std::memcpy(&flags, record.data(), 4);
    EXPECT_EQ(flags, a->m_Instflags & 0xFFFF7BFFu);
    // Variables sorted by slot: "me", "other", "stray" were made in that order.
    const std::string hex = Hex(std::vector<uint8_t>(record.begin() + 194, record.end()));
    // An object that is an instance is written as a pointer to a place, not by its contents: kind
    // 6, not null, object kind 1, id -1, then position 0 for a. An instance that refers to itself
    // therefore ends here.
    const std::string me = Hex({'m', 'e', 0}) + "06000000" + "00000000" + "01000000" + "ffffffff" + "00000000";
    // The id of b is replaced by its position in the list, 1, so the bytes do not depend on the
    // actual id.
    const std::string other = Hex({'o', 't', 'h', 'e', 'r', 0}) + "0f000000" + "01000000";
    // The instance is not in the list and has no position to write, so the value becomes
    // undefined, kind 5, without payload.
    const std::string stray = Hex({'s', 't', 'r', 'a', 'y', 0}) + "05000000";
    EXPECT_EQ(hex, me + other + stray);
    int32_t count = 0;
    // The variable count is the last field of the fixed part, at 190 to 193, directly before the
    // variables at 194.
    std::memcpy(&count, record.data() + 190, 4);
    EXPECT_EQ(count, 3);
}

TEST_F(RollbackStateTest, SharedAndSelfContainingStructsAreWrittenOnce)
{
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(0);
    RValue shared = Struct();
    Set(shared.pObj, "n", Number(1.0));
    a->AddValue("s", &shared, 0);
    b->AddValue("s", &shared, 0);
    RValue self = Struct();
    // The struct becomes a member of itself. Without back-references the writer would go round in
    // it without end.
    self.pObj->AddValue("loop", &self, 0);
    a->AddValue("t", &self, 0);
    // Both instances have to go into one state, because the second place can refer back only to an
    // object that the same state already holds.
    const std::vector<uint8_t> state = SaveState();
    const std::string hex = Hex(state);
    // Second place of the shared struct: kind word, not null, kind 0, existing.
    const std::string existing = "06000000" + std::string("00000000") + "00000000" + "01";
    // The last byte tells the two places apart: 00 introduces a new object whose contents follow,
    // 01 refers to one that was written earlier.
    const size_t first = hex.find(Hex({'s', 0}) + "06000000" + "00000000" + "00000000" + "00");
    const size_t second = hex.find(Hex({'s', 0}) + existing);
    EXPECT_NE(first, std::string::npos) << hex;
    EXPECT_NE(second, std::string::npos) << hex;
    // A reader goes from front to back, so the contents have to come before the reference to them.
    EXPECT_LT(first, second);
    // The self-containing struct ends with a back-reference to itself.
    EXPECT_TRUE(Has(hex, Hex({'l', 'o', 'o', 'p', 0}) + existing)) << hex;
    const std::string json = DecodeState(state, 0);
    EXPECT_TRUE(Has(json, "\"left\": 0")) << json;
}

// Members are written in the order of their name slots, not in the order they were added. Without
// this, two equal games could store different bytes and look like a mismatch.
TEST_F(RollbackStateTest, CreationOrderNeverChangesTheBytes)
{
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(0);
    const char* names[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
    for (int i = 0; i < 5; ++i) Set(a, names[i], Number(i));
    // The same names and values as a, added from last to first.
    for (int i = 4; i >= 0; --i) Set(b, names[i], Number(i));
    RollbackSerializer serializer({a, b});
    IBuffer first(128, eBuffer_Grow, 1), second(128, eBuffer_Grow, 1);
    serializer.WriteInstance(&first, a);
    serializer.WriteInstance(&second, b);
    EXPECT_EQ(Written(first), Written(second));
}

TEST_F(RollbackStateTest, UnsetVariablesAreNeitherWrittenNorCounted)
{
    CInstance* a = Spawn(0);
    RValue unset{};
    unset.SetUnset();
    a->AddValue("gone", &unset, 0);
    RollbackSerializer serializer({a});
    IBuffer buffer(128, eBuffer_Grow, 1);
    serializer.WriteInstance(&buffer, a);
    // Just the fixed part: neither the name nor a value of the unset member takes up a byte.
    EXPECT_EQ(buffer.m_Position, 194u);
}

TEST_F(RollbackStateTest, AnUnsupportedKindIsReportedAndLeaksNothing)
{
    CInstance* a = Spawn(0);
    Set(a, "ok", Number(1.0));
    RValue vec{};
    // A kind the writer has no format for. It sits beside a plain number, so the failure comes
    // from this member and not from the instance as a whole.
    vec.kind = KIND_VEC3;
    vec.v64 = 0;
    a->AddValue("v", &vec, 0);
    IBuffer buffer(128, eBuffer_Grow, 1);
    int32_t* ids = nullptr;
    int32_t bytes = 0, count = 0;
    const std::string error = StateErrorOf([&] { Rollback_SaveInstances(&buffer, &ids, &bytes, &count); });
    EXPECT_TRUE(Has(error, "Can't serialize RValue with kind=4 (vec3).")) << error;
    // The call threw, so it must not hand out a list: there would be no sign that the caller has
    // to free it.
    EXPECT_EQ(ids, nullptr);
}

// Builds one value of many kinds and hands the state to the Python decoder, so that writer and
// reader cannot agree on a mistake they share.
TEST_F(RollbackStateTest, TheDecoderReadsEveryKindTheEngineWrites)
{
    InputDefinition_EnsureDefault();
    RollbackInput_AllocatePlayers(1);
    CInstance* a = Spawn(0, 3.5f, -4.0f);
    CInstance* b = Spawn(1);
    a->timer[2] = 9;
    // Gives a the long record of 246 bytes, while b keeps the short one of 194. The decoder must
    // meet both sizes in one state.
    a->EnsurePathState()->i_pathspeed = 2.5f;
    Set(a, "num", Number(2.25));
    // The two bytes c3 a9 are one character in UTF-8, which the JSON output shows as the escape
    // 00e9.
    Set(a, "str", Text("h\xc3\xa9llo"));
    Set(a, "arr", Array({1, 2, 3}));
    RValue i64{};
    // Needs more than 32 bits, so a value cut to its low half would show. In decimal it is
    // 4886718345.
    i64.InitInt64(0x123456789LL);
    Set(a, "big", i64);
    RValue flag{};
    flag.InitBool(true);
    Set(a, "flag", flag);
    RValue nul{};
    nul.kind = KIND_NULL;
    Set(a, "nothing", nul);
    Set(a, "friend", InstanceRef(b->m_ID));
    RValue s = Struct();
    Set(s.pObj, "inner", Number(7));
    Set(a, "st", s);
    // The method is bound to its own instance, which the decoder must report as position 1 rather
    // than as a nested record.
    Set(b, "call", Method(b));
    CAnimCurve* curve = CAnimCurveManager::Create();
    curve->SetName("wave");
    auto* channel = new CAnimCurveChannel();
    channel->SetName("c0");
    auto* point = new CCurvePoint();
    point->posx = 0.5f;
    point->value = 3.0f;
    CCurvePoint* points[] = {point};
    channel->SetPoints(points, 1);
    CAnimCurveChannel* channels[] = {channel};
    curve->SetChannels(channels, 1);
    RValue curveValue{};
    curveValue.InitObject(curve);
    b->AddValue("curve", &curveValue, 0);

    // Players are allocated here, so the decoder needs the real size of the input block.
    const std::string json = DecodeState(SaveState(), RollbackInput_BlockBytes());
    for (const char* part : {
             "\"x\": 3.5", "\"y\": -4.0", "\"fixed_bytes\": 246", "\"fixed_bytes\": 194",
             "[\"num\", {\"kind\": 0, \"value\": 2.25}]", "[\"str\", {\"kind\": 1, \"value\": \"h\\u00e9llo\"}]",
             "\"elements\": [{\"kind\": 0, \"value\": 1.0}, {\"kind\": 0, \"value\": 2.0}, {\"kind\": 0, \"value\": "
             "3.0}]",
             "[\"big\", {\"kind\": 10, \"value\": 4886718345}]", "[\"flag\", {\"kind\": 13, \"value\": 1.0}]",
             "[\"nothing\", {\"kind\": 12}]", "[\"friend\", {\"kind\": 15, \"value\": 1}]",
             "\"variables\": [[\"inner\", {\"kind\": 0, \"value\": 7.0}]]",
             "\"self\": {\"id\": -1, \"kind\": 6, \"object\": 1, \"object_kind\": 1}",
             "\"name\": \"wave\"", "\"points\": [[0.5, 3.0, 0.0, 0.0, 0.0, 0.0]]", "\"left\": 0"}) {
        EXPECT_TRUE(Has(json, part)) << part << "\n" << json;
    }
    // Alarms that are not set read -1. The third one holds the 9 set above, so the order and the
    // start of the list are checked together.
    EXPECT_TRUE(Has(json, "\"alarms\": [-1, -1, 9, ")) << json;
}

// ---- round trips --------------------------------------------------------------------------

TEST_F(RollbackStateTest, ValuesComeBackAsTheGraphTheyWere)
{
    CInstance* a = Spawn(0);
    RValue shared = Struct();
    Set(shared.pObj, "n", Number(5));
    a->AddValue("p", &shared, 0);
    a->AddValue("q", &shared, 0);
    RValue loop = Struct();
    loop.pObj->AddValue("me", &loop, 0);
    a->AddValue("loop", &loop, 0);
    RValue array = Array({4, 5});
    a->AddValue("arr1", &array, 0);
    a->AddValue("arr2", &array, 0);
    // The array is not needed again, so the test's reference goes now. The references to shared
    // and loop are kept until the end.
    array.Free();
    // An array value without a body. It does not come back like this: the reader gives it a body
    // of length 0.
    RValue emptyArray{};
    emptyArray.kind = KIND_ARRAY;
    emptyArray.pArray = nullptr;
    a->AddValue("nobody", &emptyArray, 0);
    Set(a, "bound", Method(shared.pObj));
    RValue unbound = Method(nullptr);
    // A method without a bound self is a case of its own and has to come back as unset.
    static_cast<CScriptRef*>(unbound.pObj)->m_BoundSelf.SetUnset();
    Set(a, "unbound", unbound);

    const std::vector<uint8_t> state = SaveState();
    IBuffer in(static_cast<int>(state.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, state.data(), state.size());
    // Members the state does not name survive; the others are replaced.
    Set(a, "extra", Number(42));
    // Replaces the struct by a number, so the checks below can pass only if the read puts a struct
    // back.
    Set(a, "p", Number(0));
    ASSERT_TRUE(RollbackState_Read(&in, ids_));

    const RValue* p = Get(a, "p");
    const RValue* q = Get(a, "q");
    ASSERT_EQ(p->Kind(), KIND_STRUCT);
    EXPECT_EQ(p->pObj, q->pObj);
    // The comparison is sound because the test still holds the old struct: its address cannot have
    // been used again for the new one.
    EXPECT_NE(p->pObj, shared.pObj) << "a load makes new structs";
    EXPECT_STREQ(p->pObj->m_ClassName, "___struct___");
    EXPECT_EQ(Get(p->pObj, "n")->val, 5.0);
    const RValue* l = Get(a, "loop");
    // The cycle has to close on the newly made struct, not on the one that was saved.
    EXPECT_EQ(Get(l->pObj, "me")->pObj, l->pObj);
    const RValue* arr1 = Get(a, "arr1");
    const RValue* arr2 = Get(a, "arr2");
    ASSERT_EQ(arr1->Kind(), KIND_ARRAY);
    EXPECT_EQ(arr1->pArray, arr2->pArray);
    EXPECT_EQ(arr1->pArray->length, 2);
    EXPECT_EQ(arr1->pArray->elements[1].val, 5.0);
    const RValue* nobody = Get(a, "nobody");
    ASSERT_EQ(nobody->Kind(), KIND_ARRAY);
    ASSERT_NE(nobody->pArray, nullptr);
    EXPECT_EQ(nobody->pArray->length, 0);
    const CScriptRef* bound = Method_FromValue(Get(a, "bound"));
    ASSERT_NE(bound, nullptr);
    // The method's self is the same new struct that p and q hold, so sharing also works between a
    // variable and a method.
    EXPECT_EQ(bound->m_BoundSelf.pObj, p->pObj);
    const CScriptRef* free = Method_FromValue(Get(a, "unbound"));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->m_BoundSelf.Kind(), KIND_UNSET);
    // Reading leaves a member alone that the state does not name.
    EXPECT_EQ(Get(a, "extra")->val, 42.0);
    shared.Free();
    loop.Free();
}

// The short paths of numbers meet what they do not handle: names of one
// byte and names longer than a padded block, a text between numbers, and
// a second instance whose list has other names at the same places.
TEST_F(RollbackStateTest, MixedNamesAndKindsComeBackInPlace)
{
    // The name has 39 bytes and goes well past a 16-byte block.
    const std::string longName = "a_variable_name_well_past_sixteen_bytes";
    CInstance* a = Spawn(0);
    Set(a, "x1", Number(1.5));
    Set(a, "t", Text("between"));
    Set(a, longName.c_str(), Number(-2.25));
    Set(a, "z", Number(3));
    // The names of b start with the one a had last, and the long name now carries text instead of
    // a number. What the reader learned from a is wrong at these places.
    CInstance* b = Spawn(0);
    Set(b, "z", Number(30));
    Set(b, "y", Number(20));
    Set(b, longName.c_str(), Text("long"));
    CInstance* c = Spawn(0); // the same names as a, read after b's
    Set(c, "x1", Number(100));
    Set(c, "t", Text("third"));
    Set(c, longName.c_str(), Number(200));
    Set(c, "z", Number(300));

    const std::vector<uint8_t> state = SaveState();
    for (CInstance* i : {a, c}) {
        // Overwrites the saved values, so a member the reader skips keeps -1 and is found out
        // below. The texts become numbers as well.
        for (const char* name : {"x1", "t", "z", longName.c_str()}) Set(i, name, Number(-1));
    }
    for (const char* name : {"z", "y", longName.c_str()}) Set(b, name, Number(-1));
    IBuffer in(static_cast<int>(state.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, state.data(), state.size());
    ASSERT_TRUE(RollbackState_Read(&in, ids_));
    EXPECT_EQ(in.m_Position, state.size()) << "the whole state is read";

    EXPECT_EQ(Get(a, "x1")->val, 1.5);
    EXPECT_STREQ(RValueString::Text(Get(a, "t")->pStr), "between");
    EXPECT_EQ(Get(a, longName.c_str())->val, -2.25);
    EXPECT_EQ(Get(a, "z")->val, 3.0);
    EXPECT_EQ(Get(b, "z")->val, 30.0);
    EXPECT_EQ(Get(b, "y")->val, 20.0);
    EXPECT_STREQ(RValueString::Text(Get(b, longName.c_str())->pStr), "long");
    EXPECT_EQ(Get(c, "x1")->val, 100.0);
    EXPECT_STREQ(RValueString::Text(Get(c, "t")->pStr), "third");
    EXPECT_EQ(Get(c, longName.c_str())->val, 200.0);
    EXPECT_EQ(Get(c, "z")->val, 300.0);
    // Written again, the state is the same bytes.
    EXPECT_EQ(SaveState(), state);
}

// A record whose members are the last record's plain numbers in the same
// cells is written from that record's layout; one that differs in any way
// (a text, a marked kind word, a member more or unset, a struct) is written
// in full and may become the next layout. The independent decoder reads
// every record, and the state reads back as it was.
TEST_F(RollbackStateTest, RecordsLikeTheLastAreWrittenFromItsLayout)
{
    const char* const names[] = {"lay_p", "lay_q", "lay_r"};
    std::vector<CInstance*> instances;
    // Makes an instance with three consecutive numbers and returns it, so that a line below can
    // change one thing about it. The order of the calls is the order of the records.
    const auto make = [&](double base) {
        CInstance* instance = Spawn(0);
        for (int k = 0; k < 3; ++k) Set(instance, names[k], Number(base + k));
        instances.push_back(instance);
        return instance;
    };
    make(1);
    make(4);
    // Plain records stand between the changed ones, so a layout has to be given up and taken up
    // again several times.
    Set(make(7), "lay_q", Text("t"));
    make(10);
    // The mark changes the kind word but not the kind. A check that looks at the kind alone would
    // take this for a plain number and lose the mark.
    const_cast<RValue*>(Get(make(13), "lay_r"))->kind |= RVALUE_MARK_NESTED_LIST;
    make(16);
    Set(make(19), "lay_s", Number(22));
    RValue unset{};
    unset.SetUnset();
    // The map has one member more, but an unset one is not written. The expected text is therefore
    // the same as that of a plain record.
    make(23)->AddValue("lay_u", &unset, 0);
    RValue inner = Struct();
    Set(inner.pObj, "lay_p", Number(29));
    // The struct inside has a member with the same name as the instances' own, so a nested object
    // is written between two instances.
    Set(make(26), "lay_t", inner);
    make(30);

    // Python prints a whole float with one decimal, so the integer text plus ".0" matches its
    // output.
    const auto number = [](const char* name, double value) {
        return "[\"" + std::string(name) + "\", {\"kind\": 0, \"value\": " + std::to_string(static_cast<int>(value)) +
               ".0}]";
    };
    const auto plain = [&](double base) {
        return number("lay_p", base) + ", " + number("lay_q", base + 1) + ", " + number("lay_r", base + 2);
    };
    const std::vector<uint8_t> state = SaveState();
    const std::string json = DecodeState(state, 0);
    // One entry per record, in the order they were made. The kind word 1073741824 is bit 30, the
    // mark, while the kind beside it stays 0.
    const std::string expected[] = {
        plain(1),
        plain(4),
        number("lay_p", 7) + ", [\"lay_q\", {\"kind\": 1, \"value\": \"t\"}], " + number("lay_r", 9),
        plain(10),
        number("lay_p", 13) + ", " + number("lay_q", 14) +
            ", [\"lay_r\", {\"kind\": 0, \"kind_word\": 1073741824, \"value\": 15.0}]",
        plain(16),
        plain(19) + ", " + number("lay_s", 22),
        plain(23),
        plain(26) + ", [\"lay_t\", {",
        plain(30),
    };
    // Each search starts after the last hit, so the records must also appear in this order. The
    // first two would otherwise be satisfied by any matching place.
    size_t from = 0;
    for (const std::string& variables : expected) {
        const size_t at = json.find("\"variables\": [" + variables, from);
        ASSERT_NE(at, std::string::npos) << variables << "\n" << json;
        from = at + 1;
    }
    // The member list of the nested struct is checked separately, because its record above is
    // matched only up to where the struct begins.
    EXPECT_TRUE(Has(json, "\"variables\": [" + number("lay_p", 29) + "]")) << json;

    for (CInstance* instance : instances) {
        for (const char* name : names) Set(instance, name, Number(-1));
    }
    IBuffer in(static_cast<int>(state.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, state.data(), state.size());
    ASSERT_TRUE(RollbackState_Read(&in, ids_));
    EXPECT_EQ(Get(instances[1], "lay_q")->val, 5.0);
    EXPECT_STREQ(RValueString::Text(Get(instances[2], "lay_q")->pStr), "t");
    // The tenth instance starts at 30, so its third member is 32. It comes after the record with
    // the struct.
    EXPECT_EQ(Get(instances[9], "lay_r")->val, 32.0);
    // Saving again must give the same bytes, which also proves that the mark and the struct came
    // back, although they have no check of their own here.
    EXPECT_EQ(SaveState(), state);
}

// The reader looks for a member first in the cell the last object kept it
// in: a smaller map (where that cell does not exist) and a larger one hold
// the same names in other cells.
TEST_F(RollbackStateTest, MembersInOtherCellsThanTheLastObjectsComeBack)
{
    const auto name = [](int k) { return "cell_" + std::to_string(k); };
    // Goes from a large map to a small one, back to a large one and then to one in between, so the
    // remembered cell can lie outside the map as well as hold another name.
    const int sizes[] = {24, 3, 24, 12};
    std::vector<CInstance*> instances;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        instances.push_back(Spawn(0));
        // The values differ across the whole test. Member 5 of the third instance is 205, so a
        // number that lands in the wrong place is recognised.
        for (int k = 0; k < sizes[i]; ++k) Set(instances[i], name(k).c_str(), Number(100.0 * i + k));
    }
    const std::vector<uint8_t> state = SaveState();
    for (size_t i = 0; i < instances.size(); ++i) {
        for (int k = 0; k < sizes[i]; ++k) Set(instances[i], name(k).c_str(), Number(-1));
    }
    IBuffer in(static_cast<int>(state.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, state.data(), state.size());
    ASSERT_TRUE(RollbackState_Read(&in, ids_));
    for (size_t i = 0; i < instances.size(); ++i) {
        for (int k = 0; k < sizes[i]; ++k) EXPECT_EQ(Get(instances[i], name(k).c_str())->val, 100.0 * i + k) << i;
    }
    EXPECT_EQ(SaveState(), state);
}

// Consecutive records that name different variables at the same place, the
// names equal in their first bytes (the first 8, or all but the end): each
// number goes back to its own variable.
TEST_F(RollbackStateTest, NamesAlikeAtTheSamePlaceAreToldApart)
{
    // The names share the 8 bytes "speed_of", one of them is nothing more than that, and others
    // are the beginning of a longer one. Comparing a fixed number of first bytes, or stopping at
    // the shorter name, would confuse them.
    const char* const names[] = {"speed_of_left", "speed_of_right", "speed_of", "speed_of_l", "speed_of_lefts"};
    std::vector<CInstance*> instances;
    for (size_t i = 0; i < std::size(names); ++i) {
        instances.push_back(Spawn(0));
        Set(instances.back(), names[i], Number(static_cast<double>(i + 1)));
    }
    const std::vector<uint8_t> state = SaveState();
    for (size_t i = 0; i < instances.size(); ++i) Set(instances[i], names[i], Number(-1));
    IBuffer in(static_cast<int>(state.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, state.data(), state.size());
    ASSERT_TRUE(RollbackState_Read(&in, ids_));
    for (size_t i = 0; i < instances.size(); ++i) {
        SCOPED_TRACE(names[i]);
        for (size_t j = 0; j < std::size(names); ++j) {
            const RValue* value = Get(instances[i], names[j]);
            if (j == i) {
                ASSERT_NE(value, nullptr);
                EXPECT_EQ(value->val, static_cast<double>(i + 1));
            } else {
                // The variable must not have been created by the read. Missing and unset both
                // count as absent.
                EXPECT_TRUE(value == nullptr || value->Kind() == KIND_UNSET) << names[j];
            }
        }
    }
    EXPECT_EQ(SaveState(), state);
}

// A writer that runs out of a fixed buffer fails and writes nothing more,
// not even fields that would still fit; a grow buffer takes any size.
TEST(RollbackByteWriter, AFullFixedBufferFailsTheWriterForGood)
{
    IBuffer fixed(16, eBuffer_Fixed, 1);
    // A fill pattern that none of the writes below produces, so a stray byte after position 12 is
    // visible.
    std::memset(fixed.m_pData, 0xEE, 16);
    {
        RollbackByteWriter out(&fixed);
        out.U32(1);
        out.U64(2);
        EXPECT_TRUE(out.Ok());
        out.F64(3.0); // 12 + 8 > 16
        EXPECT_FALSE(out.Ok());
        // Four bytes are still free, so this byte and the two after it would fit. They are refused
        // because a state with a gap in it would read back wrongly.
        out.U8(4);
        out.S16(5);
        EXPECT_EQ(out.Claim(1), nullptr);
        // The failed write of eight bytes must not have moved the position: it is still 4 + 8 =
        // 12.
        EXPECT_EQ(out.Position(), 12u);
    }
    // Looks at the buffer's own fields after the writer's scope has ended.
    EXPECT_EQ(fixed.m_Position, 12u);
    EXPECT_EQ(fixed.m_UsedSize, 12u);
    for (int i = 12; i < 16; ++i) EXPECT_EQ(fixed.m_pData[i], 0xEE) << i;

    // Begins with room for one number and takes a thousand, 4000 bytes, so it has to grow many
    // times.
    IBuffer grow(4, eBuffer_Grow, 1);
    {
        RollbackByteWriter out(&grow);
        for (uint32_t i = 0; i < 1000; ++i) out.U32(i);
        EXPECT_TRUE(out.Ok());
    }
    ASSERT_EQ(grow.m_Position, 4000u);
    EXPECT_EQ(grow.m_UsedSize, 4000u);
    uint32_t last = 0;
    // The last number starts at 3996. Finding 999 there shows that the contents kept their places
    // while the buffer grew.
    std::memcpy(&last, grow.m_pData + 3996, 4);
    EXPECT_EQ(last, 999u);
}

TEST_F(RollbackStateTest, ReferencesByPositionAndCurvesInNewTableEntries)
{
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(1);
    Set(a, "friend", InstanceRef(b->m_ID));
    RValue holder = Struct();
    RValue bRef{};
    // An object value that holds the instance itself, unlike "friend", which is a reference by id.
    // The two are read back in different ways below.
    bRef.InitObject(b);
    holder.pObj->AddValue("who", &bRef, 0);
    Set(a, "holder", holder);
    CAnimCurve* curve = CAnimCurveManager::Create();
    curve->SetName("ease");
    RValue curveValue{};
    curveValue.InitObject(curve);
    a->AddValue("curve", &curveValue, 0);
    // Counted before the read, because reading makes a curve of its own in the table.
    const int32_t curvesBefore = CAnimCurveManager::Count();
    const std::vector<uint8_t> state = SaveState();

    // Read back without mapping: refs become the positions they were saved as.
    IBuffer in(static_cast<int>(state.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, state.data(), state.size());
    // Skips the 12-byte head of the state. The detached reader expects to start at the instance
    // count.
    in.m_Position = 12;
    std::vector<CInstance*> detached;
    ASSERT_TRUE(Rollback_ReadDetachedInstances(&in, &detached));
    ASSERT_EQ(detached.size(), 2u);
    EXPECT_EQ(static_cast<uint32_t>(Get(detached[0], "friend")->v64), 1u);
    EXPECT_EQ(Get(Get(detached[0], "holder")->pObj, "who")->pObj, b) << "looked up by id among the room's";
    const RValue* readCurve = Get(detached[0], "curve");
    ASSERT_EQ(readCurve->Kind(), KIND_STRUCT);
    // The curve is a new object with the same name, not the one that was saved, and it has its own
    // entry in the table.
    EXPECT_NE(readCurve->pObj, curve);
    EXPECT_STREQ(static_cast<CAnimCurve*>(readCurve->pObj)->name, "ease");
    EXPECT_EQ(CAnimCurveManager::Count(), curvesBefore + 1);
    EXPECT_TRUE(CAnimCurveManager::Contains(static_cast<CAnimCurve*>(readCurve->pObj)));
    // Detached instances do not belong to the room, so the test has to delete them.
    for (CInstance* instance : detached) delete instance;

    // A value read with mapping: position 1 of the list is b's id.
    RollbackDeserializer reader({a->m_ID, b->m_ID});
    IBuffer one(16, eBuffer_Fixed, 1);
    const uint8_t bytes[] = {0x0f, 0, 0, 0, 1, 0, 0, 0};
    std::memcpy(one.m_pData, bytes, sizeof bytes);
    ScopedRValue value;
    ASSERT_TRUE(reader.ReadValue(&one, &value.v));
    EXPECT_EQ(static_cast<uint32_t>(value.v.v64), static_cast<uint32_t>(b->m_ID));
    // The low half carries the instance id and the high half says what kind of thing it refers to.
    // The reader has to restore the high half, since a state stores 32 bits.
    EXPECT_EQ(static_cast<uint64_t>(value.v.v64) >> 32, static_cast<uint32_t>(REFTYPE_INSTANCE));
    one.m_Position = 0;
    // Position 2 lies past a list of two, whose positions are 0 and 1. The buffer is rewound
    // first, so the same value is read again with this byte changed.
    one.m_pData[4] = 2;
    const std::string error = StateErrorOf([&] { reader.ReadValue(&one, &value.v); });
    EXPECT_TRUE(Has(error, "2 is not in [0, 2].")) << error;
}

TEST_F(RollbackStateTest, PathStateFlagCases)
{
    CInstance* a = Spawn(0);
    // Saved before the path state exists, so this state carries flag 0. The instance is the same
    // in both saves, and the id list of the second fits the first as well.
    const std::vector<uint8_t> without = SaveState();
    a->EnsurePathState()->i_pathspeed = 3.0f;
    a->pPath->i_pathposition = 0.25f;
    const std::vector<uint8_t> with = SaveState();

    // Flag 0 leaves an existing path state as it is.
    a->pPath->i_pathspeed = 8.0f;
    IBuffer in0(static_cast<int>(without.size()), eBuffer_Fixed, 1);
    std::memcpy(in0.m_pData, without.data(), without.size());
    ASSERT_TRUE(RollbackState_Read(&in0, ids_));
    ASSERT_NE(a->pPath, nullptr);
    // Still the value set after the save: the read neither removed nor reset the path state.
    EXPECT_EQ(a->pPath->i_pathspeed, 8.0f);

    // Flag 1 on an instance without one makes it.
    MemoryManager_Free(a->pPath);
    // The pointer has to be cleared after the free, or the reader would take the old block for an
    // existing path state.
    a->pPath = nullptr;
    IBuffer in1(static_cast<int>(with.size()), eBuffer_Fixed, 1);
    std::memcpy(in1.m_pData, with.data(), with.size());
    ASSERT_TRUE(RollbackState_Read(&in1, ids_));
    ASSERT_NE(a->pPath, nullptr);
    // Both fields are checked, since the block is new and must be filled from the state.
    EXPECT_EQ(a->pPath->i_pathspeed, 3.0f);
    EXPECT_EQ(a->pPath->i_pathposition, 0.25f);
}

// ---- malformed states ------------------------------------------------------------------------

class MalformedStateTest : public RollbackStateTest {
protected:
    // Reads bytes as an instance section into detached instances; the error
    // text ("" when it was read).
    std::string ReadSection(const std::vector<uint8_t>& bytes)
    {
        // The buffer is exactly as long as the bytes, so reading past them is an error and cannot
        // find spare room. The copy is skipped for an empty vector, whose data pointer may be
        // null.
        IBuffer in(static_cast<int>(bytes.size()), eBuffer_Fixed, 1);
        if (!bytes.empty()) std::memcpy(in.m_pData, bytes.data(), bytes.size());
        // Declared outside the guarded call, so instances made before an error are still reachable
        // and can be deleted.
        std::vector<CInstance*> out;
        std::string error = StateErrorOf([&] { Rollback_ReadDetachedInstances(&in, &out); });
        for (CInstance* instance : out) delete instance;
        return error;
    }
    std::vector<uint8_t> Section()
    {
        const std::vector<uint8_t> state = SaveState();
        // Cuts off the 12-byte head and the 72 bytes at the end, leaving the count and the
        // instance records. The numbers hold while no players are allocated, because an input
        // block would make the state longer.
        return std::vector<uint8_t>(state.begin() + 12, state.end() - 72);
    }
};

// Puts path state, text, array, shared struct, method and reference into one section and cuts it
// at each possible length, so the end falls inside each kind of field once.
TEST_F(MalformedStateTest, EveryTruncationIsRefused)
{
    CInstance* a = Spawn(0);
    CInstance* b = Spawn(1);
    a->EnsurePathState();
    Set(a, "name", Text("abc"));
    Set(a, "arr", Array({1, 2}));
    RValue s = Struct();
    // The method is stored in the struct it is bound to, so its self is a back-reference to an
    // object that is still being read.
    Set(s.pObj, "m", Method(s.pObj));
    a->AddValue("s1", &s, 0);
    b->AddValue("s2", &s, 0);
    s.Free();
    Set(b, "r", InstanceRef(a->m_ID));
    const std::vector<uint8_t> section = Section();
    // The uncut section must read without error, or the failures below would not be due to the
    // cuts.
    EXPECT_EQ(ReadSection(section), "");
    for (size_t cut = 0; cut < section.size(); ++cut) {
        const std::vector<uint8_t> part(section.begin(), section.begin() + static_cast<ptrdiff_t>(cut));
        const std::string error = ReadSection(part);
        EXPECT_TRUE(Has(error, "(malformed input?)")) << "cut at " << cut << ": " << error;
    }
}

TEST_F(MalformedStateTest, BadCountsKindsAndReferencesAreRefused)
{
    CInstance* a = Spawn(0);
    Set(a, "arr", Array({1}));
    // The base for the cases below: one instance whose one variable is an array with one element.
    const std::vector<uint8_t> good = Section();
    // The variable entry starts after the 194-byte record head and the count.
    const size_t variable = 4 + 194;
    // The name takes 4 bytes with its zero, so the value starts at 198 + 4 = 202. From there the
    // kind word takes 4 bytes, the new-or-existing byte 1 and the id 4, which puts the array
    // length at value + 9.
    const size_t value = variable + 4; // "arr\0"
    // Each case overwrites a few bytes at one offset. The length stays the same, so the fields
    // behind keep their places. The huge counts are positive on purpose: they pass a test for
    // negative numbers and must be measured against the bytes that are left.
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"negative instance count", 0, {0xff, 0xff, 0xff, 0xff}, "instance count -1"},
        {"huge instance count", 0, {0x00, 0x00, 0x00, 0x10}, "exceeds what the state holds"},
        {"negative variable count", variable - 4, {0xff, 0xff, 0xff, 0xff}, "negative variable count"},
        {"huge variable count", variable - 4, {0xff, 0xff, 0xff, 0x7f}, "exceeds the"},
        {"unknown value kind", value, {0x04, 0, 0, 0}, "Invalid RValue in deserialisation."},
        {"unknown reference kind", value + 4, {0x09}, "Invalid ReferenceKind 9"},
        {"existing RefID never made", value + 4, {0x01, 0x05, 0, 0, 0}, "RefID 5 has no object"},
        {"negative array length", value + 9, {0xff, 0xff, 0xff, 0xff}, "negative array length count"},
        {"huge array length", value + 9, {0xff, 0xff, 0xff, 0x7f}, "exceeds the"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        std::vector<uint8_t> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<ptrdiff_t>(c.at));
        EXPECT_TRUE(Has(ReadSection(bytes), c.error)) << c.what << ": " << ReadSection(bytes);
    }
}

TEST_F(MalformedStateTest, ABackReferenceMustNameAnObjectOfItsKind)
{
    CInstance* a = Spawn(0);
    RValue s = Struct();
    a->AddValue("a1", &s, 0);
    a->AddValue("a2", &s, 0);
    s.Free();
    std::vector<uint8_t> bytes = Section();
    // Turn the second place (a struct back-reference to RefID 0) into an array
    // back-reference to the same id: kind word 2, then the block.
    const std::string hex = Hex(bytes);
    const std::string second = Hex({'a', '2', 0}) + "06000000";
    const size_t at = hex.find(second);
    ASSERT_NE(at, std::string::npos);
    // Two hex digits are one byte, hence the division. The 3 skips the name "a2" and its zero.
    const size_t kindAt = at / 2 + 3;
    const std::vector<uint8_t> arrayRef = {0x02, 0, 0, 0, 0x01, 0, 0, 0, 0};
    // Removes the 4-byte kind word and 13 bytes of struct reference: null flag 4, object kind 4,
    // existing 1 and id 4. The array form put in their place is 9 bytes long, so the section
    // becomes shorter.
    bytes.erase(bytes.begin() + static_cast<ptrdiff_t>(kindAt), bytes.begin() + static_cast<ptrdiff_t>(kindAt + 4 + 13));
    bytes.insert(bytes.begin() + static_cast<ptrdiff_t>(kindAt), arrayRef.begin(), arrayRef.end());
    EXPECT_TRUE(Has(ReadSection(bytes), "RefID 0 names an object of kind 0 where kind 5 was expected"))
        << ReadSection(bytes);
}

TEST_F(MalformedStateTest, AStructValueNamingAnArrayIsRefused)
{
    CInstance* a = Spawn(0);
    RValue s = Struct();
    a->AddValue("a1", &s, 0);
    s.Free();
    std::vector<uint8_t> bytes = Section();
    // The struct value's object kind (after its kind word and null flag) becomes an array's owner, both as
    // a new object and as a back-reference to one.
    const std::string hex = Hex(bytes);
    const size_t at = hex.find(Hex({'a', '1', 0}) + "06000000" + "00000000" + "00000000");
    ASSERT_NE(at, std::string::npos);
    // From the start of the name, 3 bytes lead past it and 8 more past the kind word and the null
    // flag.
    const size_t objectKindAt = at / 2 + 3 + 8;
    // The number is little-endian and was 0, so changing its low byte is enough to turn the object
    // kind into 5.
    bytes[objectKindAt] = 5;
    EXPECT_TRUE(Has(ReadSection(bytes), "names an array (malformed input?)")) << ReadSection(bytes);
}

TEST_F(MalformedStateTest, DeepNestingIsRefusedBothWays)
{
    CInstance* a = Spawn(0);
    RValue top = Struct();
    ZQObjectBase* at = top.pObj;
    // Goes five levels past the cap, so the test does not hang on whether the outermost level is
    // counted.
    for (int i = 0; i < ROLLBACK_MAX_DEPTH + 5; ++i) {
        RValue next = Struct();
        at->AddValue("next", &next, 0);
        at = next.pObj;
        // The parent's member keeps the new struct alive, so the pointer in at stays valid after
        // the test's reference is gone.
        next.Free();
    }
    a->AddValue("chain", &top, 0);
    top.Free();
    IBuffer buffer(128, eBuffer_Grow, 1);
    RollbackSerializer serializer({a});
    // The writer has to give up with an error that can be caught. Without a cap, the recursion
    // would use up the stack.
    EXPECT_TRUE(Has(StateErrorOf([&] { serializer.WriteInstance(&buffer, a); }), "nested deeper than 1000 levels"));

    // A hand-made chain of arrays nested past the cap.
    std::vector<uint8_t> value;
    for (int i = 0; i < ROLLBACK_MAX_DEPTH + 5; ++i) {
        // One level is 13 bytes: kind word 2, the byte 0 for a new object, a 4-byte id and the
        // length 1. The next level is the single element of this one.
        const uint8_t level[] = {0x02, 0, 0, 0, 0x00, 0, 0, 0, 0, 0x01, 0, 0, 0};
        value.insert(value.end(), std::begin(level), std::end(level));
        const int32_t id = i;
        // The id takes the four bytes before the length, so it begins 8 bytes from the end of the
        // level. Each level needs its own id, because each introduces a new array.
        std::memcpy(&value[value.size() - 8], &id, 4);
    }
    IBuffer in(static_cast<int>(value.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, value.data(), value.size());
    RollbackDeserializer reader;
    ScopedRValue out;
    EXPECT_TRUE(Has(StateErrorOf([&] { reader.ReadValue(&in, &out.v); }), "nested deeper than 1000 levels"));
}

TEST_F(MalformedStateTest, ErrorsThatReturnStopTheReadWithFalse)
{
    CInstance* a = Spawn(0);
    Set(a, "name", Text("abc"));
    const std::vector<uint8_t> whole = Section();
    ASSERT_GT(whole.size(), 2u);
    // Two bytes short, so the read fails near the end, after it has already made an instance's
    // worth of progress.
    const std::vector<uint8_t> section(whole.begin(), whole.end() - 2);
    // With this set, an error is noted and returns to its caller instead of throwing, so the read
    // itself has to stop and pass the failure on as false.
    ErrorSuppressed = true;
    IBuffer in(static_cast<int>(section.size()), eBuffer_Fixed, 1);
    std::memcpy(in.m_pData, section.data(), section.size());
    std::vector<CInstance*> out;
    EXPECT_FALSE(Rollback_ReadDetachedInstances(&in, &out));
    // Both flags are global, so they are put back here. Otherwise errors in later tests would
    // return quietly as well.
    ErrorSuppressed = false;
    ErrorSeenWhileSuppressed = false;
    // A failed read may leave instances in the list, and they belong to the caller.
    for (CInstance* instance : out) delete instance;
}

} // namespace
