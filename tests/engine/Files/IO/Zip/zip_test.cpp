// Zip archives: archives zip_save makes are read by Python's zipfile, and
// archives Python makes (hostile names, links, false sizes, folders only)
// are unpacked by zip_unzip and zip_unzip_async, which write only the safe
// entries inside the target folder. Frames are driven by calling the
// HTTP-events step and the draw's job step; workers come from a job manager
// of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/Files/Buffer/Async_Frame.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/Function/Function_File.h"
#include "engine/Files/Run/Run_Command.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/AsyncEventLog.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/PythonPeer.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"

namespace {

// Builds archives with Python's zipfile: "make <path> <spec>" where spec is
// a JSON list of [name, text] pairs (a name ending in '/' is a folder), with
// "link:" marking a Unix symbolic link and "huge:" an entry whose headers
// claim 3 GiB.
const char* const kMaker = R"PY(
import json, struct, sys, zipfile
path, spec = sys.argv[1], json.loads(sys.argv[2])
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in spec:
        if name.startswith("link:"):
            info = zipfile.ZipInfo(name[5:])
            info.create_system = 3
            info.external_attr = (0o120777 << 16)
            z.writestr(info, text)
        elif name.startswith("huge:"):
            z.writestr(zipfile.ZipInfo(name[5:]), text)
        else:
            z.writestr(zipfile.ZipInfo(name), text)
data = bytearray(open(path, "rb").read())
for name, text in spec:
    if not name.startswith("huge:"):
        continue
    encoded = name[5:].encode()
    at = 0
    while True:
        at = data.find(b"PK\x03\x04", at)
        if at < 0:
            break
        n = struct.unpack_from("<H", data, at + 26)[0]
        if data[at + 30:at + 30 + n] == encoded:
            struct.pack_into("<I", data, at + 22, 3 << 30)
        at += 4
    at = 0
    while True:
        at = data.find(b"PK\x01\x02", at)
        if at < 0:
            break
        n = struct.unpack_from("<H", data, at + 28)[0]
        if data[at + 46:at + 46 + n] == encoded:
            struct.pack_into("<I", data, at + 24, 3 << 30)
        at += 4
open(path, "wb").write(bytes(data))
)PY";

// Zip work passes between frames and workers, so the fixture puts a job manager of its own in the
// global pointer and gives the old one back afterwards. Tests start work with a built-in and
// collect its events with Await.
class ZipTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        File_RegisterBuiltins();
        Function_Data_Structures_Register();
    }
    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        manager_.Init(3);
        saved_ = g_pJobManager;
        g_pJobManager = &manager_;
    }
    void TearDown() override
    {
        MemoryManager_SetHeapLimit(0);
        // The zip work has to stop before the workers it runs on are shut down. Only then does the
        // global pointer go back, and the base class cleans up last.
        AsyncWork_Stop();
        manager_.Shutdown();
        g_pJobManager = saved_;
        BuiltinCallTest::TearDown();
    }

    // The archive is written to the save folder, where the unzip built-ins find it by its plain
    // name. The spec is the JSON list that the Python script above reads.
    void MakeArchive(const std::string& name, const std::string& spec)
    {
        PythonPeer::Run(kMaker, {areas.save.File(name), spec});
    }
    // Frames until count save-and-load events came.
    std::vector<AsyncEventSeen> Await(size_t count)
    {
        EXPECT_TRUE(WaitFor([&] {
            // A frame here has two steps, and zip work needs both: this one and the completion of
            // finished jobs.
            ProcessHTTPResults();
            Async_CompleteJobs();
            return AsyncEventLog::Events().size() >= count;
        })) << AsyncEventLog::Events().size() << " of " << count << " events";
        // Nothing more follows once the work is done.
        for (int i = 0; i < 3; ++i) {
            // The wait ends as soon as count is reached, so a surplus event could still be on its
            // way. These frames let it arrive, and the caller's size check then catches it.
            ProcessHTTPResults();
            Async_CompleteJobs();
        }
        // Work may still be finishing after its event; the next step of a test must not overlap
        // with it.
        EXPECT_TRUE(WaitFor([] { return ZipJobs_Pending() == 0; }));
        ProcessHTTPResults();
        std::vector<AsyncEventSeen> events = AsyncEventLog::Events();
        // The log is emptied so that the next Await counts only new events.
        AsyncEventLog::Events().clear();
        return events;
    }

    AreaFolders areas;
    AsyncEventLog log;
    JobManager manager_;
    JobManager* saved_ = nullptr;
};

