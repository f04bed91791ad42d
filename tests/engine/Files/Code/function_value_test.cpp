// Calls through function values: self and other of bound and unbound
// methods, padding of missing arguments, Arguments objects, accessor pairs,
// native function objects and the callable test.

#include "tests/engine/Files/Code/object_test_support.h"

#include <cmath>
#include <cstring>

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/Method_Accessor.h"
#include "engine/Files/Code/Object/Method_Arguments.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"

namespace {

// What the last native call saw.
struct CallLog {
    // Kept as object pointers, converted with Instance_AsObject, so a test can compare them
    // directly with the structs it made.
    ZQObjectBase* self = nullptr;
    ZQObjectBase* other = nullptr;
    // Starts at -1 so that a call with no arguments, which records 0, can be told from no call at
    // all.
    int argc = -1;
    // Written only when a call has at least one argument; after a call without arguments it still
    // holds what it held before.
    RValue firstArg{};
    int calls = 0;
};
// Shared by both recording routines below. SetUp clears it before each test; a test that makes
// several calls either resets it itself or counts on calls adding up.
CallLog g_Log;

// Stands in for a native routine and receives its arguments as one contiguous array. The result 42
// differs from the 7 of RecordCompiled, so a test can tell from the result alone which kind of
// code ran.
void Record(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    g_Log.self = Instance_AsObject(self);
    g_Log.other = Instance_AsObject(other);
    g_Log.argc = argc;
    if (argc > 0) g_Log.firstArg = args[0];
    ++g_Log.calls;
    result.kind = KIND_INT32;
    result.v32 = 42;
}

// The compiled counterpart of Record. Here args is an array of pointers to values, hence the extra
// dereference for the first argument, and the result pointer is also the return value.
RValue* RecordCompiled(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    g_Log.self = Instance_AsObject(self);
    g_Log.other = Instance_AsObject(other);
    g_Log.argc = argc;
    if (argc > 0) g_Log.firstArg = *args[0];
    ++g_Log.calls;
    result->kind = KIND_INT32;
    result->v32 = 7;
    return result;
}

RValue Undefined()
{
    RValue v{};
    v.kind = KIND_UNDEFINED;
    return v;
}

RValue Real(double d)
{
    RValue v{};
    v.InitReal(d);
    return v;
}

class FunctionValueTest : public ObjectTest {
protected:
    // The base fixture is set up first, then the root prototype, and last the log, so nothing done
    // during set-up can show up as a recorded call.
    void SetUp() override
    {
        ObjectTest::SetUp();
        Prototypes_InitRoot();
        g_Log = CallLog{};
        result_ = Undefined();
    }
    // The result is released before the base fixture tears down, the reverse of the set-up order.
    void TearDown() override
    {
        result_.Free();
        ObjectTest::TearDown();
    }

    // Makes the object through JS_NewObject, which gives it the root prototype, and hands it to
    // Keep so that it goes with the test.
    ZQObjectBase* NewObject()
    {
        RValue v{};
        JS_NewObject(&v);
        return Keep(v.pObj);
    }

    // An Arguments object and its elements, destroyed with the test.
    ZQObjectBase* NewArguments(ZQObjectBase* method, int argc, const RValue* args, bool noCallee)
    {
        RValue v{};
        Arguments_Create(&v, method, argc, args, noCallee);
        Keep(v.pObj);
        // The elements live in an object of their own, so keeping the Arguments object alone would
        // not cover them.
        Keep(ArrayLike_GetElements(v.pObj));
        return v.pObj;
    }

    // A method whose only code is a native routine: neither a script nor a compiled function is
    // set, so a call has to end up in the routine.
    CScriptRef* NativeMethod(TRoutine routine = &Record)
    {
        auto* method = Keep(new CScriptRef());
        method->m_Native = routine;
        return method;
    }

