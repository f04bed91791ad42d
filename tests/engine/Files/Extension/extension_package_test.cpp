// Extension packages: the EXTN chunk, loading the libraries, the id tables,
// initialisation and finalisation, options and queries.

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_Class.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/ExtensionCalls.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "engine/Files/Function/Extension_Functions.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "tests/engine/Files/Extension/extension_test_support.h"
#include "tools/datafile/ExtensionChunkWriter.h"

namespace {

// A game data image holding one EXTN payload (after a few bytes of
// something else, so image offsets and payload positions differ).
struct Image {
    // The whole image: filler, the payload and then the strings. The payload fields below mark the
    // part that is handed over as the chunk.
    std::vector<uint8_t> bytes;
    uint64_t payloadOffset = 0;
    uint64_t payloadSize = 0;

    bool Load() const { return Extension_LoadChunk(bytes.data(), bytes.size(), payloadOffset, payloadSize); }
    // Reads by copying, so the position need not be aligned. It must leave four bytes before the
    // end, as no check is made here.
    uint32_t U32(uint64_t at) const
    {
        uint32_t v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    }
    void Put(uint64_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); }
    // Position of the first u32 with this value at or after the payload.
    uint64_t Find(uint32_t v) const
    {
        // Goes in steps of four from the payload start, so it finds only values that are aligned
        // to it. It runs on into the strings after the payload, so a marker must be a value that
        // does not occur earlier by chance.
        for (uint64_t at = payloadOffset; at + 4 <= bytes.size(); at += 4)
            if (U32(at) == v) return at;
        // Records a failure but does not stop the test; the 0 returned then points at the filler
        // in front of the payload.
        ADD_FAILURE() << "marker " << v << " not found";
        return 0;
    }
};

// Lays out the image as 24 bytes of filler, the EXTN payload and then the strings it refers to.
Image BuildImage(const std::vector<ExtensionChunkPackage>& packages)
{
    constexpr uint64_t kBase = 24;
    // The writer is told where the payload will lie, so the offsets it writes count from the start
    // of the image and not from the payload.
    ChunkWriter out(kBase);
    StringTable strings;
    ExtensionChunk_Write(out, packages, strings);
    Image image;
    image.payloadOffset = kBase;
    // The size is taken before the strings are written, so they lie inside the image but outside
    // the payload. It also makes the last byte of the image belong to a string.
    image.payloadSize = out.Size();
    strings.Emit(out);
    image.bytes.assign(kBase, 0xEE);
    image.bytes.insert(image.bytes.end(), out.Bytes().begin(), out.Bytes().end());
    return image;
}

// Builds a function record whose exported name is the script name unless another is given. By
// default it takes no arguments and returns a real (kind 2).
ExtensionChunkFunction Function(std::string name, uint32_t id, std::vector<uint32_t> kinds = {},
                                uint32_t resultKind = 2, std::string external = "")
{
    ExtensionChunkFunction f;
    // Has to come before the move on the next line, which would leave name empty for the fallback.
    f.externalName = external.empty() ? name : external;
    f.name = std::move(name);
    f.id = id;
    f.argKinds = std::move(kinds);
    f.resultKind = resultKind;
    return f;
}

// Builds an option record. The value is text whatever its kind is; the kind decides how it is
// decoded later: 0 as a bool, 1 as a number and 2 as text.
ExtensionChunkOption Option(std::string name, std::string value, uint32_t kind)
{
    ExtensionChunkOption o;
    o.name = std::move(name);
    o.value = std::move(value);
    o.kind = kind;
    return o;
}

// Gives "" for a value that is no string as well as for a null string, so a check against a text
// that is not empty covers the kind too.
std::string PackageTextOf(const RValue& v)
{
    const char* text = v.Kind() == KIND_STRING ? RValueString::Text(v.pStr) : nullptr;
    return text != nullptr ? text : "";
}

using ExtensionPackageTest = ExtensionTest;

