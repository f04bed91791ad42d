/*
 * Exercises the audio library's replaceable hook tables (allocator, files, log, mutex, threads)
 * and its last-error text, judging each by visible effects such as counters, logged lines, file
 * contents and timing. The installed tables and the error text are shared by the whole process, so
 * the fixture calls Zqal_InstallDefaultHooks before and after each test. Log lines sent under
 * those hooks end up in ZqalLog, where tests search them or take them out. Results of file opens
 * arrive through callbacks with a user pointer, which the tests use to record what happened.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/Audio_StreamFiles.h"
#include "engine/ZQAL/src/FileService.h"
#include "tests/support/ZqalScene.h"

namespace {

// Global because the allocator hooks are plain functions with no user argument. It is not reset,
// so a test compares it with a value read beforehand.
std::atomic<int> Allocations{0};
void* CountingAlloc(size_t bytes)
{
    ++Allocations;
    return std::calloc(1, bytes);
}
// Forwards to CountingAlloc so that both kinds of allocation move the same counter and can be
// released by CountingFree.
void* CountingAllocAligned(size_t, size_t bytes) { return CountingAlloc(bytes); }
void CountingFree(void* p) { std::free(p); }

class AudioHooksTest : public ::testing::Test {
protected:
    void SetUp() override { Zqal_InstallDefaultHooks(); }
    void TearDown() override
    {
        // Goes first, so that a stream context a test left running shuts down under the hooks it
        // was using. Most tests here create none, so this also runs with nothing to destroy.
        StreamContext::Destroy();
        Zqal_InstallDefaultHooks();
    }
};

TEST_F(AudioHooksTest, ATableMissingAMemberIsRefusedAndTheHooksBeforeStay)
{
    const ZQAL_AllocatorHooks counting{CountingAlloc, CountingAllocAligned, CountingFree};
    ASSERT_EQ(ZQAL_SetAllocatorHooks(&counting), ZQAL_RESULT_OK);

    // Each attempt leaves exactly one member null, in a different place from table to table. The
    // lambdas capture nothing, which lets them convert to the plain function pointer.
    const struct {
        const char* what;
        int32_t (*attempt)();
        const char* text;
    } cases[] = {
        {"allocator",
         [] {
             const ZQAL_AllocatorHooks t{CountingAlloc, nullptr, CountingFree};
             return ZQAL_SetAllocatorHooks(&t);
         },
         "Required allocator function was not supplied"},
        {"files",
         [] {
             ZQAL_FileHooks t{};
             // Starting from the complete default table makes tell the only gap.
             ZQAL_GetDefaultFileHooks(&t);
             t.tell = nullptr;
             return ZQAL_SetFileHooks(&t);
         },
         "Required filesystem function was not supplied"},
        {"log",
         [] {
             // A table with a null member is refused, whereas a null pointer in place of the table
             // is accepted and installs the default.
             const ZQAL_LogHook t{nullptr};
             return ZQAL_SetLogHook(&t);
         },
         "Required logging function was not supplied"},
        {"mutex",
         [] {
             const ZQAL_MutexHooks t{[](void*) -> void* { return nullptr; }, [](void*) {}, [](void*) {}, nullptr};
             return ZQAL_SetMutexHooks(&t);
         },
         "Required mutex function was not supplied"},
        {"threads",
         [] {
             const ZQAL_ThreadHooks t{nullptr, [](void*) {}, [](uint32_t) {}, [](void*) { return false; }};
             return ZQAL_SetThreadHooks(&t);
         },
         "Required thread function was not supplied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.attempt(), ZQAL_RESULT_NULL_PARAMETER);
        // All five attempts give the same result code, so only the text tells them apart. It has
        // to be read before the next attempt fails and replaces it.
        EXPECT_STREQ(ZQAL_GetLastError(), c.text);
    }

    // The refused tables changed nothing: the counting allocator, the log and
    // the recursive default mutex are all still in place.
    const int before = Allocations.load();
    // CountingFree does not count, so the pair adds exactly one.
    Audio_Free(Audio_Alloc(16));
    EXPECT_EQ(Allocations.load(), before + 1);
    Audio_Log(AudioLog_Info, "still here");
    EXPECT_TRUE(ZqalLog::Contains("still here"));
    AudioMutex mutex;
    mutex.Lock();
    // With a mutex that is not recursive this could block for good instead of failing an
    // expectation. Each Lock needs its own Unlock.
    mutex.Lock(); // recursive
    mutex.Unlock();
    mutex.Unlock();
}

TEST_F(AudioHooksTest, ANullLogTableInstallsTheStandardOutputLogger)
{
    ASSERT_EQ(ZQAL_SetLogHook(nullptr), ZQAL_RESULT_OK);
    ZqalScene scene; // installs its own log: put the default back after it
    ZQAL_SetLogHook(nullptr);
    uint32_t source = scene.NewSource();
    // A negative gain is invalid in OpenAL and leaves an error pending, which Audio_CheckALError
    // below picks up and prints.
    ZQOpenAL::SourceSetFloat(source, AL_GAIN, -1.0f);
    testing::internal::CaptureStdout();
    Audio_CheckALError("Setting source gain", AudioSource_Main, "ZQAL_Tick", 321);
    const std::string printed = testing::internal::GetCapturedStdout();
    // The function and line printed are the arguments passed in, not the place of this call.
    EXPECT_EQ(printed,
              "OpenAL Error: 40963 (Invalid value)\n"
              "    After: Setting source gain\n"
              "    In file: ZQAL/src/Audio_Main\n"
              "    In function: ZQAL_Tick\n"
              "    On line: 321\n");
}

TEST_F(AudioHooksTest, LastErrorTextStaysUntilTheNextFailure)
{
    EXPECT_EQ(Audio_FailInvalidIndex("Handle did not map to an existing audio bus"), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(ZQAL_SetLogHook(nullptr), ZQAL_RESULT_OK); // a success
    EXPECT_STREQ(ZQAL_GetLastError(), "Handle did not map to an existing audio bus");
    EXPECT_EQ(Audio_FailNullParameter(), 3);
    EXPECT_STREQ(ZQAL_GetLastError(), "A given parameter was nullptr");
    EXPECT_EQ(Audio_FailUninitialised(), 2);
    EXPECT_STREQ(ZQAL_GetLastError(), "Audio engine is in an uninitialised state");
    EXPECT_EQ(Audio_FailNoSoundInstance(), 6);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing sound instance");

    // Texts longer than the buffer are cut, never overrun.
    const std::string longText(5000, 'x');
    // The cut applies to the formatted text: 5000 characters in, 1023 kept, which with the
    // terminator makes 1024 bytes.
    Audio_SetLastError(1, "%s", longText.c_str());
    EXPECT_EQ(std::string(ZQAL_GetLastError()), longText.substr(0, 1023));
}

TEST_F(AudioHooksTest, LogLinesCarryTheirLevelAndAreCutAt1023Characters)
{
    const std::string longText(3000, 'y');
    Audio_Log(AudioLog_Warning, "%s", longText.c_str());
    Audio_LogErrorText("Error: Unable to open audio input device '%s'", "mic");
    Audio_LogInfoInt("Setting audio channel count to %d", 64);
    // Take also empties the log, which is why the later check can expect no lines at all.
    auto lines = ZqalLog::Take();
    ASSERT_EQ(lines.size(), 3u);
    // Levels are compared as numbers: error 2, warning 3, info 4. No prefix is added to the text,
    // so all 1023 characters are the caller's.
    EXPECT_EQ(lines[0].level, 3);
    EXPECT_EQ(lines[0].text, longText.substr(0, 1023));
    EXPECT_EQ(lines[1].level, 2);
    EXPECT_EQ(lines[1].text, "Error: Unable to open audio input device 'mic'");
    EXPECT_EQ(lines[2].level, 4);
    EXPECT_EQ(lines[2].text, "Setting audio channel count to 64");

    // An error check without an error logs nothing.
    EXPECT_EQ(Audio_CheckALError("Playing source", AudioSource_Main, "f", 1), 0);
    EXPECT_TRUE(ZqalLog::Take().empty());
}

TEST_F(AudioHooksTest, DefaultFileHooksOpenUtf8PathsAndReportFailures)
{
    // The process id keeps test runs going on at the same time out of each other's files.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("zqal-files-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The name holds a two-byte and a three-byte UTF-8 sequence and a space. A hex escape runs on
    // through any hex digits after it, so a letter from a to f straight after one would change the
    // byte.
    const std::filesystem::path file = dir / "m\xC3\xBCsik \xE2\x99\xAB.raw";
    // The temporary stream is closed at the end of this statement, so the ten bytes are in the
    // file before it is opened below.
    std::ofstream(file, std::ios::binary) << "0123456789";

    ZQAL_FileHooks hooks{};
    ASSERT_EQ(ZQAL_GetDefaultFileHooks(&hooks), &hooks);
    struct Result {
        void* file = nullptr;
        bool failed = false;
    } result;
    // open hands back whatever its callback returned, so the distinct values 7 and 9 show which of
    // the two ran.
    const auto opened = [](void* f, void* user) {
        static_cast<Result*>(user)->file = f;
        return 7;
    };
    const auto failed = [](void* user) {
        static_cast<Result*>(user)->failed = true;
        return 9;
    };
    EXPECT_EQ(hooks.open(file.c_str(), &result, opened, failed), 7);
    ASSERT_NE(result.file, nullptr);
    char bytes[4] = {};
    // Each digit equals its offset: seeking to 3 and reading 4 bytes gives "3456" and leaves the
    // position at 7.
    EXPECT_EQ(hooks.seek(result.file, 3, SEEK_SET), 0);
    EXPECT_EQ(hooks.read(bytes, 1, 4, result.file), 4u);
    EXPECT_EQ(std::string(bytes, 4), "3456");
    EXPECT_EQ(hooks.tell(result.file), 7);
    EXPECT_EQ(hooks.close(result.file), 0);

    Result missing;
    EXPECT_EQ(hooks.open((dir / "absent.raw").c_str(), &missing, opened, failed), 9);
    EXPECT_TRUE(missing.failed);
    std::filesystem::remove_all(dir);
}

TEST_F(AudioHooksTest, StreamFilesFailWithoutTheStreamContextAndReadThroughItsService)
{
    // Static, so the hook lambda can use it without a capture and still convert to a function
    // pointer.
    static std::atomic<int> hookCalls{0};
    ZQAL_FileHooks counting{};
    ZQAL_GetDefaultFileHooks(&counting);
    counting.open = [](const char* path, void* user, ZQAL_FileOpened ok, ZQAL_FileFailed fail) {
        ++hookCalls;
        ZQAL_FileHooks defaults{};
        // Passes the call to the default open. Going through the installed table instead would
        // lead straight back into this hook.
        return ZQAL_GetDefaultFileHooks(&defaults)->open(path, user, ok, fail);
    };
    ASSERT_EQ(ZQAL_SetFileHooks(&counting), ZQAL_RESULT_OK);

    struct Stream {
        AudioFile* file = nullptr;
        int failures = 0;
    } stream;
    const AudioFileOpened opened = [](AudioFile* file, void* s) { static_cast<Stream*>(s)->file = file; };
    const AudioFileFailed failed = [](void* s) { ++static_cast<Stream*>(s)->failures; };

    Audio_StreamFileOpen("/etc/hostname", &stream, opened, failed);
    // Without a stream context the failure callback runs before the call returns, and the file
    // hook is never reached.
    EXPECT_EQ(stream.failures, 1);
    EXPECT_EQ(hookCalls.load(), 0);
    char byte = 0;
    EXPECT_EQ(Audio_StreamFileRead(&byte, 1, 1, nullptr), 0u);
    EXPECT_EQ(Audio_StreamFileSeek(nullptr, 0, SEEK_SET), -1);
    EXPECT_EQ(Audio_StreamFileTell(nullptr), -1);
    EXPECT_EQ(Audio_StreamFileClose(nullptr), -1);

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zqal-stream-" + std::to_string(::getpid()) + ".raw");
    std::ofstream(path, std::ios::binary) << "abcdef";
    // A running stream context brings the file service.
    ASSERT_TRUE(StreamContext::Create());
    StreamContext::Get()->Start();
    Audio_StreamFileOpen(path.c_str(), &stream, opened, failed);
    EXPECT_EQ(hookCalls.load(), 1);
    ASSERT_NE(stream.file, nullptr);
    EXPECT_EQ(stream.file->path, path.string().c_str());
    char bytes[3] = {};
    // From offset 2 of "abcdef", three bytes are "cde" and the position becomes 5.
    EXPECT_EQ(Audio_StreamFileSeek(stream.file, 2, SEEK_SET), 0);
    EXPECT_EQ(Audio_StreamFileRead(bytes, 1, 3, stream.file), 3u);
    EXPECT_EQ(std::string(bytes, 3), "cde");
    EXPECT_EQ(Audio_StreamFileTell(stream.file), 5);
    EXPECT_EQ(Audio_StreamFileClose(stream.file), 0);

    Audio_StreamFileOpen((path.string() + ".absent").c_str(), &stream, opened, failed);
    // The count was already 1 from the open without a context; this one fails because the file
    // does not exist.
    EXPECT_EQ(stream.failures, 2);
    std::filesystem::remove(path);
}

TEST_F(AudioHooksTest, DefaultThreadsStopOnJoinAndSleepWaits)
{
    // The thread object sits beside its counters so that the body can reach StopRequested through
    // its single argument. It lives on the stack, so the thread must be joined before the test
    // ends.
    struct Worker {
        AudioThread thread;
        std::atomic<int> loops{0};
        std::atomic<bool> sawStop{false};
    } worker;
    worker.thread.Start(
        [](void* argument) -> uint32_t {
            auto* w = static_cast<Worker*>(argument);
            while (!w->thread.StopRequested()) {
                ++w->loops;
                Audio_Sleep(1);
            }
            w->sawStop = true;
            return 0;
        },
        &worker);
    EXPECT_TRUE(worker.thread.IsRunning());
    while (worker.loops.load() < 3) Audio_Sleep(1);
    // Nothing else asks the worker to stop, so Join both raises the request and waits. The worker
    // sets sawStop just before it returns, which makes the flag certain by then.
    worker.thread.Join();
    EXPECT_TRUE(worker.sawStop.load());
    EXPECT_FALSE(worker.thread.IsRunning());
    EXPECT_FALSE(worker.thread.StopRequested());
    worker.thread.Join(); // a second join, and a join of nothing, do nothing

    const int64_t before = Clock_NowNs();
    Audio_Sleep(20);
    // 20 ms is 20,000,000 ns. Only the lower bound is checked, as a busy system may wake the
    // thread later.
    EXPECT_GE(Clock_NowNs() - before, 20'000'000);
}

} // namespace
