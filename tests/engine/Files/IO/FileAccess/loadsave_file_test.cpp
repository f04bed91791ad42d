// Whole-file saves and the buffer-backed file handle.

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <mutex>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/IO/LoadSaveFOpen.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Platform/JobManager.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/TempFolders.h"

namespace {

namespace fs = std::filesystem;

// Lists one folder without going into its subfolders. Directory order is not fixed, so the names
// are sorted to compare with a plain list. A temporary file left by a save would show up here as
// an extra name.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// These tests call the LoadSave functions directly, without built-ins or slots, on save and bundle
// folders made for each test.
class LoadSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override { RunnerState_MarkMainThread(); }

    // The handle's bytes from its position to the end.
    static std::string Rest(LoadSaveFile* file)
    {
        const IBuffer* b = file->buffer;
        // The position must not lie past the end, since the length is taken from the difference.
        return std::string(reinterpret_cast<const char*>(b->m_pData) + b->m_Position, b->m_Size - b->m_Position);
    }

    AreaFolders areas;
};

TEST_F(LoadSaveFileTest, SavesReplaceTheOldFileWholeAndLeaveNothingBehind)
{
    areas.save.Write("slot/game.sav", "old contents");
    EXPECT_TRUE(LoadSave_WriteSaveFile("slot/game.sav", "new", 3));
    EXPECT_EQ(areas.save.Read("slot/game.sav"), "new");
    // Nothing but the save itself may be in the folder, so any helper file has to be gone by now.
    EXPECT_EQ(Entries(areas.save.File("slot")), std::vector<std::string>{"game.sav"});

    EXPECT_TRUE(LoadSave_WriteSaveFile("deep/er/fresh.sav", "x", 1));
    struct stat st{};
    ASSERT_EQ(stat((areas.save.File("deep/er/fresh.sav")).c_str(), &st), 0);
    // The mask can only be read by setting it, so it is set to 022 for a moment and put back at
    // once.
    const mode_t mask = umask(022);
    umask(mask);
    // The save gets the rights of an ordinarily created file: with a mask of 022 that is 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);

    // A name that climbs out of the save area is refused, and so is a null name.
    EXPECT_FALSE(LoadSave_WriteSaveFile("../escape.sav", "x", 1));
    EXPECT_FALSE(LoadSave_WriteSaveFile(nullptr, "x", 1));

    EXPECT_TRUE(LoadSave_DeleteSaveFile("slot/game.sav"));
    EXPECT_FALSE(LoadSave_DeleteSaveFile("slot/game.sav"));
}

