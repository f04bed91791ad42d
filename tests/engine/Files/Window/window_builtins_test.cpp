/*
 * Calls the platform built-ins by name, as game code would, and checks the values, strings, arrays
 * and maps they return. The fixture rebuilds the function and variable tables for each test; Call
 * looks a function up, runs it and leaves the answer in result_, which ResultText and the tests
 * then read. Variable does the same for built-in variables, but returns a plain number. Tests that
 * change the environment, the working folder or the game header put them back at the end, because
 * these belong to the whole process.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/Platform_Functions.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Window/OS_Info.h"
#include "window_test_support.h"

namespace {

namespace fs = std::filesystem;

// The platform group registered alone, on a clean registry; built-ins are
// called by name, as compiled code and bytecode find them.
class WindowBuiltinsTest : public WindowTest {
protected:
    // The window state comes first, then an emptied function registry, then the platform functions
    // and stubs. result_ must hold a proper value before the first Call, since TearDown frees it
    // even if a test calls nothing.
    void SetUp() override
    {
        WindowTest::SetUp();
        Code_Variable_Init(0);
        ErrorSuppressed = false;
        Function_FreeAll();
        Function_Platform_Register();
        Function_PlatformStubs_Register();
        Variable_BuiltIn_Init();
        result_.InitReal(0.0);
    }
    // Undoes SetUp from the inside out: the last result goes before the tables, and the base
    // fixture comes last.
    void TearDown() override
    {
        result_.Free();
        Function_FreeAll();
        Variable_BuiltIn_Free();
        WindowTest::TearDown();
    }

    // Takes at most four values, the size of the two local arrays. The values are moved into args
    // and released after the call, so callers can pass temporaries and need not free them. The
    // reference returned is result_ itself and shows the next answer as soon as Call runs again.
    RValue& Call(const char* name, std::initializer_list<RValue> values = {})
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        RValue args[4];
        RValue* pointers[4];
        int n = 0;
        for (const RValue& v : values) {
            args[n] = v;
            pointers[n] = &args[n];
            ++n;
        }
        CallBuiltin(nullptr, nullptr, &result_, n, id, pointers);
        for (int i = 0; i < n; ++i) args[i].Free();
        return result_;
    }

    static RValue Number(double d)
    {
        RValue v;
        v.flags = 0;
        v.InitReal(d);
        return v;
    }

    // A string value over a literal; Call releases its body.
    static RValue Text(const char* text)
    {
        RValue v;
        v.flags = 0;
        RValue_InitConstString(&v, text);
        return v;
    }

    // Returns an empty string after recording a failure for a wrong kind, so a test goes on
    // without reading a bad pointer. A string value with no body also reads as empty, without a
    // failure.
    std::string ResultText() const
    {
        EXPECT_EQ(result_.Kind(), KIND_STRING);
        if (result_.Kind() != KIND_STRING || result_.pStr == nullptr || result_.pStr->text == nullptr) return {};
        return result_.pStr->text;
    }

    // Reads the whole variable with no instance behind it, so it suits global built-ins that hold
    // a number. The number is copied out before the value is freed.
    double Variable(const char* name)
    {
        RValue out;
        out.flags = 0;
        out.SetUnset();
        EXPECT_TRUE(GetBuiltinVariable(nullptr, Variable_BuiltIn_Find(name), ARRAY_INDEX_WHOLE_VALUE, &out)) << name;
        EXPECT_EQ(out.Kind(), KIND_NUMBER) << name;
        const double value = out.val;
        out.Free();
        return value;
    }

    RValue result_;
};

TEST_F(WindowBuiltinsTest, OsTypeAndVersionByName)
{
    EXPECT_EQ(Variable("os_type"), 0.0);
    EXPECT_EQ(Variable("os_version"), static_cast<double>(OS_GetVersion()));
    // The major version is counted in steps of 65536, so version 2 starts at 131072.
    EXPECT_GE(OS_GetVersion(), 2 * 65536) << "a Linux kernel of version 2 or later";
}

TEST_F(WindowBuiltinsTest, LanguageAndRegionFollowTheLocale)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved != nullptr ? saved : "";
    setenv("LC_ALL", "pt_BR.UTF-8", 1);
    Call("os_get_language");
    EXPECT_EQ(ResultText(), "pt");
    Call("os_get_region");
    EXPECT_EQ(ResultText(), "BR");
    // A variable that was not set is removed again, not left behind as an empty one.
    if (saved != nullptr) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

TEST_F(WindowBuiltinsTest, Md5OfStringsAndFiles)
{
    Call("md5_string_utf8", {Text("")});
    EXPECT_EQ(ResultText(), "d41d8cd98f00b204e9800998ecf8427e");
    Call("md5_string_utf8", {Text("The quick brown fox jumps over the lazy dog")});
    EXPECT_EQ(ResultText(), "9e107d9d372bb6826bd81d3542a419d6");
    // 12 is hashed as the two characters "12", with no decimals.
    Call("md5_string_utf8", {Number(12)});
    EXPECT_EQ(ResultText(), "c20ad4d76fe97759aa27a0c99bff6710") << "the text form of a number";

    // Files come from the save folder first, then from the game's folder.
    const fs::path root = fs::temp_directory_path() / ("lh_md5_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data" / "sub");
    std::ofstream(root / "data" / "sub" / "a.txt", std::ios::binary) << "abc";
    const std::string savedHome = std::getenv("XDG_DATA_HOME") != nullptr ? std::getenv("XDG_DATA_HOME") : "";
    // The save folder is made up of XDG_DATA_HOME and the game's name from the header, here
    // save/md5game under the root. Both must be in place before md5_file looks for b.txt.
    setenv("XDG_DATA_HOME", (root / "save").c_str(), 1);
    GameHeader_Set(0, 0, 1, "Display", "Project", "md5game");
    fs::create_directories(root / "save" / "md5game");
    std::ofstream(root / "save" / "md5game" / "b.txt", std::ios::binary) << "a";
    const std::string bundle = (root / "data").string() + "/";
    const fs::path cwd = fs::current_path();
    // Makes data the working folder, which is what lets the relative name sub\a.txt be found as a
    // file of the game.
    fs::current_path(root / "data");

    Call("md5_file", {Text("b.txt")});
    EXPECT_EQ(ResultText(), "0cc175b9c0f1b6a831c399e269772661") << "from the save folder";
    Call("md5_file", {Text("sub\\a.txt")});
    EXPECT_EQ(ResultText(), "900150983cd24fb0d6963f7d28e17f72") << "from the game's folder; '\\' reads as '/'";
    Call("md5_file", {Text("missing.txt")});
    EXPECT_EQ(ResultText(), "");
    // From the data folder this path leads to a file that exists, so the empty answer comes from
    // the refusal of ".." and not from a missing file.
    Call("md5_file", {Text("../data/sub/a.txt")});
    EXPECT_EQ(ResultText(), "") << "no way out of the folders";
    Call("md5_file", {Text((bundle + "sub/a.txt").c_str())});
    EXPECT_EQ(ResultText(), "") << "absolute names are refused";

    // The working folder must be left before the tree that contains it is removed, and later tests
    // rely on the old one.
    fs::current_path(cwd);
    GameHeader_Set(0, 0, 0, "", "", "");
    if (savedHome.empty()) {
        unsetenv("XDG_DATA_HOME");
    } else {
        setenv("XDG_DATA_HOME", savedHome.c_str(), 1);
    }
    fs::remove_all(root);
}

TEST_F(WindowBuiltinsTest, ClipboardWithoutAWindowSystemKeepsTheTextInMemory)
{
    Call("clipboard_has_text");
    EXPECT_EQ(result_.Kind(), KIND_BOOL);
    EXPECT_EQ(result_.val, 0.0);
    Call("clipboard_set_text", {Text("z\xC3\xBC")});
    Call("clipboard_has_text");
    EXPECT_EQ(result_.val, 1.0);
    Call("clipboard_get_text");
    EXPECT_EQ(ResultText(), "z\xC3\xBC");
    // Back to the empty state that the first query of this test expects.
    Call("clipboard_set_text", {Text("")});
}

TEST_F(WindowBuiltinsTest, WindowAndDisplayQueries)
{
    ASSERT_TRUE(Window_CreateMain("g", 1000, 500, false));
    Call("window_has_focus");
    EXPECT_EQ(result_.Kind(), KIND_BOOL);
    EXPECT_EQ(result_.val, 1.0);
    Call("window_handle");
    EXPECT_EQ(result_.Kind(), KIND_PTR);

    Call("display_set_gui_size", {Number(500), Number(250)});
    Call("display_get_gui_width");
    EXPECT_EQ(result_.val, 500.0);
    // Replaces the size set above. The width is 500 either way, so the height, going from 250 to
    // 500 / 1 = 500, is what shows that the new scale took over.
    Call("display_set_gui_maximise", {Number(2)});
    Call("display_get_gui_width");
    EXPECT_EQ(result_.val, 500.0) << "1000 / 2";
    Call("display_get_gui_height");
    EXPECT_EQ(result_.val, 500.0) << "the y scale defaults to 1";
    Call("display_get_dpi_x");
    EXPECT_EQ(result_.val, 96.0);

    Window_SetAppSurfaceInfo(640, 480, true);
    Call("application_get_position");
    ASSERT_EQ(result_.Kind(), KIND_ARRAY);
    // Left, top, right and bottom of the surface fitted into 1000 x 500 with its shape kept. The
    // scale is the smaller of 1000 / 640 and 500 / 480, about 1.0417, which makes it 666.67 wide.
    // The bars are (1000 - 666.67) / 2 = 166.67 each, so the edges round to 167 and 833.
    const double expected[4] = {167, 0, 833, 500};
    for (int32_t i = 0; i < 4; ++i) {
        RValue* element = Array_ReadArgElement(&result_, i);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->val, expected[i]) << i;
    }
}

TEST_F(WindowBuiltinsTest, PauseInfoAndOtherPlatformsStubs)
{
    Call("os_is_paused");
    EXPECT_EQ(result_.val, 0.0);
    // These names must resolve and accept arguments on this platform too; -1 is their fixed
    // answer.
    for (const char* name : {"ps5_gamepad_set_trigger_effect_off", "ps5_gamepad_set_trigger_effect_feedback",
                             "ps5_gamepad_set_trigger_effect_weapon", "ps5_gamepad_set_trigger_effect_vibration"}) {
        Call(name, {Number(0), Number(1)});
        EXPECT_EQ(result_.val, -1.0) << name;
    }
}

// Without a graphics device the adapter is unknown; the map still holds
// every fact, the Direct3D objects as null pointers.
TEST_F(WindowBuiltinsTest, OsInfoIsANewMapOfMachineFacts)
{
    Call("os_get_info");
    ASSERT_EQ(result_.Kind(), KIND_NUMBER);
    // The built-in returns the map's index in the handle table as a number, and the table gives
    // the map itself.
    const auto index = static_cast<int32_t>(result_.val);
    auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, index));
    ASSERT_NE(map, nullptr) << index;
    // The key is only needed for the search and is freed at once. The pointer returned leads into
    // the map, so it must not be used after the map is destroyed; null means the key is absent.
    auto entry = [&](const char* key) -> const RValue* {
        RValue k = Text(key);
        const DsMapEntry* e = map->Find(k);
        k.Free();
        return e != nullptr ? &e->value : nullptr;
    };
    const RValue* description = entry("video_adapter_description");
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(description->Kind(), KIND_STRING);
    EXPECT_STREQ(description->pStr->text, "");
    for (const char* key : {"video_adapter_vendorid", "video_adapter_deviceid", "video_adapter_subsysid",
                            "video_adapter_revision", "video_adapter_dedicatedvideomemory",
                            "video_adapter_dedicatedsystemmemory", "video_adapter_sharedsystemmemory"}) {
        const RValue* v = entry(key);
        ASSERT_NE(v, nullptr) << key;
        EXPECT_EQ(v->Kind(), KIND_NUMBER) << key;
        EXPECT_EQ(v->val, 0.0) << key;
    }
    for (const char* key : {"video_d3d11_device", "video_d3d11_context", "video_d3d11_swapchain"}) {
        const RValue* v = entry(key);
        ASSERT_NE(v, nullptr) << key;
        EXPECT_EQ(v->Kind(), KIND_PTR) << key;
        EXPECT_EQ(v->ptr, nullptr) << key;
    }
    const RValue* is64 = entry("is64bit");
    ASSERT_NE(is64, nullptr);
    EXPECT_EQ(is64->val, 1.0);
    const RValue* udid = entry("udid");
    // Without a machine id the key is left out altogether, so a game sees a missing entry and not
    // a placeholder text.
    if (OS_GetMachineId() == "NOT SUPPORTED") {
        EXPECT_EQ(udid, nullptr);
    } else {
        ASSERT_NE(udid, nullptr);
        EXPECT_EQ(udid->pStr->text, OS_GetMachineId());
    }

    // Each call makes a map of its own, which the caller destroys.
    Call("os_get_info");
    // The first map is still alive here, so its index cannot have been given out again.
    EXPECT_NE(static_cast<int32_t>(result_.val), index);
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_MAP, static_cast<int32_t>(result_.val)));
    EXPECT_TRUE(DsTable_Destroy(DS_KIND_MAP, index));
}

TEST_F(WindowBuiltinsTest, UrlOpenRefusesSchemesOtherThanWebAndMail)
{
    ::testing::internal::CaptureStdout();
    // The refusal names the whole address in quotes, while an accepted one is logged in another
    // form, so the two checks below cannot match each other's line.
    Call("url_open", {Text("file:///etc/passwd")});
    Call("url_open", {Text("https://example.com/")});
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("refused \"file:///etc/passwd\""), std::string::npos) << log;
    EXPECT_NE(log.find("url_open: https://example.com/"), std::string::npos) << "logged without a window system";
}

TEST_F(WindowBuiltinsTest, MouseVariablesReadTheWindowModule)
{
    ASSERT_TRUE(Window_CreateMain("g", 300, 200, false));
    HostWindowMessage move;
    move.type = HostMessageType::MouseMove;
    move.x = 30;
    move.y = 40;
    Window_DispatchMessage(move);
    // The move only reaches the message-side copy of the input; IO_Update carries it over to the
    // state that mouse_x and mouse_y read.
    IO_Update();
    EXPECT_EQ(Variable("mouse_x"), 30.0);
    EXPECT_EQ(Variable("mouse_y"), 40.0);
    EXPECT_EQ(Variable("browser_width"), 300.0);
    EXPECT_EQ(Variable("browser_height"), 200.0);
}

} // namespace
