// Rollback sessions and both backends over a small fake game: starting,
// players, inputs, preferences, confirmed frames, and the sync test's check
// of every frame by running it again from the state stored before it.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Session.h"
#include "engine/multiplayer/Rollback_SessionListener.h"
#include "engine/multiplayer/Rollback_SinglePlayer.h"
#include "engine/multiplayer/Rollback_SyncTest.h"

namespace {

// A game whose whole state is one number, stepped from the inputs of each
// frame. With leak set it also counts frames outside its state, so a frame
// run again ends elsewhere.
class FakeGame : public SessionListener {
public:
    // Borrowed pointer that Fixture sets before it starts a session. Frame dereferences it without
    // a check, so a game used outside a Fixture needs it set first.
    RollbackSession* session = nullptr;
    // Frame multiplies this by players to size its input block, and Fixture hands the same number
    // to the sync test, so change it before the session starts or the two disagree.
    int32_t inputBytes = 1;
    int32_t players = 1;
    uint32_t state = 7;
    // Left out of SaveState and LoadState on purpose: going back to a stored state does not turn
    // this count back, and that is what makes a rerun end elsewhere.
    uint32_t outside = 0;
    bool leak = false;
    // The re-simulation stops before its frame ends (a reset, a sync
    // request), so the frame is not stored again.
    bool stopRerun = false;
    std::vector<RollbackEvent> events;
    // First runs and reruns go in here in the order they happen, and gatheredRollingBack holds the
    // matching flag at the same index, so both must be pushed together.
    std::vector<std::vector<uint8_t>> gathered; // per simulated frame
    std::vector<bool> gatheredRollingBack;
    int32_t logged = 0;
    int32_t compared = 0;
    // The states of the last comparison: the first run's, then the rerun's.
    uint32_t comparedFirst = 0;
    uint32_t comparedRerun = 0;

    // One frame as a frame hook runs it.
    bool Frame()
    {
        std::vector<uint8_t> block(static_cast<size_t>(players * inputBytes));
        int32_t flags = -1;
        // The gather comes first because a refusal has to end the frame before state, gathered or
        // the session's frame count changes.
        if (session->GatherInputs(block.data(), static_cast<int32_t>(block.size()), &flags) != RollbackResult_Ok) {
            return false;
        }
        EXPECT_EQ(flags, 0);
        // The cast gives null for the single player backend, so its frames are recorded as first
        // runs.
        auto* sync = dynamic_cast<SyncTestBackend*>(session->GetBackend());
        gathered.push_back(block);
        gatheredRollingBack.push_back(sync != nullptr && sync->RollingBack());
        // Multiplying by 31 makes the order of the bytes count as well as their values. From the
        // starting state 7, one input byte 1 gives 7 * 31 + 1 = 218.
        for (uint8_t b : block) state = state * 31 + b;
        // The count rises on reruns too. The first leaking frame adds 1 and its rerun adds 2, so
        // two runs from the same state and inputs end one apart.
        if (leak) state += ++outside;
        // Must come last. In the sync test this call can load the state before the frame and come
        // back into Frame through ResimulateFrame, so the state has to be final and the inputs
        // recorded by now.
        session->EndFrame();
        return true;
    }

    // Hands out a fresh block from AllocateBuffer, which the receiver gives back through
    // FreeBuffer. The fake game has no instances, so the id list is null with zero bytes.
    bool SaveState(uint8_t** out, int32_t* bytes, int32_t** idList, int32_t* idListBytes) override
    {
        *out = static_cast<uint8_t*>(AllocateBuffer(4));
        std::memcpy(*out, &state, 4);
        *bytes = 4;
        *idList = nullptr;
        *idListBytes = 0;
        return true;
    }
    // Copies the number out and keeps no pointer into the block, so the caller stays free to
    // release or overwrite it afterwards.
    bool LoadState(const uint8_t* in, int32_t bytes, const int32_t*, int32_t) override
    {
        EXPECT_EQ(bytes, 4);
        std::memcpy(&state, in, 4);
        return true;
    }
    bool CompressState(const uint8_t*, int32_t, uint8_t**, int32_t*) override { return false; }
    bool DecompressState(const uint8_t*, int32_t, uint8_t**, int32_t*) override { return false; }
    bool LogState(const char*, const uint8_t*, int32_t) override
    {
        ++logged;
        return false;
    }
    // Copies both numbers out while the two blocks are at hand, so a test can look at them after
    // the frame has returned.
    bool CompareStates(const uint8_t* first, int32_t firstBytes, const uint8_t* rerun, int32_t rerunBytes) override
    {
        ++compared;
        EXPECT_EQ(firstBytes, 4);
        EXPECT_EQ(rerunBytes, 4);
        std::memcpy(&comparedFirst, first, 4);
        std::memcpy(&comparedRerun, rerun, 4);
        return true;
    }
    void* AllocateBuffer(int32_t bytes) override
    {
        // Has to stay paired with MemoryManager_Free in FreeBuffer, since blocks made here are
        // released there.
        return MemoryManager_Alloc(static_cast<uint64_t>(bytes), __FILE__, __LINE__, true);
    }
    void FreeBuffer(void* block) override { MemoryManager_Free(block); }
    // A stopped rerun returns before Frame, so it gathers no input, records nothing and does not
    // reach EndFrame. Otherwise the rerun is the same code as the first run, which the comparison
    // depends on.
    bool ResimulateFrame() override { return stopRerun ? false : Frame(); }
    bool OnEvent(const RollbackEvent& event) override
    {
        events.push_back(event);
        return true;
    }
    bool AvatarsReady() override { return true; }