    // A property object (getter in slot 0, setter in slot 1) as a struct value.
    RValue Property(ZQObjectBase* getter, ZQObjectBase* setter)
    {
        ZQObjectBase* pair = Keep(ZQObjectBase_Alloc(2, KIND_UNSET, ZQOBJECT_KIND_PROPERTY_PAIR));
        ZQObjectBase* functions[2] = {getter, setter};
        for (int32_t slot = 0; slot < 2; ++slot) {
            // A null function leaves its slot uncreated, and that is how the tests express a
            // property without a getter or without a setter.
            if (functions[slot] == nullptr) continue;
            RValue* cell = ZQObjectBase_GetOrCreateSlot(pair, slot);
            cell->kind = KIND_ACCESSOR;
            cell->pObj = functions[slot];
        }
        return StructValue(pair);
    }

    RValue result_{};
};

// ---- self and other ---------------------------------------------------------------

TEST_F(FunctionValueTest, SelfAndOtherOfBoundAndUnboundMethods)
{
    ZQObjectBase* caller = NewStruct();
    ZQObjectBase* callerOther = NewStruct();
    ZQObjectBase* bound = NewStruct();
    CScriptRef* method = NativeMethod();
    const RValue value = StructValue(method);

    struct Row {
        bool bound;
        bool withArgs; // Method_InvokeWithArgs, else Method_Invoke
        ZQObjectBase* self;
        ZQObjectBase* other;
    };
    // An unbound method takes self and other from the call. A bound one runs with the bound object
    // as self and the caller as other, so callerOther is dropped in the second row. Method_Invoke
    // has no parameter for other: unbound, the caller fills both places.
    const Row rows[] = {
        {false, true, caller, callerOther},
        {true, true, bound, caller},
        {false, false, caller, caller},
        {true, false, bound, caller},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "bound " << row.bound << " withArgs " << row.withArgs);
        // One method object serves all the rows, so the binding of the second row would carry over
        // into the third, which expects an unbound call.
        method->m_BoundSelf.SetUnset();
        if (row.bound) method->m_BoundSelf.InitObject(bound);
        RValue args[2] = {Real(1), Real(2)};
        g_Log = CallLog{};
        const int32_t status =
            row.withArgs ? Method_InvokeWithArgs(Object_AsInstance(caller), Object_AsInstance(callerOther), &result_,
                                                 &value, 2, args)
                         : Method_Invoke(Object_AsInstance(caller), &result_, &value, 2, args);
        // Status 0 says the value was a method. The next test shows the other answer, 1, for
        // values that cannot be called.
        EXPECT_EQ(status, 0);
        EXPECT_EQ(g_Log.self, row.self);
        EXPECT_EQ(g_Log.other, row.other);
        EXPECT_EQ(g_Log.argc, 2);
        EXPECT_EQ(result_.v32, 42);
    }
    method->m_BoundSelf.SetUnset();
}

TEST_F(FunctionValueTest, ValuesThatAreNotMethodsAreNotCalled)
{
    ZQObjectBase* caller = NewStruct();
    // An object of the method kind that is no method object of ours.
    ZQObjectBase* fake = Keep(ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_METHOD));
    // Has the struct kind but no object behind it, so a check of the kind alone would let it
    // through to a null pointer.
    RValue nullStruct{};
    nullStruct.InitObject(nullptr);
    const RValue values[] = {Real(3), StructValue(caller), nullStruct, StructValue(fake), Undefined()};
    for (const RValue& value : values) {
        // A kind that no call here would produce, set afresh for each value, so that any write to
        // the result shows.
        result_.kind = KIND_BOOL;
        EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result_, &value, 0, nullptr), 1);
        EXPECT_EQ(Method_InvokeWithArgs(Object_AsInstance(caller), nullptr, &result_, &value, 0, nullptr), 1);
        EXPECT_EQ(result_.kind, KIND_BOOL); // untouched
    }
    EXPECT_EQ(g_Log.calls, 0);
}