TEST_F(LoadSaveFileTest, ASaveCutShortKeepsTheOldFile)
{
    // The old save of 1000 bytes fits under the child's 4096-byte limit and the new one of 65536
    // does not, so the new one is sure to fail part way.
    const std::string old(1000, 'o');
    areas.save.Write("big.sav", old);
    const std::string bigger(64 * 1024, 'n');
    // The limit and the ignored signal hold for the child process alone, so the rest of the test
    // run is not bound by them.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A writer that may put no more than 4 KiB into any file: the write
        // fails part way (the signal would end the process before the
        // failure could be seen).
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool written = LoadSave_WriteSaveFile("big.sav", bigger.data(), static_cast<int32_t>(bigger.size()));
        // _exit leaves at once, without exit handlers or a flush of copied output, so the child
        // does not go on as a second test run. 0 stands for the expected failure.
        _exit(written ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // There is an exit code to read only if the child was not ended by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the cut-short save must report failure";
    EXPECT_EQ(areas.save.Read("big.sav"), old);
    // The part that was written must be gone too, not just kept out of big.sav.
    EXPECT_EQ(Entries(areas.save.Path()), std::vector<std::string>{"big.sav"});
}

// What one asynchronous read handed to its callback.
struct AsyncRead {
    // Guards the fields below, which the callback fills on a worker while the test waits.
    std::mutex lock;
    std::condition_variable changed;
    bool called = false;
    std::string bytes;
    bool gotBlock = false;
    // Starts at -1 so that a reported size of 0 can be told from no report at all.
    int32_t size = -1;
};

TEST_F(LoadSaveFileTest, BundleFilesAreReadOnAWorker)
{
    JobManager manager;
    manager.Init(3);
    JobManager* saved = g_pJobManager;
    // The reads take the manager from this global. It points to a local object until the end of
    // the test, so it has to be put back before the function returns.
    g_pJobManager = &manager;
    areas.bundle.Write("level.json", "{\"id\":1}");
    areas.save.Write("only_saved.json", "save area");

    // Captures nothing, so it can be passed as a plain function pointer; the record to fill comes
    // in through user.
    auto callback = [](char* data, int32_t size, void* user) {
        auto* read = static_cast<AsyncRead*>(user);
        std::lock_guard<std::mutex> guard(read->lock);
        read->gotBlock = data != nullptr;
        if (data != nullptr) read->bytes.assign(data, static_cast<size_t>(size));
        read->size = size;
        read->called = true;
        // The block belongs to the callback, which has to free it once the bytes are copied.
        MemoryManager_Free(data);
        // Sent with the lock still held, so the waiting test cannot return and end the life of the
        // record in the middle of this call.
        read->changed.notify_all();
    };
    auto wait = [](AsyncRead& read) {
        std::unique_lock<std::mutex> guard(read.lock);
        // Testing called means that a callback which ran before the wait began is not missed.
        // After 60 seconds without one the wait gives false and the test fails.
        return read.changed.wait_for(guard, std::chrono::seconds(60), [&] { return read.called; });
    };
    AsyncRead found;
    ASSERT_TRUE(LoadSave_ReadBundleFileAsync("level.json", callback, &found));
    ASSERT_TRUE(wait(found));
    EXPECT_TRUE(found.gotBlock);
    EXPECT_EQ(found.bytes, "{\"id\":1}");

    // Never the save area; a missing file still calls back, with nothing.
    AsyncRead missing;
    ASSERT_TRUE(LoadSave_ReadBundleFileAsync("only_saved.json", callback, &missing));
    ASSERT_TRUE(wait(missing));
    EXPECT_FALSE(missing.gotBlock);
    EXPECT_EQ(missing.size, 0);

    EXPECT_FALSE(LoadSave_ReadBundleFileAsync(nullptr, callback, &missing));
    EXPECT_FALSE(LoadSave_ReadBundleFileAsync("level.json", nullptr, &missing));
    // The workers are stopped while the global still points to their manager.
    manager.Shutdown();
    g_pJobManager = saved;
}

TEST_F(LoadSaveFileTest, OpenModesDecideWhatIsReadAndWhatIsSaved)
{
    areas.save.Write("text.txt", "\xEF\xBB\xBFhello");
    struct Case {
        const char* mode;
        bool opens;
        std::string rest;   // the bytes from the position
        bool saves;
    };
    // The file starts with a three-byte UTF-8 mark. "rt" places the position behind it and "rb"
    // before it. "w" starts empty, "a+" keeps the contents but stands at their end, and "rw"
    // stands at the start and may save.
    const Case cases[] = {
        {"rt", true, "hello", false},
        {"rb", true, "\xEF\xBB\xBFhello", false},
        {"w", true, "", true},
        {"wb+", true, "", true},
        {"a+", true, "", true},
        {"rw", true, "\xEF\xBB\xBFhello", true},
    };
    for (const Case& c : cases) {
        LoadSaveFile* file = LoadSave_FOpen("text.txt", c.mode);
        ASSERT_EQ(file != nullptr, c.opens) << c.mode;
        EXPECT_EQ(Rest(file), c.rest) << c.mode;
        EXPECT_EQ(file->write, c.saves) << c.mode;
        EXPECT_EQ(file->textMode, std::string(c.mode).find('t') != std::string::npos) << c.mode;
        LoadSave_FClose(file);
        // The modes that save write the file at the close, and "w" leaves it empty, so each round
        // starts from the same bytes again.
        areas.save.Write("text.txt", "\xEF\xBB\xBFhello");
    }
    EXPECT_EQ(LoadSave_FOpen("missing.txt", "rb"), nullptr);

    // Where "rb" gave null for the missing file, "a+" gives an empty handle, and its close makes
    // the file even though nothing was written.
    LoadSaveFile* fresh = LoadSave_FOpen("missing.txt", "a+");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->buffer->m_Size, 0u);
    EXPECT_TRUE(LoadSave_FClose(fresh));
    EXPECT_EQ(areas.save.Read("missing.txt"), "");
}

