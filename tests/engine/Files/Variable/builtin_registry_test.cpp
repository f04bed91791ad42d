#include <cstring>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Support/Hash_Murmur3.h"
#include "engine/Files/Variable/Variable_BuiltIn_List.h"
#include "engine/Files/Window/Window_Functions.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "variable_test_support.h"

namespace {

using BuiltinRegistryTest = VariableTest;

uint32_t Hash31(const char* text)
{
    return Hash_Murmur3(text, std::strlen(text), 0) & 0x7FFFFFFFu;
}

bool FakeGet(CInstance*, int32_t, RValue* out)
{
    out->kind = KIND_NUMBER;
    out->val = 42.0;
    return true;
}

double StoredByFakeSet = 0.0;
bool FakeSet(CInstance*, int32_t, const RValue* value)
{
    StoredByFakeSet = value->val;
    return true;
}

// Bindings belong to the variables' owners and outlive the registry, so an
// earlier test of this program may have bound these already (registering the
// game's built-ins binds "x" and "room"). A test that changes them keeps the
// bindings it found and gives them back when it ends; Drop unbinds them for
// a test that needs them unbound.
class SavedBindings {
public:
    explicit SavedBindings(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            Saved saved{name, nullptr, nullptr};
            const int32_t slot = Variable_BuiltIn_Find(name);
            if (BuiltinCatalogue_IsBound(BuiltinCatalogue_IndexOf(name)) && slot >= 0) {
                saved.getter = Variable_BuiltIn_Get(slot)->getter;
                saved.setter = Variable_BuiltIn_Get(slot)->setter;
            }
            saved_.push_back(saved);
        }
    }
    ~SavedBindings()
    {
        for (const Saved& saved : saved_) Variable_BuiltIn_Bind(saved.name, saved.getter, saved.setter);
    }
    SavedBindings(const SavedBindings&) = delete;
    SavedBindings& operator=(const SavedBindings&) = delete;

    void Drop()
    {
        for (const Saved& saved : saved_) Variable_BuiltIn_Bind(saved.name, nullptr, nullptr);
    }

private:
    struct Saved {
        const char* name;
        BuiltinGetter getter;
        BuiltinSetter setter;
    };
    std::vector<Saved> saved_;
};