TEST_F(ZipTest, SavedArchivesAreReadByPythonsZipfile)
{
    areas.save.Write("notes.txt", "some notes");
    // One source lies in the save folder and one in the bundle, so both places are searched. The
    // length 3 is given because the text starts with a zero byte, which would otherwise end it at
    // once.
    areas.bundle.Write("level/data.bin", std::string("\x00\x01\xFF", 3) + std::string(100000, 'z'));
    RValue& made = Call("zip_create", {Num(6)});
    ASSERT_EQ(made.Kind(), KIND_STRUCT);
    RValue zip = made;
    zip.flags = 0;
    EXPECT_EQ(Call("zip_add_file", {zip, Str("first.txt"), Str("notes.txt")}).val, 0.0);
    EXPECT_EQ(Call("zip_add_file", {zip, Str("sub/data.bin"), Str("level/data.bin")}).val, 0.0);
    const double id = Call("zip_save", {zip, Str("out/archive.zip")}).val;
    ASSERT_GE(id, 0.0);
    // No frame has run since zip_save, so the save is sure to be in progress, and both adding a
    // file and saving again must raise an error.
    EXPECT_NE(Error("zip_add_file", {zip, Str("late.txt"), Str("notes.txt")})
                  .find("can't add new file as specified zip file is currently being saved"),
              std::string::npos);
    EXPECT_NE(Error("zip_save", {zip, Str("again.zip")}).find("a save of the specified zip file is currently in progress"),
              std::string::npos);

    const std::vector<AsyncEventSeen> events = Await(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ASYNC_EVENT_SAVE_LOAD);
    EXPECT_EQ(events[0].Number("id"), id);
    EXPECT_EQ(events[0].Number("status"), 0.0);

    const std::string report = PythonPeer::Run(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    print(z.testzip())
    print(",".join(z.namelist()))
    print(z.read("first.txt").decode())
    d = z.read("sub/data.bin")
    print(len(d), d[:3].hex(), d[3:] == b"z" * 100000)
)PY", {areas.save.File("out/archive.zip")});
    // None from testzip means every checksum is right. The names come in the order they were
    // added, and the length is 3 + 100000 = 100003 with the leading zero byte kept.
    EXPECT_EQ(report, "None\nfirst.txt,sub/data.bin\nsome notes\n100003 0001ff True\n");

    // After the event the zip takes new files again.
    EXPECT_EQ(Call("zip_add_file", {zip, Str("late.txt"), Str("notes.txt")}).val, 0.0);
}

TEST_F(ZipTest, ASaveWithAMissingSourceFailsOnceThenSucceeds)
{
    RValue zip = Call("zip_create");
    zip.flags = 0;
    EXPECT_EQ(Call("zip_save", {zip, Str("empty.zip")}).val, -1.0); // no entries: no event either
    Call("zip_add_file", {zip, Str("a.txt"), Str("later.txt")});
    // Adding a file that does not exist is accepted; the source is looked for only when the
    // archive is saved, and that save then fails.
    const double first = Call("zip_save", {zip, Str("one.zip")}).val;
    std::vector<AsyncEventSeen> events = Await(1);
    // Exactly one event also shows that the refused save of the empty zip posted none.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Number("id"), first);
    EXPECT_EQ(events[0].Number("status"), -1.0);
    // A failed save leaves no archive behind, not even a partial one.
    EXPECT_EQ(areas.save.Read("one.zip"), "<missing>");

    areas.save.Write("later.txt", "here now");
    // The same zip object is saved again without adding the file anew: a failed save keeps its
    // entries.
    const double second = Call("zip_save", {zip, Str("one.zip")}).val;
    events = Await(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Number("id"), second);
    EXPECT_EQ(events[0].Number("status"), 0.0);
    EXPECT_NE(areas.save.Read("one.zip"), "<missing>");
}

