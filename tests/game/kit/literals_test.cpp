// Struct and array literals and statics through the kit. (Constructors need
// the script table: the generated-table tests run them.)

#include <gtest/gtest.h>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "tests/support/KitWorld.h"

namespace {

using namespace kit;
using kit_test::KitWorld;

Var collide_x{"collide_x"};
Var collide_y{"collide_y"};
Var count{"count"};

// Counts its calls in a static that its first call sets to 0.
FunctionRefInfo tick_ref{"qvl_Script_tick", 100001};
int StaticInits = 0;
Value Script_tick(Args)
{
    Value s = statics([](const Value& s) {
        ++StaticInits;
        s[count] = 0;
    });
    s[count] += 1;
    return s[count];
}
RValue* qvl_Script_tick(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_tick", &tick_ref, self, other, result, argc, args, &Script_tick);
}
const Script tick{&qvl_Script_tick, &tick_ref};

// Its statics' init calls the function again, as a constructor's statics
// construct one of its own values: the inner call finds them being made.
FunctionRefInfo nested_ref{"qvl_Script_nested", 100002};
int NestedInits = 0;
Value Script_nested(Args);
RValue* qvl_Script_nested(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_nested", &nested_ref, self, other, result, argc, args, &Script_nested);
}
const Script nested{&qvl_Script_nested, &nested_ref};
Value Script_nested(Args)
{
    Value s = statics([](const Value& s) {
        ++NestedInits;
        s[count] = 10;
        s[collide_x] = nested();
    });
    s[count] += 1;
    return s[count];
}

// Two functions whose statics share one init, and a helper holding the
// body of a third that the first two call as well: each function's statics
// are made once, whichever call came last, and the helper's stay the third
// function's.
int SharedInits = 0;
void CountFromZero(const Value& s)
{
    ++SharedInits;
    s[count] = 0;
}
FunctionRefInfo first_ref{"qvl_Script_first", 100003};
FunctionRefInfo second_ref{"qvl_Script_second", 100004};
FunctionRefInfo step_ref{"qvl_Script_step", 100005};
Value Script_first(Args);
Value Script_second(Args);
Value Script_step(Args);
RValue* qvl_Script_first(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_first", &first_ref, self, other, result, argc, args, &Script_first);
}
RValue* qvl_Script_second(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_second", &second_ref, self, other, result, argc, args, &Script_second);
}
RValue* qvl_Script_step(CInstance* self, CInstance* other, RValue* result, int argc, RValue** args)
{
    return RunScript("qvl_Script_step", &step_ref, self, other, result, argc, args, &Script_step);
}
const Script first{&qvl_Script_first, &first_ref};
const Script second{&qvl_Script_second, &second_ref};
const Script step{&qvl_Script_step, &step_ref};
Value StepCount()
{
    Value s = statics(step, [](const Value& s) {
        ++SharedInits;
        s[collide_y] = 0;
    });
    s[collide_y] += 1;
    return s[collide_y];
}
Value Script_step(Args) { return StepCount(); }
Value Script_first(Args args)
{
    Value s = statics(CountFromZero);
    s[count] += 1;
    return args.count() > 0 ? StepCount() : s[count];
}
Value Script_second(Args args)
{
    Value s = statics(CountFromZero);
    s[count] += 10;
    return args.count() > 0 ? StepCount() : s[count];
}

class KitLiteralsTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        MakeObject(0);
        FinishObjects();
        player_ = Instance_AsObject(Spawn(0));
    }

    static std::string Text(const Value& v) { return RValue_TextOf(&v.v); }

    ZQObjectBase* player_ = nullptr;
};

TEST_F(KitLiteralsTest, AStructLiteralHoldsItsMembersInOrder)
{
    RunUnit(player_, [] {
        const Value c = Struct({{collide_x, false}, {collide_y, true}});
        ASSERT_TRUE(c.IsStruct());
        EXPECT_FALSE(c[collide_x]);
        EXPECT_TRUE(c[collide_y]);
        EXPECT_EQ(c[collide_y].get().Kind(), KIND_BOOL);
    });
}

