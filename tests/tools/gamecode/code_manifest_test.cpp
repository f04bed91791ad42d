// The code manifest's reader and checks, and what the generator writes from
// it: the data side in code-index order, and the table's records.

#include <gtest/gtest.h>

#include <json-c/json.h>

#include <string>
#include <vector>

#include "tests/support/TempFolders.h"
#include "tools/gamecode/CodeManifest.h"

namespace {

// The manifest of one file's text, checked; the error when it is refused.
std::string Refusal(const std::string& text, const std::string& projectRoot = "")
{
    CodeManifest manifest;
    std::string error;
    // Check runs only on a manifest that Parse accepted, and the first error is returned, so a
    // case does not show which of the two refused it. With the default empty root the sources are
    // not looked for, which lets the cases name an x.cpp that does not exist.
    if (!CodeManifest_Parse(text, "code/a.units", &manifest, &error)) return error;
    if (!CodeManifest_Check(manifest, projectRoot, &error)) return error;
    // No error message reads like this, so a text accepted by mistake fails the comparison and
    // says so.
    return "<accepted>";
}

constexpr const char* kFile = "qvl_GlobalScript_scr_a global scr_a generated\n";

// A manifest text and the full message it must give; what only labels a failure.
struct RefusedCase {
    const char* what;
    std::string text;
    std::string error;
};

TEST(CodeManifest, RefusesAUnitWhoseLineDoesNotSayWhatItIsNamingFileLineAndUnit)
{
    const std::vector<RefusedCase> cases = {
        {"too few fields", "qvl_Script_a script scr_a\n", "code/a.units:1: qvl_Script_a: a line lists name, kind, owner and source"},
        {"unknown kind", "qvl_Script_a function scr_a x.cpp\n",
         "code/a.units:1: qvl_Script_a: no kind is named \"function\" (global, script, constructor, nested, nested_constructor, event, "
         "precreate, create, room)"},
        {"body named for another file", "qvl_GlobalScript_scr_b global scr_a generated\n",
         "code/a.units:1: qvl_GlobalScript_scr_b: the body of script file scr_a is named qvl_GlobalScript_scr_a"},
        {"script without its prefix", "# a comment line\n\nq_Script_a script scr_a x.cpp\n",
         "code/a.units:3: q_Script_a: a script function is named qvl_Script_<function>"},
        {"nested in another unit", "qvl_Script_anon@3@qvl_Script_b nested qvl_Script_c x.cpp\n",
         "code/a.units:1: qvl_Script_anon@3@qvl_Script_b: a nested function is named qvl_Script_anon@<n>@qvl_Script_c "
         "or qvl_Script____struct___<n>@qvl_Script_c"},
        {"unknown event", "qvl_Object_obj_a_Jump_0 event obj_a x.cpp\n",
         "code/a.units:1: qvl_Object_obj_a_Jump_0: no event is named so (Create, Step, Other, Collision, ...)"},
        {"event subkind not a number", "qvl_Object_obj_a_Step_end event obj_a x.cpp\n",
         "code/a.units:1: qvl_Object_obj_a_Step_end: an event's subkind is a number"},
        {"pre-create code without its number", "qvl_RoomCC_rm_a_PreCreate precreate rm_a x.cpp\n",
         "code/a.units:1: qvl_RoomCC_rm_a_PreCreate: instance code of room rm_a is named qvl_RoomCC_rm_a_<n>_PreCreate"},
        {"room code of another room", "qvl_Room_rm_b_Create room rm_a x.cpp\n",
         "code/a.units:1: qvl_Room_rm_b_Create: the creation code of room rm_a is named qvl_Room_rm_a_Create"},
        {"a character no symbol holds", "qvl_Script_a-b script scr_a x.cpp\n",
         "code/a.units:1: qvl_Script_a-b: a unit's name is made of letters, digits, '_' and '@'"},
        {"generated event", "qvl_Object_obj_a_Create_0 event obj_a generated\n",
         "code/a.units:1: qvl_Object_obj_a_Create_0: only a script file's body can be generated"},
        {"listed twice", std::string(kFile) + kFile,
         "code/a.units:2: qvl_GlobalScript_scr_a: listed twice (first at code/a.units:1)"},
        {"alike once '@' is mapped",
         std::string(kFile) + "qvl_Script_f script scr_a generated_not\n"
                              "qvl_Script_anon@1@qvl_Script_f nested qvl_Script_f x.cpp\n"
                              "qvl_Script_anon_40_1_40_qvl_Script_f script scr_a x.cpp\n",
         "code/a.units:4: qvl_Script_anon_40_1_40_qvl_Script_f: becomes qvl_Script_anon_40_1_40_qvl_Script_f once '@' "
         "is written as \"_40_\", as qvl_Script_anon@1@qvl_Script_f (code/a.units:3) does"},
        {"function of a file with no body", "qvl_Script_f script scr_z x.cpp\n",
         "code/a.units:1: qvl_Script_f: its script file scr_z has no body listed (qvl_GlobalScript_scr_z)"},
        {"nested in no listed unit", "qvl_Script_anon@1@qvl_Script_f nested qvl_Script_f x.cpp\n",
         "code/a.units:1: qvl_Script_anon@1@qvl_Script_f: its outer unit qvl_Script_f is not listed"},
        {"nested in the body of a file with no body listed", "qvl_Script_anon@1@scr_z nested scr_z x.cpp\n",
         "code/a.units:1: qvl_Script_anon@1@scr_z: its outer unit scr_z is not listed"},
    };
    for (const RefusedCase& c : cases) EXPECT_EQ(Refusal(c.text), c.error) << c.what;
}

TEST(CodeManifest, RefusesASourceThatIsMissingOrOutsideTheProject)
{
    TempFolder project;
    project.Write("game/core/a.cpp", "");
    // The accepted case shows that the two lines are sound in themselves, so the refusals below
    // can come only from the changed source path.
    EXPECT_EQ(Refusal(std::string(kFile) + "qvl_Script_f script scr_a game/core/a.cpp\n", project.Path()),
              "<accepted>");
    EXPECT_EQ(Refusal(std::string(kFile) + "qvl_Script_f script scr_a game/core/b.cpp\n", project.Path()),
              "code/a.units:2: qvl_Script_f: its source game/core/b.cpp does not exist");
    // The message speaks of the path leaving the project, not of a missing file, so the two
    // refusals stay distinct.
    EXPECT_EQ(Refusal(std::string(kFile) + "qvl_Script_f script scr_a ../a.cpp\n", project.Path()),
              "code/a.units:2: qvl_Script_f: its source ../a.cpp is not a path inside the project");
}

TEST(CodeManifest, FilesAreReadInNameOrderAndEachLineIsTheNextCodeIndex)
{
    TempFolder folder;
    // The file that sorts last is written first, so units read in order of creation would come out
    // wrong. An event cannot be generated, yet "generated_body.cpp" is accepted because it only
    // begins with that word.
    folder.Write("code/20_later.units", "qvl_Object_obj_a_Step_0 event obj_a generated_body.cpp\n");
    folder.Write("code/10_first.units", std::string(kFile) + "qvl_Script_f script scr_a x.cpp\n");
    // Only .units files may be read: this line has three fields instead of four, so reading it
    // would make the load fail.
    folder.Write("code/notes.txt", "not a manifest\n");
    CodeManifest manifest;
    std::string error;
    ASSERT_TRUE(CodeManifest_Load(folder.File("code"), "", &manifest, &error)) << error;
    ASSERT_EQ(manifest.units.size(), 3u);
    EXPECT_EQ(manifest.units[0].name, "qvl_GlobalScript_scr_a");
    EXPECT_EQ(manifest.units[1].name, "qvl_Script_f");
    EXPECT_EQ(manifest.units[2].name, "qvl_Object_obj_a_Step_0");
    EXPECT_EQ(manifest.units[2].where, folder.File("code") + "/20_later.units:1");
}

// The fragment, parsed back: what the builder merges.
class Fragment {
public:
    // Text that is not JSON leaves the root null, and Get then answers "<missing>" for every key.
    explicit Fragment(const std::string& text) : root_(json_tokener_parse(text.c_str())) {}
    ~Fragment() { json_object_put(root_); }
    // The object holds one reference to the root and releases it in the destructor, so a copy
    // would release it a second time.
    Fragment(const Fragment&) = delete;
    Fragment& operator=(const Fragment&) = delete;

