/*
 * Checks the variable routines that scripts read and write through: by object pointer, by value,
 * by numeric id or object index, and on the global object. One test runs a hand-written function
 * shaped like compiled script code; the others call the routines directly and compare return
 * values, stored cells and error texts. The fixture looks the slot numbers up again before each
 * test, after the base class has started the variable registry. Tests also change engine globals
 * such as the running-code hooks, the instance flags and GlobalObject, so whatever the teardown
 * does not restore has to be put back in the test body.
 */
#include <memory>
#include <string>

#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Files/Code/Value/ArrayIndexError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Variable/Variable_FindInstance.h"
#include "variable_test_support.h"

namespace {

// Passed as the index to address the variable itself rather than an element of it. It is an
// ordinary integer to the routines and appears as such in the "Variable Get" messages.
constexpr int32_t kWholeValue = ARRAY_INDEX_WHOLE_VALUE;

// ---- a compiled script function ---------------------------------------------------------------
//
// Shaped as the compiled game's functions are: a frame, slots bound at
// start-up, and every variable reached through the slot routines.
//
//   function exercise(hp, pair) {
//       hp = argument0;              // self
//       list[2] = 5;                 // self, element
//       alarm[3] = 4;                // self, built-in element
//       global.total = other.hp + 1; // other, global
//       global.log[1] = "x";         // global element
//       (100003).hp = 9;             // instance id
//       pair.name = "n";             // struct
//       return other.hp + global.total + (100003).hp + list[2] + alarm[3] + pair.list[0];
//   }
struct ExerciseSlots {
    // Filled in again by SetUp for each test, because numbers from an earlier registry would not
    // have to match. alarm is looked up as a built-in; the other five are found or added by name.
    int32_t hp, list, alarm, total, log, name;
} Slots;

// Turns a failed read into a visibly wrong number. A value of some other kind counts as -999, so
// one missing part in Exercise pulls the sum far below the expected total instead of passing as
// zero.
double NumberOf(const RValue& v)
{
    return v.Kind() == KIND_NUMBER ? v.val : -999.0;
}

// args[0] becomes self's hp and args[1] is the struct written and read through. With fewer than
// two arguments it returns undefined before touching any variable, so args is not read past its
// end.
RValue* Exercise(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    // Lives to the end of the function, early return included. The caller checks that
    // StackTraceHead is null again afterwards.
    StackTraceFrameGuard frame("qvl_Script_exercise", 1);
    result->kind = KIND_UNDEFINED;
    if (argc < 2) return result;
    ZQObjectBase* me = Instance_AsObject(self);

    SetObjectVariable(me, Slots.hp, kWholeValue, args[0]);
    RValue five{};
    five.InitReal(5);
    // list does not exist yet, so writing element 2 has to create the array with length 3.
    SetObjectVariable(me, Slots.list, 2, &five);
    RValue four{};
    four.InitReal(4);
    // A built-in slot on an instance: the value lands in the instance's timer[3], and no member
    // named alarm may appear.
    SetObjectVariable(me, Slots.alarm, 3, &four);

    // Lines count the statements in the sketch above from 1: the hp assignment is 1, global.total
    // is 4, (100003).hp is 6 and the return is 8.
    frame.SetLine(4);
    RValue otherHp{};
    // Made unset before the read, so a read that leaves its output alone shows up as -999 in
    // NumberOf and not as a leftover number.
    otherHp.SetUnset();
    GetObjectVariable(Instance_AsObject(other), Slots.hp, kWholeValue, &otherHp, false, false);
    RValue total{};
    // With other.hp at 30 this stores 31.
    total.InitReal(NumberOf(otherHp) + 1);
    SetGlobalVariable(Slots.total, kWholeValue, &total);
    RValue x{};
    RValue_MakeString(&x, "x");
    SetGlobalVariable(Slots.log, 1, &x);
    // Releases the local's hold on the string. The global array must have its own, since the test
    // reads "x" back after this function has returned.
    x.Free();

    frame.SetLine(6);
    RValue target{};
    target.InitReal(100003);
    RValue nine{};
    nine.InitReal(9);
    // Id 100003 belongs to neither self nor other, so the write has to find its instance through
    // the instance map.
    SetVariableById(&target, Slots.hp, kWholeValue, &nine);
    RValue n{};
    RValue_MakeString(&n, "n");
    SetVariable(args[1], Slots.name, kWholeValue, &n);
    n.Free();

    frame.SetLine(8);
    RValue parts[6];
    for (RValue& part : parts) part.SetUnset();
    // The same hp is read twice, here through the value and two lines down through the id routine
    // with self and other. Both give 9, so 9 enters the sum twice.
    GetVariable(&target, Slots.hp, kWholeValue, &parts[0], false, false);
    GetGlobalVariable(Slots.total, kWholeValue, &parts[1], false, false);
    GetVariableById(&target, Slots.hp, kWholeValue, &parts[2], self, other);
    GetObjectVariable(me, Slots.list, 2, &parts[3], false, false);
    GetObjectVariable(me, Slots.alarm, 3, &parts[4], false, false);
    GetVariable(args[1], Slots.list, 0, &parts[5], false, false);
    // other.hp was read before the global was written and is added from that copy, so it has no
    // entry in parts.
    double sum = NumberOf(otherHp);
    for (RValue& part : parts) {
        sum += NumberOf(part);
        // Each part is released right after it is counted, whatever its kind.
        part.Free();
    }
    otherHp.Free();
    result->InitReal(sum);
    return result;
}

class VariableAccessTest : public VariableTest {
protected:
    // The base class has to run first: it starts the built-in table and the variable registry that
    // Slot and Builtin search. The stack trace starts empty so that a test can check that it ends
    // empty.
    void SetUp() override
    {
        VariableTest::SetUp();
        StackTraceHead = nullptr;
        Slots = ExerciseSlots{Slot("hp"), Slot("list"), Builtin("alarm"), Slot("total"), Slot("log"), Slot("name")};
    }
    // Two tests point these hooks at objects the base teardown deletes, so the hooks are put back
    // before it runs. Left as they were, they would hand a freed object to the next lookup.
    void TearDown() override
    {
        // The interpreter's own answers stay in place for the tests after.
        Variable_RunningStaticStructHook = &VM_RunningStaticStruct;
        Variable_RunningSelfHook = &VM_RunningSelf;
        VariableTest::TearDown();
    }

