// The table of runner functions handed to extension libraries.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Code_Memory.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_RunnerInterface.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_GEN8.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Base/RunnerState.h"
#include "host/os/Folders.h"
#include "tools/datafile/GameDataProject.h"
#include "tests/engine/Files/Extension/extension_test_support.h"

namespace {

using RunnerInterfaceTest = ExtensionTest;

// The table's shape is a binary contract with separately built extension libraries, so an entry
// that is inserted, removed or moved would send their calls to the wrong function.
TEST(RunnerInterfaceLayout, HundredEntriesAtFixedOffsets)
{
    // 800 bytes is 100 entries of 8 bytes, which assumes 64-bit pointers.
    EXPECT_EQ(sizeof(ZQRunnerInterface), 800u);
    EXPECT_EQ(ZQRunnerInterfaceSize, 800u);
    EXPECT_EQ(offsetof(ZQRunnerInterface, SharedWord), 54u * 8);
    // Dividing an offset by 8 gives the entry number: 776 is entry 97, and 792 is entry 99, the
    // last one.
    EXPECT_EQ(offsetof(ZQRunnerInterface, HeaderFlagBit16), 776u);
    EXPECT_EQ(offsetof(ZQRunnerInterface, ExtensionVersion), 792u);
}

TEST(RunnerInterfaceLayout, EveryEntryIsFilled)
{
    const ZQRunnerInterface& table = Extension_GetRunnerInterface();
    // The table can be walked as an array of pointers because its entries are all one pointer
    // wide, as the layout test checks.
    const auto* entries = reinterpret_cast<void* const*>(&table);
    for (int i = 0; i < 100; ++i) EXPECT_NE(entries[i], nullptr) << "entry " << i;
    // SharedWord points at data, not at a function, so the loop proves the pointer is set and this
    // line reads the word behind it.
    EXPECT_EQ(*table.SharedWord, 0);
}

TEST_F(RunnerInterfaceTest, Base64EncodeNeedsRoomForOneMoreGroup)
{
    // Three input bytes give one group of four characters, yet 7 is refused and 8 accepted: the
    // room must cover the encoded text plus one spare group. Four bytes give two groups, so 8 + 4
    // = 12 is the least that works and 11 fails.
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    char out[16];
    // The filler makes a write by a refused call visible; an untouched first byte is still '#'.
    std::memset(out, '#', sizeof out);
    EXPECT_FALSE(runner.Base64Encode("abc", 3, out, 7));
    EXPECT_EQ(out[0], '#') << "nothing is written when the room is too small";
    EXPECT_FALSE(runner.Base64Encode("abc", 3, out, 3));
    ASSERT_TRUE(runner.Base64Encode("abc", 3, out, 8));
    EXPECT_STREQ(out, "YWJj");
    ASSERT_TRUE(runner.Base64Encode("abcd", 4, out, 12));
    EXPECT_STREQ(out, "YWJjZA==");
    EXPECT_FALSE(runner.Base64Encode("abcd", 4, out, 11));
    // A length this close to the limit wraps when it is rounded up to whole groups (SIZE_MAX + 2
    // is 1), so it has to be refused before a small result can pass the room check.
    EXPECT_FALSE(runner.Base64Encode("abc", SIZE_MAX, out, sizeof out));
}

TEST_F(RunnerInterfaceTest, StructEntriesBuildAndReadAStruct)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    RValue value{};
    runner.StructCreate(&value);
    ASSERT_EQ(value.Kind(), KIND_STRUCT);
    runner.StructAddInt(&value, "a", 4);
    runner.StructAddString(&value, "b", "text");
    // 1 << 40 does not fit in 32 bits, so this member needs the 64-bit kind that is checked
    // further down.
    runner.StructAddInt64(&value, "c", int64_t{1} << 40);
    runner.StructAddBool(&value, "d", true);

    // The count goes in as the room in the names array and comes out as the number of names
    // written, while the return value is the total number of members. With no array, the call
    // returns 4 and leaves the count at 0.
    int count = 0;
    EXPECT_EQ(runner.StructGetKeys(&value, nullptr, &count), 4);
    EXPECT_EQ(count, 0);
    const char* names[8] = {};
    // Room for two of the four names: the total is still 4, but the count stays 2, so a caller can
    // tell that names were left out.
    count = 2;
    EXPECT_EQ(runner.StructGetKeys(&value, names, &count), 4);
    EXPECT_EQ(count, 2);
    count = 8;
    EXPECT_EQ(runner.StructGetKeys(&value, names, &count), 4);
    ASSERT_EQ(count, 4);
    std::string seen;
    for (int i = 0; i < count; ++i) seen += names[i];
    // Sorting keeps the check independent of the order in which the struct hands out its keys.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, "abcd");