TEST_F(ZipTest, ArgumentsAreChecked)
{
    RValue zip = Call("zip_create", {Num(-3)});
    zip.flags = 0;
    // A level out of range is only logged. The call still returns a zip, which the checks below
    // use.
    EXPECT_NE(RuntimeTest::Logged.find("compression level must be between 0 and 9 but specified value was -3"),
              std::string::npos);
    // From here on each call has one wrong argument, or one too few, and the message has to name
    // that argument.
    EXPECT_NE(Error("zip_add_file", {zip, Str("x")}).find("wrong number of arguments"), std::string::npos);
    EXPECT_NE(Error("zip_add_file", {Num(1), Str("x"), Str("y")}).find("first argument should be zip file object"),
              std::string::npos);
    EXPECT_NE(Error("zip_add_file", {zip, Num(1), Str("y")}).find("second argument should be path"), std::string::npos);
    EXPECT_NE(Error("zip_add_file", {zip, Str("x"), Num(2)}).find("third argument should be path to source file"),
              std::string::npos);
    EXPECT_NE(Error("zip_save", {zip, Num(3)}).find("second argument should be output path"), std::string::npos);
}

// Entry names and what unpacking makes of them.
const char* const kHostile = R"([
  ["../x", "up one"], ["a/../../x", "up two"], ["a\\..\\x", "back"], ["..", "dots"],
  ["b..c", "fine"], ["/abs", "absolute"], ["C:/drive", "drive"], ["ok/inner.txt", "inner"],
  ["A.txt", "upper"], ["a.txt", "lower"], ["empty.txt", ""], ["folder/", ""],
  ["link:escape", "/etc/passwd"], ["huge:bomb.bin", "small"]
])";

// Shared by the blocking and the asynchronous test, so both ways of unpacking the hostile archive
// are held to the same result.
void ExpectOnlySafeEntries(const AreaFolders& areas)
{
    EXPECT_EQ(areas.save.Read("dest/b..c"), "fine");
    EXPECT_EQ(areas.save.Read("dest/ok/inner.txt"), "inner");
    // Names that differ only in case name one file, as on the game's home
    // file system: each entry is read for itself, and the later one stays.
    EXPECT_EQ(areas.save.Read("dest/A.txt"), "lower");
    // Reading by the other spelling finds nothing: there is one file, under the name that came
    // first, with the text of the later entry.
    EXPECT_EQ(areas.save.Read("dest/a.txt"), "<missing>");
    // Nothing but a folder may exist under these names; dest/.. is one in any case, and a folder
    // alone carries no content from the archive. The entry without text is listed too, since an
    // empty entry writes no file.
    for (const char* absent : {"dest/x", "x", "dest/abs", "dest/C:/drive", "dest/empty.txt", "dest/escape",
                               "dest/bomb.bin", "dest/..", "dest/a"}) {
        EXPECT_FALSE(std::filesystem::exists(areas.save.File(absent)) &&
                     !std::filesystem::is_directory(areas.save.File(absent)))
            << absent;
    }
    // Another program's file of that name may be there, but not ours.
    const std::filesystem::path above = std::filesystem::path(areas.save.Path()).parent_path() / "x";
    // From dest, the name ../x leads to x in the save folder, which the list above covers. This
    // looks one folder higher, where a file may belong to someone else, so its text decides.
    if (std::filesystem::is_regular_file(above)) {
        const std::string outside = areas.save.Read("../x");
        EXPECT_TRUE(outside != "up one" && outside != "up two" && outside != "back") << above;
    }
    // Checked apart from the list because exists() follows links: a link to a missing target would
    // count as absent there.
    EXPECT_FALSE(std::filesystem::is_symlink(areas.save.File("dest/escape")));
}