// A method object with no code still counts as a method: the status is 0, not 1, and the unchanged
// null kind is the only sign that nothing ran.
TEST_F(FunctionValueTest, MethodWithoutCodeLeavesTheResultAlone)
{
    auto* empty = Keep(new CScriptRef());
    const RValue value = StructValue(empty);
    result_.kind = KIND_NULL;
    EXPECT_EQ(Method_Invoke(nullptr, &result_, &value, 0, nullptr), 0);
    EXPECT_EQ(result_.kind, KIND_NULL);
}

// Twenty arguments holding 10 to 29 go in as an array of values and must arrive as an array of
// pointers. The first pointer then leads to 0 + 10 = 10.
TEST_F(FunctionValueTest, CompiledFunctionsGetPointersToTheArguments)
{
    ZQObjectBase* caller = NewStruct();
    auto* method = Keep(new CScriptRef());
    method->m_Compiled = &RecordCompiled;
    const RValue value = StructValue(method);
    RValue args[20];
    for (int i = 0; i < 20; ++i) args[i] = Real(i + 10); // beyond the inline pointer block
    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result_, &value, 20, args), 0);
    EXPECT_EQ(g_Log.argc, 20);
    EXPECT_EQ(g_Log.firstArg.val, 10.0);
    EXPECT_EQ(g_Log.self, caller);
    EXPECT_EQ(result_.v32, 7);
}

TEST_F(FunctionValueTest, AScriptsCompiledRecordIsCalledWhenTheMethodHasNoCodeOfItsOwn)
{
    ZQObjectBase* caller = NewStruct();
    ZQObjectBase* bound = NewStruct();
    // The method reaches this record through its script, and both are locals of the test, so they
    // have to stay in scope for as long as the method may be called.
    CompiledFunction record{"qvl_Script_step", &RecordCompiled, nullptr};
    CScript script("qvl_Script_step");
    script.compiledEntry = &record;
    auto* method = Keep(new CScriptRef());
    method->m_Script = &script;
    method->m_BoundSelf = StructValue(bound);
    const RValue value = StructValue(method);
    RValue args[2] = {Real(3), Real(4)};

    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result_, &value, 2, args), 0);
    EXPECT_EQ(g_Log.calls, 1);
    EXPECT_EQ(g_Log.argc, 2);
    EXPECT_EQ(g_Log.firstArg.val, 3.0);
    // Binding works for compiled code as it does for native routines: the bound struct becomes
    // self and the caller moves to other.
    EXPECT_EQ(g_Log.self, bound);
    EXPECT_EQ(g_Log.other, caller);
    EXPECT_EQ(result_.v32, 7);

    // A record without a function is no code: nothing runs.
    record.function = nullptr;
    result_.kind = KIND_NULL;
    EXPECT_EQ(Method_Invoke(Object_AsInstance(caller), &result_, &value, 2, args), 0);
    // The count is still 1 from the first call, although the status was 0 again.
    EXPECT_EQ(g_Log.calls, 1);
    EXPECT_EQ(result_.kind, KIND_NULL);
}

TEST_F(FunctionValueTest, ABytecodeFunctionComesBeforeANativeRoutine)
{
    CScript script("qvl_Script_walk");
    script.code = new CCode(0x7FFFFFF0, 0); // a unit with no words: runs nothing
    auto* method = Keep(new CScriptRef());
    method->m_Script = &script;
    method->m_Native = &Record; // never reached: bytecode comes first
    const RValue value = StructValue(method);
    EXPECT_EQ(ErrorOf([&] { Method_Invoke(nullptr, &result_, &value, 0, nullptr); }), "");
    // The empty unit ran nothing, yet the native routine was not tried in its place: having
    // bytecode decides the choice, not what the bytecode does.
    EXPECT_EQ(g_Log.calls, 0);
}

// ---- padding and Arguments objects ----------------------------------------------------

