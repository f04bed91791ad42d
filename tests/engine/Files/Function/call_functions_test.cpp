/*
 * Checks how function numbers and method values are made, bound, called and named, using the
 * fixture's native test_callback as the function. Most tests send values through With and look at
 * the returned value; others call the runtime's own conversions, which must agree with the
 * built-ins. Tests that need the callback to do something put a lambda in CallbackBody first, and
 * read what it recorded after the call. Errors are compared by their text.
 */
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "tests/engine/Files/Function/collection_test_support.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

class CallFunctionsTest : public CollectionTest::Fixture {
protected:
};

TEST_F(CallFunctionsTest, FunctionNumbersBecomeOneCachedMethodEach)
{
    const RValue first = With("method", {Undefined(), Callback()});
    ASSERT_NE(Method_FromValue(&first), nullptr);
    const RValue again = With("method", {Undefined(), Callback()});
    EXPECT_EQ(first.pObj, again.pObj) << "one method object per function";
    EXPECT_EQ(Method_FromValue(&first)->m_BoundSelf.Kind(), KIND_UNSET) << "unbound";

    // The runtime's own conversions of a function number go through the same
    // built-in and so get the same object.
    RValue made = Undefined();
    ASSERT_TRUE(Method_MakeForFunctionId(&made, callbackId_, nullptr, nullptr));
    EXPECT_EQ(made.pObj, first.pObj);
    RValue number = Callback();
    RValue* fromArgument = Arg_GetMethod(&number, 0, nullptr, nullptr);
    ASSERT_NE(fromArgument, nullptr);
    EXPECT_EQ(fromArgument->pObj, first.pObj);
    EXPECT_EQ(Method_GetFunctionIndex(&first), callbackId_);

    // Bound to a struct: a new object, whose self is that struct.
    const RValue self = NewStruct();
    const RValue bound = With("method", {self, Callback()});
    EXPECT_NE(bound.pObj, first.pObj);
    // The self is compared by object pointer, so an equal copy of the struct would not pass.
    EXPECT_EQ(With("method_get_self", {bound}).pObj, self.pObj);
    EXPECT_EQ(With("method_get_self", {first}).Kind(), KIND_UNDEFINED);
    // Here the second argument is already a method value rather than a number; only its function
    // is taken over, and the self it was bound to is dropped.
    const RValue rebound = With("method", {Undefined(), bound});
    EXPECT_EQ(With("method_get_self", {rebound}).Kind(), KIND_UNDEFINED) << "a method value can be unbound again";
    EXPECT_EQ(Method_GetFunctionIndex(&rebound), callbackId_);
}

// Stands in for the method built-in and counts its runs. It gives a plain number, so its result
// can't be mistaken for a real method object.
int MethodMakerCalls = 0;
void CountingMethodMaker(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    ++MethodMakerCalls;
    result.InitReal(7);
}

// The runtime keeps where "method" was found between calls; a table built
// again (a restart) or a replaced built-in must be followed, not the old record.
TEST_F(CallFunctionsTest, FunctionValuesFollowTheMethodBuiltinAfterTheTableChanges)
{
    RValue made = Undefined();
    ASSERT_TRUE(Method_MakeForFunctionId(&made, callbackId_, nullptr, nullptr));
    ASSERT_NE(Method_FromValue(&made), nullptr);

    MethodMakerCalls = 0;
    Function_FreeAll();
    Function_Add("test_callback", CollectionTest::TestCallback, -1, true);
    Function_Add("method", CountingMethodMaker, 2, true);
    // The number is looked up again because the table was emptied and refilled, so callbackId_
    // from SetUp may no longer name this function.
    int32_t callback = -1;
    ASSERT_TRUE(Function_Find("test_callback", &callback));
    RValue again = Undefined();
    ASSERT_TRUE(Method_MakeForFunctionId(&again, callback, nullptr, nullptr));
    EXPECT_EQ(MethodMakerCalls, 1) << "the new table's method built-in made it";
    EXPECT_EQ(again.Kind(), KIND_NUMBER);

    Function_Replace("method", CollectionTest::TestCallback);
    // The replacement runs this body and gives 9, while the counting maker gives 7. Together with
    // a count that stays at 1, this tells which of the two ran.
    CollectionTest::CallbackBody = [](RValue& result, int, RValue*) { result.InitReal(9); };
    RValue replaced = Undefined();
    ASSERT_TRUE(Method_MakeForFunctionId(&replaced, callback, nullptr, nullptr));
    EXPECT_EQ(MethodMakerCalls, 1);
    EXPECT_EQ(replaced.Kind() == KIND_NUMBER ? replaced.val : 0.0, 9.0) << "the replacement ran";
}