    // Reads with both mode flags off. The value stays on the fixture's result list, which is
    // released at teardown, so callers do not free what they get.
    RValue Read(ZQObjectBase* object, int32_t slot, int32_t index = kWholeValue)
    {
        RValue& out = Out();
        GetObjectVariable(object, slot, index, &out, false, false);
        return out;
    }
};

TEST_F(VariableAccessTest, ACompiledFunctionReachesEveryKindOfTarget)
{
    CInstance* self = NewInstance(100001);
    CInstance* other = NewInstance(100002);
    CInstance* third = NewInstance(100003);
    ZQObjectBase* pair = NewStruct();
    // The one input Exercise takes from other. Self and the third instance start without an hp.
    other->SetSlotReal(Slots.hp, 30, 0);
    RValue list0 = Num(0.5);
    SetObjectVariable(pair, Slots.list, 0, &list0);

    RValue hp = Num(12);
    RValue pairValue = ObjectValue(pair);
    RValue* args[] = {&hp, &pairValue};
    RValue& result = Out();
    Exercise(self, other, &result, 2, args);

    // The frame guard has taken its entry off the stack again.
    EXPECT_EQ(StackTraceHead, nullptr);
    EXPECT_EQ(NumberOf(*self->FindSlot(Slots.hp)), 12.0);
    const RValue* list = self->FindSlot(Slots.list);
    ASSERT_EQ(list->Kind(), KIND_ARRAY);
    // One more than the highest index written, 2.
    EXPECT_EQ(list->pArray->length, 3);
    EXPECT_EQ(list->pArray->elements[2].val, 5.0);
    EXPECT_EQ(self->timer[3], 4);
    EXPECT_EQ(self->FindSlot(Slots.alarm), nullptr); // the built-in, not a member

    // other.hp 30 plus 1, stored on the global object and not on self or other.
    EXPECT_EQ(NumberOf(*GlobalObject->FindSlot(Slots.total)), 31.0);
    const RValue* log = GlobalObject->FindSlot(Slots.log);
    ASSERT_EQ(log->Kind(), KIND_ARRAY);
    EXPECT_EQ(TextOf(log->pArray->elements[1]), "x");
    EXPECT_EQ(NumberOf(*third->FindSlot(Slots.hp)), 9.0);
    EXPECT_EQ(TextOf(*pair->FindSlot(Slots.name)), "n");

    // other.hp 30 + total 31 + 9 + 9 + list[2] 5 + alarm[3] 4 + pair.list[0] 0.5
    EXPECT_EQ(NumberOf(result), 30 + 31 + 9 + 9 + 5 + 4 + 0.5);
}

// Builds the chain object, middle, base, with hp on base alone, so the read has to climb two
// levels.
TEST_F(VariableAccessTest, MembersAreFoundAlongThePrototypeChain)
{
    ZQObjectBase* base = NewStruct();
    ZQObjectBase* middle = NewStruct();
    ZQObjectBase* object = NewStruct();
    middle->m_Prototype = base;
    object->m_Prototype = middle;
    base->SetSlotReal(Slots.hp, 3, 0);
    EXPECT_EQ(NumberOf(Read(object, Slots.hp)), 3.0);

    // A missing member reads unset; in nested-write mode it becomes an empty
    // array on the object itself.
    RValue& out = Out();
    EXPECT_FALSE(GetObjectVariable(object, Slots.list, kWholeValue, &out, false, false));
    EXPECT_EQ(out.Kind(), KIND_UNSET);
    // The two flags select the nested-write mode, the read that comes before something like
    // list[0][1] = v. It has to leave an array behind for the outer write to fill.
    GetObjectVariable(object, Slots.list, 0, &out, true, true);
    const RValue* created = object->FindSlot(Slots.list);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->Kind(), KIND_ARRAY);
    // Creating the array must not touch the prototypes, or other objects sharing them would see it
    // too.
    EXPECT_EQ(base->FindSlot(Slots.list), nullptr);

