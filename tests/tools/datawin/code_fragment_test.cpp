// The builder's code side: the code generator's fragment merged into a
// project, unit names where code indices go, and the refusals of the code
// rows (an unknown unit, an index beyond the table or of the wrong style),
// each naming its file and entry. Run as programs, the builder and the
// generator exit 1 on a refusal and leave their old outputs in place.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempFolders.h"
#include "tools/datafile/GameDataProject.h"
#include "tools/datawin/Manifest.h"

namespace {

// Merges this fragment with small project manifests and compares either the resulting project or
// the exact refusal text. The order of the code rows gives the units their indices, 0 for
// qvl_GlobalScript_scr_main to 5 for qvl_Room_rm_a_Create, and the expected values and messages
// below rest on that order. The fixture writes the fragment to code.json before a test starts, and
// Read parses a manifest with or without it. The last two tests run the builder and the generator
// as programs, first with good input and then with bad, and compare the files left behind.
constexpr const char* kFragment = R"({
  "code": [
    {"name": "qvl_GlobalScript_scr_main"},
    {"name": "qvl_Script_spawn"},
    {"name": "qvl_Object_obj_box_Create_0"},
    {"name": "qvl_Object_obj_box_Collision_obj_wall"},
    {"name": "qvl_RoomCC_rm_a_0_PreCreate"},
    {"name": "qvl_Room_rm_a_Create"}
  ],
  "scripts": [{"name": "scr_main", "code": 0}, {"name": "qvl_Script_spawn", "code": 1}],
  "global_init": [0],
  "events": {"obj_box": [{"kind": 0, "subkind": 0, "code": "qvl_Object_obj_box_Create_0"},
                         {"kind": 4, "subkind": "obj_wall", "code": "qvl_Object_obj_box_Collision_obj_wall"}]}
})";

// A project whose room names its code by unit; %ROOM% and %INSTANCE% are
// the room's and its instance's extra keys.
std::string Project(const std::string& room = R"("creation_code": "qvl_Room_rm_a_Create")",
                    const std::string& instance = R"("pre_creation_code": "qvl_RoomCC_rm_a_0_PreCreate")",
                    const std::string& extra = "")
{
    // The arguments are pasted in as raw JSON. Room and instance follow a comma, so they need at
    // least one key, while extra stands before "objects" and must end in a comma unless it is
    // empty. obj_box is object 0 and obj_wall object 1.
    return R"({"general": {"version": 17}, )" + extra + R"("objects": [{"name": "obj_box"}, {"name": "obj_wall"}],
      "rooms": [{"name": "rm_a", )" +
           room + R"(, "instances": [{"x": 0, "y": 0, "object": "obj_box", "id": 100591, )" + instance + "}]}]}";
}

class CodeFragmentTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so a test that overwrites code.json does not affect
    // the next one.
    void SetUp() override { folder_.Write("code.json", kFragment); }

    // The project read with the fragment; the error when it is refused.
    std::string Read(const std::string& manifest, GameDataProject* project, bool withFragment = true)
    {
        std::string error;
        ManifestOptions options;
        // Without the fragment the option keeps its default, and code units can come only from the
        // manifest's own "code" list.
        if (withFragment) options.codeFragment = folder_.File("code.json");
        if (!Manifest_Parse(manifest, folder_.Path(), project, &error, options)) return error;
        // Success gives a fixed marker instead of an empty string, so one comparison tells both
        // whether the project was read and, if not, why.
        return "<read>";
    }
    std::string Refusal(const std::string& manifest, bool withFragment = true)
    {
        // The project is thrown away, as only the text matters here. A manifest that is accepted
        // gives "<read>", which matches no expected refusal.
        GameDataProject project;
        return Read(manifest, &project, withFragment);
    }

    // Holds code.json, the project folder, the programs' output and run.txt. The test framework
    // makes a new fixture object for each test, so nothing is carried over.
    TempFolder folder_;
};

TEST_F(CodeFragmentTest, TheFragmentGivesCodeScriptsGlobalInitialisationAndEventsByObjectName)
{
    GameDataProject project;
    ASSERT_EQ(Read(Project(), &project), "<read>");
    ASSERT_TRUE(project.code.has_value());
    // The size is asserted before the rows are indexed, so a short table ends the test here and
    // not in a read beyond its end.
    ASSERT_EQ(project.code->size(), 6u);
    EXPECT_EQ((*project.code)[4].name, "qvl_RoomCC_rm_a_0_PreCreate");
    ASSERT_TRUE(project.scripts.has_value());
    EXPECT_EQ((*project.scripts)[1].name, "qvl_Script_spawn");
    EXPECT_EQ((*project.scripts)[1].codeIndex, 1u);
    EXPECT_EQ(project.globalInit, std::vector<int32_t>{0});

    const auto& box = (*project.objects)[0];
    ASSERT_EQ(box.events.size(), 2u);
    // The fragment names the unit and the project holds its place in the code list:
    // qvl_Object_obj_box_Create_0 is the third row, so 2.
    EXPECT_EQ(box.events[0].code, 2);
    EXPECT_EQ(box.events[1].kind, 4);
    EXPECT_EQ(box.events[1].subkind, 1) << "the other object's name became its index";
    EXPECT_EQ(box.events[1].code, 3);
    EXPECT_TRUE((*project.objects)[1].events.empty());

    const auto& room = (*project.rooms)[0];
    EXPECT_EQ(room.creationCode, 5);
    EXPECT_EQ(room.instances[0].preCreationCode, 4);
    // The manifest gives this instance pre-creation code but no creation code, and -1 stands for
    // none.
    EXPECT_EQ(room.instances[0].creationCode, -1);
}

