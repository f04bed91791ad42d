#pragma once
// A fixture for the array, struct, value-kind and call built-ins: the
// families registered on a clean registry, a native built-in whose body each
// test supplies (passed to built-ins as a callback by its function number or
// as a method value), and builders of array values.

#include <functional>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Function/Array_Functions.h"
#include "engine/Files/Function/Call_Functions.h"
#include "engine/Files/Function/Struct_Functions.h"
#include "engine/Files/Function/Type_Functions.h"
#include "tests/engine/Files/Function/builtin_test_support.h"

namespace CollectionTest {

// The body of "test_callback" for the running test.
inline std::function<void(RValue& result, int argc, RValue* args)> CallbackBody;

inline void TestCallback(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (CallbackBody) CallbackBody(result, argc, args);
}

class Fixture : public BuiltinTest::Fixture {
protected:
    void SetUp() override
    {
        BuiltinTest::Fixture::SetUp();
        ArrayFunctions_Register();
        StructFunctions_Register();
        TypeFunctions_Register();
        CallFunctions_Register();
        Function_Add("test_callback", TestCallback, -1, true);
        EXPECT_TRUE(Function_Find("test_callback", &callbackId_));
        CallbackBody = nullptr;
        rootDepth_ = GCRoots_Depth();
    }
    void TearDown() override
    {
        EXPECT_EQ(GCRoots_Depth(), rootDepth_) << "the root stack is balanced";
        CallbackBody = nullptr;
        for (RValue& v : texts_) v.Free();
        texts_.clear();
        BuiltinTest::Fixture::TearDown();
    }

    // The callback as a function number.
    RValue Callback() const { return RuntimeTest::Real(callbackId_); }

    // A new plain struct value.
    static RValue NewStruct()
    {
        RValue v = RuntimeTest::Undefined();
        v.InitObject(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT));
        ZQObjectBase_InitAsStruct(&v);
        return v;
    }
    // A new string value, released when the test ends.
    RValue Text(const char* text)
    {
        RValue v = RuntimeTest::Undefined();
        RValue_MakeString(&v, text);
        texts_.push_back(v);
        return v;
    }
    static std::string TextOf(const RValue& r) { return r.Kind() == KIND_STRING ? r.pStr->text : "<not text>"; }

    // A new array value of reals, owned by the caller.
    static RValue Reals(const std::vector<double>& values)
    {
        RValue v = RuntimeTest::Undefined();
        RValueArray* array = ArrayValue_New(&v, static_cast<int64_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i) array->elements[i].InitReal(values[i]);
        return v;
    }

    static std::vector<double> RealsOf(const RValue& v)
    {
        std::vector<double> out;
        EXPECT_EQ(v.Kind(), KIND_ARRAY);
        if (v.Kind() != KIND_ARRAY || v.pArray == nullptr) return out;
        for (int32_t i = 0; i < v.pArray->length; ++i) {
            const RValue& e = v.pArray->elements[i];
            out.push_back(e.Kind() == KIND_NUMBER ? e.val : -999.0);
        }
        return out;
    }

    // Calls with values the test owns (plain copies are passed, as compiled
    // code passes its arguments); the result stays valid until the next call.
    RValue& With(const char* name, std::vector<RValue> values) { return CallValues(name, values); }

    int32_t callbackId_ = -1;
    int rootDepth_ = 0;
    std::vector<RValue> texts_;
};

} // namespace CollectionTest