TEST_F(FunctionValueTest, MissingArgumentsPadWithUndefinedUpToTheDeclaredLength)
{
    CScriptRef* function = Keep(Function_CreateNative(&Record, 3, false));
    RValue given[1] = {Real(5)};

    // One argument against a declared length of 3 makes a padded list of three: the given 5, then
    // two undefined values.
    PaddedArguments padded(function, 1, given);
    ASSERT_TRUE(padded.Padded());
    ASSERT_EQ(padded.Count(), 3);
    EXPECT_EQ(padded.Values()[0].val, 5.0);
    EXPECT_EQ(padded.Values()[1].Kind(), KIND_UNDEFINED);
    EXPECT_EQ(padded.Values()[2].Kind(), KIND_UNDEFINED);

    RValue enough[4] = {Real(1), Real(2), Real(3), Real(4)};
    // Four arguments already cover the declared 3, so nothing is copied or cut off. Values() is
    // the caller's own array, which must therefore outlive this object.
    PaddedArguments asGiven(function, 4, enough);
    EXPECT_FALSE(asGiven.Padded());
    EXPECT_EQ(asGiven.Values(), enough);
    EXPECT_EQ(asGiven.Count(), 4);
}

// The length is read from the function's "length" member at each call, so a script's change to it
// counts. Fractions are cut (2.9 gives 2), negative numbers and NaN give 0, huge ones stop at
// FunctionDeclaredLength_Max, and the string "3" is not converted but gives 0.
TEST_F(FunctionValueTest, DeclaredLengthIsANumberWithinBounds)
{
    CScriptRef* function = Keep(Function_CreateNative(&Record, 0, false));
    const int32_t slot = Slot("length");
    struct Row {
        RValue length;
        int32_t expected;
    };
    RValue text{};
    RValue_MakeString(&text, "3");
    const Row rows[] = {
        {Real(2.9), 2}, {Real(-4), 0}, {Real(1e12), FunctionDeclaredLength_Max}, {Real(NAN), 0}, {text, 0},
    };
    for (const Row& row : rows) {
        function->SetSlotValue(slot, &row.length, 0);
        EXPECT_EQ(Function_DeclaredLength(function), row.expected);
    }
    text.Free();
}

// With one argument given and three declared, "length" reports 1 while the elements span indexes 0
// to 2. An index inside that span without a value reads as undefined, and one beyond it as unset,
// meaning no such member.
TEST_F(FunctionValueTest, ArgumentsObjectOfAThreeParameterFunctionCalledWithOne)
{
    CScriptRef* function = Keep(Function_CreateNative(&Record, 3, false));
    RValue given[1] = {Real(8)};
    ZQObjectBase* object = NewArguments(function, 1, given, false);
    EXPECT_STREQ(object->m_ClassName, "Arguments");

    RValue member{};
    JS_GetProperty(object, &member, "length");
    EXPECT_EQ(member.val, 1.0);
    EXPECT_EQ(member.flags, MEMBER_FLAGS_RUNTIME);
    JS_GetProperty(object, &member, "0");
    EXPECT_EQ(member.val, 8.0);
    JS_GetProperty(object, &member, "2"); // declared but not given
    EXPECT_EQ(member.Kind(), KIND_UNDEFINED);
    JS_GetProperty(object, &member, "3"); // beyond the declared count
    EXPECT_EQ(member.Kind(), KIND_UNSET);
    JS_GetProperty(object, &member, "callee");
    EXPECT_EQ(member.pObj, function);
    EXPECT_EQ(member.flags, MEMBER_FLAGS_RUNTIME);

    // Element writes go to the elements object; other names are members.
    const RValue nine = Real(9);
    // Index 1 was declared but not given, and it can still be written like a given one.
    JS_PutProperty(object, &nine, "1", false);
    JS_GetProperty(object, &member, "1");
    EXPECT_EQ(member.val, 9.0);
    // Writing index 5 grows the elements from three to six, so index 4, untouched so far, changes
    // from unset to undefined.
    Arguments_SetMember(object, &nine, "5");
    JS_GetProperty(object, &member, "5");
    EXPECT_EQ(member.val, 9.0);
    JS_GetProperty(object, &member, "4"); // the elements now reach index 5
    EXPECT_EQ(member.Kind(), KIND_UNDEFINED);
    Arguments_SetMember(object, &nine, "extra");
    // A name that is not an index lands on the Arguments object itself, as a member with no flags.
    EXPECT_EQ(ZQObjectBase_FindSlotByName(object, "extra")->flags, 0u);

    RValue deleted{};
    // Deleting an existing element reports 1 and leaves a gap: index 0 then reads as undefined,
    // not unset, because the span of the elements does not shrink.
    JS_DeleteProperty(object, &deleted, "0", true);
    EXPECT_EQ(deleted.val, 1.0);
    JS_GetProperty(object, &member, "0");
    EXPECT_EQ(member.Kind(), KIND_UNDEFINED);
    JS_DeleteProperty(object, &deleted, "99", true);
    EXPECT_EQ(deleted.val, 0.0);

    // The last parameter, noCallee, leaves the "callee" member out altogether, so it reads as
    // unset.
    JS_GetProperty(NewArguments(function, 1, given, true), &member, "callee");
    EXPECT_EQ(member.Kind(), KIND_UNSET);
}

