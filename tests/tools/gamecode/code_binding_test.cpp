// The generated table and the data the builder makes from the same code
// manifest (tests/data/gamecode), loaded by the runtime's own start-up:
// record i is code entry i, every script is found by name and bound to its
// record, the script files' bodies run in manifest order and bind their
// functions, and objects, rooms and instances name their units.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Runner/Runner_LoadGame.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"
#include "tools/gamecode/CodeManifest.h"

namespace {

using namespace kit;

// Loads the fixture game once for the whole suite. The tests share that loaded state through the
// static members and the runtime's globals, so a test that changes a global or a script's binding
// would affect the ones after it.
class CodeBindingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        RunnerState_MarkMainThread();
        Runner_SetHeadless(true);
        std::string error;
        ASSERT_TRUE(CodeManifest_Load(LH_GAMECODE_FIXTURE "/code", "", &Manifest, &error)) << error;
        // The manifest is also read directly here, so the tests can compare the runtime's tables
        // with the units as listed: a unit's position in Manifest.units is the code index they
        // expect.
        GameDataProject project;
        ManifestOptions options;
        options.codeFragment = LH_GAMECODE_FRAGMENT;
        ASSERT_TRUE(Manifest_Load(LH_GAMECODE_FIXTURE, &project, &error, options)) << error;
        // Held in a static member, so the pointer given to GameData_SetImage below stays valid
        // until the teardown replaces it with null.
        Image = GameDataProject_Build(project);

        CompiledGameInfo_Init(&Info);
        // The compiled table is set before the chunks are processed and the scripts prepared, so
        // the records are there when code entries and scripts are bound to them.
        CompiledGame_Set(&Info);
        GameData_SetImage(Image.data(), Image.size());
        ASSERT_TRUE(PreLoadWAD(&error)) << error;
        ASSERT_TRUE(ProcessChunks(&error)) << error;
        ASSERT_TRUE(Script_Prepare());
    }
    // Undoes the set-up for suites that run later in the same process. Rooms, objects and code go
    // first, and the image and the compiled table are unset only after them, so the freeing calls
    // still run with both in place.
    static void TearDownTestSuite()
    {
        Room_FreeAll();
        Object_DeleteAll();
        Code_FreeTable();
        GC_Stop();
        GC_ReleaseGlobalRoots();
        Prototypes_ReleaseRoot();
        Script_Free();
        Form_Close();
        GameData_SetImage(nullptr, 0);
        CompiledGame_Set(nullptr);
        GC_SetNewObjectGeneration(0);
        Runner_SetHeadless(false);
    }

    // Gives the code index of a unit by its position in the manifest. An unknown name records a
    // failure but does not stop the test, which goes on with -1.
    static int32_t IndexOf(const std::string& name)
    {
        for (size_t i = 0; i < Manifest.units.size(); ++i) {
            if (Manifest.units[i].name == name) return static_cast<int32_t>(i);
        }
        ADD_FAILURE() << name << " is not in the manifest";
        return -1;
    }

    // Reads a global variable by name as a copy. A variable that does not exist gives a default
    // Value, so the caller's own check has to notice it.
    static Value Global(const char* name)
    {
        const RValue* cell = GlobalObject->FindSlot(Code_Variable_Find(name));
        return cell != nullptr ? Value::Copy(*cell) : Value();
    }

    static inline CodeManifest Manifest;
    static inline std::vector<uint8_t> Image;
    static inline CompiledGameInfo Info{};
};