    // The event list is not cleared between steps, so this is the total since the Fixture was
    // made. A test that expects 1 twice in a row is checking that no second event came.
    int32_t Count(int32_t code) const
    {
        int32_t n = 0;
        for (const RollbackEvent& e : events) n += e.code == code ? 1 : 0;
        return n;
    }
};

enum class Kind { SinglePlayer, SyncTest };

// Game and session point at each other, so a Fixture must stay where it was made. The session is
// declared last and is therefore destroyed first, while its listener still exists.
struct Fixture {
    FakeGame game;
    RollbackSession session;

    // The player count reaches the sync test's start call. For single player it merely widens the
    // block that Frame asks for.
    Fixture(Kind kind, bool manualStart, bool usePreferences, int32_t players = 1)
    {
        game.session = &session;
        game.players = players;
        if (kind == Kind::SinglePlayer) {
            session.StartSinglePlayer(&game, manualStart, usePreferences);
        } else {
            session.StartSyncTest(&game, "fake", players, game.inputBytes, manualStart, usePreferences);
        }
    }
};

const char* Name(Kind kind)
{
    return kind == Kind::SinglePlayer ? "single player" : "sync test";
}

} // namespace

// The arguments are otherwise plausible, so the answer comes from the absence of a session.
// GetConfirmedFrame returns a frame rather than a result code and says -1 instead.
TEST(RollbackSession, EmptySessionAnswersNoSession)
{
    RollbackSession session;
    int32_t handle = 0;
    uint8_t bytes[4] = {};
    int32_t flags = 0;
    EXPECT_EQ(session.Service(), RollbackResult_NoSession);
    EXPECT_EQ(session.JoinPlayer(PlayerHandle{0, 1}, &handle), RollbackResult_NoSession);
    EXPECT_EQ(session.PushLocalInput(0, bytes, 1), RollbackResult_NoSession);
    EXPECT_EQ(session.GatherInputs(bytes, 1, &flags), RollbackResult_NoSession);
    EXPECT_EQ(session.EndFrame(), RollbackResult_NoSession);
    EXPECT_EQ(session.MarkSyncFrame(false), RollbackResult_NoSession);
    EXPECT_EQ(session.RequestStart(), RollbackResult_NoSession);
    EXPECT_EQ(session.SetLocalPreferences(bytes, 1), RollbackResult_NoSession);
    EXPECT_EQ(session.GetConfirmedFrame(), -1);
}