    // Without a prototype the search goes on at the running code's statics.
    static ZQObjectBase* statics = nullptr;
    // The pointer is static so that the hook's lambda can use it without a capture.
    statics = NewStruct();
    statics->SetSlotReal(Slots.total, 8, 0);
    ZQObjectBase* loose = NewStruct();
    // Taken before the hook is replaced, this shows that the 8 read afterwards comes from the
    // statics object and from nowhere else.
    EXPECT_EQ(Read(loose, Slots.total).Kind(), KIND_UNSET);
    Variable_RunningStaticStructHook = [] { return statics; };
    EXPECT_EQ(NumberOf(Read(loose, Slots.total)), 8.0);

    // A chain that loops back on itself ends.
    base->m_Prototype = object;
    // object leads to middle, base and back to object, and none of them has name. The search
    // therefore has to go round the whole loop and still stop.
    EXPECT_EQ(Read(object, Slots.name).Kind(), KIND_UNSET);
    // Opens the loop again before the teardown deletes the three objects.
    base->m_Prototype = nullptr;
}

// A built-in slot has its special meaning on instances only when the routine used goes through the
// built-in. On a struct, alarm is an ordinary member: unset at first, then 6 in the struct's own
// cell.
TEST_F(VariableAccessTest, BuiltinSlotsAreMembersOfStructs)
{
    ZQObjectBase* object = NewStruct();
    const int32_t alarm = Builtin("alarm");
    EXPECT_EQ(Read(object, alarm).Kind(), KIND_UNSET);
    RValue value = Num(6);
    EXPECT_TRUE(SetObjectVariable(object, alarm, kWholeValue, &value));
    EXPECT_EQ(NumberOf(*object->FindSlot(alarm)), 6.0);

    // A numeric target writes members, never the built-in.
    CInstance* instance = NewInstance(100001);
    const int32_t visible = Builtin("visible");
    RValue target = Num(100001);
    RValue one = Num(1);
    EXPECT_TRUE(SetVariable(&target, visible, kWholeValue, &one));
    // The instance's visible flag is still clear although 1 was written: SetVariable put the
    // number into a member cell with the same slot.
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_VISIBLE, 0u);
    ASSERT_NE(instance->FindSlot(visible), nullptr);
    EXPECT_EQ(NumberOf(*instance->FindSlot(visible)), 1.0);
    // ... while the id-based write goes through it.
    EXPECT_TRUE(SetVariableById(&target, visible, kWholeValue, &one));
    EXPECT_NE(instance->m_Instflags & INSTANCE_FLAG_VISIBLE, 0u);
}

// Adds up the values written, not the number of calls, so a test has to zero it first.
int AccessorWrites = 0;
// Ignores its arguments and answers 77, a number no test writes. The globals test also registers
// it as a built-in function and compares its address.
void AccessorGet(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.kind = KIND_NUMBER;
    result.val = 77;
}
// Counts a write only if the value comes as the first argument, is a number, and a self was
// passed. A total of 3 therefore confirms all three at once.
void AccessorSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    if (argc >= 1 && args[0].Kind() == KIND_NUMBER && self != nullptr) AccessorWrites += static_cast<int>(args[0].val);
}

TEST_F(VariableAccessTest, WritesGoThroughAnAccessorOfThePrototype)
{
    ZQObjectBase* proto = NewStruct();
    ZQObjectBase* object = NewStruct();
    object->m_Prototype = proto;
    ZQObjectBase* accessor = Keep(Property_Create(nullptr, AccessorGet, AccessorSet));
    // The accessor object sits in the prototype's cell as its value. Reads and writes of name on
    // the derived object have to notice it there and call it.
    proto->SetSlotObject(Slots.name, accessor, 0);

    AccessorWrites = 0;
    RValue three = Num(3);
    EXPECT_TRUE(SetObjectVariable(object, Slots.name, kWholeValue, &three));
    EXPECT_EQ(AccessorWrites, 3);
    // A plain store would have made an own member here, which would hide the accessor from later
    // reads.
    EXPECT_EQ(object->FindSlot(Slots.name), nullptr);
    EXPECT_EQ(NumberOf(Read(object, Slots.name)), 77.0);
}