// ---- accessor pairs ------------------------------------------------------------------------

TEST_F(FunctionValueTest, GetterAndSetterRunWithTheObjectAsSelfAndOther)
{
    ZQObjectBase* object = NewStruct();
    CScriptRef* getter = NativeMethod();
    CScriptRef* setter = NativeMethod();
    const RValue property = Property(getter, setter);

    Accessor_CallGetter(object, &result_, &property);
    EXPECT_EQ(g_Log.self, object);
    EXPECT_EQ(g_Log.other, object);
    EXPECT_EQ(g_Log.argc, 0);
    EXPECT_EQ(result_.v32, 42);

    const RValue value = Real(3.5);
    Accessor_CallSetter(object, &value, &property);
    EXPECT_EQ(g_Log.argc, 1);
    EXPECT_EQ(g_Log.firstArg.val, 3.5);
    // The log was not reset between the two calls, so 2 means one run of the getter and one of the
    // setter.
    EXPECT_EQ(g_Log.calls, 2);
}

TEST_F(FunctionValueTest, MissingGetterReadsUndefinedAndMissingSetterIgnoresTheAssignment)
{
    ZQObjectBase* object = NewObject();
    const RValue property = Property(nullptr, nullptr);
    // A marker kind: it must be replaced by undefined, which shows that a missing getter writes a
    // result and does not merely leave the old one.
    result_.kind = KIND_NULL;
    Accessor_CallGetter(object, &result_, &property);
    EXPECT_EQ(result_.Kind(), KIND_UNDEFINED);
    const RValue value = Real(1);
    Accessor_CallSetter(object, &value, &property);
    EXPECT_EQ(g_Log.calls, 0);

    // Through assignment: the accessor property stays, nothing is stored.
    object->SetSlotValue(Slot("p"), &property, MEMBER_FLAGS_ORDINARY);
    // The assignment finds an accessor without a setter and is dropped. Were the number stored
    // instead, it would replace the pair and the property would stop being an accessor.
    JS_PutProperty(object, &value, "p", false);
    EXPECT_EQ(object->FindSlot(Slot("p"))->pObj, property.pObj);
}

