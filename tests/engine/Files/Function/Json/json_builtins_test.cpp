// JSON conversion through the built-ins: the tags, filters, strictness,
// nesting limits, data-structure decoding, and a round trip through
// Python's json module as an independent reader and writer.

#include <gtest/gtest.h>

#include <json-c/json.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Struct_Members.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/Function/Function_Json.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Support/UTF8.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/TempFolders.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

// Makes a string value that the caller must free, unless it is handed to a built-in call, which
// releases its arguments. The text is passed as a C string, so it ends at its first NUL.
RValue Str(const std::string& text)
{
    RValue v = Undefined();
    RValue_MakeString(&v, text.c_str());
    return v;
}

RValue I64(int64_t i)
{
    RValue v = Undefined();
    v.InitInt64(i);
    return v;
}

// Global because a native routine gets nothing but its call arguments and has no place for a
// test's own state. It outlives a test, so a test that reads it must clear it first.
std::vector<std::string> g_FilterKeys;

// A parse filter that notes its keys and keeps the value.
void NoteKey(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    g_FilterKeys.push_back(argc > 0 && args[0].Kind() == KIND_STRING ? RValueString::Text(args[0].pStr) : "?");
    // A filter gets the key in args[0] and the value in args[1], and what it returns replaces the
    // value. Returning a counted copy of args[1] leaves the document unchanged.
    result.CopyConstruct(args[1]);
}

// A stringify filter that destroys map 0 at the first of its entries.
void DestroyMapZero(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const char* key = args[0].Kind() == KIND_STRING ? RValueString::Text(args[0].pStr) : nullptr;
    // The filter also runs for the root and for array elements, whose keys do not start with "k".
    // The table lookup keeps the later entries from destroying the map a second time.
    if (key != nullptr && key[0] == 'k' && DsTable_At(DS_KIND_MAP, 0) != nullptr) DsTable_Destroy(DS_KIND_MAP, 0);
    result.CopyConstruct(args[1]);
}

class JsonBuiltinsTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        Json_RegisterBuiltins();
        Function_Data_Structures_Register();
        // Starts the tables empty, so the first map a test makes is number 0. Several tests rely
        // on that, in texts such as "@ref ds_map(0)" and in json_encode of 0.
        DsTables_Reset();
        GameOptions_Set(0);
    }
    void TearDown() override
    {
        // The values made by Method point at these objects, so they are deleted only here, after
        // the test body has finished its calls.
        for (CScriptRef* f : methods_) delete f;
        GameOptions_Set(0);
        DsTables_Reset();
        BuiltinCallTest::TearDown();
    }

    // Wraps a native routine as a callable value that can be passed as a filter. The fixture keeps
    // the object in methods_ and deletes it in TearDown, so the test need not.
    RValue Method(TRoutine routine)
    {
        auto* method = new CScriptRef();
        method->m_Native = routine;
        methods_.push_back(method);
        RValue v = Undefined();
        v.InitObject(method);
        return v;
    }

    // The calls release their arguments: these take counted copies.
    static RValue Copy(const RValue& value)
    {
        RValue copy;
        copy.CopyConstruct(value);
        return copy;
    }
    // Passes a copy, so the caller still owns value afterwards and can stringify it again or free
    // it.
    std::string Stringify(const RValue& value) { return Text(Call("json_stringify", {Copy(value)})); }

    std::vector<CScriptRef*> methods_;
};