// Three sessions per backend: one that starts by itself, one that waits for a start request, and
// one that waits for preferences.
TEST(RollbackSession, BothBackendsStartPlayersAndPreferences)
{
    for (Kind kind : {Kind::SinglePlayer, Kind::SyncTest}) {
        SCOPED_TRACE(Name(kind));
        {
            Fixture f(kind, false, false, 2);
            // Starts at -1 so that the 0 expected below must have been written by the join.
            int32_t handle = -1;
            EXPECT_EQ(f.session.JoinPlayer(PlayerHandle{0, 1}, &handle), RollbackResult_Ok);
            EXPECT_EQ(handle, 0);
            const RollbackResult second = f.session.JoinPlayer(PlayerHandle{1, 2}, &handle);
            EXPECT_EQ(second, kind == Kind::SinglePlayer ? RollbackResult_PlayerOutOfRange : RollbackResult_Ok);
            // The second number of the handle counts from 1. With two players 3 lies past the end
            // and 0 before the beginning, and both backends refuse them.
            EXPECT_EQ(f.session.JoinPlayer(PlayerHandle{1, 3}, &handle), RollbackResult_PlayerOutOfRange);
            EXPECT_EQ(f.session.JoinPlayer(PlayerHandle{1, 0}, &handle), RollbackResult_PlayerOutOfRange);

            // Input before the game runs is refused; the first service starts it.
            const uint8_t input[1] = {1};
            EXPECT_EQ(f.session.PushLocalInput(0, input, 1), RollbackResult_NotRunning);
            EXPECT_EQ(f.session.Service(), RollbackResult_Ok);
            EXPECT_EQ(f.game.Count(RollbackEvent_Running), 1);
            EXPECT_EQ(f.session.PushLocalInput(0, input, 1), RollbackResult_Ok);
            // A further service of a running session must not announce the start again, so the
            // count below stays at 1.
            f.session.Service();
            EXPECT_EQ(f.game.Count(RollbackEvent_Running), 1);
            // Preferences are refused without use preferences.
            EXPECT_EQ(f.session.SetLocalPreferences(input, 1), RollbackResult_InvalidRequest);
            // Input delay and latency have no effect here.
            EXPECT_EQ(f.session.SetInputDelay(2), RollbackResult_Unsupported);
            EXPECT_EQ(f.session.SetExtraLatency(20), RollbackResult_Unsupported);
        }
        {
            Fixture f(kind, true, false);
            // Several services, so that a start which is merely late by one or two would show up
            // as well.
            for (int i = 0; i < 3; ++i) f.session.Service();
            EXPECT_EQ(f.game.Count(RollbackEvent_Running), 0) << "manual start waits";
            EXPECT_EQ(f.session.RequestStart(), RollbackResult_Ok);
            f.session.Service();
            EXPECT_EQ(f.game.Count(RollbackEvent_Running), 1);
        }
        {
            Fixture f(kind, false, true);
            f.session.Service();
            EXPECT_EQ(f.game.Count(RollbackEvent_Running), 0) << "preferences wanted";
            // Asking for the start does not get round the missing preferences. The same request is
            // accepted further down, once they are set.
            EXPECT_EQ(f.session.RequestStart(), RollbackResult_InvalidRequest);
            // One byte more than the largest size accepted below: 801 is refused whole instead of
            // being cut to 800, and no event is sent for it.
            std::vector<uint8_t> prefs(801, 0xAB);
            EXPECT_EQ(f.session.SetLocalPreferences(prefs.data(), 801), RollbackResult_PreferencesTooLarge);
            EXPECT_EQ(f.game.Count(RollbackEvent_PreferencesSet), 0);
            EXPECT_EQ(f.session.SetLocalPreferences(prefs.data(), 800), RollbackResult_Ok);
            // An assertion rather than an expectation, because back() on an empty list below would
            // be undefined.
            ASSERT_EQ(f.game.Count(RollbackEvent_PreferencesSet), 1);
            // This reference points into the game's event list. It must not be used after a call
            // that may add an event, such as the Service below, because the vector may move its
            // elements.
            const RollbackEvent& event = f.game.events.back();
            EXPECT_EQ(event.player, 0);
            EXPECT_EQ(event.value, 800);
            // Looks at the last of the 800 bytes, so a payload that was copied short is noticed.
            EXPECT_EQ(event.payload[799], 0xAB);
            EXPECT_EQ(f.session.RequestStart(), RollbackResult_Ok);
            f.session.Service();
            EXPECT_EQ(f.game.Count(RollbackEvent_Running), 1);
            // Once running, preferences are refused.
            EXPECT_EQ(f.session.SetLocalPreferences(prefs.data(), 4), RollbackResult_InvalidRequest);
        }
    }
}

TEST(RollbackSession, ChatIsCutToItsPayload)
{
    for (Kind kind : {Kind::SinglePlayer, Kind::SyncTest}) {
        SCOPED_TRACE(Name(kind));
        Fixture f(kind, false, false);
        // Longer than the payload can hold, so the message has to be cut and still end in a zero
        // byte, since it is read back as a C string below.
        const std::string longText(300, 'x');
        // Sent before the first service: chat does not wait for the game to run, and the event is
        // there as soon as the call returns.
        EXPECT_EQ(f.session.GetBackend()->SendChat(longText.c_str(), -1), RollbackResult_Ok);
        ASSERT_EQ(f.game.Count(RollbackEvent_ChatMessage), 1);
        const RollbackEvent& event = f.game.events.back();
        EXPECT_EQ(event.player, 0);
        EXPECT_EQ(event.value, -1);
        const auto* text = reinterpret_cast<const char*>(event.payload);
        EXPECT_EQ(std::string(text), std::string(ROLLBACK_CHAT_BYTES - 1, 'x'));
    }
}