TEST_F(ZipTest, UnzipWritesOnlySafeEntriesInsideTheFolder)
{
    MakeArchive("hostile.zip", kHostile);
    // The result counts all 14 entries of the archive, including those that were skipped, so it
    // does not tell how many files were written.
    EXPECT_EQ(Call("zip_unzip", {Str("hostile.zip"), Str("dest")}).val, 14.0);
    ExpectOnlySafeEntries(areas);
    EXPECT_NE(RuntimeTest::Logged.find("UNZIP: Suspicious zip entry file will be ignored: " + areas.save.Path() +
                                       "/dest/../x"),
              std::string::npos);
    // The entry bomb.bin holds five bytes, but its headers claim 3 GiB, and the claim alone gets
    // it refused.
    EXPECT_NE(RuntimeTest::Logged.find("larger than allowed"), std::string::npos);

    // A missing archive gives 0, the same as an empty one; only the log tells them apart.
    EXPECT_EQ(Call("zip_unzip", {Str("missing.zip"), Str("dest")}).val, 0.0);
    EXPECT_NE(RuntimeTest::Logged.find("Unable to open " + areas.save.Path() + "/missing.zip for decompression"),
              std::string::npos);
}

TEST_F(ZipTest, UnzipAsyncWritesTheSameAndRaisesOneEvent)
{
    MakeArchive("hostile.zip", kHostile);
    const double id = Call("zip_unzip_async", {Str("hostile.zip"), Str("dest")}).val;
    ASSERT_GE(id, 0.0);
    const std::vector<AsyncEventSeen> events = Await(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, ASYNC_EVENT_SAVE_LOAD);
    EXPECT_EQ(events[0].Number("id"), id);
    // Skipped entries do not make the unpacking a failure.
    EXPECT_EQ(events[0].Number("status"), 0.0);
    ExpectOnlySafeEntries(areas);
}

TEST_F(ZipTest, ArchivesWithNothingToWriteStillAnswer)
{
    MakeArchive("folders.zip", R"([["one/", ""], ["one/two/", ""]])");
    MakeArchive("empty.zip", "[]");
    // Starts with the signature of a zip entry but has no directory of entries, so it cannot be
    // opened as an archive.
    areas.save.Write("broken.zip", "PK\x03\x04 not really");
    // Folder entries count as well, though there is no file to write.
    EXPECT_EQ(Call("zip_unzip", {Str("folders.zip"), Str("f")}).val, 2.0);
    EXPECT_EQ(Call("zip_unzip", {Str("empty.zip"), Str("e")}).val, 0.0);
    EXPECT_EQ(Call("zip_unzip", {Str("broken.zip"), Str("b")}).val, 0.0);

    struct Row {
        const char* archive;
        double status;
    };
    // The blocking call returns 0 for the empty, the broken and the missing archive alike. The
    // asynchronous one separates them: nothing to write is status 0, while an archive that cannot
    // be opened is -1. Each case has to raise its one event, or a script would wait forever.
    for (const Row& row : {Row{"folders.zip", 0.0}, Row{"empty.zip", 0.0}, Row{"broken.zip", -1.0},
                           Row{"missing.zip", -1.0}}) {
        const double id = Call("zip_unzip_async", {Str(row.archive), Str("f")}).val;
        const std::vector<AsyncEventSeen> events = Await(1);
        ASSERT_EQ(events.size(), 1u) << row.archive;
        EXPECT_EQ(events[0].Number("id"), id) << row.archive;
        EXPECT_EQ(events[0].Number("status"), row.status) << row.archive;
    }
}