TEST_F(JsonBuiltinsTest, NumbersTagsAndEscapesAreWrittenAsReadersExpect)
{
    // Whole numbers get a ".0", and 0.1 gets the 17 digits that restore the same double. A 64-bit
    // integer as small as 2147483647 is written as a plain number, while INT64_MAX, which a double
    // cannot hold exactly, goes into a tagged string of hex digits. Infinity has no JSON number
    // and is tagged too.
    struct Case {
        RValue value;
        const char* json;
    } cases[] = {
        {Real(1), "1.0"},
        {Real(0.1), "0.10000000000000001"},
        {I64(2147483647), "2147483647.0"},
        {I64(INT64_MAX), "\"@i64@7fffffffffffffff$i64$\""},
        {Real(HUGE_VAL), "\"@@infinity$$\""},
        {Str("a/b"), "\"a\\/b\""},
    };
    for (Case& c : cases) {
        EXPECT_EQ(Stringify(c.value), c.json);
        c.value.Free();
    }

    const RValue& inf = Call("json_parse", {Str("\"@@infinity$$\"")});
    EXPECT_EQ(inf.Kind(), KIND_NUMBER);
    EXPECT_TRUE(std::isinf(inf.val));
    // The third argument turns the decoding of tags off, so the same text that gave infinity above
    // comes back as an ordinary string.
    EXPECT_EQ(Text(Call("json_parse", {Str("\"@@infinity$$\""), Undefined(), Real(1)})), "@@infinity$$");
    const RValue& big = Call("json_parse", {Str("\"@i64@7fffffffffffffff$i64$\"")});
    EXPECT_EQ(big.Kind(), KIND_INT64);
    EXPECT_EQ(big.v64, INT64_MAX);
    // More digits than 64 bits hold stay a string.
    EXPECT_EQ(Text(Call("json_parse", {Str("\"@i64@17fffffffffffffff$i64$\"")})), "@i64@17fffffffffffffff$i64$");
    // Digits that are not hex leave the tag undecoded, and the whole text comes back as it was.
    EXPECT_EQ(Text(Call("json_parse", {Str("\"@i64@zz$i64$\"")})), "@i64@zz$i64$");
    // The switch to 64-bit integers is not symmetric: 2147483647 is still read as a plain number,
    // but -2147483648 already becomes an integer, although it too would fit 32 bits.
    for (const char* text : {"3000000000", "-2147483648"}) {
        const RValue& i = Call("json_parse", {Str(text)});
        EXPECT_EQ(i.Kind(), KIND_INT64) << text;
    }
    EXPECT_EQ(Call("json_parse", {Str("2147483647")}).Kind(), KIND_NUMBER);
}

TEST_F(JsonBuiltinsTest, ReferencesRoundTripWhenTheyStillExist)
{
    const RValue map = Call("ds_map_create", {});
    EXPECT_EQ(Stringify(map), "\"@ref ds_map(0)\"");
    const RValue& back = Call("json_parse", {Str("\"@ref ds_map(0)\"")});
    EXPECT_EQ(back.Kind(), KIND_REF);
    // Compares all 64 bits, so the kind of handle must survive along with its number.
    EXPECT_EQ(back.v64, map.v64);
    // Two outcomes are kept apart. A known type name with a number that is absent, malformed or
    // too large gives a reference with index -1, or -4 for an instance. An unknown type name, or a
    // text without parentheses, gives undefined and no reference at all.
    struct Case {
        const char* text;
        int32_t index; // -2: undefined
    } cases[] = {
        {"\"@ref ds_map(7)\"", -1},
        {"\"@ref ds_map(0x)\"", -1},
        {"\"@ref ds_map(99999999999999999999)\"", -1},
        {"\"@ref instance(5)\"", -4},
        {"\"@ref nothing(0)\"", -2},
        {"\"@ref ds_map\"", -2},
    };
    for (const Case& c : cases) {
        const RValue& r = Call("json_parse", {Str(c.text)});
        if (c.index == -2) {
            EXPECT_EQ(r.Kind(), KIND_UNDEFINED) << c.text;
        } else {
            EXPECT_EQ(r.Kind(), KIND_REF) << c.text;
            // The index is the lower 32 bits of the handle, so the cast drops the part that tells
            // the type.
            EXPECT_EQ(static_cast<int32_t>(r.v64), c.index) << c.text;
        }
    }
}

