/*
 * Compares the exact text from Json_Stringify, first for single values and then for nested ones,
 * in compact and indented form. Two small helpers build an RValue by setting its kind and payload
 * directly, so a case needs little set-up. The nesting test marks the main thread and initialises
 * the variable code before it allocates objects, then extends one struct step by step, so its
 * checks depend on their order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Json_Value.h"

namespace {

// Callers pass 0 as bits and then store through val, v32, pArray or pObj when the payload is not a
// 64-bit integer.
RValue Value(uint32_t kind, int64_t bits)
{
    RValue v;
    v.flags = 0;
    v.kind = kind;
    v.v64 = bits;
    return v;
}

RValue Real(double d)
{
    RValue v = Value(KIND_NUMBER, 0);
    v.val = d;
    return v;
}

TEST(JsonStringify, ScalarsFollowTheJsonForms)
{
    RValue text = Value(KIND_UNDEFINED, 0);
    RValue_MakeString(&text, "a/b\"\n\x01");
    RValue boolean = Real(1.0);
    // Only the kind changes, so the payload is still the double 1.0.
    boolean.kind = KIND_BOOL;
    RValue int32 = Value(KIND_INT32, 0);
    int32.v32 = -7;
    struct Case {
        RValue value;
        const char* json;
    };
    const Case cases[] = {
        {Real(1.0), "1.0"},
        {Real(0.1), "0.10000000000000001"},
        {Real(-1e21), "-1e+21"},
        {Real(INFINITY), "\"@@infinity$$\""},
        {Real(-INFINITY), "\"@@-infinity$$\""},
        {Real(NAN), "\"@@nan$$\""},
        {Value(KIND_INT64, 2147483646), "2147483646"},
        {Value(KIND_INT64, 2147483647), "2147483647.0"},
        {Value(KIND_INT64, INT64_MAX), "\"@i64@7fffffffffffffff$i64$\""},
        {int32, "-7"},
        {boolean, "true"},
        {Value(KIND_UNDEFINED, 0), "null"},
        {Value(KIND_PTR, 0x1234), "\"0000000000001234\""},
        {Value(KIND_PTR, 0), "null"},
        {text, "\"a\\/b\\\"\\n\\u0001\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Json_Stringify(&c.value, false), c.json);
        // Scalars have nothing to nest, so the indented form must give the same text.
        EXPECT_EQ(Json_Stringify(&c.value, true), c.json);
    }
    text.Free();
}

TEST(JsonStringify, StructsAndArraysNestAndIndent)
{
    RunnerState_MarkMainThread();
    Code_Variable_Init(0);
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    RValue list = Value(KIND_ARRAY, 0);
    list.pArray = Array_Create();
    RValue one = Real(1.0);
    RValue x = Value(KIND_UNDEFINED, 0);
    RValue_MakeString(&x, "x");
    Array_SetElement(&list, &one, nullptr, 0);
    Array_SetElement(&list, &x, nullptr, 1);
    object->AddValue("a", &list, 0);
    RValue value = Value(KIND_STRUCT, 0);
    value.pObj = object;

    EXPECT_EQ(Json_Stringify(&value, false), "{\"a\":[1.0,\"x\"]}");
    EXPECT_EQ(Json_Stringify(&value, true), "{\n  \"a\":[\n    1.0,\n    \"x\"\n  ]\n}");

    RValue empty = Value(KIND_ARRAY, 0);
    empty.pArray = Array_Create();
    EXPECT_EQ(Json_Stringify(&empty, true), "[\n]");
    RValue plain = Value(KIND_STRUCT, 0);
    plain.pObj = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    EXPECT_EQ(Json_Stringify(&plain, false), "{}");

    // A struct that holds itself stops at the nesting limit instead of
    // recursing without end.
    object->AddValue("self", &value, 0);
    // The number and the string under "a" never print as null, so a null found here marks the
    // level where nesting stopped.
    const std::string deep = Json_Stringify(&value, false);
    EXPECT_NE(deep.find("null"), std::string::npos);

    x.Free();
    list.Free();
    empty.Free();
}

} // namespace