TEST_F(BuiltinRegistryTest, EveryCataloguedNameIsRegisteredInCatalogueOrder)
{
    const int32_t count = BuiltinCatalogue_Count();
    ASSERT_EQ(Variable_BuiltIn_Count(), count);
    ASSERT_EQ(count, 207);
    for (int32_t i = 0; i < count; ++i) {
        const char* name = BuiltinCatalogue_Get(i)->name;
        EXPECT_EQ(Variable_BuiltIn_Find(name), i) << name;
        EXPECT_STREQ(Variable_BuiltIn_GetName(i), name);
        EXPECT_EQ(Variable_BuiltIn_Get(i)->canSet, BuiltinCatalogue_Get(i)->writable) << name;
    }

    // Fixed points of the slot layout that bytecode and saved games rely on.
    EXPECT_EQ(Variable_BuiltIn_Find("x"), 0);
    EXPECT_EQ(Variable_BuiltIn_Find("alarm"), 16);
    EXPECT_EQ(Variable_BuiltIn_Find("drawn_by_sequence"), 91);
    EXPECT_EQ(Variable_BuiltIn_FirstGlobalSlot(), 92);
    EXPECT_EQ(Variable_BuiltIn_Find("argument_relative"), 92);
    EXPECT_EQ(Variable_BuiltIn_Find("argument"), Variable_BuiltIn_FirstGlobalSlot() + 1);
    EXPECT_EQ(Variable_BuiltIn_Find("argument7"), Variable_BuiltIn_FirstGlobalSlot() + 2 + 7);
    EXPECT_EQ(Variable_BuiltIn_Find("audio_bus_main"), 192);
    EXPECT_EQ(Variable_BuiltIn_Find("os_type"), 193);
    EXPECT_EQ(Variable_BuiltIn_Find("wallpaper_subscription_data"), count - 1);

    EXPECT_STREQ(Variable_BuiltIn_GetName(-1), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_BuiltIn_GetName(count), "<unknown built-in variable>");
    EXPECT_EQ(Variable_BuiltIn_Find("no_such_variable"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find(nullptr), -1);
}

TEST_F(BuiltinRegistryTest, SlotsAreTheSameAfterARestart)
{
    std::vector<std::string> before;
    for (int32_t i = 0; i < Variable_BuiltIn_Count(); ++i) before.push_back(Variable_BuiltIn_GetName(i));

    Variable_BuiltIn_Free();
    EXPECT_EQ(Variable_BuiltIn_Count(), 0);
    EXPECT_EQ(Variable_BuiltIn_Find("x"), -1);
    EXPECT_STREQ(Variable_BuiltIn_GetName(0), "<unknown built-in variable>");
    EXPECT_EQ(Variable_GlobalFlags_Count(), 0);
    RValue& out = Out();
    EXPECT_FALSE(GetBuiltinVariable(nullptr, 0, 0, &out));

    Variable_BuiltIn_Init();
    ASSERT_EQ(Variable_BuiltIn_Count(), static_cast<int32_t>(before.size()));
    for (int32_t i = 0; i < Variable_BuiltIn_Count(); ++i) EXPECT_EQ(before[i], Variable_BuiltIn_GetName(i));
    EXPECT_EQ(Variable_BuiltIn_FirstGlobalSlot(), 92);
}

TEST_F(BuiltinRegistryTest, NamesHashApartAndLookupComparesTexts)
{
    std::set<uint32_t> hashes;
    for (int32_t i = 0; i < BuiltinCatalogue_Count(); ++i) {
        const char* name = BuiltinCatalogue_Get(i)->name;
        EXPECT_TRUE(hashes.insert(Hash31(name)).second) << name << " shares its hash";
    }

    // "collide_fb10a1" has the 31-bit hash of "score": it must not be taken
    // for the built-in, neither by the registry nor by the script names.
    ASSERT_EQ(Hash31("collide_fb10a1"), Hash31("score"));
    EXPECT_EQ(Variable_BuiltIn_Find("collide_fb10a1"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find("score"), Builtin("score"));
    EXPECT_GE(Code_Variable_FindOrAdd("collide_fb10a1"), 100000);
    EXPECT_EQ(Code_Variable_FindOrAdd("score"), Builtin("score"));
}

TEST_F(BuiltinRegistryTest, TheTableHoldsFiveHundredVariables)
{
    static char names[BuiltinVariable_Capacity][24];
    const int32_t start = Variable_BuiltIn_Count();
    for (int32_t i = start; i < BuiltinVariable_Capacity; ++i) {
        std::snprintf(names[i], sizeof names[i], "extra_%d", i);
        Variable_BuiltIn_Add(names[i], FakeGet, nullptr);
    }
    ASSERT_EQ(Variable_BuiltIn_Count(), BuiltinVariable_Capacity);

    ::testing::internal::CaptureStdout();
    Variable_BuiltIn_Add("one_too_many", FakeGet, FakeSet);
    const std::string logged = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("INTERNAL ERROR: Adding too many variables"), std::string::npos);
    EXPECT_EQ(Variable_BuiltIn_Count(), BuiltinVariable_Capacity);
    EXPECT_EQ(Variable_BuiltIn_Find("one_too_many"), -1);
    EXPECT_EQ(Variable_BuiltIn_Find("extra_499"), 499);
}

TEST_F(BuiltinRegistryTest, SlotsOutsideTheRegisteredRangeReadAndWriteNothing)
{
    RValue& out = Out();
    const RValue five = Num(5);
    for (int32_t slot : {-1, Variable_BuiltIn_Count(), BuiltinVariable_MaxSlot, BuiltinVariable_MaxSlot + 1, 100000}) {
        EXPECT_FALSE(GetBuiltinVariable(nullptr, slot, 0, &out)) << slot;
        EXPECT_EQ(out.Kind(), KIND_UNSET);
        EXPECT_FALSE(SetBuiltinVariable(nullptr, slot, 0, &five)) << slot;
    }
    // A read-only variable has no setter to call.
    EXPECT_FALSE(SetBuiltinVariable(nullptr, Builtin("argument_count"), 0, &five));
}

TEST_F(BuiltinRegistryTest, UnboundVariablesReadUndefinedAndRefuseWrites)
{
    SavedBindings bindings{"x", "room"};
    bindings.Drop();
    CInstance* instance = NewInstance(100001);
    RValue& out = Out();
    const RValue five = Num(5);

    // "x" waits for the instance system; "bbox_left" is also read-only.
    ASSERT_FALSE(BuiltinCatalogue_IsBound(Builtin("x")));
    EXPECT_TRUE(GetObjectVariable(instance, Builtin("x"), ARRAY_INDEX_WHOLE_VALUE, &out, false, false));
    EXPECT_EQ(out.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(ErrorOf([&] { SetObjectVariable(instance, Builtin("x"), ARRAY_INDEX_WHOLE_VALUE, &five); }),
              "unable to set built in variable x: it is not available yet");
    EXPECT_EQ(ErrorOf([&] { SetObjectVariable(instance, Builtin("bbox_left"), ARRAY_INDEX_WHOLE_VALUE, &five); }),
              "unable to set built in variable bbox_left\n");
    // A global one, written as the interpreter writes global built-ins.
    EXPECT_EQ(ErrorOf([&] { SetBuiltinVariable(nullptr, Builtin("room"), ARRAY_INDEX_WHOLE_VALUE, &five); }),
              "unable to set built in variable room: it is not available yet");
    EXPECT_EQ(instance->FindSlot(Builtin("x")), nullptr);
}

TEST_F(BuiltinRegistryTest, ReadOnlyBuiltinsRefuseWritesByName)
{
    CInstance* instance = NewInstance(100001);
    const RValue one = Num(1);
    EXPECT_FALSE(Variable_BuiltIn_Get(Builtin("in_collision_tree"))->canSet);
    EXPECT_EQ(
        ErrorOf([&] { SetObjectVariable(instance, Builtin("in_collision_tree"), ARRAY_INDEX_WHOLE_VALUE, &one); }),
        "unable to set built in variable in_collision_tree\n");
    EXPECT_EQ(instance->m_Instflags & INSTANCE_FLAG_IN_COLLISION_TREE, 0u);
}

TEST_F(BuiltinRegistryTest, OwnersBindTheirVariablesAcrossRestarts)
{
    const RValue seven = Num(7);
    CInstance* instance = NewInstance(100001);
    RValue& out = Out();

    // The shape must match the catalogue.
    EXPECT_FALSE(Variable_BuiltIn_Bind("x", FakeGet, nullptr));         // writable: needs a setter
    EXPECT_FALSE(Variable_BuiltIn_Bind("bbox_left", FakeGet, FakeSet)); // read-only: no setter
    EXPECT_FALSE(Variable_BuiltIn_Bind("x", nullptr, FakeSet));         // no getter
    EXPECT_FALSE(Variable_BuiltIn_Bind("not_a_builtin", FakeGet, nullptr));

    // Bound after start-up: the live entry changes at once.
    SavedBindings bindings{"x"};
    ASSERT_TRUE(Variable_BuiltIn_Bind("x", FakeGet, FakeSet));
    EXPECT_TRUE(GetObjectVariable(instance, 0, ARRAY_INDEX_WHOLE_VALUE, &out, false, false));
    EXPECT_EQ(out.val, 42.0);
    EXPECT_TRUE(SetObjectVariable(instance, 0, ARRAY_INDEX_WHOLE_VALUE, &seven));
    EXPECT_EQ(StoredByFakeSet, 7.0);

    // Kept through a restart, in the same slot.
    Variable_BuiltIn_Free();
    Variable_BuiltIn_Init();
    EXPECT_TRUE(BuiltinCatalogue_IsBound(Builtin("x")));
    EXPECT_TRUE(GetObjectVariable(instance, Builtin("x"), ARRAY_INDEX_WHOLE_VALUE, &out, false, false));
    EXPECT_EQ(out.val, 42.0);

    // Dropping the binding brings back the stand-in.
    ASSERT_TRUE(Variable_BuiltIn_Bind("x", nullptr, nullptr));
    EXPECT_FALSE(BuiltinCatalogue_IsBound(Builtin("x")));
    EXPECT_TRUE(GetObjectVariable(instance, Builtin("x"), ARRAY_INDEX_WHOLE_VALUE, &out, false, false));
    EXPECT_EQ(out.Kind(), KIND_UNDEFINED);
}

TEST_F(BuiltinRegistryTest, TheCatalogueNamesWhoBindsEachVariable)
{
    // The window module binds its four when the built-in functions are
    // registered, which other tests of this program may or may not have done:
    // bind them here, so the answer does not depend on that, and leave them
    // as they were found.
    const char* const windowVariables[] = {"mouse_x", "mouse_y", "browser_width", "browser_height"};
    struct RestoreWindowBindings {
        const char* const* names;
        bool wasBound;
        ~RestoreWindowBindings()
        {
            if (wasBound) return;
            for (int i = 0; i < 4; ++i) Variable_BuiltIn_Bind(names[i], nullptr, nullptr);
        }
    } restore{windowVariables, BuiltinCatalogue_IsBound(BuiltinCatalogue_IndexOf("mouse_x"))};
    Window_BindBuiltinVariables();
    for (const char* name : windowVariables) {
        const int32_t i = BuiltinCatalogue_IndexOf(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(BuiltinCatalogue_Get(i)->owner, BuiltinOwner_Runner) << name;
        EXPECT_FALSE(BuiltinCatalogue_Get(i)->writable) << name;
        EXPECT_TRUE(BuiltinCatalogue_IsBound(i)) << name;
    }

    // Variables of other owners are bound when their owner's built-ins are
    // registered, which other tests of this program may have done, so only
    // the owner is checked for them.
    struct Row {
        const char* name;
        uint8_t owner;
    };
    const Row rows[] = {
        {"x", BuiltinOwner_Instances},          {"alarm", BuiltinOwner_ScriptExecution},
        {"depth", BuiltinOwner_Rooms},          {"sprite_index", BuiltinOwner_Sprites},
        {"phy_mass", BuiltinOwner_Instances},   {"display_aa", BuiltinOwner_ScriptExecution},
        {"delta_time", BuiltinOwner_ScriptExecution},
        {"argument15", BuiltinOwner_ScriptExecution},
        {"mouse_x", BuiltinOwner_Runner},       {"keyboard_string", BuiltinOwner_Input},
        {"audio_bus_main", BuiltinOwner_Audio}, {"temp_directory", BuiltinOwner_Files},
        {"event_data", BuiltinOwner_Sequences}, {"rollback_api_server", BuiltinOwner_Multiplayer},
        {"os_version", BuiltinOwner_ScriptExecution},
    };
    for (const Row& row : rows) {
        const int32_t i = BuiltinCatalogue_IndexOf(row.name);
        ASSERT_GE(i, 0) << row.name;
        EXPECT_EQ(BuiltinCatalogue_Get(i)->owner, row.owner) << row.name;
        if (row.owner == BuiltinOwner_ScriptExecution) {
            EXPECT_TRUE(BuiltinCatalogue_IsBound(i)) << row.name;
        }
    }
    // Whatever this module binds, it binds completely; whatever waits for an
    // owner has nothing of its own yet.
    for (int32_t i = 0; i < BuiltinCatalogue_Count(); ++i) {
        const BuiltinCatalogueEntry* entry = BuiltinCatalogue_Get(i);
        const bool ours = entry->owner == BuiltinOwner_ScriptExecution;
        EXPECT_EQ(entry->getter != nullptr, ours) << entry->name;
        EXPECT_EQ(entry->setter != nullptr, ours && entry->writable) << entry->name;
    }
}

TEST_F(BuiltinRegistryTest, EveryCataloguedVariableIsBoundOnceStartUpHasRegisteredTheBuiltIns)
{
    // Start-up registers the built-in functions, and with them every owner
    // binds its variables. No row is left unbound on purpose.
    RuntimeTest::BeginLogCapture();
    Function_FreeAll();
    Function_RegisterAll();
    Variable_BuiltIn_Free();
    Variable_BuiltIn_Init();
    for (int32_t i = 0; i < BuiltinCatalogue_Count(); ++i) {
        const char* name = BuiltinCatalogue_Get(i)->name;
        EXPECT_TRUE(BuiltinCatalogue_IsBound(i)) << name << " has no getter";
    }
    Function_FreeAll();
    RuntimeTest::EndLogCapture();
}

TEST_F(BuiltinRegistryTest, GlobalFlagsCoverTheScriptSlots)
{
    EXPECT_EQ(Variable_GlobalFlags_Count(), GlobalFlags_InitialCount);
    Variable_GlobalFlags_Set(3, 1);
    EXPECT_EQ(Variable_GetGlobalFlag(100003), 1);
    EXPECT_EQ(Variable_GetGlobalFlag(100004), 0);
    EXPECT_EQ(Variable_GetGlobalFlag(99999), 0);
    EXPECT_EQ(Variable_GetGlobalFlag(100000 + GlobalFlags_InitialCount), 0);
    EXPECT_EQ(Variable_GetGlobalFlag(INT32_MIN), 0);
    Variable_Global_Init();
    EXPECT_EQ(Variable_GetGlobalFlag(100003), 0);
}

} // namespace