TEST_F(CodeBindingTest, RecordIIsCodeEntryIAndItsNameMapsAtInTheReferenceName)
{
    // Equal counts come first: they make each index in the loop valid on both sides and rule out
    // extra records at the end of the table.
    ASSERT_EQ(CompiledGame_Count(), static_cast<int32_t>(Manifest.units.size()));
    for (size_t i = 0; i < Manifest.units.size(); ++i) {
        const CodeUnit& unit = Manifest.units[i];
        CodeEntryInfo entry{};
        ASSERT_TRUE(Code_GetEntry(static_cast<int32_t>(i), &entry)) << i;
        EXPECT_EQ(std::string(entry.name), unit.name) << "code entry " << i;
        const CompiledFunction* record = CompiledGame_Record(static_cast<int32_t>(i));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(std::string(record->name), unit.name) << "record " << i;
        ASSERT_NE(record->refInfo, nullptr);
        // The record keeps the name as listed, '@' included, while the reference name must be a
        // C++ symbol: "anon@7@" is written "anon_40_7_40_".
        EXPECT_EQ(std::string(record->refInfo->name), unit.symbol);
    }
    const CompiledFunction* nested = CompiledGame_Record(IndexOf("qvl_Script_anon@7@qvl_Script_add_bonus"));
    EXPECT_STREQ(nested->refInfo->name, "qvl_Script_anon_40_7_40_qvl_Script_add_bonus");
}

TEST_F(CodeBindingTest, EveryScriptIsFoundByNameAndBoundToTheRecordOfItsUnit)
{
    int scripts = 0;
    for (size_t i = 0; i < Manifest.units.size(); ++i) {
        const CodeUnit& unit = Manifest.units[i];
        // The kinds left out are events, instance code and room code, which are reached through
        // objects and rooms and have no script to find.
        if (unit.kind != UnitKind::Script && unit.kind != UnitKind::Constructor && unit.kind != UnitKind::Global &&
            unit.kind != UnitKind::Nested && unit.kind != UnitKind::NestedConstructor) {
            continue;
        }
        // A file's body is found under the file's name, its owner. The others drop the 11
        // characters of "qvl_Script_", so "qvl_Script_add_bonus" is looked up as "add_bonus".
        const std::string name = unit.kind == UnitKind::Global ? unit.owner : unit.name.substr(11);
        const int32_t id = Script_FindByName(name.c_str());
        // Script ids start at 100000 and the slot is what lies above it: id 100003 is slot 3. The
        // check stops the test before a failed lookup could give a negative slot.
        ASSERT_GE(id, 100000) << name;
        CScript* script = Script_Get(id - 100000);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(script->compiledEntry, CompiledGame_Record(static_cast<int32_t>(i))) << name;
        if (unit.kind != UnitKind::Global) {
            EXPECT_EQ(CompiledGame_Record(static_cast<int32_t>(i))->refInfo->id, id)
                << name << ": the lookup pass gives the unit its script's id";
            EXPECT_STREQ(Script_GetName(id), name.c_str());
        }
        ++scripts;
    }
    // Guards against a loop that skips too much and passes without having checked the scripts.
    EXPECT_EQ(scripts, 7);
}

// Every function has its script's id, so its statics and its value as a
// script reference are its own: a nested function too, whose record index
// (2) is another script's slot (scr_tools).
TEST_F(CodeBindingTest, ANestedFunctionIsNoOtherScript)
{
    const int32_t record = IndexOf("qvl_Script_anon@7@qvl_Script_add_bonus");
    const Script nested = game::anon_40_7_40_qvl_Script_add_bonus;
    EXPECT_EQ(Script_Get(nested.id() - 100000)->compiledEntry, CompiledGame_Record(record));
    EXPECT_NE(GetStaticStruct(nested.id()), GetStaticStruct(Script_FindByName("scr_tools")));
    StackTraceFrameGuard frame("qvl_Object_code_binding_0", 1);
    // Called outside any event, the function still needs a self and an other, so the global object
    // stands for both while the guards live.
    ScopeGuard scope(Object_AsInstance(GlobalObject), Object_AsInstance(GlobalObject), &frame.frame, nullptr);
    EXPECT_EQ(Value(nested)().Real(), 7.0) << "called through its script reference";
}