TEST_F(CodeFragmentTest, UnitNamesStandForCodeIndicesWithoutAFragmentToo)
{
    GameDataProject project;
    // Here the units are listed in the manifest itself, qvl_Script_x as 0 and room_code as 1. The
    // room refers to its code by name and the instance by number, and both forms are accepted.
    // room_code has none of the qvl_ prefixes and still passes as room and instance code.
    const std::string manifest = Project(R"("creation_code": "room_code")", R"("creation_code": 1)",
                                         R"("code": [{"name": "qvl_Script_x", "asm": "exit.i"}, {"name": "room_code",
                                            "asm": "exit.i"}], "global_init": ["qvl_Script_x"], )");
    ASSERT_EQ(Read(manifest, &project, false), "<read>");
    EXPECT_EQ((*project.rooms)[0].creationCode, 1);
    EXPECT_EQ(project.globalInit, std::vector<int32_t>{0});
    EXPECT_EQ(Refusal(Project(R"("creation_code": "nobody")"), false),
              "rooms[0] rm_a.creation_code: no code unit is named \"nobody\"");
}

// One manifest that must be refused and the whole message expected for it; what labels the case
// when the comparison fails.
struct RefusalCase {
    const char* what;
    std::string manifest;
    std::string error;
};

TEST_F(CodeFragmentTest, RefusesCodeIndicesThatNameNoUnitOrOneOfTheWrongStyle)
{
    // Some messages name the fragment file itself, and its path is known only once the temporary
    // folder exists.
    const std::string fragment = folder_.File("code.json");
    // Each manifest has one fault, and the other code entries are valid or -1, so the message
    // cannot come from a different entry. Index 6 is the first one beyond the table, whose six
    // units are 0 to 5. A unit of the right style can still be refused by its name:
    // qvl_Object_obj_box_Create_0 is event-style, but a room wants a qvl_Room_ unit.
    const std::vector<RefusalCase> cases = {
        {"an unknown unit", Project(R"("creation_code": 5)", R"("creation_code": "qvl_RoomCC_rm_a_7_Create")"),
         "rooms[0] rm_a.instances[0].creation_code: no code unit is named \"qvl_RoomCC_rm_a_7_Create\""},
        {"beyond the table", Project(R"("creation_code": 6)"),
         "rooms[0] rm_a.creation_code: code index 6 is beyond the code table (6 units)"},
        {"a script as instance code", Project(R"("creation_code": 5)", R"("pre_creation_code": "qvl_Script_spawn")"),
         "rooms[0] rm_a.instances[0].pre_creation_code: code index 1 is qvl_Script_spawn, a script-style unit: this "
         "code runs as an event-style unit"},
        {"a script file's body as room code", Project(R"("creation_code": 0)"),
         "rooms[0] rm_a.creation_code: code index 0 is qvl_GlobalScript_scr_main, a script-style unit: this code "
         "runs as an event-style unit"},
        {"pre-create code as creation code",
         Project(R"("creation_code": 5)", R"("creation_code": "qvl_RoomCC_rm_a_0_PreCreate")"),
         "rooms[0] rm_a.instances[0].creation_code: code index 4 is qvl_RoomCC_rm_a_0_PreCreate: an instance's "
         "creation code is a qvl_RoomCC_<room>_<n>_Create unit"},
        {"an object's event as room code", Project(R"("creation_code": "qvl_Object_obj_box_Create_0")"),
         "rooms[0] rm_a.creation_code: code index 2 is qvl_Object_obj_box_Create_0: a room's creation code is a "
         "qvl_Room_<room>_Create unit"},
        {"a timeline moment running a script",
         Project(R"("creation_code": 5)", R"("creation_code": -1)",
                 R"("timelines": [{"name": "tl_a", "moments": [{"time": 1, "code": "qvl_Script_spawn"}]}], )"),
         "timelines[0] tl_a.moments[0].code: code index 1 is qvl_Script_spawn, a script-style unit: this code runs "
         "as an event-style unit"},
        {"code of its own", Project(R"("creation_code": 5)", R"("creation_code": -1)", R"("code": [], )"),
         "code: a project built with the code manifest lists no code of its own (it comes from " + fragment + ")"},
        {"scripts of its own", Project(R"("creation_code": 5)", R"("creation_code": -1)", R"("scripts": [], )"),
         "scripts: a project built with the code manifest lists no scripts of its own (it comes from " + fragment +
             ")"},
        {"events of its own",
         R"({"general": {"version": 17}, "objects": [{"name": "obj_box", "events": []}, {"name": "obj_wall"}]})",
         "objects[0] obj_box.events: the objects' events come from the code manifest (" + fragment + ")"},
        {"events for no object", R"({"general": {"version": 17}, "objects": [{"name": "obj_wall"}]})",
         fragment + ": events.obj_box: the project has no object of that name"},
    };
    for (const RefusalCase& c : cases) EXPECT_EQ(Refusal(c.manifest), c.error) << c.what;

    // From here code.json is replaced, so the cases that need kFragment have to run before this.
    // The manifest has nothing but "general", which leaves the fragment's own rows as the source
    // of the refusal.
    folder_.Write("code.json", R"({"code": [{"name": "qvl_Object_obj_box_Create_0"}], "global_init": [0]})");
    EXPECT_EQ(Refusal(R"({"general": {"version": 17}})"),
              "global_init[0]: code index 0 is qvl_Object_obj_box_Create_0: the global initialisation runs script "
              "files' bodies (qvl_GlobalScript_...)");
    folder_.Write("code.json", R"({"code": [{"name": "qvl_Object_obj_box_Create_0"}], "scripts": [{"name": "s",
        "code": 0}]})");
    EXPECT_EQ(Refusal(R"({"general": {"version": 17}})"),
              "scripts[0] s.code: code index 0 is qvl_Object_obj_box_Create_0, an event-style unit: this code runs as "
              "a script-style unit");
    // This is valid JSON, but the top level is an array, so it is refused for its form before any
    // row is looked at.
    folder_.Write("code.json", "[1, 2]");
    EXPECT_EQ(Refusal(R"({"general": {"version": 17}})"),
              fragment + ": not a JSON object");
}