// Handles of engine tables come back only while they lie inside their
// table: a saved buffer or surface number must not come back as a handle
// that names nothing.
TEST_F(JsonBuiltinsTest, HandleReferencesRoundTripOnlyInsideTheirTables)
{
    // A live buffer is needed for the successful case, since a number that names no buffer comes
    // back as -1, as the cases below show. Its number is read from the result rather than assumed.
    const int32_t buffer = Buffer_Create(4, 1, 1);
    const RValue handle = Buffer_MakeHandle(buffer);
    const std::string text = Stringify(handle);
    EXPECT_EQ(text, "\"@ref buffer(" + std::to_string(buffer) + ")\"");
    const RValue& back = Call("json_parse", {Str(text)});
    EXPECT_EQ(back.Kind(), KIND_REF);
    EXPECT_EQ(back.v64, handle.v64);
    struct Case {
        const char* text;
        int32_t index;
    } cases[] = {
        {"\"@ref buffer(100000)\"", -1},
        {"\"@ref buffer(-3)\"", -1},
        {"\"@ref vertex_buffer(100000)\"", -1},
        {"\"@ref vertex_format(12345)\"", -1},
        {"\"@ref surface(7)\"", -1},
        {"\"@ref dbgref(3)\"", -1},
        {"\"@ref particle_system_instance(4)\"", -1},
        {"\"@ref particle_type(4)\"", -1},
        {"\"@ref flexpanel(100000)\"", -1},
        // Numbered within their room: no table to check them against.
        {"\"@ref layer(3)\"", 3},
    };
    for (const Case& c : cases) {
        const RValue& r = Call("json_parse", {Str(c.text)});
        EXPECT_EQ(r.Kind(), KIND_REF) << c.text;
        EXPECT_EQ(static_cast<int32_t>(r.v64), c.index) << c.text;
    }
    Buffer_Free(buffer);
}

TEST_F(JsonBuiltinsTest, ParseFiltersSeeChildrenFirstAndElementsLastToFirst)
{
    g_FilterKeys.clear();
    Call("json_parse", {Str("[1, 2]"), Method(NoteKey)});
    // Element 1 is filtered before element 0, and the array itself comes last with an empty key.
    EXPECT_EQ(g_FilterKeys, (std::vector<std::string>{"1", "0", ""}));
}

TEST_F(JsonBuiltinsTest, StrictParsingRefusesTrailingText)
{
    EXPECT_EQ(Error("json_parse", {Str("{\"a\":1} x")}), "JSON parse error : extra characters at the end of JSON");
    // Trailing spaces, tabs and line breaks are not extra text, so strict parsing accepts them.
    EXPECT_EQ(Call("json_parse", {Str("{\"a\":1} \r\n\t ")}).Kind(), KIND_STRUCT);
    // With bit 41 of the game options set, the parser ignores what follows the first value. The
    // shift starts from a 64-bit one because an int has too few bits for it.
    GameOptions_Set(uint64_t{1} << 41);
    EXPECT_EQ(Call("json_parse", {Str("{\"a\":1} x")}).Kind(), KIND_STRUCT);
    GameOptions_Set(0);
    const std::string empty = Error("json_parse", {Str("")});
    // rfind with position 0 asks whether the text starts with the prefix. The reason after it is
    // left open, as it is the parser's own wording.
    EXPECT_EQ(empty.rfind("JSON parse error : ", 0), 0u) << empty;
    EXPECT_EQ(Error("json_parse", {Real(1)}), "json_parse : expects a string argument");
    EXPECT_EQ(Error("json_stringify", {}), "json_stringify expects a parameter");
}

// Engine code reads JSON through Json_ParseToRValue: a JSON null is a value
// read (json-c hands it out as a null pointer), not a failure.
TEST_F(JsonBuiltinsTest, EngineParsesTellValuesFromFailures)
{
    struct Case {
        const char* text;
        bool read;
        RValueKind kind;
        // A null here means that some error text must be set, whatever its wording; an empty
        // string means that no error may be left behind.
        const char* error;
    } cases[] = {
        {"null", true, KIND_UNDEFINED, ""},
        {" null \n", true, KIND_UNDEFINED, ""},
        {"[1]", true, KIND_ARRAY, ""},
        {"{\"a\":1} x", false, KIND_UNDEFINED, "extra characters at the end of JSON"},
        {"", false, KIND_UNDEFINED, nullptr},
        {"nul", false, KIND_UNDEFINED, nullptr},
    };
    for (const Case& c : cases) {
        RValue value = Undefined();
        // The return value alone tells a JSON null from a failure, since the value is undefined in
        // both cases.
        EXPECT_EQ(Json_ParseToRValue(&value, c.text), c.read) << c.text;
        EXPECT_EQ(value.Kind(), c.kind) << c.text;
        if (c.error != nullptr) {
            EXPECT_STREQ(Json_LastParseError(), c.error) << c.text;
        } else {
            EXPECT_STRNE(Json_LastParseError(), "") << c.text;
        }
        value.Free();
    }
    RValue value = Undefined();
    EXPECT_FALSE(Json_ParseToRValue(&value, nullptr));
}