TEST_F(FunctionValueTest, PropertyValueRunsTheGetterOfAnInheritedAccessor)
{
    ZQObjectBase* prototype = NewStruct();
    prototype->m_GetHook = &Object_GetOwnMember;
    ZQObjectBase* object = NewStruct();
    object->m_Prototype = prototype;
    const RValue property = Property(NativeMethod(), nullptr);
    prototype->SetSlotValue(Slot("p"), &property, MEMBER_FLAGS_ORDINARY);
    const RValue plain = Real(4);
    prototype->SetSlotValue(Slot("plain"), &plain, MEMBER_FLAGS_ORDINARY);

    RValue value{};
    JS_GetPropertyValue(object, &value, "p");
    EXPECT_EQ(value.v32, 42);
    // The getter is found on the prototype but runs for the object that was read, so it sees that
    // object's state and not the prototype's.
    EXPECT_EQ(g_Log.self, object);
    JS_GetPropertyValue(object, &value, "plain");
    EXPECT_EQ(value.val, 4.0);
    JS_GetPropertyValue(object, &value, "absent");
    // A name found nowhere on the chain gives unset, while "q" below, which exists but has no
    // getter, gives undefined. Callers can tell the two apart.
    EXPECT_EQ(value.Kind(), KIND_UNSET);

    const RValue noGetter = Property(nullptr, NativeMethod());
    prototype->SetSlotValue(Slot("q"), &noGetter, MEMBER_FLAGS_ORDINARY);
    JS_GetPropertyValue(object, &value, "q");
    EXPECT_EQ(value.Kind(), KIND_UNDEFINED);
}

// Counts the runs of both routines below. It outlives a single test, so the test sets it to 0
// before its first call.
int g_EngineGetterCalls = 0;
void EngineGetter(ZQObjectBase*, int32_t index, RValue* value)
{
    ++g_EngineGetterCalls;
    value->kind = KIND_INT32;
    // Carries the index in the result, so 100 shows that the routine was called with index 0.
    value->v32 = 100 + index;
}
// Has the same signature as EngineGetter but is never registered. It counts its runs too, so a
// call that should have been refused would show.
void NotAnEngineRoutine(ZQObjectBase*, int32_t, RValue*)
{
    ++g_EngineGetterCalls;
}

TEST_F(FunctionValueTest, OnlyRegisteredEngineRoutinesAreCalledThroughCallCppBuiltin)
{
    // Registration goes by the routine's address and has to come before the first call through a
    // getter that stores that address.
    NativeAccessor_Register(&EngineGetter);
    ZQObjectBase* object = NewStruct();
    auto* getter = Keep(new CScriptRef()); // no code of its own
    getter->AddPtr("[[Call_Cpp_Builtin]]", reinterpret_cast<void*>(&EngineGetter), 0);
    const RValue property = Property(getter, nullptr);
    g_EngineGetterCalls = 0;
    Accessor_CallGetter(object, &result_, &property);
    EXPECT_EQ(g_EngineGetterCalls, 1);
    EXPECT_EQ(result_.v32, 100);

    // A pointer a script could have stored: refused, never jumped to.
    auto* forged = Keep(new CScriptRef());
    forged->AddPtr("[[Call_Cpp_Builtin]]", reinterpret_cast<void*>(&NotAnEngineRoutine), 0);
    const RValue forgedProperty = Property(forged, nullptr);
    // The refusal is an error that names the member holding the pointer; the count checked after
    // it stays at 1, so the routine was not entered.
    const std::string message = ErrorOf([&] { Accessor_CallGetter(object, &result_, &forgedProperty); });
    EXPECT_NE(message.find("[[Call_Cpp_Builtin]]"), std::string::npos) << message;
    EXPECT_EQ(g_EngineGetterCalls, 1);
}

// ---- native function objects ------------------------------------------------------------