TEST_F(CodeBindingTest, ScriptFilesBodiesRunInManifestOrderAndBindTheirFunctions)
{
    // The test runs no body itself; the globals it reads were left by the load in SetUpTestSuite.
    EXPECT_STREQ(Global("order").Text(), "config,save");
    for (const char* function : {"add_bonus", "vec2", "tool_name"}) {
        const Value bound = Global(function);
        ASSERT_TRUE(bound.IsStruct()) << function;
        EXPECT_EQ(bound.v.pObj->m_Kind, ZQOBJECT_KIND_METHOD) << function;
    }
    // The save body made a struct with new, through the constructor script.
    const Value made = Global("made");
    ASSERT_TRUE(made.IsStruct());
    EXPECT_EQ(made.v.pObj->FindSlot(Code_Variable_Find("px"))->val, 1.0);
    EXPECT_EQ(made.v.pObj->FindSlot(Code_Variable_Find("py"))->val, 2.0);
    // The struct's prototype must be the very static struct of the constructor, found by its id,
    // not merely one with equal contents.
    EXPECT_EQ(made.v.pObj->m_Prototype, GetStaticStruct(game::vec2.id()));
}

TEST_F(CodeBindingTest, ObjectsRoomsAndInstancesNameTheirUnits)
{
    CObject* box = Object_Find(Object_FindByName("obj_box"));
    ASSERT_NE(box, nullptr);
    // A collision event's subkind is the index of the other object, while the unit's name gives
    // that object's name, so obj_wall is looked up before the table is filled.
    const int32_t wall = Object_FindByName("obj_wall");
    ASSERT_EQ(wall, 1);
    const struct {
        CObject* object;
        int32_t kind;
        int32_t subkind;
        const char* unit;
    } events[] = {
        {box, 0, 0, "qvl_Object_obj_box_Create_0"},
        {box, 4, wall, "qvl_Object_obj_box_Collision_obj_wall"},
        {Object_Find(wall), 7, 4, "qvl_Object_obj_wall_Other_4"},
    };
    for (const auto& e : events) {
        CEvent* event = e.object->GetEvent(e.kind, e.subkind);
        ASSERT_NE(event, nullptr) << e.unit;
        ASSERT_NE(event->m_pCode, nullptr) << e.unit;
        // The index comes from the data file and the record from the compiled table; checking both
        // shows that the two sides meet in the same unit.
        EXPECT_EQ(event->m_pCode->index, IndexOf(e.unit));
        EXPECT_EQ(event->m_pCode->compiledEntry, CompiledGame_Record(IndexOf(e.unit)));
    }

    CRoom* room = Room_Get(0);
    ASSERT_NE(room, nullptr);
    ASSERT_NE(room->m_CreationCode, nullptr);
    EXPECT_EQ(room->m_CreationCode->index, IndexOf("qvl_Room_rm_test_Create"));
    ASSERT_NE(room->m_pInstanceRecords, nullptr);
    const InstanceRecord* placed = room->m_pInstanceRecords->records[0];
    EXPECT_EQ(placed->id, 100591);
    // The room holds a pointer to its creation code, but an instance record holds code indices,
    // which Code_Get turns into entries.
    EXPECT_EQ(Code_Get(placed->preCreationCode)->index, IndexOf("qvl_RoomCC_rm_test_0_PreCreate"));
    EXPECT_EQ(Code_Get(placed->creationCode)->index, IndexOf("qvl_RoomCC_rm_test_0_Create"));
}

TEST_F(CodeBindingTest, AScriptUsedAsAValueIsCalledThroughTheScriptTable)
{
    StackTraceFrameGuard frame("qvl_Object_code_binding_0", 1);
    ScopeGuard scope(Object_AsInstance(GlobalObject), Object_AsInstance(GlobalObject), &frame.frame, nullptr);
    const Value function = game::add_bonus;
    // This goes through a Value holding the script, with one argument: 5 + 10 = 15. The next line
    // calls the script directly with both: 5 + 1 = 6.
    EXPECT_EQ(function(5).Real(), 15.0) << "the missing bonus defaults to 10";
    EXPECT_EQ(game::add_bonus(5, 1).Real(), 6.0);
    EXPECT_STREQ(Global("tool_name")().Text(), "tools") << "the method the generated body bound";
}

} // namespace