// A native class's getter reports which object it ran on and the index it
// was given; its setter records the same.
ZQObjectBase* NativeSelf = nullptr;
// Holds -1 when the callback was given no index argument.
int32_t NativeIndex = 0;
// The getter receives the index as args[0]. self arrives typed as an instance although it may be a
// plain struct, so the pointer is kept for comparison and never used to reach instance fields.
void NativeGet(RValue& result, CInstance* self, CInstance*, int argc, RValue* args)
{
    NativeSelf = reinterpret_cast<ZQObjectBase*>(self);
    NativeIndex = argc >= 1 ? RValue_ToInt32(&args[0]) : -1;
    result.kind = KIND_NUMBER;
    result.val = 5;
}
// The setter takes the new value first, so the index is args[1] here and args[0] in the getter.
void NativeSet(RValue&, CInstance* self, CInstance*, int argc, RValue* args)
{
    NativeSelf = reinterpret_cast<ZQObjectBase*>(self);
    NativeIndex = argc >= 2 ? RValue_ToInt32(&args[1]) : -1;
}

TEST_F(VariableAccessTest, NativeClassMembersRunOnTheObjectTheyAreReachedThrough)
{
    static const NativeClassMember members[] = {{"nativeMember", NativeGet, NativeSet}};
    // The engine keeps the holder's address to empty it on a reset, so it
    // lives as long as the process, as an engine class's does.
    static ZQObjectBase* prototype;
    // Emptied before the set-up, which fills it with the prototype that the test reads through
    // later.
    prototype = nullptr;
    ZQObjectBase* object = NewStruct();
    ZQObjectBase::SetupNativeClass(object, &prototype, "VariableTestNative", "VariableTestNativePrototype", members, 1);
    const int32_t slot = Slot("nativeMember");
    // The member must come from the prototype, or the checks below would not show that self is the
    // object it was reached through.
    ASSERT_EQ(object->FindSlot(slot), nullptr);

    // One pass for the whole variable and one for element 3. The index is handed to the callbacks
    // unchanged, the whole-value marker included.
    for (const int32_t index : {kWholeValue, 3}) {
        // Cleared before each access, so a pointer left by the previous call cannot make the
        // comparison succeed.
        NativeSelf = nullptr;
        RValue& out = Out();
        EXPECT_TRUE(GetObjectVariable(object, slot, index, &out, false, false));
        EXPECT_EQ(NumberOf(out), 5.0) << index;
        EXPECT_EQ(NativeSelf, object) << index;
        EXPECT_EQ(NativeIndex, index);

        NativeSelf = nullptr;
        RValue two = Num(2);
        EXPECT_TRUE(SetObjectVariable(object, slot, index, &two));
        EXPECT_EQ(NativeSelf, object) << index;
        EXPECT_EQ(NativeIndex, index);
        EXPECT_EQ(object->FindSlot(slot), nullptr) << "the write makes no own member";
    }
    // Read through the prototype itself there is no object to run on.
    NativeSelf = nullptr;
    RValue& out = Out();
    GetObjectVariable(prototype, slot, kWholeValue, &out, false, false);
    EXPECT_EQ(NativeSelf, nullptr);
    // The class's prototype is held for the life of the process, as an engine
    // class's is; this one dies with the test, so the container lets it go.
    ObjectContainer_Remove(prototype);
    // The engine remembers the address of this holder, so it must not go on pointing at the
    // removed prototype.
    prototype = nullptr;
}

