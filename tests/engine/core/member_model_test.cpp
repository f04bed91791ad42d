// The member model of script-language structs: the root prototype, member
// attribute flags under define, put and delete, JS_SameValue, the text form
// and the JSON form of structs.

#include "tests/engine/Files/Code/object_test_support.h"

#include <json-c/json.h>

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/Struct_Json.h"
#include "engine/Files/Code/Object/Struct_Text.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Builds a number value with its attribute bits in the value itself, because JS_DefineOwnProperty
// takes the requested attributes from the value's flags. The bits go in after InitReal.
RValue Real(double d, uint32_t flags = 0)
{
    RValue v{};
    v.InitReal(d);
    v.flags = flags;
    return v;
}

// The bool counterpart of Real. Bools need their own helper because JS_SameValue treats them
// differently from numbers: two equal bools do not count as the same value.
RValue Bool(bool b, uint32_t flags = 0)
{
    RValue v{};
    v.InitBool(b);
    v.flags = flags;
    return v;
}

// Fixture for structs that need the root prototype. Objects are handed to Keep, string values to
// owned_, so a test body frees a value itself only when a call gave it a counted copy.
class MemberModelTest : public ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // Runs before each test body, so NewObject has a root prototype to attach. Tests call it
        // again to get the root's pointer; objects made in between still compare equal to it.
        Prototypes_InitRoot();
    }
    void TearDown() override
    {
        // Releases the strings while the base fixture is still up, then empties the list so that
        // no freed value stays reachable through it.
        for (RValue& v : owned_) v.Free();
        owned_.clear();
        ObjectTest::TearDown();
    }

    // A new struct made as the script layer makes them.
    ZQObjectBase* NewObject()
    {
        RValue v{};
        JS_NewObject(&v);
        return Keep(v.pObj);
    }

    // A string value freed at the end of the test.
    RValue Text(const char* text)
    {
        RValue v{};
        RValue_MakeString(&v, text);
        // The list entry and the returned value share one string reference: the copy does not
        // raise the count. A string stored in one member therefore shows a refCount of 2, and a
        // test must not free the value it got from here.
        owned_.push_back(v);
        return v;
    }

    // Looks at the object's own members and does not follow the prototype chain. An absent cell
    // and an unset cell both give null, so a deleted member and one that never existed look the
    // same to the tests.
    static const RValue* Member(ZQObjectBase* object, const char* name)
    {
        const RValue* cell = ZQObjectBase_FindSlotByName(object, name);
        return cell != nullptr && cell->Kind() != KIND_UNSET ? cell : nullptr;
    }

    // The text form as the value-to-text conversion gives it.
    static std::string TextOf(const RValue& v)
    {
        // The conversion starts with no buffer and a capacity of 0, and hands back one it
        // allocated through start. The text is copied into a std::string before that buffer is
        // released; a start that is still null reads as empty text.
        char* start = nullptr;
        char* pos = nullptr;
        int32_t capacity = 0;
        RValue_ToText(&v, &pos, &start, &capacity);
        std::string text = start != nullptr ? start : "";
        MemoryManager_Free(start);
        return text;
    }

    // Calls the native function directly with the object as self and no arguments, so the result
    // does not depend on finding "toString" through the chain, as TextOf does.
    static std::string StructText(ZQObjectBase* object)
    {
        RValue result{};
        Struct_ToText(result, Object_AsInstance(object), nullptr, 0, nullptr);
        // The copy has to come before Free, which gives up the reference that keeps the characters
        // alive.
        std::string text = result.pStr->text;
        result.Free();
        return text;
    }

    static std::string JsonText(ZQObjectBase* object)
    {
        json_object* json = Struct_ToJsonObject(object);
        // The returned characters belong to the json object, so they are copied before
        // json_object_put drops the last reference.
        std::string text = json_object_to_json_string_ext(json, JSON_C_TO_STRING_PLAIN);
        json_object_put(json);
        return text;
    }

    // One counted reference for each string made by Text, released in TearDown.
    std::vector<RValue> owned_;
};

// ---- the root prototype ----------------------------------------------------------------

