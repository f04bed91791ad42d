#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/WeakRef.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Function/Struct_Functions.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "tests/engine/Files/Function/collection_test_support.h"

namespace {

using RuntimeTest::Real;
using RuntimeTest::Undefined;

class StructFunctionsTest : public CollectionTest::Fixture {
protected:
    // Sets members through variable_struct_set.
    void Set(const RValue& target, const char* name, double value) { With("variable_struct_set", {target, Text(name), Real(value)}); }
    double Get(const RValue& target, const char* name)
    {
        const RValue& r = With("variable_struct_get", {target, Text(name)});
        return r.Kind() == KIND_NUMBER ? r.val : -1;
    }
    std::vector<std::string> Names(const RValue& target)
    {
        std::vector<std::string> out;
        const RValue& r = With("struct_get_names", {target});
        for (int32_t i = 0; r.Kind() == KIND_ARRAY && i < r.pArray->length; ++i) {
            out.push_back(r.pArray->elements[i].pStr->text);
        }
        return out;
    }
};

TEST_F(StructFunctionsTest, MembersByNameAreSetReadTestedAndRemoved)
{
    const RValue s = NewStruct();
    Set(s, "alpha", 1);
    Set(s, "beta", 2);
    With("struct_set", {s, Real(65), Real(3)}); // a number names the member by its digits
    EXPECT_EQ(Get(s, "alpha"), 1);
    EXPECT_EQ(Get(s, "65"), 3);
    EXPECT_EQ(With("variable_struct_get", {s, Text("missing")}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(With("variable_struct_get", {s, Text("")}).Kind(), KIND_UNDEFINED) << "no error on reads";
    EXPECT_TRUE(With("struct_exists", {s, Text("beta")}).val != 0.0);
    With("variable_struct_set", {s, Text("gamma"), Undefined()});
    EXPECT_TRUE(With("variable_struct_exists", {s, Text("gamma")}).val != 0.0) << "a member holding undefined exists";
    With("variable_struct_remove", {s, Text("beta")});
    With("struct_remove", {s, Text("never there")});
    EXPECT_FALSE(With("struct_exists", {s, Text("beta")}).val != 0.0);
    std::vector<std::string> names = Names(s);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"65", "alpha", "gamma"}));
}

// The routines game code calls directly read a name as the built-ins read
// their name argument: a string by its text, anything else by its text form.
TEST_F(StructFunctionsTest, DirectRoutinesReadNamesAsTheBuiltInsDo)
{
    RValue number = Real(65);
    RValue integer{};
    integer.InitInt64(7);
    RValue truth{};
    truth.InitBool(true);
    const RValue names[] = {Text("alpha"), number, integer, truth};
    for (const RValue& name : names) {
        SCOPED_TRACE(RValue_TextOf(&name));
        const RValue viaBuiltin = NewStruct();
        const RValue direct = NewStruct();
        With("variable_struct_set", {viaBuiltin, name, Real(3)});
        const RValue three = Real(3);
        Variable_StructSet(&direct, &name, &three);
        EXPECT_EQ(Names(direct), Names(viaBuiltin));
        EXPECT_TRUE(Variable_StructExists(&direct, &name));
        ScopedRValue out;
        Variable_StructGet(&viaBuiltin, &name, &out.v);
        EXPECT_EQ(out.v.Kind(), KIND_NUMBER);
        Variable_StructRemove(&viaBuiltin, &name);
        EXPECT_FALSE(With("variable_struct_exists", {viaBuiltin, name}).val != 0.0);
    }
}

TEST_F(StructFunctionsTest, EmptyAndInternalNamesAreRefusedOnWrites)
{
    const RValue s = NewStruct();
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("variable_struct_set", {s, Text(""), Real(1)}); }),
              "variable_struct_set: illegal to use empty names");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("struct_set", {s, Text("@@Dispose@@"), Real(1)}); }),
              "illegal to use internal names (names that start with @@)");
    const RValue name = Text("");
    const RValue one = Real(1);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Variable_StructSet(&s, &name, &one); }),
              "variable_struct_set: illegal to use empty names");
    const RValue good = Text("ok");
    Variable_StructSet(&s, &good, &one);
    EXPECT_EQ(Get(s, "ok"), 1);
    EXPECT_TRUE(Names(s) == std::vector<std::string>{"ok"});
}