    const RValue* c = runner.StructGetMember(&value, "c");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Kind(), KIND_INT64);
    EXPECT_EQ(runner.StructGetMember(&value, "missing"), nullptr);
    // For a value that is not a struct the count is set back to 0, so the 4 left from the call
    // before cannot be taken for valid names.
    RValue notStruct{};
    notStruct.InitReal(1);
    EXPECT_EQ(runner.StructGetKeys(&notStruct, names, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(runner.ArgAsStruct(&value, 0), &value);
    // The test owns the struct it created and releases it by deleting the object directly.
    delete value.pObj;
}

TEST_F(RunnerInterfaceTest, ArgAsStructNamesTheArgumentCountingFromOne)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    RValue args[3] = {};
    args[0].InitReal(1);
    args[1].InitReal(2);
    // The first two arguments are reals, so the word "string" in the message proves that index 2
    // was the one examined.
    RValue_MakeString(&args[2], "s");
    try {
        runner.ArgAsStruct(args, 2);
        // Reached when ArgAsStruct returns instead of throwing.
        FAIL() << "no error";
    } catch (const ZQQVLException& e) {
        EXPECT_STREQ(e.Message(), "Unknown Function argument 3 incorrect type (string) expecting a struct (object)");
    }
    args[2].Free();
}

TEST_F(RunnerInterfaceTest, ValueEntries)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    RValue array{};
    const double reals[] = {1, 2, 3};
    runner.ValueMakeRealArray(&array, 3, reals);
    EXPECT_EQ(runner.ValueKind(&array), static_cast<uint32_t>(KIND_ARRAY));
    EXPECT_EQ(runner.ValueArrayLength(&array), 3);
    RValue copy{};
    // The copy must outlive its source: after array is freed it reads as undefined with length -1,
    // while copy still reports 3 elements. Both need a ValueFree of their own.
    runner.ValueCopy(&copy, &array);
    EXPECT_EQ(runner.ValueFree(&array), 0);
    EXPECT_EQ(array.Kind(), KIND_UNDEFINED);
    EXPECT_EQ(runner.ValueArrayLength(&array), -1);
    EXPECT_EQ(runner.ValueArrayLength(&copy), 3);
    runner.ValueFree(&copy);

    RValue text{};
    runner.ValueSetString(&text, "12.5");
    EXPECT_EQ(runner.ValueAsReal(&text), 12.5);
    EXPECT_STREQ(runner.ValueKindName(&text), "string");
    runner.ValueFree(&text);

    // The duplicate belongs to the caller and goes back through the table's own Free; a null text
    // gives null, with nothing to release.
    char* copyText = runner.DuplicateString("dup");
    EXPECT_STREQ(copyText, "dup");
    runner.Free(copyText);
    EXPECT_EQ(runner.DuplicateString(nullptr), nullptr);
}

TEST_F(RunnerInterfaceTest, OutputEntriesFormatTheLibrarysText)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    ExtensionConsoleCapture console;
    // With the bar, the number and the line end, the output is 1504 characters, long enough to
    // show up a small fixed buffer that cuts the text.
    std::string longText(1500, 'y');
    runner.OutputConsoleOutput("%s|%d\n", longText.c_str(), 42);
    EXPECT_EQ(console.Text(), longText + "|42\n") << "the block has exactly the size needed";
    console.Text().clear();
    runner.DebugConsoleOutput("%s\n", "debug");
    EXPECT_EQ(console.Text(), "debug\n");
}

TEST_F(RunnerInterfaceTest, FileEntriesStayInsideTheirAreas)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // next line looks for it.
    std::ofstream(bundle_ / "data.txt") << "x";
    EXPECT_TRUE(runner.BundleFileExists("data.txt"));
    EXPECT_FALSE(runner.SaveFileExists("data.txt"));
    char path[512];
    ASSERT_TRUE(runner.BundleFilePath(path, sizeof path, "data.txt"));
    EXPECT_EQ(std::string(path), BundlePath("data.txt"));
    EXPECT_FALSE(runner.BundleFilePath(path, sizeof path, "../escape.txt"));
    EXPECT_FALSE(runner.SaveFilePath(path, 4, "data.txt")) << "a path that does not fit";
    EXPECT_TRUE(runner.DirectoryExists(bundle_.c_str()));
    EXPECT_FALSE(runner.DirectoryExists((bundle_ / "data.txt").c_str()));
}