TEST_F(MemberModelTest, NewStructsShareTheRootPrototypeAndItsToString)
{
    // Returns the root that SetUp already made, which is why the struct created further down can
    // be compared with this pointer.
    ZQObjectBase* root = Prototypes_InitRoot();
    EXPECT_STREQ(root->m_ClassName, "struct");
    EXPECT_EQ(root->m_Kind, ZQOBJECT_KIND_PROTOTYPE);
    EXPECT_EQ(root->m_Prototype, nullptr);
    EXPECT_EQ(root->m_GetHook, &Object_GetOwnMember);
    const RValue* toString = Member(root, "toString");
    ASSERT_NE(toString, nullptr);
    EXPECT_EQ(toString->flags, MEMBER_FLAGS_RUNTIME);
    auto* function = Method_FromValue(toString);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->m_Native, &Struct_ToText);
    EXPECT_STREQ(function->m_ClassName, "Function");

    ZQObjectBase* object = NewObject();
    EXPECT_EQ(object->m_Prototype, root);
    EXPECT_STREQ(object->m_ClassName, "struct");
    EXPECT_TRUE(object->IsExtensible());
    EXPECT_EQ(object->m_DefineHook, &JS_DefineOwnProperty);
    EXPECT_EQ(object->m_DeleteHook, &JS_DeleteProperty);

    // The value-to-text conversion finds "toString" through the chain.
    object->AddReal("a", 1, MEMBER_FLAGS_ORDINARY);
    // Only "a" appears: toString sits on the prototype and is no accessor object, so the text form
    // leaves it out.
    EXPECT_EQ(TextOf(StructValue(object)), "{ a : 1 }");
}

TEST_F(MemberModelTest, RootMembersFollowARebuiltNameTable)
{
    // The game data's variable chunk starts the name table afresh after the
    // root prototype exists: other names now come first.
    Code_Variable_Init(0);
    // These names now take places in the new table ahead of toString. A root that kept its member
    // under an old slot number could then answer to one of them, which the two null checks below
    // rule out.
    Code_Variable_FindOrAdd("first");
    Code_Variable_FindOrAdd("second");
    ZQObjectBase* root = Prototypes_InitRoot();
    EXPECT_EQ(Prototypes_ToStringSlot(), Code_Variable_FindAny("toString"));
    EXPECT_NE(Member(root, "toString"), nullptr);
    EXPECT_EQ(Member(root, "first"), nullptr);
    EXPECT_EQ(Member(root, "second"), nullptr);
    ZQObjectBase* function = Member(root, "toString")->pObj;
    EXPECT_EQ(Member(function, "length")->val, 0.0);
}

// ---- define, put and delete over the attribute flags -------------------------------------

TEST_F(MemberModelTest, PutAndDeleteFollowTheWritableAndConfigurableFlags)
{
    // Covers all eight combinations of the three attribute bits, each lax and strict, with a fresh
    // object for each of the 16 runs.
    for (uint32_t flags = 0; flags <= 7; ++flags) {
        for (bool strict : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "flags " << flags << " strict " << strict);
            ZQObjectBase* object = NewObject();
            object->AddReal("m", 1, flags);

            const RValue two = Real(2);
            // ErrorOf gives an empty string when nothing was raised. A refused put is silent when
            // lax and raises "NoMessage" when strict; the stored value is 1 afterwards in both
            // cases.
            const std::string putError = ErrorOf([&] { JS_PutProperty(object, &two, "m", strict); });
            const bool writable = (flags & MEMBER_WRITABLE) != 0;
            EXPECT_EQ(Member(object, "m")->val, writable ? 2.0 : 1.0);
            EXPECT_EQ(Member(object, "m")->flags, flags); // a put keeps the flags
            EXPECT_EQ(putError, writable || !strict ? "" : "NoMessage");

            RValue deleted{};
            const std::string deleteError = ErrorOf([&] { JS_DeleteProperty(object, &deleted, "m", strict); });
            const bool configurable = (flags & MEMBER_CONFIGURABLE) != 0;
            // Checked after a strict refusal too, so the delete has to write its bool result
            // before it raises the error.
            EXPECT_EQ(deleted.Kind(), KIND_BOOL);
            EXPECT_EQ(deleted.val != 0.0, configurable);
            EXPECT_EQ(Member(object, "m") == nullptr, configurable);
            EXPECT_EQ(deleteError, configurable || !strict
                                       ? ""
                                       : "Trying to delete a non-configurable variable in a strict mode script.");
        }
    }
}