TEST_F(KitLiteralsTest, ArrayLiteralsCopyTheirElementsInOrder)
{
    RunUnit(player_, [this] {
        Value shared = Value::String("onion");
        const Value a = Array(ObjectAsset{7}, 5, shared, integer(2));
        const Value b = ConstArray(5, 1);
        const Value empty = ConstArray();
        EXPECT_EQ(Text(a), "[ ref object 7,5,\"onion\",2 ]");
        EXPECT_EQ(a.v.pArray->elements[3].Kind(), KIND_INT64);
        EXPECT_EQ(Text(b), "[ 5,1 ]");
        EXPECT_EQ(empty.v.pArray->length, 0);
        EXPECT_EQ(shared.v.pStr->refCount, 2) << "the array holds a counted copy";
        EXPECT_EQ(GCRoots_Depth(), rootDepth_);
    });
}

TEST_F(KitLiteralsTest, StaticsAreBuiltOnTheFirstCallAndKept)
{
    // The static struct of a function id comes from its code object when
    // no script has the id.
    CCode code(1, 0);
    StaticInits = 0;
    RunUnit(player_, [] {
        EXPECT_EQ(tick().Real(), 1.0);
        EXPECT_EQ(tick().Real(), 2.0);
        EXPECT_EQ(tick().Real(), 3.0);
    });
    EXPECT_EQ(StaticInits, 1);
}

TEST_F(KitLiteralsTest, StaticsThatCallTheirOwnFunctionAreMadeOnce)
{
    CCode code(2, 0);
    NestedInits = 0;
    RunUnit(player_, [] {
        EXPECT_EQ(nested().Real(), 12.0);
        EXPECT_EQ(nested().Real(), 13.0);
    });
    EXPECT_EQ(NestedInits, 1);
}

TEST_F(KitLiteralsTest, EachFunctionMakesItsStaticsOnceWhateverTheCallSite)
{
    CCode one(3, 0), two(4, 0), three(5, 0);
    SharedInits = 0;
    RunUnit(player_, [] {
        // Alternating calls of two functions whose inits are one function.
        EXPECT_EQ(first().Real(), 1.0);
        EXPECT_EQ(second().Real(), 10.0);
        EXPECT_EQ(first().Real(), 2.0);
        EXPECT_EQ(second().Real(), 20.0);
        // The helper's statics are the step function's, whichever
        // function runs it.
        EXPECT_EQ(second(1).Real(), 1.0);
        EXPECT_EQ(step().Real(), 2.0);
        EXPECT_EQ(first(1).Real(), 3.0);
    });
    EXPECT_EQ(SharedInits, 3) << "one init for each function";
    ASSERT_NE(GetStaticStruct(step.id()), GetStaticStruct(first.id()));
    EXPECT_EQ(Value(Value::Object(GetStaticStruct(step.id()))[collide_y]).Real(), 3.0);
    EXPECT_EQ(Value(Value::Object(GetStaticStruct(first.id()))[count]).Real(), 3.0);
}

TEST_F(KitLiteralsTest, StaticsFollowTheCodeObjectThatGivesThem)
{
    StaticInits = 0;
    {
        CCode code(1, 0);
        RunUnit(player_, [] {
            tick();
            EXPECT_EQ(tick().Real(), 2.0);
        });
        // The engine forgetting its answers while the same code object
        // lives gives the same struct again: nothing starts afresh.
        GetStaticStruct_ForgetAll();
        RunUnit(player_, [] { EXPECT_EQ(tick().Real(), 3.0); });
    }
    // A code object made again for the unit's index brings a struct of its
    // own, which the unit's next call uses and builds.
    CCode again(1, 0);
    RunUnit(player_, [] {
        EXPECT_EQ(tick().Real(), 1.0);
        EXPECT_EQ(tick().Real(), 2.0);
    });
    EXPECT_EQ(StaticInits, 2);
}

TEST_F(KitLiteralsTest, StaticsAreBuiltAgainForTheNextGameEvenInAStructAtTheSameAddress)
{
    CCode code(1, 0);
    StaticInits = 0;
    RunUnit(player_, [] { tick(); });
    // A new game binds the references again; its static structs are new
    // ones, which the allocator may place where the old ones were (here it
    // is the very same struct).
    info_.variableRefs = kit::References_VariableList();
    info_.functionRefs = kit::References_FunctionList();
    CompiledGame_Set(&info_);
    CompiledGame_LookupPass();
    RunUnit(player_, [] { EXPECT_EQ(tick().Real(), 1.0) << "the new game's statics start afresh"; });
    EXPECT_EQ(StaticInits, 2);
}

} // namespace
