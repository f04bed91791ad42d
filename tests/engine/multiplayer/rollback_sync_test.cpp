// The saved-frame ring: checksums against an independent Python reference,
// storing and restoring through a listener, the assertions that end the
// program when the ring is misused, the environment switches and the log.

#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Checksum.h"
#include "engine/multiplayer/Rollback_Log.h"
#include "engine/multiplayer/Rollback_SessionListener.h"
#include "engine/multiplayer/Rollback_Sync.h"
#include "tests/engine/multiplayer/rollback_test_support.h"

namespace {

// A listener whose states are four bytes: the number of the save.
class CountingListener : public SessionListener {
public:
    // Doubles as the content of the next state. With frames stored in order from 0, the state of
    // frame n holds n, which is how a test can tell which frame came back.
    int32_t saves = 0;
    // Buffers handed out and not yet given back. A save adds two, the state and the id list.
    int32_t live = 0;
    std::vector<int32_t> loaded;

    bool SaveState(uint8_t** state, int32_t* bytes, int32_t** idList, int32_t* idListBytes) override
    {
        *state = static_cast<uint8_t*>(AllocateBuffer(4));
        std::memcpy(*state, &saves, 4);
        *bytes = 4;
        *idList = static_cast<int32_t*>(AllocateBuffer(4));
        *idListBytes = 4;
        // Counted up after the copy, so the first state holds 0. The id list's four bytes are
        // never filled in; only its pointer is checked on loading.
        ++saves;
        return true;
    }
    bool LoadState(const uint8_t* state, int32_t bytes, const int32_t* idList, int32_t) override
    {
        // EXPECT and not ASSERT: the fatal macros return without a value, which a function
        // returning bool can't do.
        EXPECT_EQ(bytes, 4);
        EXPECT_NE(idList, nullptr);
        int32_t n = 0;
        std::memcpy(&n, state, 4);
        loaded.push_back(n);
        return true;
    }
    bool CompressState(const uint8_t*, int32_t, uint8_t**, int32_t*) override { return false; }
    bool DecompressState(const uint8_t*, int32_t, uint8_t**, int32_t*) override { return false; }
    bool LogState(const char*, const uint8_t*, int32_t) override { return false; }
    bool CompareStates(const uint8_t*, int32_t, const uint8_t*, int32_t) override { return true; }
    void* AllocateBuffer(int32_t bytes) override
    {
        // SaveState allocates through here too, so the count covers both of its buffers.
        ++live;
        return MemoryManager_Alloc(static_cast<uint64_t>(bytes), __FILE__, __LINE__, true);
    }
    void FreeBuffer(void* block) override
    {
        // Counts every call, even one with a null block, so the balance comes out only if the ring
        // hands back just what it was given.
        --live;
        MemoryManager_Free(block);
    }
    bool ResimulateFrame() override { return true; }
    bool OnEvent(const RollbackEvent&) override { return true; }
    bool AvatarsReady() override { return true; }
};

// The Sync keeps using the listener up to its own destruction, when it frees its states through
// it, so the listener must outlive the result. Players are left at their default, which gives no
// input queues.
std::unique_ptr<Sync> MakeSync(CountingListener* listener)
{
    auto sync = std::make_unique<Sync>(0);
    SyncConfig config;
    config.listener = listener;
    config.predictionLimit = 8;
    sync->Configure(config);
    return sync;
}

std::string HexOf(const std::vector<uint8_t>& bytes)
{
    return rollback_test::Hex(bytes);
}

// Pads to eight digits, as the peer's lines are compared as text: 1 becomes 00000001.
std::string Hex8(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", v);
    return text;
}

// Fresh processes for tests that read the environment once per process.
class RollbackDeathTest : public ::testing::Test {
protected:
    // In this style the child starts the program again and runs the test from its beginning up to
    // the death statement, so whatever stands before EXPECT_EXIT runs in the child as well.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A new folder, named in the environment so that the re-run child of a
// death test finds the folder its parent made.
std::string ChildFolder(const char* variable)
{
    // Set means this is the child, or a test that did not unset the variable. Each test unsets it
    // at its end, so that a repeated run in the same process makes a new folder.
    if (const char* made = std::getenv(variable)) return made;
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the Xs.
    char folder[] = "/tmp/lh_rollback_log_XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    setenv(variable, folder, 1);
    return folder;
}

} // namespace

TEST(RollbackChecksum, KnownVectors)
{
    struct Case {
        std::vector<uint8_t> bytes;
        uint32_t expected;
    };
    // The empty input shows the starting value, 0xFFFF in each half. From there the word -32768
    // gives 0xFFFF - 0x8000 = 0x7FFF in the lower half, where +32768 would fold to 0x8000.
    const Case cases[] = {
        {{}, 0xFFFFFFFFu},
        {{0x01}, 0x00000001u},
        {{0x61, 0x62, 0x63}, 0xC52562C4u},
        // The word is -32768, not +32768.
        {{0x00, 0x80}, 0x7FFF7FFFu},
    };
    for (const Case& c : cases) {
        // For the empty case data() may be null, so the checksum must not read through it when the
        // size is 0.
        EXPECT_EQ(Rollback_Checksum(c.bytes.data(), c.bytes.size()), c.expected) << HexOf(c.bytes);
    }
}

TEST(RollbackChecksum, AgreesWithPythonReference)
{
    // A fixed seed gives the same bytes on each run, so a mismatch can be repeated.
    std::mt19937 rng(1234);
    std::vector<std::vector<uint8_t>> inputs;
    // Random states of odd and even sizes around the block length and
    // around runs of eight words, and one the size of a large state.
    for (size_t size : {1u, 2u, 14u, 15u, 16u, 17u, 18u, 33u, 719u, 720u, 721u, 1441u, 5000u, 40001u}) {
        std::vector<uint8_t> bytes(size);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        inputs.push_back(bytes);
    }
    // Blocks of 0x7FFF words carry the second sum past the signed range
    // before it is folded; blocks of 0x8000 words take it below.
    for (uint8_t high : {0x7F, 0x80}) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < 1100; ++i) {
            // Low byte first: FF 7F is the word 0x7FFF and 00 80 is 0x8000. 1100 words are 2200
            // bytes, three full blocks of 720 bytes and a rest of 40.
            bytes.push_back(high == 0x7F ? 0xFF : 0x00);
            bytes.push_back(high);
        }
        inputs.push_back(bytes);
        // The same words again with one byte over, for the odd length.
        bytes.push_back(0xFF);
        inputs.push_back(bytes);
    }
    // One run of the peer takes all the inputs and prints a line for each, so the expected lines
    // are joined in the same order, without a newline at the end because RunPeer strips it.
    std::vector<std::string> arguments = {"checksum"};
    std::string expected;
    for (const auto& bytes : inputs) {
        arguments.push_back(HexOf(bytes));
        if (!expected.empty()) expected += "\n";
        expected += Hex8(Rollback_Checksum(bytes.data(), bytes.size()));
    }
    EXPECT_EQ(rollback_test::RunPeer(arguments), expected);
}