// After n frames both backends answer n - 1. They differ before the first frame, where single
// player says -1 and the sync test says 0.
TEST(RollbackSession, ConfirmedFrames)
{
    {
        Fixture f(Kind::SinglePlayer, false, false);
        f.session.Service();
        EXPECT_EQ(f.session.GetConfirmedFrame(), -1);
        f.game.Frame();
        EXPECT_EQ(f.session.GetConfirmedFrame(), 0);
        // One frame before the loop and four in it make five, and frames count from 0, so the last
        // is 4.
        for (int i = 0; i < 4; ++i) f.game.Frame();
        EXPECT_EQ(f.session.GetConfirmedFrame(), 4);
    }
    {
        Fixture f(Kind::SyncTest, false, false);
        f.session.Service();
        EXPECT_EQ(f.session.GetConfirmedFrame(), 0);
        f.game.Frame();
        EXPECT_EQ(f.session.GetConfirmedFrame(), 0);
        for (int n = 2; n <= 30; ++n) {
            f.game.Frame();
            EXPECT_EQ(f.session.GetConfirmedFrame(), n - 1);
        }
    }
}

// Pushes within one frame are combined bit by bit with OR, not replaced. The first byte is 0x01 |
// 0x02 | 0x80 = 0x83 and the second 0x10 | 0x00 | 0x80 = 0x90.
TEST(RollbackSession, SinglePlayerHandsOutWhatWasPushed)
{
    Fixture f(Kind::SinglePlayer, false, false);
    f.session.Service();
    const uint8_t a[2] = {0x01, 0x10};
    const uint8_t b[2] = {0x02, 0x00};
    f.session.PushLocalInput(0, a, 2);
    f.session.PushLocalInput(0, b, 2);
    // A byte count beyond what a player's input holds is cut.
    std::vector<uint8_t> huge(100, 0x80);
    EXPECT_EQ(f.session.PushLocalInput(0, huge.data(), 100), RollbackResult_Ok);
    // Filled with 0xEE so that the zero expected at index 30 must have been written by the gather
    // and was not simply left there.
    std::vector<uint8_t> out(40, 0xEE);
    int32_t flags = -1;
    EXPECT_EQ(f.session.GatherInputs(out.data(), 40, &flags), RollbackResult_Ok);
    EXPECT_EQ(out[0], 0x83);
    EXPECT_EQ(out[1], 0x90);
    EXPECT_EQ(out[29], 0x80);
    EXPECT_EQ(out[30], 0x00) << "beyond 30 bytes reads zero";
    f.session.EndFrame();
    f.session.GatherInputs(out.data(), 2, &flags);
    EXPECT_EQ(out[0], 0x00) << "the frame's input is cleared";
}

TEST(RollbackSession, SyncTestRunsEveryFrameTwiceWithTheSameInputs)
{
    Fixture f(Kind::SyncTest, false, false, 2);
    f.session.Service();
    const uint8_t local[1] = {0x5A};
    // googletest allows one stdout capture at a time, so it has to be collected before another is
    // started.
    testing::internal::CaptureStdout();
    for (int frame = 0; frame < 40; ++frame) {
        f.session.PushLocalInput(0, local, 1);
        // What a script pushed for player 1 is replaced by random input.
        f.session.PushLocalInput(1, local, 1);
        ASSERT_TRUE(f.game.Frame());
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "") << "a deterministic game never mismatches";
    EXPECT_EQ(f.game.logged, 0);

    // Frame 1 is not checked (the mark starts at -1); every later one is run
    // again right after it, with the inputs it first had.
    std::vector<std::vector<uint8_t>> first;
    std::set<uint8_t> player1;
    for (size_t i = 0; i < f.game.gathered.size(); ++i) {
        const std::vector<uint8_t>& block = f.game.gathered[i];
        ASSERT_EQ(block.size(), 2u);
        EXPECT_EQ(block[0], 0x5A);
        // The first run is recorded before its rerun, so when a rerun turns up, the last entry of
        // first is the frame it repeats.
        if (!f.game.gatheredRollingBack[i]) {
            first.push_back(block);
            player1.insert(block[1]);
        } else {
            EXPECT_EQ(block, first.back()) << "re-simulation " << i;
        }
    }
    EXPECT_EQ(first.size(), 40u);
    EXPECT_EQ(f.game.gathered.size(), 40u + 39u);
    // Forty random bytes may repeat some values, so the bound is loose: more than 10 different
    // ones already rules out a constant input.
    EXPECT_GT(player1.size(), 10u) << "player 1's input changes from frame to frame";
}