TEST_F(StructFunctionsTest, HashesAreSlotIdsGivenOnFirstUse)
{
    const RValue s = NewStruct();
    const double hash = With("variable_get_hash", {Text("hashed_member")}).val;
    EXPECT_GE(hash, 100000);
    EXPECT_EQ(With("variable_get_hash", {Text("hashed_member")}).val, hash) << "one id per name";
    EXPECT_EQ(With("variable_get_hash", {Text("@@Dispose@@")}).val, -1);
    With("struct_set_from_hash", {s, Real(hash), Real(42)});
    EXPECT_EQ(Get(s, "hashed_member"), 42);
    EXPECT_EQ(With("struct_get_from_hash", {s, Real(hash)}).val, 42);
    for (double other : {hash + 1000, -5.0, 1e20}) {
        EXPECT_EQ(With("struct_get_from_hash", {s, Real(other)}).Kind(), KIND_UNDEFINED) << other;
    }
    EXPECT_EQ(With("struct_get_from_hash", {Real(123456), Real(hash)}).Kind(), KIND_UNDEFINED) << "no instance";
}

TEST_F(StructFunctionsTest, ReadsFallThroughTheStaticStruct)
{
    const RValue shared = NewStruct();
    const RValue s = NewStruct();
    Set(shared, "fromStatic", 9);
    With("static_set", {s, shared});
    EXPECT_EQ(Get(s, "fromStatic"), 9);
    EXPECT_EQ(With("static_get", {s}).pObj, shared.pObj);
    EXPECT_TRUE(With("struct_exists", {s, Text("fromStatic")}).val != 0.0);
    EXPECT_TRUE(Names(s).empty()) << "only own members are listed";
    EXPECT_NE(RuntimeTest::ErrorOf([&] { With("static_set", {shared, s}); }), "<not thrown>")
        << "a chain that leads back is refused";
}

// struct_foreach walks the names present when it starts; members removed by
// an earlier call are skipped, members added are not visited.
TEST_F(StructFunctionsTest, ForeachSurvivesCallbacksThatEditTheStruct)
{
    const RValue s = NewStruct();
    for (const char* name : {"m1", "m2", "m3", "m4"}) Set(s, name, 1);
    std::vector<std::string> seen;
    CollectionTest::CallbackBody = [&](RValue&, int argc, RValue* args) {
        ASSERT_EQ(argc, 2);
        seen.push_back(args[0].pStr->text);
        if (seen.size() == 1) {
            for (const char* name : {"m1", "m2", "m3", "m4"}) {
                if (seen[0] != name) {
                    With("variable_struct_remove", {s, Text(name)});
                    break;
                }
            }
            Set(s, "added", 2);
        }
    };
    With("struct_foreach", {s, Callback()});
    EXPECT_EQ(seen.size(), 3u);
    for (const std::string& name : seen) EXPECT_NE(name, "added");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("struct_foreach", {Real(1), Callback()}); }),
              "struct_foreach :: argument 0 should be of type struct");
}

TEST_F(StructFunctionsTest, CloneCopiesSharedPartsOnceAndKeepsCycles)
{
    const RValue outer = NewStruct();
    const RValue inner = NewStruct();
    Set(inner, "v", 5);
    With("variable_struct_set", {outer, Text("a"), inner});
    With("variable_struct_set", {outer, Text("b"), inner});
    With("variable_struct_set", {inner, Text("back"), outer}); // a cycle

    ScopedRValue copy;
    copy.v = With("variable_clone", {outer});
    result_ = Undefined();
    ASSERT_EQ(copy.v.Kind(), KIND_STRUCT);
    EXPECT_NE(copy.v.pObj, outer.pObj);
    RValue a = With("variable_struct_get", {copy.v, Text("a")});
    RValue b = With("variable_struct_get", {copy.v, Text("b")});
    EXPECT_NE(a.pObj, inner.pObj);
    EXPECT_EQ(a.pObj, b.pObj) << "a part reached twice is copied once";
    EXPECT_EQ(With("variable_struct_get", {a, Text("back")}).pObj, copy.v.pObj) << "the cycle stays a cycle";
    Set(a, "v", 6);
    EXPECT_EQ(Get(inner, "v"), 5);

    ScopedRValue shallow;
    shallow.v = With("variable_clone", {outer, Real(-3)});
    result_ = Undefined();
    EXPECT_EQ(With("variable_struct_get", {shallow.v, Text("a")}).pObj, inner.pObj) << "depth 0 shares members";
    EXPECT_EQ(With("variable_clone", {Real(7)}).val, 7);
}