TEST(RollbackSync, StoresStepsAndRestoresThroughTheListener)
{
    // Declared outside the inner block so that it outlives the Sync and its count can be read
    // after the ring is gone.
    CountingListener listener;
    {
        std::unique_ptr<Sync> sync = MakeSync(&listener);
        EXPECT_EQ(sync->PredictionLimit(), 8);
        EXPECT_EQ(sync->InputQueueCount(), 0);
        // Frame 0 has to be stored by hand; each StepFrame then advances by one and stores the
        // frame it reaches.
        sync->StoreFrame();
        EXPECT_EQ(sync->LatestStoredFrame().frame, 0);
        for (int i = 0; i < 30; ++i) sync->StepFrame();
        EXPECT_EQ(sync->FrameCount(), 30);
        const SavedFrame& latest = sync->LatestStoredFrame();
        EXPECT_EQ(latest.frame, 30);
        EXPECT_EQ(latest.bytes, 4);
        EXPECT_EQ(latest.checksum, Rollback_Checksum(latest.state, 4));
        // Older entries were freed as their slots were reused: 22 states and
        // 22 id lists remain.
        EXPECT_EQ(listener.live, 2 * ROLLBACK_RING_FRAMES);

        // The oldest frame still held: with 30 the latest and 22 entries, 30 - 22 + 1 = 9. Frame 8
        // has already been overwritten by frame 30.
        sync->RestoreFrame(9);
        // Fatal, because the next line reads element 0.
        ASSERT_EQ(listener.loaded.size(), 1u);
        EXPECT_EQ(listener.loaded[0], 9);
        EXPECT_EQ(sync->FrameCount(), 9);
        EXPECT_EQ(sync->LastStoredFrame(), 9);
        // Stepping goes on from the restored frame, so frame 10 is stored a second time.
        sync->StepFrame();
        EXPECT_EQ(sync->LatestStoredFrame().frame, 10);
    }
    // Destroying the Sync must give back every remaining state and id list.
    EXPECT_EQ(listener.live, 0);
}