TEST_F(JsonBuiltinsTest, NestingOf128ParsesAnd129Fails)
{
    const std::string ok = std::string(128, '[') + std::string(128, ']');
    const std::string deep = std::string(129, '[') + std::string(129, ']');
    EXPECT_EQ(Call("json_parse", {Str(ok)}).Kind(), KIND_ARRAY);
    // One bracket more than the limit makes json_parse raise an error, while json_decode of the
    // same text below raises none and keeps the text as a plain string.
    EXPECT_EQ(Error("json_parse", {Str(deep)}).rfind("JSON parse error : ", 0), 0u);
    const RValue& wrapped = Call("json_decode", {Str(deep)});
    // A decoded document is a map handle whose lower 32 bits index the map table. Text that could
    // not be parsed is stored whole in that map under the key "default".
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, static_cast<int32_t>(wrapped.v64)));
    ASSERT_NE(map, nullptr);
    const RValue key = Str("default");
    DsMapEntry* entry = map->Find(key);
    RValue copy = key;
    // key is const, so its string is released through a plain copy that points to the same string.
    // This has to come after the lookup that uses key.
    copy.Free();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Text(entry->value), deep);
}

TEST_F(JsonBuiltinsTest, DecodeWrapsWhatIsNoObject)
{
    const RValue& list = Call("json_decode", {Str("[1,2]")});
    ASSERT_EQ(list.Kind(), KIND_REF);
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, static_cast<int32_t>(list.v64)));
    ASSERT_NE(map, nullptr);
    RValue key = Str("default");
    DsMapEntry* entry = map->Find(key);
    ASSERT_NE(entry, nullptr);
    // The entry holds the list's number as a plain double. The mark in the upper bits of kind is
    // what makes it a nested list rather than the number itself.
    EXPECT_NE(entry->value.kind & RVALUE_MARK_NESTED_LIST, 0u);
    // The list number is read from val, the double, unlike the map handles, whose number sits in
    // v64.
    auto* nested = static_cast<CDS_List*>(DsTable_At(DS_KIND_LIST, static_cast<int32_t>(entry->value.val)));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Size(), 2);
    const RValue& text = Call("json_decode", {Str("not json")});
    map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, static_cast<int32_t>(text.v64)));
    EXPECT_EQ(Text(map->Find(key)->value), "not json");
    key.Free();
    // Encoding follows nested marks back into JSON.
    EXPECT_EQ(Text(Call("json_encode", {Real(0)})), "{\"default\":[1.0,2.0]}");
    // No map has the number 40, and encoding it gives an empty string rather than an error.
    EXPECT_EQ(Text(Call("json_encode", {Real(40)})), "");
}

// A parsed document is released member by member while its values are
// made: the values are those the tree gives when it is kept, and the tree
// is left holding nulls only.
TEST_F(JsonBuiltinsTest, ADocumentTakenWhileItsValuesAreMadeGivesTheSameValues)
{
    // A lambda cannot name itself, so it receives itself as a second argument to recurse. An
    // object member may remain as a container if that holds nothing but nulls in turn, whereas an
    // array element must itself be null. A scalar left anywhere makes the result false.
    const auto onlyNulls = [](json_object* json, const auto& self) -> bool {
        if (json_object_is_type(json, json_type_object)) {
            json_object_object_foreach(json, name, member)
            {
                (void)name;
                if (member != nullptr && !self(member, self)) return false;
            }
            return true;
        }
        if (json_object_is_type(json, json_type_array)) {
            for (size_t i = 0; i < json_object_array_length(json); ++i) {
                if (json_object_array_get_idx(json, i) != nullptr) return false;
            }
            return true;
        }
        return false;
    };
    for (const char* text : {"{\"a\":{\"b\":[1,{\"c\":\"x\"},[]],\"d\":{}},\"e\":true,\"a2\":null}",
                             "[[1,2],{\"k\":[3]},\"s\",4.5]", "{\"same\":1,\"same\":{\"z\":2}}", "{}", "[]"}) {
        SCOPED_TRACE(text);
        std::string error;
        // The text is parsed twice because taking the values empties the tree, so one tree could
        // not serve both conversions.
        json_object* kept = Json_ParseText(text, true, &error);
        json_object* taken = Json_ParseText(text, true, &error);
        ASSERT_NE(kept, nullptr);
        ASSERT_NE(taken, nullptr);
        RValue fromKept = Undefined(), fromTaken = Undefined();
        Json_ToRValue("", kept, &fromKept);
        Json_TakeToRValue(taken, &fromTaken);
        // The two results are separate values with their own arrays and structs, so they are
        // compared through their JSON text.
        EXPECT_EQ(Stringify(fromTaken), Stringify(fromKept));
        EXPECT_TRUE(onlyNulls(taken, onlyNulls));
        fromKept.Free();
        fromTaken.Free();
        json_object_put(kept);
        // Taking empties the tree but does not release its root, so this tree needs its
        // json_object_put just like the kept one.
        json_object_put(taken);
    }
}