TEST_F(FunctionValueTest, NativeConstructorMakesPlainEmptyStructs)
{
    CScriptRef* constructor = Keep(Function_CreateNative(&Record, 2, true));
    EXPECT_STREQ(constructor->m_ClassName, "Function");
    EXPECT_TRUE(constructor->IsExtensible());
    EXPECT_NE(constructor->m_Flags & ObjectFlag_Constructor, 0);
    EXPECT_EQ(constructor->m_HasInstance, &Function_HasInstance);
    const RValue* length = ZQObjectBase_FindSlotByName(constructor, "length");
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->val, 2.0);
    EXPECT_EQ(length->flags, 0u);

    ASSERT_NE(constructor->m_Construct, nullptr);
    RValue made = Undefined();
    constructor->m_Construct(made, Object_AsInstance(constructor), nullptr, 0, nullptr);
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    // Kept only after the kind was confirmed as a struct, since pObj has no meaning for other
    // kinds.
    Keep(made.pObj);
    EXPECT_EQ(made.pObj->m_Prototype, Prototypes_InitRoot());
    // A struct without members may have no map at all or an empty one; both count as empty.
    EXPECT_EQ(made.pObj->varMap == nullptr ? 0 : made.pObj->varMap->Count(), 0);

    CScriptRef* plain = Keep(Function_CreateNative(&Record, 0, false));
    EXPECT_EQ(plain->m_Construct, nullptr);
    EXPECT_EQ(plain->m_Flags & ObjectFlag_Constructor, 0);
}

// The chain runs from value through middle to target. The function's prototype is the struct in
// its slot 0, and the answer is 1 when the walk meets it, 0 when it does not, and 2 when slot 0
// holds no struct.
TEST_F(FunctionValueTest, HasInstanceWalksThePrototypeChainFromThePrototype)
{
    CScriptRef* function = Keep(Function_CreateNative(&Record, 0, true));
    ZQObjectBase* target = NewStruct();
    ZQObjectBase* middle = NewStruct();
    middle->m_Prototype = target;
    ZQObjectBase* value = NewStruct();
    value->m_Prototype = middle;

    const RValue v = StructValue(value);
    EXPECT_EQ(Function_HasInstance(function, &v), 2); // slot 0 holds no struct yet
    function->SetSlotObject(0, target, 0);
    EXPECT_EQ(Function_HasInstance(function, &v), 1);
    const RValue targetItself = StructValue(target);
    // The walk starts at the value's prototype, not at the value, so an object is no instance of a
    // function whose prototype it is itself.
    EXPECT_EQ(Function_HasInstance(function, &targetItself), 0);
    const RValue number = Real(1);
    EXPECT_EQ(Function_HasInstance(function, &number), 0);
}

TEST_F(FunctionValueTest, CallableTestByKind)
{
    CScriptRef* method = NativeMethod();
    const RValue callable = StructValue(method);
    EXPECT_TRUE(JS_IsCallable(&callable));
    const RValue plain = StructValue(NewStruct());
    EXPECT_FALSE(JS_IsCallable(&plain));
    // For these kinds the kind alone settles the answer, so the values need no valid payload.
    for (uint32_t kind : {KIND_NUMBER, KIND_STRING, KIND_UNDEFINED, KIND_INT32, KIND_INT64, KIND_NULL, KIND_BOOL,
                          KIND_REF, KIND_UNSET}) {
        RValue v{};
        v.kind = kind;
        EXPECT_FALSE(JS_IsCallable(&v)) << kind;
    }
    RValue array{};
    array.kind = KIND_ARRAY;
    // Arrays are not answered quietly like the kinds above: they raise an error, and the plain
    // answer false is only seen once errors are suppressed.
    EXPECT_EQ(ErrorOf([&] { JS_IsCallable(&array); }), "unhandled type for JS_IsCallable 2");
    ErrorSuppressed = true;
    EXPECT_FALSE(JS_IsCallable(&array));
    // The switch is global, so left on it would also silence errors that later tests expect.
    ErrorSuppressed = false;

    // Unlike JS_IsCallable, this takes the object pointer itself, and null is an accepted input
    // that gives false.
    EXPECT_TRUE(Method_IsFunctionObject(method));
    EXPECT_FALSE(Method_IsFunctionObject(plain.pObj));
    EXPECT_FALSE(Method_IsFunctionObject(nullptr));
}

} // namespace