TEST_F(LoadSaveFileTest, AppendingToABundleFileWritesTheSaveAreaOnly)
{
    areas.bundle.Write("log.txt", "line1\r\n");
    LoadSaveFile* file = LoadSave_FOpen("log.txt", "a+");
    ASSERT_NE(file, nullptr);
    // "line1\r\n" is 7 bytes, so the handle stands at the end of the bundle's text.
    EXPECT_EQ(LoadSave_FTell(file), 7);
    // Six characters go in and 7 are counted, because the \n is written as \r\n.
    EXPECT_EQ(LoadSave_FPutS(file, "line2\n"), 7);
    EXPECT_EQ(areas.save.Read("log.txt"), "<missing>"); // nothing until the close
    EXPECT_TRUE(LoadSave_FClose(file));
    EXPECT_EQ(areas.save.Read("log.txt"), "line1\r\nline2\r\n");
    EXPECT_EQ(areas.bundle.Read("log.txt"), "line1\r\n");
}

TEST_F(LoadSaveFileTest, TextWritesAndReads)
{
    LoadSaveFile* file = LoadSave_FOpen("t.txt", "w");
    ASSERT_NE(file, nullptr);
    // A \n gets a \r in front of it unless one is already there, so "\r\n\n" becomes "\r\n\r\n".
    // The result counts the bytes written, not those passed in.
    const struct {
        const char* text;
        const char* written;
    } puts[] = {{"a\nb\r\nc", "a\r\nb\r\nc"}, {"\n", "\r\n"}, {"", ""}, {"\r\n\n", "\r\n\r\n"}};
    std::string all;
    for (const auto& p : puts) {
        EXPECT_EQ(LoadSave_FPutS(file, p.text), static_cast<int>(std::string(p.written).size())) << p.text;
        all += p.written;
    }
    EXPECT_EQ(LoadSave_FWrite(" 12.5e1xyz\t-0x10 ,", 1, 18, file), 18);
    EXPECT_TRUE(LoadSave_FClose(file));
    EXPECT_EQ(areas.save.Read("t.txt"), all + " 12.5e1xyz\t-0x10 ,");

    // Numbers read the same whatever the process locale says.
    const std::string oldLocale = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    file = LoadSave_FOpen("t.txt", "rb");
    ASSERT_NE(file, nullptr);
    // Skips what the puts wrote and stands on the space before 12.5e1.
    LoadSave_FSeek(file, static_cast<int>(all.size()), 0);
    double value = -1;
    // Skips the space, reads 12.5e1 as 125 and stops in front of the x.
    EXPECT_TRUE(LoadSave_FReadReal(file, &value));
    EXPECT_EQ(value, 125.0);
    EXPECT_EQ(LoadSave_FGetC(file), 'x');
    // Origin 1 counts from the current position: the x is taken, so 2 more pass y and z and reach
    // the tab.
    LoadSave_FSeek(file, 2, 1);
    // Hexadecimal is accepted with a sign, so -0x10 gives -16.
    EXPECT_TRUE(LoadSave_FReadReal(file, &value));
    EXPECT_EQ(value, -16.0);
    // Between here and the end there is a space and a comma, so no number is found and the value
    // is set to 0.
    EXPECT_FALSE(LoadSave_FReadReal(file, &value));
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(LoadSave_FGetC(file), ','); // only the white space was skipped
    EXPECT_TRUE(LoadSave_FEof(file));
    EXPECT_TRUE(LoadSave_FEoln(file));
    const int end = LoadSave_FTell(file);
    // Reading at the end gives 0xFF, the same as a real 0xFF byte would, and still moves the
    // position on by one. Callers have to ask LoadSave_FEof first.
    EXPECT_EQ(LoadSave_FGetC(file), 0xFF);
    EXPECT_EQ(LoadSave_FTell(file), end + 1);
    // The file begins "a\r\nb", so position 1 from the start is the \r.
    LoadSave_FSeek(file, 1, 0);
    EXPECT_TRUE(LoadSave_FEoln(file)); // at the CR
    // 0 and 1 are the origins used above; the unknown origin 9 is refused with a result of 1.
    EXPECT_EQ(LoadSave_FSeek(file, 5, 9), 1);
    EXPECT_FALSE(LoadSave_FClose(file)); // read-only handles write nothing
    std::setlocale(LC_NUMERIC, oldLocale.c_str());
}

} // namespace