// Each row sets up "m", asks for one redefinition and checks the answer: 1 when accepted, 0 when
// refused, 2 when refused with the throw argument set. Accepted rows must end with the new value
// and flagsAfter, refused ones with the cell untouched.
TEST_F(MemberModelTest, DefineRulesOverAttributeCombinations)
{
    enum Start { Absent, Data, Accessor };
    // Some columns are ignored for some rows: startFlags when the member starts absent, newValue
    // when the new definition is an accessor, flagsAfter when the definition is refused.
    struct Row {
        const char* what;
        bool extensible;
        Start start;
        uint32_t startFlags;
        bool newIsAccessor;
        double newValue;
        uint32_t newFlags;
        int32_t expected;       // with throw clear
        uint32_t flagsAfter;    // when stored
    };
    // In these rows 1 is enumerable, 2 configurable and 4 writable. Turning data into an accessor
    // masks just part of the new flags: from 6, asking for 7 ends at 6, since the old member was
    // not enumerable, but from 3 it ends at 7, so a clear writable bit does not hold the new one
    // back.
    const Row rows[] = {
        {"new member", true, Absent, 0, false, 5, 3, 1, 3},
        {"new member, not extensible", false, Absent, 0, false, 5, 7, 0, 0},
        {"same value and flags", true, Data, 5, false, 1, 5, 1, 5},
        {"configurable redefinition", true, Data, 2, false, 9, 1, 1, 1},
        {"non-configurable may not become configurable", true, Data, 4, false, 9, 6, 0, 0},
        {"non-configurable may not become enumerable", true, Data, 4, false, 9, 5, 0, 0},
        {"non-configurable writable takes a new value", true, Data, 5, false, 9, 5, 1, 5},
        {"frozen: other value", true, Data, 1, false, 9, 1, 0, 0},
        {"frozen: writable asked", true, Data, 1, false, 1, 5, 0, 0},
        {"frozen: same value, other flags", true, Data, 1, false, 1, 0, 1, 0},
        {"data to accessor when configurable", true, Data, 3, true, 0, 7, 1, 7},
        {"data to accessor, flags masked by the old ones", true, Data, 6, true, 0, 7, 1, 6},
        {"data to accessor when not configurable", true, Data, 4, true, 0, 4, 0, 0},
        {"accessor to data when not configurable", true, Accessor, 5, false, 1, 5, 0, 0},
        {"existing member of a non-extensible object", false, Data, 7, false, 9, 7, 1, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ZQObjectBase* object = NewObject();
        // The property-pair kind is what makes a struct value count as an accessor definition. Its
        // two cells stay unset here, as the rows are about the rules and not about running a
        // getter or setter.
        ZQObjectBase* pair = Keep(ZQObjectBase_Alloc(2, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
        const RValue pairValue = StructValue(pair);
        if (row.start == Data) object->AddReal("m", 1, row.startFlags);
        if (row.start == Accessor) object->AddValue("m", &pairValue, row.startFlags);
        // Cleared after the start member is in place, so that the last row has an existing member
        // to redefine on a closed object.
        if (!row.extensible) object->m_Flags &= ~ZQOBJECT_FLAG_EXTENSIBLE;
        // The creating lookup gives a cell to compare even when "m" is absent. Define must still
        // see such a member as absent: the non-extensible row expects 0 although this cell now
        // exists.
        const RValue before = *ZQObjectBase_GetOrCreateSlotByName(object, "m");

        RValue v = row.newIsAccessor ? StructValue(pair) : Real(row.newValue);
        v.flags = row.newFlags;
        EXPECT_EQ(JS_DefineOwnProperty(object, "m", &v, false), row.expected);
        if (row.expected == 0) {
            RValue again = v;
            // With throw set, the refusal comes back as 2 and not as a raised error. The
            // unchanged-cell checks below then cover both calls.
            EXPECT_EQ(JS_DefineOwnProperty(object, "m", &again, true), 2);
        }
        const RValue after = *ZQObjectBase_GetOrCreateSlotByName(object, "m");
        if (row.expected == 1) {
            EXPECT_EQ(after.flags, row.flagsAfter);
            EXPECT_TRUE(JS_SameValue(&after, &v));
        } else {
            // Compares the raw 64 bits and not the number, so the check also holds for a cell that
            // contains an object pointer.
            EXPECT_EQ(after.kind, before.kind);
            EXPECT_EQ(after.v64, before.v64);
            EXPECT_EQ(after.flags, before.flags);
        }
    }
}

TEST_F(MemberModelTest, RedefiningAFrozenBoolIsRefusedEvenWithTheSameValue)
{
    // Bools never count as the same value, so nothing short of a store
    // answers the redefinition, and a frozen member refuses the store.
    ZQObjectBase* object = NewObject();
    const RValue flag = Bool(true, 1);
    object->AddValue("b", &flag, 1);
    RValue same = Bool(true, 1);
    EXPECT_EQ(JS_DefineOwnProperty(object, "b", &same, false), 0);
    // Flags 7 let the same request through as a store, so it is the frozen flags, and not the bool
    // as such, that cause the refusal above.
    object->AddValue("w", &flag, 7);
    RValue sameWritable = Bool(true, 7);
    EXPECT_EQ(JS_DefineOwnProperty(object, "w", &sameWritable, false), 1);
}

TEST_F(MemberModelTest, UnsetValueAndTwoAccessorsAsDefinitions)
{
    ZQObjectBase* object = NewObject();
    object->AddReal("m", 1, 0);
    RValue unset{};
    unset.SetUnset();
    // An unset value asks for no change, so it is accepted even though "m" has flags 0 and would
    // refuse a new value; the 1 stays.
    EXPECT_EQ(JS_DefineOwnProperty(object, "m", &unset, false), 1);
    EXPECT_EQ(Member(object, "m")->val, 1.0);

    ZQObjectBase* first = Keep(ZQObjectBase_Alloc(2, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
    ZQObjectBase* second = Keep(ZQObjectBase_Alloc(2, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
    const RValue firstValue = StructValue(first);
    object->AddValue("p", &firstValue, 7);
    RValue secondValue = StructValue(second);
    secondValue.flags = 7;
    EXPECT_EQ(ErrorOf([&] { JS_DefineOwnProperty(object, "p", &secondValue, false); }),
              "these are both accessors i guess??");
    // With errors suppressed the define carries on past its report, returns 1 and stores the
    // second pair. The flag is global to the test, so it is cleared straight after, and the check
    // between is an EXPECT, which does not leave the body early.
    ErrorSuppressed = true;
    EXPECT_EQ(JS_DefineOwnProperty(object, "p", &secondValue, false), 1);
    ErrorSuppressed = false;
    EXPECT_EQ(Member(object, "p")->pObj, second);
}

TEST_F(MemberModelTest, AssignmentCreatesOrdinaryMembersUnlessTheObjectIsClosed)
{
    ZQObjectBase* object = NewObject();
    const RValue s = Text("hello");
    JS_PutProperty(object, &s, "greeting", true);
    ASSERT_NE(Member(object, "greeting"), nullptr);
    EXPECT_EQ(Member(object, "greeting")->flags, MEMBER_FLAGS_ORDINARY);
    EXPECT_STREQ(Member(object, "greeting")->pStr->text, "hello");
    EXPECT_EQ(Member(object, "greeting")->pStr->refCount, 2); // the test's value and the member

    object->m_Flags &= ~ZQOBJECT_FLAG_EXTENSIBLE;
    // On a closed object, an assignment to a new name is dropped silently when lax and raises when
    // strict; no member is made.
    JS_PutProperty(object, &s, "other", false);
    EXPECT_EQ(Member(object, "other"), nullptr);
    EXPECT_EQ(ErrorOf([&] { JS_PutProperty(object, &s, "other", true); }), "NoMessage");
}

TEST_F(MemberModelTest, InheritedMembersDecideWhetherAnAssignmentIsAllowed)
{
    ZQObjectBase* prototype = NewObject();
    // Enumerable but not writable. Being inherited is enough to block the assignment: the object
    // gets no "fixed" of its own, even though it is extensible.
    prototype->AddReal("fixed", 1, MEMBER_ENUMERABLE);
    prototype->AddReal("open", 1, MEMBER_FLAGS_ORDINARY);
    ZQObjectBase* object = NewObject();
    object->m_Prototype = prototype;

    EXPECT_FALSE(JS_CanPut(object, "fixed"));
    EXPECT_TRUE(JS_CanPut(object, "open"));
    const RValue two = Real(2);
    JS_PutProperty(object, &two, "fixed", false);
    EXPECT_EQ(Member(object, "fixed"), nullptr);
    JS_PutProperty(object, &two, "open", false);
    // Shadowed on the object itself, the prototype's member unchanged.
    EXPECT_EQ(Member(object, "open")->val, 2.0);
    EXPECT_EQ(Member(prototype, "open")->val, 1.0);

    EXPECT_TRUE(JS_HasProperty(object, "fixed"));
    EXPECT_FALSE(JS_HasProperty(object, "nowhere"));
}

// A global because a native script function is a plain function pointer and cannot capture a
// counter. The test resets it before counting.
int g_SetterCalls = 0;
// Stores its argument as "seen" on self. Finding that member on the assigned object shows that the
// setter ran with that object as self, and not with the prototype that holds the pair.
void CountingSetter(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    ++g_SetterCalls;
    if (argc == 1) Instance_AsObject(self)->AddValue("seen", &args[0], MEMBER_FLAGS_ORDINARY);
    result.kind = KIND_UNDEFINED;
}

TEST_F(MemberModelTest, AnAccessorAlongTheChainTakesTheAssignment)
{
    CScriptRef* setter = Keep(Function_CreateNative(&CountingSetter, 1, false));
    ZQObjectBase* pair = Keep(ZQObjectBase_Alloc(2, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
    // Cell 1 of a property pair is the setter. Cell 0 is left unset, so this property can be
    // assigned but has no getter.
    RValue* setterCell = ZQObjectBase_GetOrCreateSlot(pair, 1);
    setterCell->kind = KIND_ACCESSOR;
    setterCell->pObj = setter;
    const RValue property = StructValue(pair);

    ZQObjectBase* prototype = NewObject();
    prototype->AddValue("p", &property, MEMBER_FLAGS_ORDINARY);
    ZQObjectBase* object = NewObject();
    object->m_Prototype = prototype;

    g_SetterCalls = 0;
    EXPECT_TRUE(JS_CanPut(object, "p")); // inherited accessor: the object's extensible flag
    const RValue three = Real(3);
    JS_PutProperty(object, &three, "p", true);
    EXPECT_EQ(g_SetterCalls, 1);
    EXPECT_EQ(Member(object, "p"), nullptr); // no own member made
    EXPECT_EQ(Member(object, "seen")->val, 3.0);

    // An own data member comes first.
    object->AddReal("p", 0, MEMBER_FLAGS_ORDINARY);
    JS_PutProperty(object, &three, "p", true);
    EXPECT_EQ(g_SetterCalls, 1);
    EXPECT_EQ(Member(object, "p")->val, 3.0);
}

TEST_F(MemberModelTest, DeletingAbsentMembersAndArrayElements)
{
    ZQObjectBase* object = NewObject();
    RValue deleted{};
    // Deleting a name that does not exist counts as success, even in strict mode.
    JS_DeleteProperty(object, &deleted, "never", true);
    EXPECT_EQ(deleted.val, 1.0);

    ZQObjectBase* array = NewObject();
    // The class name "Array" is what turns on element handling here, with the elements in a
    // separate object held in slot 1. That object has length 2, so indexes 0 and 1 are in range.
    array->m_ClassName = "Array";
    ZQObjectBase* elements = Keep(ZQObjectBase_Alloc(2, KIND_UNDEFINED, ZQOBJECT_KIND_STRUCT));
    array->SetSlotObject(1, elements, 0);
    const RValue s = Text("kept");
    elements->SetSlotValue(0, &s, MEMBER_FLAGS_ORDINARY);
    JS_DeleteProperty(array, &deleted, "0", true);
    EXPECT_EQ(deleted.val, 1.0);
    // Deleting an element leaves a hole that reads as undefined; the elements after it do not
    // move.
    EXPECT_EQ(elements->FindSlot(0)->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(s.pStr->refCount, 1); // the element's reference was released
    // Index 2 is one past the end, and 99999999999 does not fit in 32 bits. Both answer false
    // without raising, although strict is set.
    for (const char* name : {"2", "99999999999"}) {
        JS_DeleteProperty(array, &deleted, name, true);
        EXPECT_EQ(deleted.val, 0.0) << name;
    }

    // Element names store nothing on "Array" objects; other names are members.
    Array_SetMember(array, &s, "1");
    // Index 1 was never written, so it has no stored cell, and the refused element write must not
    // create one.
    EXPECT_EQ(elements->FindSlot(1), nullptr);
    Array_SetMember(array, &s, "name");
    EXPECT_NE(Member(array, "name"), nullptr);

    RValue key = Real(0);
    RValue element{};
    const RValue arrayValue = StructValue(array);
    EXPECT_TRUE(JS_GetIndexedMember(&arrayValue, &key, &element));
    EXPECT_EQ(element.Kind(), KIND_UNDEFINED);
    // Reading past the end of an array still answers true and gives undefined, while a missing
    // name on a plain struct answers false.
    key = Real(7);
    EXPECT_TRUE(JS_GetIndexedMember(&arrayValue, &key, &element));
    EXPECT_EQ(element.Kind(), KIND_UNDEFINED);
}

TEST_F(MemberModelTest, IndexedMemberOfAPlainStructTakesAStringKey)
{
    ZQObjectBase* object = NewObject();
    const RValue s = Text("v");
    object->AddValue("k", &s, MEMBER_FLAGS_ORDINARY);
    const RValue objectValue = StructValue(object);
    RValue key = Text("k");
    RValue found{};
    ASSERT_TRUE(JS_GetIndexedMember(&objectValue, &key, &found));
    // The result shares the member's string and does not duplicate the text, yet it holds a
    // reference of its own that the caller has to release.
    EXPECT_EQ(found.pStr, s.pStr);
    found.Free(); // a counted copy
    // A number key is refused on a plain struct; only the array case above takes one.
    const RValue number = Real(0);
    EXPECT_FALSE(JS_GetIndexedMember(&objectValue, &number, &found));
    RValue missing = Text("missing");
    EXPECT_FALSE(JS_GetIndexedMember(&objectValue, &missing, &found));
    const RValue notAStruct = Real(1);
    EXPECT_FALSE(JS_GetIndexedMember(&notAStruct, &key, &found));
}

// ---- JS_SameValue ---------------------------------------------------------------------

TEST_F(MemberModelTest, SameValueRules)
{
    RValue int32a{}, int32b{}, int64{}, bigA{}, bigB{}, refA{}, refB{}, null{}, undefined{}, ptr{};
    int32a.InitInt32(4);
    int32b.InitInt32(4);
    int64.InitInt64(4);
    // 2^53 + 1 is 9007199254740993, which rounds to 9007199254740992 as a double, the same as
    // bigB. The pair is told apart only if 64-bit integers are compared as integers.
    bigA.InitInt64((int64_t{1} << 53) + 1);
    bigB.InitInt64(int64_t{1} << 53);
    refA.kind = refB.kind = KIND_REF;
    refA.v64 = (int64_t{0x1000005} << 32) | 1;
    // Differs from refA in the low half alone, so comparing just the upper 32 bits would wrongly
    // match them.
    refB.v64 = (int64_t{0x1000005} << 32) | 2;
    null.kind = KIND_NULL;
    undefined.kind = KIND_UNDEFINED;
    ptr.kind = KIND_PTR;
    ZQObjectBase* a = NewObject();
    ZQObjectBase* b = NewObject();
    struct Row {
        RValue x, y;
        bool same;
    };
    // Numbers follow ordinary ==, unlike SameValue in ECMAScript: 0 equals -0 and NaN differs from
    // itself. Strings compare by content, since the two "ab" values are separate strings, and
    // structs by identity. Bools and raw pointers do not match even themselves.
    const Row rows[] = {
        {Real(1), Real(1), true},
        {Real(0), Real(-0.0), true},
        {Real(NAN), Real(NAN), false},
        {Real(4), int32a, false}, // kinds differ
        {int32a, int32b, true},
        {int64, int64, true},
        {bigA, bigB, false}, // equal as doubles, different values
        {refA, refA, true},
        {refA, refB, false},
        {Text("ab"), Text("ab"), true},
        {Text("ab"), Text("ac"), false},
        {null, null, true},
        {undefined, undefined, true},
        {StructValue(a), StructValue(a), true},
        {StructValue(a), StructValue(b), false},
        {Bool(true), Bool(true), false},
        {ptr, ptr, false},
    };
    for (const Row& row : rows) EXPECT_EQ(JS_SameValue(&row.x, &row.y), row.same) << row.x.kind << " " << row.y.kind;
}

// ---- text form ------------------------------------------------------------------------

TEST_F(MemberModelTest, TextOfEmptyStructAndOfHiddenAndInternalMembers)
{
    ZQObjectBase* object = NewObject();
    EXPECT_EQ(StructText(object), "{  }");
    // Neither the "@@" name nor the hidden slot shows up, so the text stays "{  }": the two spaces
    // are those of the opening and closing braces with no entry between them.
    object->AddReal("@@internal", 1, MEMBER_FLAGS_ORDINARY);
    object->SetSlotReal(MemberSlot_Hidden, 1, 0);
    EXPECT_EQ(StructText(object), "{  }");
    const RValue x = Text("x");
    object->AddValue("s", &x, MEMBER_FLAGS_ORDINARY);
    EXPECT_EQ(StructText(object), "{ s : x }");
}

TEST_F(MemberModelTest, TextOfUndefinedMembersAndEntrySeparators)
{
    ZQObjectBase* object = NewObject();
    RValue undefined{};
    undefined.kind = KIND_UNDEFINED;
    object->AddValue("u", &undefined, MEMBER_FLAGS_ORDINARY);
    // A fractional number prints with two decimals, 2.5 as 2.50, whereas the whole number 1 prints
    // as plain 1 elsewhere in these tests.
    object->AddReal("n", 2.5, MEMBER_FLAGS_ORDINARY);
    const std::string text = StructText(object);
    // Member-map order is the map's own; both orders are right.
    EXPECT_TRUE(text == "{ u : undefined, n : 2.50 }" || text == "{ n : 2.50, u : undefined }") << text;
}

TEST_F(MemberModelTest, SelfHoldingStructPrintsTheWarningAtTheInnerPosition)
{
    ZQObjectBase* object = NewObject();
    object->AddObject("me", object, MEMBER_FLAGS_ORDINARY);
    const std::string expected = "{ me : \"Warning: recursive struct found\" }";
    EXPECT_EQ(StructText(object), expected);
    // Prints the same object a second time, so any mark that it is being printed has to be gone
    // once the first call returns.
    EXPECT_EQ(TextOf(StructValue(object)), expected);

    // Two structs holding each other.
    ZQObjectBase* other = NewObject();
    object->AddObject("me", other, MEMBER_FLAGS_ORDINARY);
    other->AddObject("back", object, MEMBER_FLAGS_ORDINARY);
    // Goes from object to other and back to object, where the cycle closes. The warning stands in
    // for that third level, and other is still printed in full around it.
    EXPECT_EQ(StructText(object), "{ me : { back : \"Warning: recursive struct found\" } }");
}

// Gives the class name of whatever object it is run on, which lets the caller tell self from the
// prototype.
void NameGetter(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    RValue_MakeString(&result, Instance_AsObject(self)->m_ClassName);
}

TEST_F(MemberModelTest, TextShowsAccessorObjectsOfThePrototypeChainReadOnSelf)
{
    ZQObjectBase* prototype = NewObject();
    ZQObjectBase* accessor = Keep(Property_Create(nullptr, &NameGetter, nullptr));
    prototype->AddObject("kind", accessor, 0);
    prototype->AddReal("plain", 1, MEMBER_FLAGS_ORDINARY); // not an accessor: not shown
    ZQObjectBase* object = NewObject();
    object->m_Prototype = prototype;
    // The prototype keeps the class name "struct", so "Thing" in the text proves that the
    // inherited getter ran on the object being printed.
    object->m_ClassName = "Thing";
    EXPECT_EQ(StructText(object), "{ kind : Thing }");
}

// ---- JSON form ---------------------------------------------------------------------------

TEST_F(MemberModelTest, JsonOfAPlainStructHasItsOwnMembersOnly)
{
    ZQObjectBase* object = NewObject();
    object->AddReal("n", 1.5, MEMBER_FLAGS_ORDINARY);
    object->SetSlotReal(MemberSlot_Hidden, 1, 0);
    EXPECT_EQ(JsonText(object), "{\"n\":1.5}"); // the root prototype's toString is not followed

    RValue i32{};
    i32.InitInt32(3);
    ZQObjectBase* other = NewObject();
    other->AddValue("i", &i32, MEMBER_FLAGS_ORDINARY);
    other->AddReal("nan", NAN, MEMBER_FLAGS_ORDINARY);
    // Looks for fragments and not the whole text, so the check does not depend on member order.
    // NaN has no JSON number form and is written as a marker string.
    const std::string text = JsonText(other);
    EXPECT_NE(text.find("\"i\":3"), std::string::npos) << text;
    EXPECT_NE(text.find("\"nan\":\"@@nan$$\""), std::string::npos) << text;
}

TEST_F(MemberModelTest, JsonOfOtherObjectsFollowsTheChainWithNearerMembersWinning)
{
    ZQObjectBase* prototype = NewObject();
    prototype->AddReal("a", 1, MEMBER_FLAGS_ORDINARY);
    prototype->AddReal("b", 2, MEMBER_FLAGS_ORDINARY);
    prototype->m_GetHook = nullptr;
    ZQObjectBase* object = NewStruct();
    // The kind decides whether the JSON form walks the chain: a plain struct stops at its own
    // members, this one goes on to its prototype.
    object->m_Kind = ZQOBJECT_KIND_PROTOTYPE; // neither a plain struct nor an instance
    object->m_Prototype = prototype;
    object->AddReal("a", 10, MEMBER_FLAGS_ORDINARY);
    // Ends the chain here, so the root prototype and its toString function are not reached.
    prototype->m_Prototype = nullptr;
    const std::string text = JsonText(object);
    EXPECT_NE(text.find("\"a\":10"), std::string::npos) << text;
    EXPECT_NE(text.find("\"b\":2"), std::string::npos) << text;
    // The comma in the pattern keeps "a":10 from matching as "a":1.
    EXPECT_EQ(text.find("\"a\":1,"), std::string::npos) << text;
    object->m_Kind = ZQOBJECT_KIND_STRUCT;
}

TEST_F(MemberModelTest, JsonOfASelfHoldingStructEndsInNull)
{
    ZQObjectBase* object = NewObject();
    object->AddObject("me", object, MEMBER_FLAGS_ORDINARY);
    const RValue v = StructValue(object);
    json_object* json = Json_FromRValue(nullptr, &v);
    // The JSON form closes a cycle with null, where the text form prints a warning string. The
    // characters belong to json, so they are compared before the put.
    EXPECT_STREQ(json_object_to_json_string_ext(json, JSON_C_TO_STRING_PLAIN), "{\"me\":null}");
    json_object_put(json);
}

} // namespace