TEST_F(ExtensionPackageTest, TheChunkBuildsPackagesFilesFunctionsAndOptions)
{
    ExtensionChunkPackage first;
    first.folderName = "tools";
    first.name = "Tools";
    first.version = "1.2.3";
    first.extra = "kept";
    ExtensionChunkFile file;
    file.fileName = "tools.dll";
    file.initFunction = "tools_init";
    file.finalFunction = "tools_final";
    std::vector<uint32_t> twenty(20, 1);
    file.functions = {Function("tool_add", 1, {2, 2}), Function("tool_name", 2, {1}, 1, "ToolNameExport"),
                      Function("tool_many", 3, twenty)};
    ExtensionChunkFile skipped;
    // A position without a record: it stays in the list, so the positions after it keep their
    // numbers.
    skipped.present = false;
    first.files = {file, skipped};
    first.options = {Option("enabled", "True", 0)};
    ExtensionChunkPackage empty;
    empty.present = false;
    ExtensionChunkPackage second;
    second.name = "Other";
    ExtensionChunkFile other;
    other.fileName = "other.dll";
    // The same function name as in the first package under another id, to show which of the two a
    // lookup by name finds.
    other.functions = {Function("tool_add", 9)};
    second.files = {other};

    ASSERT_TRUE(BuildImage({first, empty, second}).Load());
    // The empty position counts, so Other stays at index 2 and index 1 gives null.
    ASSERT_EQ(Extension_GetPackageCount(), 3);
    EXPECT_EQ(Extension_GetPackage(1), nullptr);
    const CExtensionPackage* tools = Extension_GetPackage(0);
    ASSERT_NE(tools, nullptr);
    EXPECT_STREQ(tools->GetFolderName(), "tools");
    EXPECT_STREQ(tools->GetVersion(), "1.2.3");
    EXPECT_STREQ(tools->GetExtra(), "kept");
    ASSERT_EQ(tools->GetFileCount(), 2);
    EXPECT_EQ(tools->GetFile(1)->GetFileName(), nullptr) << "a skipped position keeps a default file";
    const CExtensionFile* toolsFile = tools->GetFile(0);
    EXPECT_STREQ(toolsFile->GetInitFunction(), "tools_init");
    EXPECT_STREQ(toolsFile->GetFinalFunction(), "tools_final");
    ASSERT_EQ(toolsFile->GetFunctionCount(), 3);
    const CExtensionFunction* many = toolsFile->GetFunction(2);
    // The full count of 20 survives although only 16 kinds are stored. Past them the kind reads as
    // 2, while all the declared ones are 1.
    EXPECT_EQ(many->GetArgCount(), 20);
    EXPECT_EQ(many->GetArgKind(15), 1);
    EXPECT_EQ(many->GetArgKind(16), 2) << "only 16 kinds are kept";
    EXPECT_EQ(many->GetCallType(), 12);

    EXPECT_EQ(Extension_FindPackage("Other"), 2);
    // Package names are compared with their case.
    EXPECT_EQ(Extension_FindPackage("other"), -1);
    EXPECT_EQ(Extension_FindFunctionId("tool_add"), 1) << "packages in order";
    // The exported name and the script name both lead to the same id.
    EXPECT_EQ(Extension_FindFunctionId("ToolNameExport"), 2);
    EXPECT_EQ(Extension_FindFunctionId("tool_name"), 2);
    EXPECT_EQ(Extension_FindFunctionId("nothing"), -1);
    // Looking up by id tells the two functions apart that share the name tool_add.
    EXPECT_STREQ(Extension_GetFunctionName(9), "tool_add");
    EXPECT_EQ(Extension_GetFunctionName(5), nullptr);

    // The core reaches the same answers through the table the extension
    // subsystem filled as the program started.
    int32_t id = -1;
    EXPECT_TRUE(Function_Find("ToolNameExport", &id));
    // In the core's table, extension functions start at FunctionId_FirstExtension, so id 2 of the
    // package becomes that base plus 2.
    EXPECT_EQ(id, FunctionId_FirstExtension + 2);
    EXPECT_FALSE(Function_Find("nothing", &id));
    EXPECT_STREQ(g_ExtensionCalls.functionName(9), "tool_add");
    EXPECT_EQ(g_ExtensionCalls.functionName(5), nullptr);
}