TEST_F(StructFunctionsTest, WeakReferencesFollowTheirTargetAndCheckArguments)
{
    const RValue target = NewStruct();
    ScopedRValue weak;
    weak.v = With("weak_ref_create", {target});
    result_ = Undefined();
    EXPECT_TRUE(With("weak_ref_alive", {weak.v}).val != 0.0);
    EXPECT_EQ(With("weak_ref_alive", {target}).Kind(), KIND_UNDEFINED) << "not a weak reference";
    // What the collector does when it frees the target.
    target.pObj->ClearWeakRefs();
    EXPECT_FALSE(With("weak_ref_alive", {weak.v}).val != 0.0);
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("weak_ref_create", {Real(3)}); }),
              "invalid argument passed to weak_ref_create");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("weak_ref_create", {target, target}); }),
              "incorrect number of arguments to weak_ref_create");
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { With("weak_ref_alive", {}); }),
              "incorrect number of arguments to weak_ref_alive");
}

TEST_F(StructFunctionsTest, GlobalsExistOnceSet)
{
    ZQObjectBase* const saved = GlobalObject;
    RValue global = NewStruct();
    GlobalObject = global.pObj;
    Set(global, "score", 1);
    EXPECT_TRUE(With("variable_global_exists", {Text("score")}).val != 0.0);
    EXPECT_FALSE(With("variable_global_exists", {Text("never_set_global")}).val != 0.0);
    EXPECT_FALSE(With("variable_instance_exists", {Real(100999), Text("score")}).val != 0.0) << "no such instance";
    GlobalObject = saved;
}

// Reads by a computed name remember the slot a text found: a text changed
// where it lies, and a name bound to another slot, are read afresh.
TEST_F(StructFunctionsTest, ReadsByNameFollowTheTextAndItsBinding)
{
    const RValue s = NewStruct();
    Set(s, "recalled_first", 1);
    Set(s, "recalled_other", 2);
    Set(s, "rebound_first", 3);
    Set(s, "rebound_other", 4);
    char text[] = "recalled_first";
    ScopedRValue name;
    RValue_InitConstString(&name.v, text);
    const auto read = [&] {
        ScopedRValue out;
        Variable_StructGet(&s, &name.v, &out.v);
        return out.v.Kind() == KIND_NUMBER ? out.v.val : -1;
    };
    EXPECT_EQ(read(), 1);
    EXPECT_EQ(read(), 1);
    std::memcpy(text, "recalled_other", sizeof text); // same address, other text
    EXPECT_EQ(read(), 2);
    std::memcpy(text, "recalled_nonee", sizeof text);
    EXPECT_EQ(read(), -1) << "a name no member has";

    char rebound[] = "rebound_first";
    ScopedRValue other;
    RValue_InitConstString(&other.v, rebound);
    ScopedRValue out;
    Variable_StructGet(&s, &other.v, &out.v);
    EXPECT_EQ(out.v.val, 3);
    Code_Variable_AddName("rebound_first", Code_Variable_FindAny("rebound_other"));
    out.v.Free();
    out.v.kind = KIND_UNDEFINED;
    Variable_StructGet(&s, &other.v, &out.v);
    EXPECT_EQ(out.v.val, 4) << "the name now names the other slot";
}

// Names made afresh for each read (keys of ids) are remembered by their
// text as well as by where it lies: thousands of them, read in turn, each
// read as its own member, and a name bound anew read through a new text.
TEST_F(StructFunctionsTest, ReadsByComputedNamesFollowTheTextAndItsBinding)
{
    const RValue s = NewStruct();
    constexpr int kNames = 5000;
    for (int i = 0; i < kNames; ++i) Set(s, ("computed_" + std::to_string(i)).c_str(), i);
    const auto read = [&](const std::string& text) {
        ScopedRValue name;
        RValue_MakeString(&name.v, text.c_str());
        ScopedRValue out;
        Variable_StructGet(&s, &name.v, &out.v);
        return out.v.Kind() == KIND_NUMBER ? out.v.val : -1;
    };
    for (int pass = 0; pass < 2; ++pass) {
        int wrong = 0;
        for (int i = 0; i < kNames; ++i) wrong += read("computed_" + std::to_string(i)) != i;
        EXPECT_EQ(wrong, 0) << "pass " << pass;
        EXPECT_EQ(read("computed_" + std::to_string(kNames)), -1) << "a name no member has";
    }
    EXPECT_EQ(read("computed_7"), 7);
    Code_Variable_AddName("computed_7", Code_Variable_FindAny("computed_8"));
    EXPECT_EQ(read("computed_7"), 8) << "the name now names the other slot";
}