// ---- the programs -----------------------------------------------------------------------

int RunProgram(const std::string& command, const TempFolder& folder)
{
    // The shell sends both output streams to run.txt, which the next run overwrites, so a test has
    // to read it before running another program. system() returns a wait status and not the exit
    // code; -1 is given when the shell did not exit normally.
    const int status = std::system((command + " >" + folder.File("run.txt") + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(CodeFragmentTest, TheBuilderExitsWithOneOnARefusalAndKeepsTheOldDataFile)
{
    folder_.Write("project/manifest.json", Project());
    const std::string builder = std::string(LH_DATAWIN) + " " + folder_.File("project") + " " +
                                folder_.File("data.win");
    ASSERT_EQ(RunProgram(builder + " --code " + folder_.File("code.json"), folder_), 0) << folder_.Read("run.txt");
    const std::string built = folder_.Read("data.win");
    // The comparison at the end means something only if a real file was built. More than 16 bytes
    // also rules out the short text "<missing>" that Read gives for an absent file.
    ASSERT_GT(built.size(), 16u);

    // Code index 9 is beyond the fragment's six units, so the second run fails on a manifest that
    // differs from the good one in a single value.
    folder_.Write("project/manifest.json", Project(R"("creation_code": 9)"));
    EXPECT_EQ(RunProgram(builder + " --code " + folder_.File("code.json"), folder_), 1);
    EXPECT_NE(folder_.Read("run.txt").find(folder_.File("project") +
                                           "/manifest.json: rooms[0] rm_a.creation_code: code index 9 is beyond the "
                                           "code table (6 units)"),
              std::string::npos)
        << folder_.Read("run.txt");
    EXPECT_EQ(folder_.Read("data.win"), built);
}

TEST_F(CodeFragmentTest, TheGeneratorExitsWithOneOnARefusalAndKeepsItsOldOutputs)
{
    folder_.Write("code/a.units", "qvl_GlobalScript_scr_a global scr_a generated\n");
    const std::string generator = std::string(LH_GAMECODE_PATH) + " " + folder_.File("code") + " " + folder_.Path() +
                                  " " + folder_.File("out");
    ASSERT_EQ(RunProgram(generator, folder_), 0) << folder_.Read("run.txt");
    const std::string table = folder_.Read("out/gen/CompiledGame.cpp");
    const std::string fragment = folder_.Read("out/gen/CodeFragment.json");
    // If the first run had written nothing, both later reads would give the same "<missing>" and
    // the final comparisons would pass without proving anything.
    ASSERT_NE(table, "<missing>");

    // a.units stays as it was and valid, so the refusal comes from the new file. Its first row
    // names a source that was never created, and the message gives the file, the row number and
    // the unit.
    folder_.Write("code/b.units", "qvl_Script_f script scr_a game/missing.cpp\n");
    EXPECT_EQ(RunProgram(generator, folder_), 1);
    EXPECT_NE(folder_.Read("run.txt").find("b.units:1: qvl_Script_f: its source game/missing.cpp does not exist"),
              std::string::npos)
        << folder_.Read("run.txt");
    EXPECT_EQ(folder_.Read("out/gen/CompiledGame.cpp"), table);
    EXPECT_EQ(folder_.Read("out/gen/CodeFragment.json"), fragment);
}

} // namespace