TEST(RollbackSession, SyncTestWithoutRandomInputKeepsPushedInput)
{
    Fixture f(Kind::SyncTest, false, false, 2);
    f.session.SetRandomInput(false);
    f.session.Service();
    const uint8_t a[1] = {0x11};
    const uint8_t b[1] = {0x22};
    f.session.PushLocalInput(0, a, 1);
    f.session.PushLocalInput(1, b, 1);
    // This is frame 1, which the sync test does not run again, so gathered holds a single entry.
    f.game.Frame();
    EXPECT_EQ(f.game.gathered[0], (std::vector<uint8_t>{0x11, 0x22}));
}

TEST(RollbackSession, SyncTestReportsTheFirstMismatchingFrame)
{
    Fixture f(Kind::SyncTest, false, false);
    f.session.Service();
    for (int i = 0; i < 3; ++i) f.game.Frame();
    // Switched on after three clean frames, so the fourth is the first that can mismatch, and the
    // message must name 4.
    f.game.leak = true;
    testing::internal::CaptureStdout();
    // Taken before the frame changes it. No input is pushed, so the first run ends at before * 31
    // + 0 + 1 and the rerun at before * 31 + 0 + 2.
    const uint32_t before = f.game.state;
    f.game.Frame();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Checksum for frame 4 does not match saved ("), std::string::npos) << printed;
    // Both states are logged, the first run's and the rerun's, but they are compared in a single
    // call.
    EXPECT_EQ(f.game.logged, 2);
    EXPECT_EQ(f.game.compared, 1);
    // Both states reach the report: the rerun's was stored over the entry
    // that held the first run's.
    EXPECT_EQ(f.game.comparedFirst, before * 31 + 1);
    // The game carries on from the rerun's result, not from the first run's.
    EXPECT_EQ(f.game.comparedRerun, f.game.state);
    EXPECT_NE(f.game.comparedFirst, f.game.comparedRerun);
    // The game goes on.
    testing::internal::CaptureStdout();
    f.game.leak = false;
    f.game.Frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(RollbackSession, MarkedFrameAndTheNextAreNotChecked)
{
    Fixture f(Kind::SyncTest, false, false);
    f.session.Service();
    for (int i = 0; i < 5; ++i) f.game.Frame();
    const size_t before = f.game.gathered.size();
    // The frame count is 5: frames starting at 5 and 6 are not run again.
    EXPECT_EQ(f.session.MarkSyncFrame(true), RollbackResult_Ok);
    f.game.Frame();
    f.game.Frame();
    // Two frames without a rerun add two entries. The next frame is checked again and adds two,
    // which makes four.
    EXPECT_EQ(f.game.gathered.size(), before + 2);
    f.game.Frame();
    EXPECT_EQ(f.game.gathered.size(), before + 4);
}

// A re-simulation that stops before its frame ends stores nothing; the
// first run's state goes back into the ring, and the game goes on: the
// next frame is stored over it unchecked, and the frames after are checked.
TEST(RollbackSession, ARerunThatStopsEarlyKeepsTheStoredFrame)
{
    Fixture f(Kind::SyncTest, false, false);
    f.session.Service();
    for (int i = 0; i < 3; ++i) f.game.Frame();
    // The rerun of the fourth frame goes back to frame 3 and stops before EndFrame, so the message
    // sets 3 against the stored 4.
    f.game.stopRerun = true;
    testing::internal::CaptureStdout();
    f.game.Frame();
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Frame number 3 does not match saved frame number 4"),
              std::string::npos);
    f.game.stopRerun = false;
    const size_t before = f.game.gathered.size();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) f.game.Frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // One entry for the unchecked frame and two for each of the two checked ones, five in total.
    EXPECT_EQ(f.game.gathered.size(), before + 1 + 2 + 2);
}