TEST_F(VariableAccessTest, GlobalsKeepTheirFlagsAndNameBuiltinFunctions)
{
    RValue one = Num(1);
    SetGlobalVariable(Slots.total, kWholeValue, &one);
    RValue* cell = GlobalObject->FindSlot(Slots.total);
    ASSERT_NE(cell, nullptr);
    // A global created by a write starts with flags 7.
    EXPECT_EQ(cell->flags, 7u);
    cell->flags = 2;
    RValue two = Num(2);
    SetGlobalVariable(Slots.total, kWholeValue, &two);
    // The second write changes the value in the same cell and leaves the flags at 2. Writing a
    // fresh value with default flags would bring back 7.
    EXPECT_EQ(cell->flags, 2u);
    EXPECT_EQ(cell->val, 2.0);

    // Reading an unknown global creates it unset.
    RValue& out = Out();
    // The read creates the cell as a side effect, so afterwards FindSlot returns a cell of kind
    // unset and not null.
    GetGlobalVariable(Slots.name, kWholeValue, &out, false, false);
    EXPECT_EQ(out.Kind(), KIND_UNSET);
    ASSERT_NE(GlobalObject->FindSlot(Slots.name), nullptr);
    EXPECT_EQ(GlobalObject->FindSlot(Slots.name)->Kind(), KIND_UNSET);

    // An unset global named like a built-in function reads as that function.
    Function_FreeAll();
    Function_Add("variables_test_builtin", AccessorGet, 0, false);
    const int32_t slot = Slot("variables_test_builtin");
    EXPECT_TRUE(GetGlobalVariable(slot, kWholeValue, &out, false, false));
    ASSERT_EQ(out.Kind(), KIND_STRUCT);
    ASSERT_EQ(out.pObj->m_Kind, ZQOBJECT_KIND_METHOD);
    // The result is a method object wrapping the registered native function.
    EXPECT_EQ(static_cast<CScriptRef*>(out.pObj)->m_Native, AccessorGet);
    // Hands the method object to the fixture for deletion. out is then made unset without a
    // release, so that the teardown does not free the same object through it.
    Keep(out.pObj);
    out.SetUnset();
    // The function is found anew on a read; the global's own cell stays unset and is not filled
    // with the method.
    EXPECT_EQ(GlobalObject->FindSlot(slot)->Kind(), KIND_UNSET);
    Function_FreeAll();

    // Nested writes make the global an array first.
    SetGlobalVariable(Slots.log, kWholeValue, &one);
    // log holds the number 1 at this point. The nested-write read replaces it with an array long
    // enough for index 4, which gives length 5.
    GetGlobalVariable(Slots.log, 4, &out, true, true);
    ASSERT_EQ(GlobalObject->FindSlot(Slots.log)->Kind(), KIND_ARRAY);
    EXPECT_EQ(GlobalObject->FindSlot(Slots.log)->pArray->length, 5);
    out.SetUnset();

    // Without a global object nothing is read or written.
    ZQObjectBase* saved = GlobalObject;
    GlobalObject = nullptr;
    EXPECT_FALSE(GetGlobalVariable(Slots.total, kWholeValue, &out, false, false));
    // Has no result to check; the call has to return without a global object to write to.
    SetGlobalVariable(Slots.total, kWholeValue, &one);
    GlobalObject = saved;
}

TEST_F(VariableAccessTest, ReadsOnNumericTargets)
{
    CInstance* instance = NewInstance(100001);
    RValue pairList[2] = {Num(1), Num(2)};
    // Leaves list with two elements, 1 and 2. The length 2 comes back in the out-of-range message
    // below.
    for (int32_t i = 0; i < 2; ++i) SetObjectVariable(instance, Slots.list, i, &pairList[i]);
    GlobalObject->SetSlotReal(Slots.total, 5, 0);

    RValue& out = Out();
    // noone: undefined.
    EXPECT_TRUE(GetVariableOnId(-4, Slots.hp, kWholeValue, &out, false, false));
    EXPECT_EQ(out.Kind(), KIND_UNDEFINED);
    // An id no instance has: true, out left alone.
    out.InitReal(123);
    EXPECT_TRUE(GetVariableOnId(100999, Slots.hp, kWholeValue, &out, false, false));
    // 123 is a marker: it shows that the routine reported success without writing to its output.
    EXPECT_EQ(out.val, 123.0);
    // A destroyed instance counts as none.
    instance->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    EXPECT_TRUE(GetVariableOnId(100001, Slots.list, 0, &out, false, false));
    EXPECT_EQ(out.val, 123.0);
    instance->m_Instflags &= ~INSTANCE_FLAG_DESTROYED;
    // The global object.
    EXPECT_TRUE(GetVariableOnId(-5, Slots.total, kWholeValue, &out, false, false));
    EXPECT_EQ(out.val, 5.0);
    // -3 without a room: false and no message.
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(GetVariableOnId(-3, Slots.hp, kWholeValue, &out, false, false)); }), "<no error>");
    // A deactivated instance is still found by id.
    instance->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    EXPECT_TRUE(GetVariableOnId(100001, Slots.list, 1, &out, false, false));
    EXPECT_EQ(out.val, 2.0);
    EXPECT_TRUE(GetVariableOnTarget(100001, Slots.list, 1, &out, false, false));
    instance->m_Instflags &= ~INSTANCE_FLAG_DEACTIVATED;

    // Pairs a read with the exact text it must raise.
    struct Case {
        int32_t target;
        int32_t slot;
        int32_t index;
        std::string message;
    };
    // The first case has a valid instance but an index past the end: index 5, length 2, then
    // target.slot(slot,index). Target 3 is taken as an object index with no instances. -7 and -1
    // name nothing that can be read here and give the general message with slot and index.
    const Case cases[] = {
        {100001, Slots.list, 5,
         "Variable Index [5] out of range [2] - 100001." + std::to_string(Slots.list) + "(" +
             std::to_string(Slots.list) + ",5)"},
        {3, Slots.hp, kWholeValue, "Unable to find any instance for object index '3' name '<undefined>'"},
        {-7, Slots.hp, 0, "Variable Get -7 (" + std::to_string(Slots.hp) + ", 0)"},
        {-1, Slots.hp, kWholeValue, "Variable Get -1 (" + std::to_string(Slots.hp) + ", " + std::to_string(kWholeValue) + ")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { GetVariableOnId(c.target, c.slot, c.index, &out, false, false); }), c.message)
            << c.target;
        // The out-of-range case must not leave an index error pending once it has been reported.
        EXPECT_FALSE(ArrayIndexError.pending);
    }
    // The running instance stands in for -1 in the message.
    static CInstance* running = nullptr;
    // Static for the same reason as the statics pointer: the hook's lambda captures nothing.
    running = instance;
    Variable_RunningSelfHook = [] { return static_cast<ZQObjectBase*>(running); };
    EXPECT_EQ(ErrorOf([&] { GetVariableOnId(-1, Slots.hp, 0, &out, false, false); }),
              "Variable Get 100001 (" + std::to_string(Slots.hp) + ", 0)");

    // The quiet reader only flags a missing instance.
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(GetVariableOnTarget(100500, Slots.hp, kWholeValue, &out, false, false)); }),
              "<no error>");
    // The flag is the sole sign of the miss. The successful read that follows has to clear it
    // itself, as the test does not.
    EXPECT_TRUE(InstanceNotFound);
    EXPECT_TRUE(GetVariableOnTarget(100001, Slots.list, 0, &out, false, false));
    EXPECT_FALSE(InstanceNotFound);
    EXPECT_EQ(out.val, 1.0);
}