TEST(RollbackSync, ConfiguredPlayersGetInputQueues)
{
    CountingListener listener;
    Sync sync(0);
    SyncConfig config;
    config.listener = &listener;
    config.players = 2;
    config.inputSize = 3;
    sync.Configure(config);
    EXPECT_EQ(sync.InputQueueCount(), 2);
}

TEST_F(RollbackDeathTest, RingMisuseEndsTheProgram)
{
    // Runs in the child. The count of stores includes frame 0, so 23 stores are one StoreFrame and
    // 22 steps. The exit with 0 is reached only if no assertion fired, and then fails the
    // expectation.
    const auto storeThenRestore = [](int stores, int frame) {
        CountingListener listener;
        std::unique_ptr<Sync> sync = MakeSync(&listener);
        if (stores > 0) sync->StoreFrame();
        for (int i = 1; i < stores; ++i) sync->StepFrame();
        sync->RestoreFrame(frame);
        std::exit(0);
    };
    // Entry 0 holds frame 22 after frames 0 to 22 were stored.
    EXPECT_EXIT(storeThenRestore(23, 0), ::testing::ExitedWithCode(EXIT_FAILURE),
                "GGPO Assertion Failed: Assertion: state->frame == frame @ sync:[0-9]+ \\(pid:[0-9]+\\)");
    // The zeroed entry 0 carries frame 0, but no state.
    EXPECT_EXIT(storeThenRestore(0, 0), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion: state->state && state->state_size @ sync:");
    // Entry 5 is zeroed as well, but its frame 0 is not 5, so the frame check fires before the one
    // for a missing state.
    EXPECT_EXIT(storeThenRestore(0, 5), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion: state->frame == frame @ sync:");
}

TEST_F(RollbackDeathTest, GameInputRefusesSizesOutsideOneToThirty)
{
    GameInput input;
    input.Init(nullptr, 30);
    EXPECT_EQ(input.size, 30);
    EXPECT_EQ(input.frame, -1);
    EXPECT_EXIT(input.Init(nullptr, 31), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Assertion: new_size <= GAMEINPUT_MAX_BYTES \\* GAMEINPUT_MAX_PLAYERS @ game_input:");
    EXPECT_EXIT(input.Init(nullptr, 0), ::testing::ExitedWithCode(EXIT_FAILURE), "Assertion: new_size @ game_input:");
    // A negative size must end at the same assertion as zero, although it is not zero.
    EXPECT_EXIT(input.Init(nullptr, -4), ::testing::ExitedWithCode(EXIT_FAILURE), "Assertion: new_size @ game_input:");
}

TEST(RollbackLog, EnvFlag)
{
    struct Case {
        const char* value; // null: unset
        bool expected;
    };
    // True is the word in any mix of cases, or text that starts with a number other than 0: 12abc
    // counts as 12, while yes has no number.
    const Case cases[] = {{"TRUE", true}, {"1", true}, {"0", false}, {"yes", false}, {"", false},
                          {nullptr, false}, {"12abc", true}, {"-1", true}, {"tRuE", true}};
    for (const Case& c : cases) {
        if (c.value != nullptr) {
            setenv("lh_rollback_flag_test", c.value, 1);
        } else {
            unsetenv("lh_rollback_flag_test");
        }
        // All cases run in one process, so the function has to read the environment anew on each
        // call.
        EXPECT_EQ(Rollback_EnvFlag("lh_rollback_flag_test"), c.expected) << (c.value ? c.value : "(unset)");
    }
    unsetenv("lh_rollback_flag_test");
}

TEST_F(RollbackDeathTest, LogFileNamedByTheProcessId)
{
    const std::string dir = ChildFolder("LH_ROLLBACK_LOG_DIR");
    const char* folder = dir.c_str();
    // The variables and the working folder change only in the child. It moves into the folder
    // before anything is logged, since the log file is looked for there, and exits with 3 if it
    // can't.
    EXPECT_EXIT(
        {
            setenv("ggpo_log", "1", 1);
            setenv("ggpo_log_file", "1", 1);
            if (chdir(dir.c_str()) != 0) std::_Exit(3);
            CountingListener listener;
            std::unique_ptr<Sync> sync = MakeSync(&listener);
            sync->StoreFrame();
            sync->StepFrame();
            sync->RestoreFrame(0);
            Rollback_Log("plain %s\n", "line");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::string name;
    if (DIR* d = opendir(folder)) {
        while (dirent* entry = readdir(d)) {
            const std::string n = entry->d_name;
            // A prefix test: rfind from position 0 can only match at the start.
            if (n.rfind("log-", 0) == 0) name = n;
        }
        closedir(d);
    }
    // Must stop here on an empty name, since substr(4) would throw.
    ASSERT_FALSE(name.empty());
    // Cuts four characters at each end: log-1234.log has 12, which leaves the 4 digits. For a name
    // under 8 the count wraps round and takes the whole rest; the size check below then fails it.
    const std::string digits = name.substr(4, name.size() - 8);
    EXPECT_TRUE(name.size() > 8 && name.substr(name.size() - 4) == ".log" &&
                digits.find_first_not_of("0123456789") == std::string::npos)
        << name;
    const std::string path = dir + "/" + name;
    const std::string parsed = rollback_test::RunPeer({"log", path});
    // Each entry begins with the frame and the state's size in bytes; what follows is left open.
    // StoreFrame gives frame 0, StepFrame frame 1.
    EXPECT_NE(parsed.find("\"saved\": [[0, 4, "), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("[1, 4, "), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("\"loaded\": [[0, 4, "), std::string::npos) << parsed;
    EXPECT_NE(parsed.find("\"other\": [\"plain line\"]"), std::string::npos) << parsed;
    // The file goes first, as rmdir removes only an empty folder.
    unlink(path.c_str());
    rmdir(folder);
    unsetenv("LH_ROLLBACK_LOG_DIR");
}

TEST_F(RollbackDeathTest, LogOffUnlessSwitchedOn)
{
    const std::string dir = ChildFolder("LH_ROLLBACK_QUIET_DIR");
    const char* folder = dir.c_str();
    // The value yes does not count as on, so nothing may be written even though the file switch is
    // set.
    EXPECT_EXIT(
        {
            setenv("ggpo_log", "yes", 1);
            setenv("ggpo_log_file", "1", 1);
            if (chdir(dir.c_str()) != 0) std::_Exit(3);
            Rollback_Log("nothing\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // Removing the folder is itself the check, because rmdir fails if a log file was made in it.
    EXPECT_EQ(rmdir(folder), 0) << "the folder should be empty";
    unsetenv("LH_ROLLBACK_QUIET_DIR");
}