TEST_F(JsonBuiltinsTest, ContainersThatHoldThemselvesBecomeNull)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue self = Undefined();
    self.InitObject(object);
    // Makes the struct its own member. When the writer meets a container it is already inside, it
    // writes null in its place, and without that this call would not end.
    object->AddValue("me", &self, 0);
    EXPECT_EQ(Stringify(self), "{\"me\":null}");

    // A chain nested deeper than the limit is cut off rather than
    // exhausting the stack.
    RValue chain = Undefined();
    RValue_SetIndexed(&chain, &chain, nullptr, 0);
    for (int i = 0; i < 10000; ++i) {
        RValue outer = Undefined();
        // Each round puts the chain inside a new array. The array holds its own count on the old
        // chain, so chain gives up its hold before taking over outer; after the loop one Free
        // releases all the levels.
        RValue_SetIndexed(&outer, &chain, nullptr, 0);
        chain.Free();
        chain = outer;
    }
    const std::string text = Stringify(chain);
    EXPECT_NE(text.find("null"), std::string::npos);
    chain.Free();
}

TEST_F(JsonBuiltinsTest, AFilterThatDestroysTheMapBeingWalkedIsSafe)
{
    const RValue map = Call("ds_map_create", {});
    for (int i = 0; i < 20; ++i) {
        Call("ds_map_add", {map, Str("k" + std::to_string(i)), Str(std::string(100, 'x'))});
    }
    RValue holder = Undefined();
    RValue marked = Real(0);
    // The mark makes the number 0 stand for map 0, so the writer walks into the map instead of
    // writing 0.
    marked.kind |= RVALUE_MARK_NESTED_MAP;
    RValue_SetIndexed(&holder, &marked, nullptr, 0);
    // The filter destroys the map while its entries are being converted. The last entry can still
    // appear because the writer copied the entries before calling any filter; walking the live map
    // would read freed memory.
    const std::string text = Text(Call("json_stringify", {Copy(holder), Real(0), Method(DestroyMapZero)}));
    EXPECT_EQ(DsTable_At(DS_KIND_MAP, 0), nullptr);
    EXPECT_NE(text.find("k19"), std::string::npos) << "the copies taken first were converted";
    holder.Free();
}

TEST_F(JsonBuiltinsTest, NumbersDoNotFollowTheProcessLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale returns a pointer to storage that its next call may overwrite, so the name is
    // copied before the locale changes.
    const std::string saved = previous != nullptr ? previous : "C";
    // German writes the decimal point as a comma, so code that followed the locale would give
    // "1,5" or stop reading 2.25 at the point. A failed call leaves the locale as it was, so
    // skipping has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale installed";
    const std::string text = Stringify(Real(1.5));
    const RValue& back = Call("json_parse", {Str("[2.25]")});
    // Falls back to -1 when the result is no array, which then fails the comparison with 2.25
    // below.
    const double parsed = back.Kind() == KIND_ARRAY ? back.pArray->elements[0].val : -1;
    // The locale belongs to the whole process, so it is restored before the checks.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "1.5");
    EXPECT_EQ(parsed, 2.25);
}

// ---- Python as the peer ----------------------------------------------------------------