TEST_F(VariableAccessTest, ReadsThroughValuesReportWhatWentWrong)
{
    ZQObjectBase* object = NewStruct();
    RValue target = ObjectValue(object);
    RValue& out = Out();
    const std::string missing = ErrorOf([&] { GetVariable(&target, Slots.hp, kWholeValue, &out, false, false); });
    // The message ends in text that varies with the object, so the fixed part is compared here and
    // the next check only counts the remaining 17 characters.
    EXPECT_EQ(missing.rfind("Unable to get variable hp from object ", 0), 0u) << missing;
    EXPECT_EQ(missing.size(), std::string("Unable to get variable hp from object ").size() + 16 + 1) << missing;

    RValue one = Num(1);
    SetObjectVariable(object, Slots.list, 0, &one);
    // A struct has no instance id, so the message gives -1 as its target. The index is 3 and the
    // length 1.
    EXPECT_EQ(ErrorOf([&] { GetVariable(&target, Slots.list, 3, &out, false, false); }),
              "Variable Index [3] out of range [1] - -1." + std::to_string(Slots.list) + "(" +
                  std::to_string(Slots.list) + ",3)");

    // Numbers, int32 and refs name instances.
    CInstance* instance = NewInstance(100001);
    instance->SetSlotReal(Slots.hp, 4, 0);
    // 100001.7 is cut down to 100001; rounding would look for 100002, which does not exist.
    for (RValue id : {Num(100001.7), I32(100001), Ref(0x4000001, 100001)}) {
        EXPECT_TRUE(GetVariable(&id, Slots.hp, kWholeValue, &out, false, false));
        EXPECT_EQ(out.val, 4.0);
    }

    // By id with self and other: -1 and -2 name them; a struct self is read directly.
    ZQObjectBase* structSelf = NewStruct();
    structSelf->SetSlotReal(Slots.hp, 8, 0);
    RValue self = Num(-1);
    RValue other = Num(-2);
    // self is a struct passed through the instance pointer type. -1 has to read its member, 8,
    // without treating it as an instance, while -2 reads 4 from other.
    EXPECT_TRUE(GetVariableById(&self, Slots.hp, kWholeValue, &out, reinterpret_cast<CInstance*>(structSelf), instance));
    EXPECT_EQ(out.val, 8.0);
    EXPECT_TRUE(GetVariableById(&other, Slots.hp, kWholeValue, &out, reinterpret_cast<CInstance*>(structSelf), instance));
    EXPECT_EQ(out.val, 4.0);
    RValue text = Str("100001");
    // A string is not converted to an id even when its text is the number of a live instance. Both
    // directions return false.
    EXPECT_FALSE(GetVariableById(&text, Slots.hp, kWholeValue, &out, nullptr, nullptr));
    EXPECT_FALSE(SetVariableById(&text, Slots.hp, kWholeValue, &one));
}