// The rows fix the rules for a full path against its folder. Case is ignored and both slashes
// separate. Two dots are refused only as a whole part of the path, so b..c and ..b pass, while
// a/.. fails although it leads back to the folder. A separator must follow the folder's name, so
// destination does not pass for dest, and the folder itself is no valid target.
TEST(ZipEntryPath, OnlyPathsBelowTheFolderAreSafe)
{
    struct Row {
        const char* full;
        bool safe;
    };
    const Row rows[] = {
        {"/save/dest/a.txt", true},     {"/SAVE/Dest/a.txt", true},   {"/save/dest\\a", true},
        {"/save/dest/b..c", true},      {"/save/dest/..b", true},     {"/save/dest/../x", false},
        {"/save/dest/a/../../x", false}, {"/save/dest/a\\..\\x", false}, {"/save/dest/a/..\\x", false},
        {"/save/dest/..", false},       {"/save/dest/a/..", false},   {"/save/destination/a", false},
        {"/save/dest", false},          {"/save/other/a", false},
    };
    for (const Row& row : rows) EXPECT_EQ(Zip_IsSafeEntryPath("/save/dest", row.full), row.safe) << row.full;
}

// An entry the memory manager has no room for fails the unpacking it
// belongs to; the game goes on and the next unpacking is whole.
TEST_F(ZipTest, AnEntryThatFindsNoMemoryFailsItsUnpacking)
{
    // A run of one letter packs very small, so the archive itself needs little room and only the
    // unpacked entry is large.
    PythonPeer::Run(R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("large.txt", "z" * 300000)
)PY",
                    {areas.save.File("large.zip")});
    // The limit is 262144 bytes, less than the 300000 the entry needs.
    MemoryManager_SetHeapLimit(256 << 10);
    const double id = Call("zip_unzip_async", {Str("large.zip"), Str("dest")}).val;
    std::vector<AsyncEventSeen> events = Await(1);
    // Lifted before the checks and before the second unpacking, which must find enough memory.
    MemoryManager_SetHeapLimit(0);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Number("id"), id);
    EXPECT_EQ(events[0].Number("status"), -1.0);
    EXPECT_EQ(areas.save.Read("dest/large.txt"), "<missing>");
    EXPECT_NE(RuntimeTest::Logged.find("Couldn't allocate buffer for file large.txt"), std::string::npos);

    // The same archive and target as before: the failure must not have left anything that hinders
    // a new try.
    Call("zip_unzip_async", {Str("large.zip"), Str("dest")});
    events = Await(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Number("status"), 0.0);
    EXPECT_EQ(areas.save.Read("dest/large.txt").size(), 300000u);
}

TEST_F(ZipTest, ShutdownWithZipWorkInFlightFreesIt)
{
    // 2 MiB of source text gives the save some work, so that it can still be under way when
    // everything is stopped.
    areas.save.Write("big.txt", std::string(2 << 20, 'q'));
    MakeArchive("hostile.zip", kHostile);
    RValue zip = Call("zip_create");
    zip.flags = 0;
    Call("zip_add_file", {zip, Str("big.txt"), Str("big.txt")});
    ASSERT_GE(Call("zip_save", {zip, Str("big.zip")}).val, 0.0);
    ASSERT_GE(Call("zip_unzip_async", {Str("hostile.zip"), Str("dest")}).val, 0.0);
    // One frame: the loads run and the workers start.
    ProcessHTTPResults();
    // Stops a save and an unpacking that no Await has seen through. TearDown makes the same call
    // again, so it has to work with nothing left to stop.
    AsyncWork_Stop();
    EXPECT_EQ(ZipJobs_Pending(), 0);
    // Both frame steps run once more, since either could deliver an event from work that outlived
    // the stop.
    ProcessHTTPResults();
    Async_CompleteJobs();
    EXPECT_TRUE(AsyncEventLog::Events().empty());
}

} // namespace