// Every count, offset and id of the chunk is checked; a corrupt chunk loads
// nothing and says where it went wrong.
TEST_F(ExtensionPackageTest, ACorruptChunkLoadsNothing)
{
    // The two marked values stand out from the small numbers in the chunk, so Find can locate the
    // function and the option record without knowing the layout.
    constexpr uint32_t kMarkedId = 0x0BADF;
    constexpr uint32_t kMarkedKind = 0xC0FFEE;
    ExtensionChunkPackage package;
    package.name = "P";
    ExtensionChunkFile file;
    file.fileName = "p.dll";
    file.functions = {Function("f", kMarkedId, {1, 2, 1})};
    package.files = {file};
    package.options = {Option("o", "x", kMarkedKind)};
    const Image good = BuildImage({package});
    // Shows that the image loads before it is damaged. It also leaves a package behind, so the
    // count of 0 after a failed load means that the old packages were dropped.
    ASSERT_TRUE(good.Load());

    struct Case {
        const char* what;
        void (*corrupt)(Image&);
        const char* message;
    };
    // Each case damages one field. The payload begins with the package count, followed by the
    // record offsets; a package record holds its file list offset at +16, and a function holds its
    // argument count 16 bytes after its id. The count 0x40000000 times 4 bytes is 2^32, which
    // would wrap to 0 in 32 bits. The size of the whole image is too long for the payload, which
    // starts 24 bytes in. The last byte of the image ends the last string.
    const Case cases[] = {
        {"short payload", [](Image& i) { i.payloadSize = 2; }, "payload outside the game data"},
        {"payload past the image", [](Image& i) { i.payloadSize = i.bytes.size(); }, "payload outside the game data"},
        {"package count", [](Image& i) { i.Put(i.payloadOffset, 0x7FFFFFFF); }, "package count larger than the chunk"},
        {"package offset", [](Image& i) { i.Put(i.payloadOffset + 4, 0xFFFFFF00); }, "field outside the game data"},
        {"file list offset 0", [](Image& i) { i.Put(i.U32(i.payloadOffset + 4) + 16, 0); }, "file list offset is 0"},
        {"function id", [](Image& i) { i.Put(i.Find(kMarkedId), 0xFFFFFFF0); }, "function id out of range"},
        {"function id as negative", [](Image& i) { i.Put(i.Find(kMarkedId), 0x80000000); }, "function id out of range"},
        {"argument count", [](Image& i) { i.Put(i.Find(kMarkedId) + 16, 0x40000000); }, "list longer than the game data"},
        {"string offset", [](Image& i) { i.Put(i.Find(kMarkedKind) - 8, 0xFFFFFFF0); },
         "string offset outside the game data"},
        {"unterminated string", [](Image& i) { i.bytes.back() = 'x'; }, "unterminated string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works on a copy, so the damage of one case does not carry over into the next.
        Image bad = good;
        c.corrupt(bad);
        ExtensionConsoleCapture console;
        EXPECT_FALSE(bad.Load());
        EXPECT_EQ(Extension_GetPackageCount(), 0);
        // The message must open the log; the offset number at its end is not compared.
        EXPECT_EQ(console.Text().rfind(std::string("Error reading the EXTN chunk: ") + c.message + " at offset ", 0), 0u)
            << console.Text();
    }
    EXPECT_FALSE(Extension_LoadChunk(nullptr, 0, 0, 0));
}

// Records shared by many lists could make objects without end: a chunk never
// makes more of them than the game data has words.
TEST_F(ExtensionPackageTest, SharedRecordsCannotMultiplyWithoutEnd)
{
    ExtensionChunkPackage package;
    package.name = "P";
    ExtensionChunkFile file;
    file.fileName = "p.dll";
    for (uint32_t i = 0; i < 50; ++i) file.functions.push_back(Function("f" + std::to_string(i), i));
    package.files = {file};
    // 200 positions, all but the first without a record, which keeps the image small while giving
    // the list 199 offsets to redirect.
    std::vector<ExtensionChunkPackage> packages(200);
    for (ExtensionChunkPackage& empty : packages) empty.present = false;
    packages[0] = package;
    Image image = BuildImage(packages);
    ASSERT_TRUE(image.Load());
    const uint32_t record = image.U32(image.payloadOffset + 4);
    // Points every other position at the first record. Each offset is valid in itself, but
    // together they ask for 200 * 50 = 10,000 functions out of 50 records, so only a limit on the
    // total can catch it.
    for (uint64_t i = 1; i < packages.size(); ++i) image.Put(image.payloadOffset + 4 + 4 * i, record);
    ExtensionConsoleCapture console;
    EXPECT_FALSE(image.Load());
    EXPECT_NE(console.Text().find("more records than the game data holds"), std::string::npos) << console.Text();
    EXPECT_EQ(Extension_GetPackageCount(), 0);
}

// Loads a package that mixes every kind of file, plus one under the engine's own folder name, and
// keeps what was printed while loading in log_. Tests then call by function id, which leads to a
// native index once the library is bound.
class ExtensionLoadAllTest : public ExtensionTest {
protected:
    void SetUp() override
    {
        ExtensionTest::SetUp();
        PlaceInBundle("testext.so");
        ExtensionChunkPackage package;
        package.folderName = "testext";
        package.name = "TestExt";
        package.version = "2.0";
        ExtensionChunkFile library;
        library.fileName = "testext.dll";
        library.initFunction = "testext_init";
        library.finalFunction = "testext_final";
        // The ids are neither in order nor grouped by file, so a table filled by position instead
        // of by id would mix the functions up. ext_many declares 17 arguments, one too many to be
        // bound.
        library.functions = {Function("ext_add", 3, {2, 2}), Function("ext_text", 1, {1}, 1, "mixs_S"),
                             Function("ext_bump", 2, {}, 2, "bump"), Function("testext_init", 5),
                             Function("testext_final", 0), Function("ext_many", 8, std::vector<uint32_t>(17, 2), 2,
                                                                    "real16")};
        library.functions[0].externalName = "mix_DD";
        ExtensionChunkFile hidden;
        // Names the same library a second time, but in a file of kind 5, whose functions get bound
        // and yet cannot be called.
        hidden.fileName = "testext.dll";
        hidden.kind = 5;
        hidden.functions = {Function("ext_hidden", 4, {}, 2, "mix_")};
        ExtensionChunkFile script;
        script.fileName = "helpers.qvl";
        script.functions = {Function("ext_script", 7)};
        ExtensionChunkFile bare;
        // A name without a dot, so the file is not loaded as a library.
        bare.fileName = "README";
        bare.functions = {Function("ext_bare", 6)};
        package.files = {library, hidden, script, bare};
        package.options = {Option("flag", "True", 0), Option("lower", "true", 0), Option("ratio", "2.5", 1),
                           Option("greeting", "hello", 2), Option("odd", "x", 9)};

        ExtensionChunkPackage own;
        own.folderName = "Zoquin";
        own.name = "EngineOwn";
        ExtensionChunkFile ownFile;
        ownFile.fileName = "engine.dll";
        // The id is far above the others, so it would show in the highest function id if this
        // package were counted.
        ownFile.functions = {Function("own_function", 100)};
        own.files = {ownFile};

        ASSERT_TRUE(BuildImage({package, own}).Load());
        ExtensionConsoleCapture console;
        Extension_LoadAll();
        // Copied here because the capture ends with SetUp, while the tests check the text later.
        log_ = console.Text();
        // A further handle to the library that is already loaded; it reaches the same instance and
        // therefore its counters.
        module_ = HostLibrary_Open(BundlePath("testext.so").c_str());
        ASSERT_NE(module_, nullptr);
        state_ = StateOf(module_);
    }
    void TearDown() override
    {
        // Gives back the handle that SetUp opened for reading the counters.
        HostLibrary_Close(module_);
        ExtensionTest::TearDown();
    }

    // Calls by function id with reals only, four at most because of the fixed array. called tells
    // whether a call was made, which the value alone cannot show, as a function that is not bound
    // also gives 0.
    RValue CallId(int32_t id, std::initializer_list<double> reals, bool* called = nullptr)
    {
        RValue args[4] = {};
        int argc = 0;
        for (double d : reals) args[argc++].InitReal(d);
        RValue result{};
        const bool ok = Extension_CallById(nullptr, nullptr, id, argc, args, &result);
        if (called != nullptr) *called = ok;
        return result;
    }

    std::string log_;
    void* module_ = nullptr;
    TestExtState* state_ = nullptr;
};

TEST_F(ExtensionLoadAllTest, LibrariesAreBoundAndGetTheRunnerInterface)
{
    EXPECT_EQ(Extension_GetMaxFunctionId(), 8) << "the engine's own package does not count";
    // Two files name testext.dll, the normal one and the one of kind 5, and each of them gets the
    // interface.
    EXPECT_EQ(state_->initialiseCalls, 2) << "once per library file that loaded";
    EXPECT_EQ(state_->runner, &Extension_GetRunnerInterface());
    EXPECT_EQ(state_->runnerSize, 800u);
    EXPECT_EQ(log_.find("engine"), std::string::npos) << "the engine's own package loads no library";

    bool called = false;
    EXPECT_EQ(CallId(3, {1, 2}, &called).val, 2005);
    EXPECT_TRUE(called);
    RValue pair[2] = {};
    pair[0].InitReal(1);
    pair[1].InitReal(2);
    RValue viaCore{};
    // Goes through the table that the core uses instead of the extension function itself, and must
    // reach the same library function.
    EXPECT_TRUE(g_ExtensionCalls.callById(nullptr, nullptr, 3, 2, pair, &viaCore)) << "the core's table calls the library";
    EXPECT_EQ(viaCore.val, 2005);
    RValue text{};
    RValue_MakeString(&text, "4");
    RValue result{};
    EXPECT_TRUE(Extension_CallById(nullptr, nullptr, 1, 1, &text, &result));
    EXPECT_EQ(PackageTextOf(result), "1004");
    result.Free();
    text.Free();

    EXPECT_EQ(Extension_GetFunctionKind(4), 5);
    // The function is bound to a native record, so the refusal below is due to the kind of the
    // file and not to a failed lookup.
    EXPECT_GE(Extension_GetNativeIndex(4), 0);
    CallId(4, {}, &called);
    EXPECT_FALSE(called) << "functions of a kind-5 file are never callable";
    for (int32_t id : {6, 7}) {
        EXPECT_EQ(Extension_GetFunctionKind(id), -1) << "script files and names without '.' are not loaded";
        CallId(id, {}, &called);
        EXPECT_FALSE(called);
    }
    // 17 arguments are refused (and their kinds are never read past the 16 kept).
    EXPECT_NE(log_.find("ERROR :: Extension function real16 has too many parameters (limit 16) - has 17\n"),
              std::string::npos);
    // The refused binding leaves -1 as the native index, while the id itself stays known.
    EXPECT_EQ(Extension_GetNativeIndex(8), -1);
    EXPECT_EQ(CallId(8, {}, &called).val, 0.0);
    EXPECT_TRUE(called) << "a function that did not bind is still called, as the real 0";

    // One id below the range, one just past the highest id of 8, and the one that belongs to the
    // engine's own package.
    for (int32_t id : {-1, 9, 100}) {
        CallId(id, {}, &called);
        EXPECT_FALSE(called) << id;
    }
}

// Compiled code may hand a call the storage of a value it is replacing, as it
// does to built-in calls: a call releases what that held instead of
// overwriting it; a call that is not made leaves it alone.
TEST_F(ExtensionLoadAllTest, ACallReleasesWhatItsResultHeldBefore)
{
    RValue args[2] = {};
    args[0].InitReal(1);
    args[1].InitReal(2);
    RValue result{};
    // The result starts out owning a string. If the call merely wrote its number over it, the
    // string would leak, which a leak checker reports even though the value looks right.
    RValue_MakeString(&result, "the text the result held before the call");
    EXPECT_TRUE(Extension_CallById(nullptr, nullptr, 3, 2, args, &result));
    EXPECT_EQ(result.Kind(), KIND_NUMBER);
    EXPECT_EQ(result.val, 2005);

    RValue_MakeString(&result, "kept");
    // Id 4 belongs to the file of kind 5, so no call is made and the earlier text must still be
    // there.
    EXPECT_FALSE(Extension_CallById(nullptr, nullptr, 4, 0, nullptr, &result));
    EXPECT_EQ(PackageTextOf(result), "kept");
    result.Free();
}

TEST_F(ExtensionLoadAllTest, InitialisationAndFinalisationCallTheLibrary)
{
    EXPECT_TRUE(Extension_Initialize());
    // One call in total, so loading the packages in SetUp has not run the initialisation function
    // by itself.
    EXPECT_EQ(state_->initCalls, 1);
    EXPECT_EQ(state_->finalCalls, 0);
    // Runs the final function but leaves the library loaded, which is why it can be initialised
    // again below.
    EXPECT_TRUE(Extension_Finalize());
    EXPECT_EQ(state_->finalCalls, 1);
    // A restart runs both again.
    EXPECT_TRUE(Extension_Initialize());
    EXPECT_EQ(state_->initCalls, 2);
}

TEST_F(ExtensionLoadAllTest, OptionsDecodeByKind)
{
    const int32_t package = Extension_FindPackage("TestExt");
    ASSERT_EQ(package, 0);
    RValue v{};
    Extension_GetOptionValueAt(package, "flag", &v);
    EXPECT_EQ(v.Kind(), KIND_BOOL);
    EXPECT_EQ(v.val, 1.0);
    // The comparison respects case: "true" still gives a bool, but a false one.
    Extension_GetOptionValueAt(package, "lower", &v);
    EXPECT_EQ(v.Kind(), KIND_BOOL);
    EXPECT_EQ(v.val, 0.0) << "only \"True\" is true";
    Extension_GetOptionValueAt(package, "ratio", &v);
    EXPECT_EQ(v.Kind(), KIND_NUMBER);
    EXPECT_EQ(v.val, 2.5);
    Extension_GetOptionValueAt(package, "greeting", &v);
    EXPECT_EQ(PackageTextOf(v), "hello");
    // The text belongs to v, so it is released before the next query writes to v.
    v.Free();
    // An option of an unknown kind and a name that does not exist give the same answer, so
    // undefined alone does not tell a script which of the two it met.
    for (const char* undefinedCase : {"odd", "missing"}) {
        Extension_GetOptionValueAt(package, undefinedCase, &v);
        EXPECT_EQ(v.Kind(), KIND_UNDEFINED) << undefinedCase;
    }
    // -1 is what a failed package lookup returns, so its result can be passed on without a check
    // in between.
    Extension_GetOptionValueAt(-1, "flag", &v);
    EXPECT_EQ(v.Kind(), KIND_UNDEFINED);

    Extension_GetOptionCount(package, &v);
    // Counts the option of the unknown kind as well, although its value reads as undefined.
    EXPECT_EQ(v.val, 5.0);
    Extension_GetVersion(package, &v);
    EXPECT_EQ(PackageTextOf(v), "2.0");
    v.Free();
    Extension_GetOptionCount(7, &v);
    EXPECT_EQ(v.Kind(), KIND_UNDEFINED);

    Extension_GetOptionNames(package, &v);
    ASSERT_EQ(v.Kind(), KIND_ARRAY);
    ASSERT_EQ(v.pArray->length, 5);
    // The names keep the order of the chunk: flag, lower, ratio, greeting, odd.
    EXPECT_EQ(PackageTextOf(v.pArray->elements[3]), "greeting");
    v.Free();

    Extension_GetOptions(package, &v);
    ASSERT_EQ(v.Kind(), KIND_STRUCT);
    const RValue* ratio = ZQObjectBase_FindSlotByName(v.pObj, "ratio");
    ASSERT_NE(ratio, nullptr);
    EXPECT_EQ(ratio->val, 2.5);
    const RValue* greeting = ZQObjectBase_FindSlotByName(v.pObj, "greeting");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(PackageTextOf(*greeting), "hello");
    // The test owns the struct that was built for it and deletes it directly.
    delete v.pObj;
}

TEST_F(ExtensionLoadAllTest, RunnerOptionEntriesReadThePackages)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    const char* greeting = runner.ExtensionOptionText("TestExt", "greeting");
    EXPECT_STREQ(greeting, "hello");
    // Compares the two pointers, not the characters: a library may hold on to the text, so a
    // second query must not move or rebuild it.
    EXPECT_EQ(runner.ExtensionOptionText("TestExt", "greeting"), greeting) << "the text stays where it was";
    EXPECT_EQ(runner.ExtensionOptionReal("TestExt", "ratio"), 2.5);
    // Read as a real, a bool option gives 1 for "True", and a text option gives 0.
    EXPECT_EQ(runner.ExtensionOptionReal("TestExt", "flag"), 1.0);
    EXPECT_EQ(runner.ExtensionOptionReal("TestExt", "greeting"), 0.0);
    EXPECT_STREQ(runner.ExtensionVersion("TestExt"), "2.0");
    RValue value{};
    // An unknown extension writes undefined into the value instead of raising an error.
    runner.ExtensionOptionValue(&value, "NoSuchExtension", "ratio");
    EXPECT_EQ(value.Kind(), KIND_UNDEFINED);
}