TEST_F(VariableAccessTest, WritesOnNumericTargets)
{
    RValue one = Num(1);
    // For a small number the message adds a name part, '(null)' here; for an instance id such as
    // 100400 it ends after the number.
    EXPECT_EQ(ErrorOf([&] { SetVariableOnTarget(4, Slots.hp, kWholeValue, &one); }),
              "Unable to find any instance for object index '4' name '(null)'");
    EXPECT_EQ(ErrorOf([&] { SetVariableOnTarget(100400, Slots.hp, kWholeValue, &one); }),
              "Unable to find any instance for object index '100400'");
    EXPECT_EQ(ErrorOf([&] { EXPECT_FALSE(SetVariableOnTarget(-3, Slots.hp, kWholeValue, &one)); }), "<no error>");
    EXPECT_FALSE(SetVariableOnTarget(-7, Slots.hp, kWholeValue, &one));
    EXPECT_FALSE(SetVariableOnTargetQuiet(-1, Slots.hp, kWholeValue, &one));
    // The quiet writer counts a missing instance as done, yet it still refuses -1 with false.
    EXPECT_TRUE(SetVariableOnTargetQuiet(100400, Slots.hp, kWholeValue, &one));

    CInstance* instance = NewInstance(100001);
    EXPECT_TRUE(SetVariableOnTarget(100001, Slots.hp, 1, &one));
    ASSERT_EQ(instance->FindSlot(Slots.hp)->Kind(), KIND_ARRAY);
    // hp did not exist, and writing element 1 makes an array of length 2.
    EXPECT_EQ(instance->FindSlot(Slots.hp)->pArray->length, 2);
    // A removed instance takes no writes.
    instance->m_Instflags |= INSTANCE_FLAG_REMOVED;
    EXPECT_EQ(ErrorOf([&] { SetVariableOnTarget(100001, Slots.total, kWholeValue, &one); }),
              "Unable to find any instance for object index '100001'");
    EXPECT_EQ(instance->FindSlot(Slots.total), nullptr);
}

TEST_F(VariableAccessTest, ObjectIndexTargetsReachTheObjectsLiveInstances)
{
    ASSERT_NE(Object_Add(40, "obj_enemy"), nullptr);
    // Locals are destroyed in reverse order, so this guard, declared before owned, deletes the
    // objects after the instances are gone. It also runs when an ASSERT leaves the test early.
    struct ObjectsGone {
        ~ObjectsGone() { Object_DeleteAll(); }
    } objectsGone;
    // The instances go before their object does.
    std::unique_ptr<CInstance> owned[] = {std::make_unique<CInstance>(100001, 40),
                                          std::make_unique<CInstance>(100002, 40),
                                          std::make_unique<CInstance>(100003, 40)};
    // Listed by hand instead of through NewInstance, because the fixture would delete the
    // instances at teardown, after their object.
    for (auto& instance : owned) InstanceMap_Add(instance.get());
    CInstance* sleeping = owned[0].get();
    CInstance* first = owned[1].get();
    CInstance* second = owned[2].get();
    // The first instance created is put to sleep, so a lookup by object index has to pass over it
    // and settle on the second, with hp 11.
    sleeping->m_Instflags |= INSTANCE_FLAG_DEACTIVATED;
    first->SetSlotReal(Slots.hp, 11, 0);
    second->SetSlotReal(Slots.hp, 22, 0);

    RValue& out = Out();
    EXPECT_TRUE(GetVariableOnObject(40, Slots.hp, kWholeValue, &out, false, false));
    EXPECT_EQ(out.val, 11.0);
    EXPECT_TRUE(GetVariableOnId(40, Slots.hp, kWholeValue, &out, false, false));
    EXPECT_EQ(out.val, 11.0);
    EXPECT_EQ(FindInstanceOrObject(40), first);

    // Every live instance is written; the deactivated one is not.
    RValue five = Num(5);
    EXPECT_TRUE(SetVariableOnTarget(40, Slots.total, kWholeValue, &five));
    EXPECT_EQ(NumberOf(*first->FindSlot(Slots.total)), 5.0);
    EXPECT_EQ(NumberOf(*second->FindSlot(Slots.total)), 5.0);
    EXPECT_EQ(sleeping->FindSlot(Slots.total), nullptr);
    RValue six = Num(6);
    EXPECT_TRUE(SetVariableOnTargetQuiet(40, Builtin("visible"), kWholeValue, &six));
    // A write by object index stores built-in slots as members as well: the cell holds the 6
    // itself.
    EXPECT_EQ(NumberOf(*second->FindSlot(Builtin("visible"))), 6.0);

    // No live instance left: the object's name is in the message.
    first->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    // Now one instance is deactivated, one destroyed and one removed, and none of the three may
    // count as live.
    second->m_Instflags |= INSTANCE_FLAG_REMOVED;
    EXPECT_FALSE(GetVariableOnObject(40, Slots.hp, kWholeValue, &out, false, false));
    EXPECT_TRUE(InstanceNotFound);
    EXPECT_EQ(ErrorOf([&] { SetVariableOnTarget(40, Slots.hp, kWholeValue, &five); }),
              "Unable to find any instance for object index '40' name '" + std::string(Object_GetName(40)) + "'");
}