// A random value of numbers, strings with escapes and non-ASCII text, bools,
// undefined, large integers, arrays and structs.
RValue RandomValue(std::mt19937_64& random, int depth)
{
    // Choices 6 to 8 are containers and are offered only at depths 0 to 3. At depth 4 just the
    // plain values remain, so the recursion ends after at most four nested containers.
    const int choice = static_cast<int>(random() % (depth < 4 ? 9 : 6));
    switch (choice) {
    case 0:
        // A whole number between -1000000 and 1000000, scaled by a power of two from -40 to 39.
        // The scaling is exact, so the result is a finite double with many or few decimals.
        return Real(std::ldexp(static_cast<double>(random() % 2000001) - 1000000.0, static_cast<int>(random() % 80) - 40));
    case 1: {
        // Each piece is a complete UTF-8 sequence, so any joining of them is valid text.
        static const char* pieces[] = {"a", "\"", "\\", "/", "\n", "\t", "\x01", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80", " "};
        std::string s;
        const int n = static_cast<int>(random() % 8);
        for (int i = 0; i < n; ++i) s += pieces[random() % std::size(pieces)];
        return Str(s);
    }
    case 2: {
        RValue b = Undefined();
        b.InitBool(random() % 2 == 0);
        return b;
    }
    case 3:
        return Undefined();
    case 4:
        return I64(static_cast<int64_t>(random()));
    case 5:
        return Real(static_cast<double>(static_cast<int32_t>(random())));
    case 6:
    case 7: {
        RValue array = Undefined();
        RValueArray* body = Array_Create();
        // The kind and body are set by hand, so that an array with no elements is still an array
        // and not undefined.
        array.kind = KIND_ARRAY;
        array.pArray = body;
        const int n = static_cast<int>(random() % 4);
        for (int i = 0; i < n; ++i) {
            RValue element = RandomValue(random, depth + 1);
            RValue_SetIndexed(&array, &element, nullptr, i);
            // The array took its own count on the element, so the one held here is dropped. The
            // same goes for struct members below.
            element.Free();
        }
        return array;
    }
    default: {
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        RValue s = Undefined();
        s.InitObject(object);
        ZQObjectBase_InitAsStruct(&s);
        const int n = static_cast<int>(random() % 4);
        for (int i = 0; i < n; ++i) {
            RValue member = RandomValue(random, depth + 1);
            // Just six names are in use, so a struct of up to three members can be given the same
            // name twice.
            const std::string name = "m" + std::to_string(random() % 6);
            object->AddValue(name.c_str(), &member, 0);
            member.Free();
        }
        return s;
    }
    }
}

double AsNumber(const RValue& v)
{
    switch (v.Kind()) {
    case KIND_NUMBER:
    case KIND_BOOL:
        return v.val;
    case KIND_INT64:
        return static_cast<double>(v.v64);
    case KIND_INT32:
        return v.v32;
    default:
        // NAN equals nothing, itself included, so a value that is no number cannot pass as equal.
        return NAN;
    }
}

// Equal as the JSON text carries them: numbers by value (a 64-bit integer
// that JSON writes as a number comes back as that number), undefined as
// null, structs by member names.
bool SameValue(const RValue& a, const RValue& b, std::string* why)
{
    const uint32_t ka = a.Kind();
    const uint32_t kb = b.Kind();
    const bool numberA = ka == KIND_NUMBER || ka == KIND_INT64 || ka == KIND_INT32;
    const bool numberB = kb == KIND_NUMBER || kb == KIND_INT64 || kb == KIND_INT32;
    if (numberA && numberB) {
        // Two 64-bit integers are compared as integers, since doubles would merge neighbours above
        // 2^53: 9007199254740993 would equal 9007199254740992.
        if (ka == KIND_INT64 && kb == KIND_INT64) return a.v64 == b.v64;
        if (AsNumber(a) == AsNumber(b)) return true;
        *why = "numbers " + std::to_string(AsNumber(a)) + " and " + std::to_string(AsNumber(b));
        return false;
    }
    if (ka != kb) {
        *why = std::string("kinds ") + RValueKind_GetName(ka) + " and " + RValueKind_GetName(kb);
        return false;
    }
    switch (ka) {
    case KIND_STRING:
        if (std::string(RValueString::Text(a.pStr) ? RValueString::Text(a.pStr) : "") ==
            std::string(RValueString::Text(b.pStr) ? RValueString::Text(b.pStr) : ""))
            return true;
        *why = "strings";
        return false;
    case KIND_BOOL:
        return a.val == b.val;
    case KIND_UNDEFINED:
        return true;
    case KIND_ARRAY: {
        // An array value without a body counts as an empty array.
        const int32_t na = a.pArray != nullptr ? a.pArray->length : 0;
        const int32_t nb = b.pArray != nullptr ? b.pArray->length : 0;
        if (na != nb) {
            *why = "array lengths";
            return false;
        }
        for (int32_t i = 0; i < na; ++i) {
            if (!SameValue(a.pArray->elements[i], b.pArray->elements[i], why)) return false;
        }
        return true;
    }
    case KIND_STRUCT: {
        int members = 0;
        bool same = true;
        Struct_ForEachMember(a.pObj, [&](int32_t slot, const RValue& cell) {
            // The walk cannot be broken off from inside, so once a difference is found the
            // remaining calls return at once and the first reason stays in why. Hidden and unset
            // cells are not members that JSON carries, so they are neither compared nor counted.
            if (slot == MemberSlot_Hidden || cell.Kind() == KIND_UNSET || !same) return;
            ++members;
            const char* name = Code_Variable_GetName(slot);
            // Members are matched by name, so their order in the two structs does not matter.
            const RValue* other = ZQObjectBase_FindSlotByName(b.pObj, name);
            if (other == nullptr) {
                *why = std::string("member ") + name + " missing";
                same = false;
            } else if (!SameValue(cell, *other, why)) {
                same = false;
            }
        });
        // The walk above finds members of a that b lacks, but not the reverse. Once each member of
        // a has been found in b, equal counts mean that b has no extra ones.
        int othersMembers = 0;
        Struct_ForEachMember(b.pObj, [&](int32_t slot, const RValue& cell) {
            if (slot != MemberSlot_Hidden && cell.Kind() != KIND_UNSET) ++othersMembers;
        });
        if (same && members != othersMembers) *why = "member counts";
        return same && members == othersMembers;
    }
    default:
        return true;
    }
}

TEST_F(JsonBuiltinsTest, PythonReadsWhatWeWriteAndWeReadWhatPythonWrites)
{
    TempFolder folder;
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    std::mt19937_64 random(20261217);
    std::vector<RValue> values;
    {
        // The stream lives in its own block so that it is closed, and its text written out, before
        // Python opens the file.
        std::ofstream out(folder.File("ours.json"));
        for (int i = 0; i < 300; ++i) {
            values.push_back(RandomValue(random, 0));
            // Each value takes one line. Line breaks inside strings are escaped in JSON, so they
            // cannot split a value over two lines.
            out << Stringify(values.back()) << "\n";
        }
    }
    const std::string command = std::string(LH_PYTHON3) + " " + LH_JSON_PEER + " " + folder.File("ours.json") + " " +
                                folder.File("theirs.json");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(folder.File("theirs.json"));
    std::string line;
    size_t i = 0;
    while (std::getline(in, line) && i < values.size()) {
        const RValue& back = Call("json_parse", {Str(line)});
        std::string why;
        EXPECT_TRUE(SameValue(values[i], back, &why)) << "value " << i << ": " << why << "\n" << line;
        ++i;
    }
    // The loop also stops when the file runs out of lines, so this check catches a peer that
    // returned fewer values than it was given.
    EXPECT_EQ(i, values.size());
    for (RValue& v : values) v.Free();
}

// Escapes of characters above U+FFFF are surrogate pairs, and Debian's
// json-c turns one pair in 32 (high halves D836, D837, D876, ...) into
// U+FFFD. Python writes every such character as a pair; the texts read back
// must be the ones written, whatever the characters.
TEST_F(JsonBuiltinsTest, CharactersAboveTheBasicPlaneSurviveTheirEscapes)
{
    TempFolder folder;
    std::mt19937 random(77);
    std::vector<std::string> texts;
    {
        std::ofstream out(folder.File("ours.json"));
        for (int i = 0; i < 200; ++i) {
            std::string text;
            const int n = 1 + static_cast<int>(random() % 12);
            for (int j = 0; j < n; ++j) {
                uint32_t cp = 0;
                // The ranges are 20 to 7E, E000 to EFFF, 1D800 to 1DFFF and 10000 to 10FFFF. They
                // leave out D800 to DFFF, the surrogate halves, which are not characters and have
                // no valid UTF-8 form.
                switch (random() % 4) {
                case 0: cp = 0x20 + random() % 0x5F; break;
                case 1: cp = 0xE000 + random() % 0x1000; break;
                // Sutton SignWriting: high halves D836 and D837.
                case 2: cp = 0x1D800 + random() % 0x800; break;
                default: cp = 0x10000 + random() % 0x100000; break;
                }
                // Four bytes are the longest UTF-8 sequence. The writer adds no terminator, so the
                // text is appended up to its cursor.
                char bytes[4];
                UTF8Writer writer{bytes};
                writer.PutChar(cp);
                text.append(bytes, writer.cursor);
            }
            texts.push_back(text);
            RValue value = Str(text);
            out << Stringify(value) << "\n";
            value.Free();
        }
    }
    const std::string command = std::string(LH_PYTHON3) + " " + LH_JSON_PEER + " " + folder.File("ours.json") + " " +
                                folder.File("theirs.json");
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(folder.File("theirs.json"));
    std::string line;
    size_t i = 0;
    size_t pairs = 0;
    while (std::getline(in, line) && i < texts.size()) {
        // Counts the lines that hold one of the troublesome halves. Without any, the comparison
        // below could pass while never touching the case it is for. Python writes these escapes in
        // lower case.
        if (line.find("\\ud836") != std::string::npos || line.find("\\ud837") != std::string::npos) ++pairs;
        EXPECT_EQ(Text(Call("json_parse", {Str(line)})), texts[i]) << line;
        ++i;
    }
    EXPECT_EQ(i, texts.size());
    EXPECT_GT(pairs, 0u) << "Python wrote no pair of the halves json-c mistakes";

    // U+1D800 less 10000 is D800. Its upper ten bits, 36, give the high half D836, and its lower
    // ten bits, 0, give the low half DC00. The last character below gives D837 and DFFF in the
    // same way.
    const std::string signWriting = "\xF0\x9D\xA0\x80";     // U+1D800
    const std::string last = "\xF0\x9D\xBF\xBF";            // U+1DFFF
    const std::string replacement = "\xEF\xBF\xBD";          // U+FFFD
    struct Case {
        const char* json;
        // Empty for the array case, whose parts are checked separately in the loop.
        std::string text;
    } cases[] = {
        {R"("\uD836\uDC00")", signWriting},
        {R"("\ud837\udfff")", last},
        {R"('\uD836\uDC00')", signWriting},
        {R"(["x", {"\uD836\uDC00": 1}, "\uD836\uDC00"])", ""},
        // A quote in a comment opens no string.
        {R"(/* " */ "\uD836\uDC00")", signWriting},
        // Lone halves stay as json-c reads them.
        {R"("\uD836")", replacement},
        {R"("\uDC00\uD836")", replacement + replacement},
        {R"("\uD836\u0041")", replacement + "A"},
        {R"("\uD836\uD836\uDC00")", replacement + signWriting},
        // An escaped backslash: the text \uD836, then a lone low half.
        {R"("\\uD836\uDC00")", "\\uD836" + replacement},
    };
    for (const Case& c : cases) {
        const RValue& value = Call("json_parse", {Str(c.json)});
        if (value.Kind() == KIND_ARRAY) {
            ASSERT_EQ(value.pArray->length, 3) << c.json;
            EXPECT_EQ(Text(value.pArray->elements[2]), signWriting) << c.json;
            // The pair must survive in a member name as well as in a string value, so the object
            // is written out again and its name compared.
            EXPECT_EQ(Stringify(value.pArray->elements[1]), "{\"" + signWriting + "\":1.0}") << c.json;
            continue;
        }
        EXPECT_EQ(Text(value), c.text) << c.json;
    }
    // Refusals keep their reasons.
    EXPECT_EQ(Error("json_parse", {Str(R"("\uD836\uDC0")")}), "JSON parse error : invalid string sequence");
    EXPECT_EQ(Error("json_parse", {Str(R"("\uD836\uDC00" x)")}),
              "JSON parse error : extra characters at the end of JSON");
}

} // namespace