// The script built-ins over the packages and over native functions defined
// at run time, called by name as compiled code calls them.
TEST_F(ExtensionLoadAllTest, ScriptBuiltinsReachPackagesAndDefinedFunctions)
{
    // Empties the function table first, so that the names below are found among the built-ins
    // registered here; the end of the test empties it again.
    Function_FreeAll();
    ExtensionFunctions_Register();
    // Keeps one entry for each text made below, to be released at the end. The arguments passed to
    // the calls share these strings and must not free them.
    std::vector<RValue> owned;
    auto text = [&](const char* t) {
        RValue v{};
        RValue_MakeString(&v, t);
        owned.push_back(v);
        return v;
    };
    RValue result{};
    // All calls write into the one result, so the reference that comes back shows the latest call
    // only. Read what is needed from it before calling again.
    auto call = [&](const char* name, std::vector<RValue> args) -> RValue& {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find(name, &id)) << name;
        // The built-in takes pointers to its arguments; they point into args, which lives until
        // the call has returned.
        std::vector<RValue*> pointers;
        for (RValue& a : args) pointers.push_back(&a);
        CallBuiltin(nullptr, nullptr, &result, static_cast<int>(args.size()), id, pointers.data());
        return result;
    };
    auto error = [&](const char* name, std::vector<RValue> args) {
        try {
            call(name, std::move(args));
        } catch (const ZQQVLException& e) {
            return std::string(e.Message());
        }
        // A marker that equals none of the expected messages, so a call that raises no error fails
        // with a readable difference.
        return std::string("<not thrown>");
    };

    EXPECT_TRUE(call("extension_exists", {text("TestExt")}).val != 0.0);
    EXPECT_FALSE(call("extension_exists", {text("NoSuchExtension")}).val != 0.0);
    EXPECT_EQ(PackageTextOf(call("extension_get_version", {text("TestExt")})), "2.0");
    EXPECT_EQ(call("extension_get_option_count", {text("TestExt")}).val, 5.0);
    EXPECT_EQ(call("extension_get_option_value", {text("TestExt"), text("ratio")}).val, 2.5);
    EXPECT_EQ(call("extension_get_option_value", {text("TestExt"), text("missing")}).Kind(), KIND_UNDEFINED);
    EXPECT_EQ(call("extension_get_option_names", {text("TestExt")}).pArray->length, 5);
    EXPECT_EQ(call("extension_get_options", {text("TestExt")}).Kind(), KIND_STRUCT);

    const RValue zero = Real(0), one = Real(1), two = Real(2), seventeen = Real(17);
    // The fifth argument is the number of parameters, here 2, followed by one kind for each: 0 for
    // the real and 1 for the text.
    const double id = call("external_define", {text("testext.dll"), text("mix_DS"), zero, zero, two, zero, one}).val;
    ASSERT_GE(id, 0);
    // 2000 + 1 + 2 * 2, with the text "2" arriving as the second argument of mix_DS.
    EXPECT_EQ(call("external_call", {Real(id), Real(1), text("2")}).val, 2005);
    EXPECT_EQ(call("external_call", {Real(-3)}).val, -1) << "a negative id";
    EXPECT_EQ(call("external_call", {Real(100123), Real(1)}).val, -1) << "an id external_define never gave";

    // Stops before the parameter count, while the next call gives a count of 1 without the kind
    // that has to follow it. Both get the same message.
    EXPECT_EQ(error("external_define", {text("testext.dll"), text("mix_D"), zero, zero}),
              "Wrong number of arguments to external_define()");
    EXPECT_EQ(error("external_define", {text("testext.dll"), text("mix_D"), zero, zero, one}),
              "Wrong number of arguments to external_define()");
    // No kinds follow the 17, yet the message is about the limit, so the limit is checked before
    // the number of arguments.
    EXPECT_EQ(error("external_define", {text("testext.dll"), text("real17"), zero, zero, seventeen}),
              "DLL functions can have at most 16 arguments");
    EXPECT_EQ(error("external_define",
                    {text("testext.dll"), text("mix_DDDDS"), zero, zero, Real(5), zero, zero, zero, zero, one}),
              "DLL functions with more than 4 arguments cannot have string arguments");

    // One argument is too few for external_define, but the error is about the mode, so the mode is
    // checked before the arguments.
    LiveWallpaperMode = true;
    for (const char* name : {"external_define", "external_call", "external_free"}) {
        EXPECT_EQ(error(name, {text("testext.dll")}), std::string("Error :: ") + name + " invalid in a Live Wallpaper\n");
    }
    LiveWallpaperMode = false;

    call("external_free", {text("testext.dll")});
    // The id is still known, so the answer is 0 from the detached record and not the -1 that an
    // unknown id gives.
    EXPECT_EQ(call("external_call", {Real(id), Real(1), text("2")}).val, 0) << "the library is gone";
    result.Free();
    for (RValue& v : owned) v.Free();
    Function_FreeAll();
}