// Entries whose owners are not part of this runtime yet answer with their
// failure result and say so once.
TEST_F(RunnerInterfaceTest, UnbuiltEntriesFailSafely)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    ExtensionConsoleCapture console;
    // Starting from 7 shows that the -1 was written by the call and was not there before.
    int map = 7;
    EXPECT_EQ(runner.SpriteFromUrlProcess(nullptr, nullptr, &map), 0);
    EXPECT_EQ(map, -1);
    EXPECT_EQ(runner.SpriteFromUrlProcess(nullptr, nullptr, &map), 0);
    const std::string& log = console.Text();
    const std::string line = "SpriteFromUrlProcess (entry 36) is not available";
    EXPECT_NE(log.find(line), std::string::npos);
    // First and last match being the same place means a single occurrence. The check above is
    // needed first, since two failed searches would compare equal as well.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

// The header flag, the save folder and the message box come from their
// owners: the header read last, the game's name, the host's dialogs.
TEST_F(RunnerInterfaceTest, HeaderSaveFolderAndMessageEntriesAreTheOwnersValues)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    // Two headers are read in turn. 0x10000 is bit 16, the flag under test; 0x2000 leaves that bit
    // clear and moves the save folder from the local to the roaming application data.
    for (const uint32_t flags : {0x10000u, 0x2000u}) {
        GameDataProject project;
        project.general.gameName = "RunnerFlags";
        project.general.infoFlags = flags;
        std::vector<uint8_t> image = GameDataProject_Build(project);
        // The image vector lives for one pass of the loop, so the pointer is reset at the end of
        // the pass, before the vector goes.
        GameData_SetImage(image.data(), image.size());
        ChunkTable_Clear();
        ChunkTable_Register("GEN8", GEN8_Load);
        std::string error;
        ASSERT_TRUE(Form_Open(&error)) << error;
        ASSERT_TRUE(ChunkTable_Read("GEN8", &error)) << error;
        EXPECT_EQ(runner.HeaderFlagBit16(), flags == 0x10000u ? 1 : 0);
        const std::string folder = flags == 0x2000u ? HostFolders_RoamingAppData() : HostFolders_LocalAppData();
        EXPECT_EQ(std::string(runner.SaveFolder()), folder + "/RunnerFlags/");
        ChunkTable_Clear();
        GEN8_Reset();
        GameData_SetImage(nullptr, 0);
    }
    EXPECT_EQ(runner.HeaderFlagBit16(), 0) << "no header read";
    GameHeader_Set(0, 0, 0, "", "", "");

    // Headless mode sends the message to standard output, where the capture can read it.
    Runner_SetHeadless(true);
    ::testing::internal::CaptureStdout();
    runner.ShowMessage("from the library %s");
    runner.ShowMessage(nullptr);
    const std::string shown = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(shown.find("from the library %s\n"), std::string::npos) << "the text is shown, never a format";
}

// Libraries fill maps and lists by index; a stale index is refused with a
// line on the debug output, never a script error through the library's code.
TEST_F(RunnerInterfaceTest, DataStructureEntriesFillMapsAndRefuseStaleIndexes)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    // Emptying the tables first keeps maps and lists of other tests out of the indexes used here.
    DsTables_Reset();
    // The map starts with "a" already in it. With b, c, d and the nested list it reaches the 5
    // entries checked below; the refused second "b" adds none.
    const int map = runner.DsMapCreate(1, "a", 1.0, static_cast<const char*>(nullptr));
    ASSERT_GE(map, 0);
    EXPECT_TRUE(runner.DsMapAddReal(map, "b", 2));
    EXPECT_FALSE(runner.DsMapAddReal(map, "b", 3)) << "the key is there already";
    EXPECT_TRUE(runner.DsMapAddString(map, "c", "text"));
    EXPECT_TRUE(runner.DsMapAddInt64(map, "d", INT64_C(1) << 40));
    const int list = runner.DsListCreate();
    ASSERT_GE(list, 0);
    runner.DsListAddInt64(list, 7);
    runner.DsListAddMap(list, map);
    runner.DsMapAddList(map, "list", list);
    auto* m = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, map));
    auto* l = static_cast<CDS_List*>(DsTable_At(DS_KIND_LIST, list));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(m->Size(), 5);
    ASSERT_EQ(l->Size(), 2);
    // The nested mark is one bit beside others in kind, so it is tested with a mask and not by
    // equality.
    EXPECT_NE(l->Get(1)->kind & RVALUE_MARK_NESTED_MAP, 0u);

    ExtensionConsoleCapture console;
    EXPECT_FALSE(runner.DsMapAddReal(map + 5, "k", 1));
    EXPECT_NE(console.Text().find("Data structure with index"), std::string::npos);
    runner.DsListClear(list);
    EXPECT_EQ(l->Size(), 0);
    runner.DsMapDestroy(map);
    EXPECT_EQ(DsTable_At(DS_KIND_MAP, map), nullptr);
    DsTables_Reset();
}