TEST_F(VariableAccessTest, TargetNamesForMessages)
{
    // Belongs to object 2, which is never added, so no object name can be found for it.
    CInstance* instance = NewInstance(100001, 2);
    ZQObjectBase* scripted = NewStruct();
    scripted->m_ClassName = "qvl_Script_Player";
    ZQObjectBase* anonymous = NewStruct();
    anonymous->m_ClassName = "___struct___17";
    ZQObjectBase* unnamed = NewStruct();
    CScriptRef* method = Keep(new CScriptRef());
    GlobalObject->m_ClassName = "global";
    // The routine takes its self and other as instance pointers even when they are structs or
    // methods, so it has to tell them apart by what the object says it is.
    auto asSelf = [](ZQObjectBase* o) { return reinterpret_cast<CInstance*>(o); };

    struct Case {
        CInstance* self;
        int32_t kind;
        int32_t slot;
        const char* name;
        bool notFound;
    };
    // The qvl_Script_ prefix is dropped, so qvl_Script_Player reads Player, and a numbered
    // ___struct___ name becomes struct. For -6 the slot decides: hp names self, the built-in score
    // names global. With x, -8 names self. -4 has no target, so the placeholder comes with the
    // not-found flag.
    const Case cases[] = {
        {asSelf(scripted), -1, Slots.hp, "Player", false},
        {asSelf(anonymous), -1, Slots.hp, "struct", false},
        {asSelf(method), -1, Slots.hp, "function", false},
        {asSelf(unnamed), -1, Slots.hp, "<unknown_object>", true},
        {nullptr, -1, Slots.hp, "<unknown_object>", true},
        {instance, -1, Slots.hp, "<unknown_object>", true}, // its object is not loaded
        {asSelf(scripted), -6, Slots.hp, "Player", false},
        {asSelf(scripted), -6, Builtin("score"), "global", false},
        {asSelf(scripted), -8, Builtin("x"), "Player", false},
        {asSelf(scripted), -5, Slots.hp, "global", false},
        {asSelf(scripted), -4, Slots.hp, "<unknown_object>", true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because the routine is expected to raise the flag in some cases
        // and leave it alone in others.
        InstanceNotFound = false;
        EXPECT_STREQ(Variable_GetTargetName(c.self, nullptr, c.kind, c.slot), c.name) << c.kind << " " << c.name;
        EXPECT_EQ(InstanceNotFound, c.notFound) << c.name;
    }
    // A global-declared script slot resolves to the global object.
    Variable_GlobalFlags_Set(Slots.hp - 100000, 1);
    // The flag table is indexed by the slot number less 100000, so slot 100002 would use entry 2.
    // With the flag set, -8 gives global even though self is a named struct.
    EXPECT_STREQ(Variable_GetTargetName(asSelf(scripted), nullptr, -8, Slots.hp), "global");
    // -2 takes the name from other, and the global flag on hp does not change that.
    EXPECT_STREQ(Variable_GetTargetName(nullptr, asSelf(scripted), -2, Slots.hp), "Player");
}

TEST_F(VariableAccessTest, FindInstanceOrObjectTakesAnyListedInstanceById)
{
    CInstance* instance = NewInstance(100001);
    instance->m_Instflags |= INSTANCE_FLAG_DESTROYED;
    // Unlike the variable reads, this lookup by id does not skip a destroyed instance.
    EXPECT_EQ(FindInstanceOrObject(100001), instance);
    EXPECT_EQ(ErrorOf([] { FindInstanceOrObject(-1); }),
              "Unable to find any instance for object index '-1' name '(null)'");
    // The name part appears here for instance ids too, whereas SetVariableOnTarget leaves it out
    // for them.
    EXPECT_EQ(ErrorOf([] { FindInstanceOrObject(100002); }),
              "Unable to find any instance for object index '100002' name '(null)'");
    EXPECT_EQ(ErrorOf([] { FindInstanceOrObject(5); }),
              "Unable to find any instance for object index '5' name '(null)'");
}

} // namespace