    // Gives the value of a top-level key as JSON text without spaces. json-c keeps object keys in
    // the order they were added, so comparing the text checks their order too.
    std::string Get(const char* key) const
    {
        json_object* value = nullptr;
        // The value found is borrowed from the root and must not be released here.
        if (root_ == nullptr || !json_object_object_get_ex(root_, key, &value)) return "<missing>";
        // The text belongs to the json object; returning a std::string copies it, so it outlives
        // the Fragment.
        return json_object_to_json_string_ext(value, JSON_C_TO_STRING_PLAIN);
    }

private:
    json_object* root_;
};

// Eleven units with code indices 0 to 10, mixed on purpose: functions stand between events, and
// the second file's body (4) comes after functions of the first. An order by kind, by file or by
// index therefore gives different lists.
constexpr const char* kWholeManifest =
    "qvl_GlobalScript_scr_config global scr_config x.cpp\n"
    "qvl_Script_vec2 constructor scr_config x.cpp\n"
    "qvl_Object_obj_box_Create_0 event obj_box x.cpp\n"
    "qvl_Script_anon@12@qvl_Script_vec2 nested qvl_Script_vec2 x.cpp\n"
    "qvl_GlobalScript_scr_save global scr_save generated\n"
    "qvl_Script_anon@40@scr_config nested scr_config x.cpp\n"
    "qvl_Script_save_game script scr_save x.cpp\n"
    "qvl_Object_obj_box_Collision_obj_wall event obj_box x.cpp\n"
    "qvl_Object_obj_wall_Other_4 event obj_wall x.cpp\n"
    "qvl_RoomCC_rm_a_3_PreCreate precreate rm_a x.cpp\n"
    "qvl_Room_rm_a_Create room rm_a x.cpp\n";

// Checks the four lists of the fragment one by one, each compared as a whole, so an extra, missing
// or moved entry fails.
TEST(CodeManifest, TheDataSideListsUnitsScriptsBodiesAndEventsInManifestOrder)
{
    CodeManifest manifest;
    std::string error;
    ASSERT_TRUE(CodeManifest_Parse(kWholeManifest, "a.units", &manifest, &error)) << error;
    ASSERT_TRUE(CodeManifest_Check(manifest, "", &error)) << error;
    const Fragment fragment(CodeManifest_DataFragment(manifest));
    EXPECT_EQ(fragment.Get("code"),
              "[{\"name\":\"qvl_GlobalScript_scr_config\"},{\"name\":\"qvl_Script_vec2\"},"
              "{\"name\":\"qvl_Object_obj_box_Create_0\"},{\"name\":\"qvl_Script_anon@12@qvl_Script_vec2\"},"
              "{\"name\":\"qvl_GlobalScript_scr_save\"},{\"name\":\"qvl_Script_anon@40@scr_config\"},"
              "{\"name\":\"qvl_Script_save_game\"},"
              "{\"name\":\"qvl_Object_obj_box_Collision_obj_wall\"},{\"name\":\"qvl_Object_obj_wall_Other_4\"},"
              "{\"name\":\"qvl_RoomCC_rm_a_3_PreCreate\"},{\"name\":\"qvl_Room_rm_a_Create\"}]");
    // Script files first, then the functions, nested ones included.
    EXPECT_EQ(fragment.Get("scripts"),
              "[{\"name\":\"scr_config\",\"code\":0},{\"name\":\"scr_save\",\"code\":4},"
              "{\"name\":\"qvl_Script_vec2\",\"code\":1,\"constructor\":true},"
              "{\"name\":\"qvl_Script_anon@12@qvl_Script_vec2\",\"code\":3},"
              "{\"name\":\"qvl_Script_anon@40@scr_config\",\"code\":5},"
              "{\"name\":\"qvl_Script_save_game\",\"code\":6}]");
    // These are the code indices of the two script files' bodies, in the order they are to run.
    EXPECT_EQ(fragment.Get("global_init"), "[0,4]");
    // An event's name is split into numbers: "Other_4" gives kind 7, subkind 4. A collision keeps
    // the other object's name as its subkind, and events are grouped under their object even when
    // other units stand between them.
    EXPECT_EQ(fragment.Get("events"),
              "{\"obj_box\":[{\"kind\":0,\"subkind\":0,\"code\":\"qvl_Object_obj_box_Create_0\"},"
              "{\"kind\":4,\"subkind\":\"obj_wall\",\"code\":\"qvl_Object_obj_box_Collision_obj_wall\"}],"
              "\"obj_wall\":[{\"kind\":7,\"subkind\":4,\"code\":\"qvl_Object_obj_wall_Other_4\"}]}");

    // With no units the keys are still written, with an empty list or object, which Get tells
    // apart from "<missing>".
    CodeManifest empty;
    const Fragment none(CodeManifest_DataFragment(empty));
    EXPECT_EQ(none.Get("code"), "[]");
    EXPECT_EQ(none.Get("events"), "{}");
}

TEST(CodeManifest, TheTableHasOneRecordPerUnitInOrderWithItsMappedReferenceName)
{
    CodeManifest manifest;
    std::string error;
    ASSERT_TRUE(CodeManifest_Parse(kWholeManifest, "a.units", &manifest, &error)) << error;
    const std::string table = CodeManifest_TableSource(manifest);
    size_t at = table.find("CompiledFunction Table[] = {");
    ASSERT_NE(at, std::string::npos);
    // Each search starts where the previous record was found, so a record out of order is not
    // found. After one miss the position is npos and the searches that follow miss too, so the
    // first failure reported is the one to read.
    for (const CodeUnit& unit : manifest.units) {
        const size_t next = table.find("{\"" + unit.name + "\", ", at);
        EXPECT_NE(next, std::string::npos) << unit.name << " is not the next record";
        at = next;
    }
    // The id is 100000 plus the function's place in the scripts list, where the files come first:
    // scr_config 0, scr_save 1, vec2 2 and this nested function 3, hence 100003.
    EXPECT_NE(table.find("FunctionRefInfo qvl_Script_anon_40_12_40_qvl_Script_vec2_ref{"
                         "\"qvl_Script_anon_40_12_40_qvl_Script_vec2\", 100003};"),
              std::string::npos);
    // One for each line of kWholeManifest; a unit added there changes this number.
    EXPECT_NE(table.find("info->compiledFunctionCount = 11;"), std::string::npos);
    const std::string units = CodeManifest_UnitsHeader(manifest);
    // The header names a script without "qvl_Script_", as game code calls it, and pairs the
    // function's address with its reference record.
    EXPECT_NE(units.find("inline constexpr kit::Script vec2{&qvl_Script_vec2, &qvl_Script_vec2_ref};"),
              std::string::npos);
    // A function nested in a file's body, named after the file.
    EXPECT_NE(units.find("inline constexpr kit::Script anon_40_40_40_scr_config{&qvl_Script_anon_40_40_40_scr_config, "
                         "&qvl_Script_anon_40_40_40_scr_config_ref};"),
              std::string::npos);
    EXPECT_EQ(units.find("kit::Value GlobalScript_scr_save("), std::string::npos) << "a generated body is no game function";
}

TEST(CodeManifest, ANestedConstructorIsNamedAsNestedAndRunsAsAConstructor)
{
    // The outer unit is an event here, so no script file's body has to be listed for the nested
    // function.
    CodeManifest manifest;
    std::string error;
    ASSERT_TRUE(CodeManifest_Parse("qvl_Object_obj_box_Create_0 event obj_box x.cpp\n"
                                   "qvl_Script_anon@1@qvl_Object_obj_box_Create_0 nested_constructor "
                                   "qvl_Object_obj_box_Create_0 x.cpp\n",
                                   "a.units", &manifest, &error))
        << error;
    ASSERT_TRUE(CodeManifest_Check(manifest, "", &error)) << error;
    const Fragment fragment(CodeManifest_DataFragment(manifest));
    // The event has index 1 less than the constructor and no place among the scripts, so the list
    // holds one entry, with code 1 and the constructor flag.
    EXPECT_EQ(fragment.Get("scripts"),
              "[{\"name\":\"qvl_Script_anon@1@qvl_Object_obj_box_Create_0\",\"code\":1,\"constructor\":true}]");
    const std::string table = CodeManifest_TableSource(manifest);
    // The constructor is run under the name as listed, with '@', not under the mapped symbol.
    EXPECT_NE(table.find("kit::RunConstructor(\"qvl_Script_anon@1@qvl_Object_obj_box_Create_0\""), std::string::npos);
    // A plain function name does not fit the nested kinds, and Parse alone refuses it, before
    // Check could look for the outer unit.
    EXPECT_FALSE(CodeManifest_Parse("qvl_Script_box nested_constructor qvl_Object_obj_box_Create_0 x.cpp\n", "b.units",
                                    &manifest, &error));
}

} // namespace