// Keys made by string() of instance ids, as a set of culled pieces keeps
// them: the texts are handed out again for the same id and found by where
// they lie. More ids than the tables hold, each added, tested and removed
// through those texts, must answer as fresh copies of the same texts do.
TEST_F(StructFunctionsTest, MembersKeyedByTextsOfInstancesAnswerAsFreshTexts)
{
    RunnerState_MarkMainThread();
    const RValue s = NewStruct();
    constexpr int32_t kIds = 6000, kFirst = 200000;
    enum class Op { Test, Add, Remove };
    // One operation on the member named by the text of the id: made by
    // string() of the reference, or as a fresh copy of that text.
    const auto apply = [&](Op op, int32_t id, bool byReference) {
        ScopedRValue name;
        if (byReference) {
            RValue_MakeRefText(&name.v, (static_cast<int64_t>(REFTYPE_INSTANCE) << 32) | id);
        } else {
            RValue_MakeString(&name.v, ("ref instance " + std::to_string(id)).c_str());
        }
        const RValue yes = RuntimeTest::Real(1);
        if (op == Op::Add) Variable_StructSet(&s, &name.v, &yes);
        if (op == Op::Remove) Variable_StructRemove(&s, &name.v);
        return Variable_StructExists(&s, &name.v);
    };
    for (int pass = 0; pass < 3; ++pass) {
        // Every third id is added (a test first, as the culling does), every
        // other one of those removed again; tests by the text handed out and
        // by a fresh one agree with what was done.
        int wrong = 0;
        for (int32_t i = 0; i < kIds; i += 3) {
            if (!apply(Op::Test, kFirst + i, true)) wrong += !apply(Op::Add, kFirst + i, true);
        }
        for (int32_t i = 0; i < kIds; ++i) {
            const bool added = i % 3 == 0;
            wrong += apply(Op::Test, kFirst + i, true) != added;
            wrong += apply(Op::Test, kFirst + i, false) != added;
        }
        for (int32_t i = 0; i < kIds; i += 6) wrong += apply(Op::Remove, kFirst + i, true);
        for (int32_t i = 0; i < kIds; ++i) {
            const bool kept = i % 3 == 0 && i % 6 != 0;
            wrong += apply(Op::Test, kFirst + i, true) != kept;
            wrong += apply(Op::Test, kFirst + i, false) != kept;
        }
        EXPECT_EQ(wrong, 0) << "pass " << pass;
    }
    EXPECT_EQ(Get(s, "ref instance 200003"), 1);
    EXPECT_EQ(Get(s, "ref instance 200006"), -1);
}

// A write after a test of the same text takes the slot the test found: the
// text changed where it lies, or its name bound anew, must still be written
// under the name it now reads.
TEST_F(StructFunctionsTest, WritesByNameFollowTheTextAndItsBinding)
{
    const RValue s = NewStruct();
    Set(s, "written_first", 1);
    Set(s, "written_other", 2);
    char text[] = "written_first";
    ScopedRValue name;
    RValue_InitConstString(&name.v, text);
    const auto write = [&](double value) {
        const RValue v = Real(value);
        Variable_StructSet(&s, &name.v, &v);
    };
    ASSERT_TRUE(Variable_StructExists(&s, &name.v));
    write(5);
    EXPECT_EQ(Get(s, "written_first"), 5);
    ASSERT_TRUE(Variable_StructExists(&s, &name.v));
    std::memcpy(text, "written_other", sizeof text); // same address, other text
    write(7);
    EXPECT_EQ(Get(s, "written_other"), 7);
    EXPECT_EQ(Get(s, "written_first"), 5);
    std::memcpy(text, "written_fresh", sizeof text);
    write(8);
    EXPECT_EQ(Get(s, "written_fresh"), 8) << "a name no variable had is added";

    std::memcpy(text, "written_first", sizeof text);
    ASSERT_TRUE(Variable_StructExists(&s, &name.v));
    Code_Variable_AddName("written_first", Code_Variable_FindAny("written_other"));
    write(9);
    EXPECT_EQ(Get(s, "written_other"), 9) << "the name now names the other slot";
}

} // namespace