TEST_F(RunnerInterfaceTest, BufferEntriesCopyUnderTheFrameLock)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    Buffer_FreeAll();
    const int index = runner.BufferCreate(0, eBuffer_Grow, 1);
    ASSERT_GE(index, 0);
    IBuffer* buffer = runner.BufferFromIndex(index);
    ASSERT_EQ(buffer, Buffer_GetByIndex(index));

    // Both outputs start with values that an empty buffer must overwrite, so null and 0 can come
    // from nowhere but the call.
    void* data = &data;
    int size = 5;
    EXPECT_TRUE(runner.BufferGetContent(index, &data, &size)); // empty: no block
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_FALSE(runner.BufferGetContent(index + 1, &data, &size));

    // Writing 3 bytes at offset 2 returns the end of the data, 2 + 3 = 5, and the skipped bytes 0
    // and 1 read back as zeros.
    EXPECT_EQ(runner.BufferWriteContent(index, 2, "abc", 3, true, false), 5);
    EXPECT_EQ(runner.BufferWriteContent(index + 1, 0, "abc", 3, true, false), -1);
    EXPECT_TRUE(runner.BufferGetContent(index, &data, &size));
    ASSERT_EQ(size, 5);
    EXPECT_EQ(std::memcmp(data, "\0\0abc", 5), 0);
    // BufferGetContent hands out a block that the caller must release with Mem_Free, unlike
    // BufferAddress, which gives the buffer's own memory.
    Mem_Free(data);
    // The write at an explicit offset did not move the buffer's position.
    EXPECT_EQ(runner.BufferTell(buffer), 0);
    EXPECT_EQ(runner.BufferAddress(buffer), buffer->m_pData);
    EXPECT_EQ(runner.BufferTell(nullptr), -1);
    Buffer_FreeAll();
}

TEST_F(RunnerInterfaceTest, AllowListEntriesAddOnlyWhatIsNotCovered)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    auto count = [](StringListHead* list) {
        int n = 0;
        for (StringList* e = list->first.load(); e != nullptr; e = e->next) ++n;
        return n;
    };
    // The list may already hold entries, so the test compares against this starting count: three
    // successful calls add one entry.
    const int reads = count(LoadSave_BundleAllowList());
    EXPECT_TRUE(runner.AddReadDirectory("/ext/test/readable"));
    EXPECT_TRUE(runner.AddReadDirectory("/ext/test/readable/inner")); // covered: nothing added
    EXPECT_TRUE(runner.AddReadFile("/ext/test/readable/file.txt"));   // matched by the folder
    EXPECT_EQ(count(LoadSave_BundleAllowList()), reads + 1);
    EXPECT_TRUE(runner.ReadDirectoryCovered("/ext/test/readable/x/y"));
    // A shared text prefix is not enough: "readable2" begins with "readable" but is another
    // folder, so the match has to end at a folder boundary.
    EXPECT_FALSE(runner.ReadDirectoryCovered("/ext/test/readable2"));
    EXPECT_NE(runner.AddReadPath("/ext/test/single.txt", false), nullptr);
    // An entry for a single file does not count as a covered directory, even for its own path.
    EXPECT_FALSE(runner.ReadDirectoryCovered("/ext/test/single.txt"));

    EXPECT_TRUE(runner.AddWriteFile("/ext/test/Out.txt"));
    EXPECT_TRUE(runner.AddWriteFile("/ext/test/out.TXT")); // the same file, ignoring case
    EXPECT_TRUE(runner.WritePathAllowed("/ext/test/OUT.txt"));
    EXPECT_FALSE(runner.WritePathAllowed("/ext/test/other.txt"));
    EXPECT_TRUE(runner.AddWriteDirectory("/ext/test/saves"));
    EXPECT_TRUE(runner.WritePathAllowed("/ext/test/saves/a.sav"));
    EXPECT_STREQ(runner.SaveFolder(), GetSavePrePend());
}

TEST_F(RunnerInterfaceTest, MutexEntriesGiveLibrariesLocksOfTheirOwn)
{
    const ZQRunnerInterface& runner = Extension_GetRunnerInterface();
    Mutex* mutex = runner.MutexCreate("testext");
    ASSERT_NE(mutex, nullptr);
    runner.MutexLock(mutex);
    // The same thread takes the lock twice, which would hang on a plain lock. Two unlocks balance
    // it before the mutex is destroyed.
    runner.MutexLock(mutex); // re-entrant
    runner.MutexUnlock(mutex);
    runner.MutexUnlock(mutex);
    runner.MutexDestroy(mutex);
    runner.MutexDestroy(nullptr);
}

} // namespace