TEST_F(CallFunctionsTest, IdsThatNameNoFunctionAreRefused)
{
    // Negative numbers give undefined without an error, unlike the large unknown ids below, which
    // throw.
    EXPECT_EQ(With("method", {Undefined(), Real(-1)}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(With("method", {Undefined(), Real(-7)}).Kind(), KIND_UNDEFINED);
    // Between the built-in and script tables, past the scripts, far out.
    for (double id : {99999.0, 100000.0 + 77, 500000.0, 4e9}) {
        EXPECT_NE(RuntimeTest::ErrorOf([&] { With("method", {Undefined(), Real(id)}); }).find("names no function"),
                  std::string::npos)
            << id;
    }
    // A number as first argument is looked up as an instance, so the call fails on 100777 although
    // the function itself is valid.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("method", {Real(100777), Callback()}); }),
              "Unable to find instance for id 100777");
}

TEST_F(CallFunctionsTest, ScriptExecuteExtPassesEveryElementFromTheHeap)
{
    std::vector<double> received;
    CollectionTest::CallbackBody = [&](RValue& result, int argc, RValue* args) {
        // Cleared on every call, so received holds the arguments of the latest call alone.
        received.clear();
        for (int i = 0; i < argc; ++i) received.push_back(args[i].val);
        result.InitReal(argc);
    };
    ScopedRValue none;
    none.v = Reals({});
    // An empty array still calls the function, with an argument count of 0.
    EXPECT_EQ(With("script_execute_ext", {Callback(), none.v}).val, 0);
    std::vector<double> hundred;
    for (int i = 0; i < 100; ++i) hundred.push_back(i * 3);
    ScopedRValue many;
    many.v = Reals(hundred);
    EXPECT_EQ(With("script_execute_ext", {Callback(), many.v}).val, 100);
    EXPECT_EQ(received, hundred);
    // The third argument is the first index to pass: from 98 in an array of 100, elements 98 and
    // 99 remain, so the callback counts 2.
    EXPECT_EQ(With("script_execute_ext", {Callback(), many.v, Real(98)}).val, 2);
    // A negative count walks backwards from the offset. Starting at index 5 with -3 passes
    // elements 5, 4 and 3, which hold i * 3: 15, 12 and 9.
    EXPECT_EQ(With("script_execute_ext", {Callback(), many.v, Real(5), Real(-3)}).val, 3);
    EXPECT_EQ(received, (std::vector<double>{15, 12, 9}));
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("script_execute_ext", {Callback(), Real(3)}); }),
              "script_execute_ext : argument 2 is not an array");

    const RValue method = With("method", {Undefined(), Callback()});
    // method_call takes the same array, offset and count; from 0 with a count of 4 it passes four
    // elements.
    EXPECT_EQ(With("method_call", {method, many.v, Real(0), Real(4)}).val, 4);
    EXPECT_EQ(With("script_execute", {Callback(), Real(1), Real(2)}).val, 2);
    EXPECT_EQ(received, (std::vector<double>{1, 2}));
}

TEST_F(CallFunctionsTest, ScriptNamesAndExistence)
{
    EXPECT_EQ(TextOf(With("script_get_name", {Callback()})), "test_callback");
    const RValue method = With("method", {Undefined(), Callback()});
    EXPECT_EQ(TextOf(With("script_get_name", {method})), "test_callback");
    // The two failures read differently: 99999, below the script ids, gives <unknown>, while
    // 100042, a script id with no script, gives <undefined>.
    EXPECT_EQ(TextOf(With("script_get_name", {Real(99999)})), "<unknown>");
    EXPECT_EQ(TextOf(With("script_get_name", {Real(100042)})), "<undefined>");
    EXPECT_EQ(TextOf(With("script_get_name", {Undefined()})), "<undefined>");
    EXPECT_FALSE(With("script_exists", {Real(100042)}).val != 0.0);
    EXPECT_FALSE(With("script_exists", {Undefined()}).val != 0.0);
    RValue text = Undefined();
    RValue_MakeString(&text, "abc");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("script_exists", {text}); }),
              "script_exists argument 1 incorrect type (string) expecting a Number (ZQGI32)");
    // This string was not made by the fixture's Text, so TearDown doesn't know of it and it is
    // freed here.
    text.Free();
}

} // namespace