TEST_F(ExtensionPackageTest, AMissingInitialisationFunctionIsAScriptError)
{
    ExtensionChunkPackage package;
    package.name = "Broken";
    ExtensionChunkFile file;
    file.fileName = "absent.dll";
    // The %s in the name shows that the error text is built without reading the name as a format.
    file.initFunction = "not_%s_there";
    file.functions = {Function("absent_function", 1)};
    package.files = {file};
    ASSERT_TRUE(BuildImage({package}).Load());
    ExtensionConsoleCapture console;
    // A library that cannot be loaded is only reported in the log; the error is raised later, when
    // its initialisation function is needed.
    Extension_LoadAll();
    EXPECT_NE(console.Text().find("LoadLibraryW(\"" + BundlePath("absent.so") + "\") failed"), std::string::npos);

    // An unloaded library leaves its functions callable as the real 0.
    RValue result{};
    // Starts at 5, so the 0 afterwards must have been written by the call and is not just left
    // over.
    result.InitReal(5);
    EXPECT_TRUE(Extension_CallById(nullptr, nullptr, 1, 0, nullptr, &result));
    EXPECT_EQ(result.Kind(), KIND_NUMBER);
    EXPECT_EQ(result.val, 0.0);

    try {
        Extension_Initialize();
        FAIL() << "no error";
    } catch (const ZQQVLException& e) {
        EXPECT_STREQ(e.Message(), "Could not locate initialization function not_%s_there");
    }
    // While the guard lives, the same failure comes back as false instead of an exception.
    ErrorSuppressionGuard suppressed;
    EXPECT_FALSE(Extension_Initialize());
    EXPECT_TRUE(Extension_Finalize()) << "no finalisation function is named";
}

} // namespace
