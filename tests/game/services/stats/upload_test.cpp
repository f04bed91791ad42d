// The upload against a loopback peer playing the analytics service: every
// request signed over the body it carries (checked by the peer with
// python3's hmac), batches of at most 200 and the rest after, the wait for
// the interval, what each reply does to the batch, the clock offset of the
// init reply applied once per send, and a batch that http_request refuses
// to send.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gen/CodeUnits.h"
#include "tests/game/services/stats/StatsGame.h"

namespace stats_test {

namespace upload {

using namespace kit;

GlobalVar stats_q{"stats_q"}, stats_fly{"stats_fly"}, stats_req{"stats_req"}, stats_ready{"stats_ready"},
    stats_off{"stats_off"}, stats_flush_t{"stats_flush_t"}, stats_started{"stats_started"}, stats_in{"stats_in"};
Var current_time{"current_time"}, client_ts{"client_ts"};
Builtin room_goto{"room_goto"};

class UploadTest : public StatsGame {
protected:
    void SetUp() override { ASSERT_TRUE(StartStats()); }

    // Queues design events with these ids (as the game would, through the client).
    void Queue(const std::vector<std::string>& ids)
    {
        Run([&] {
            for (const std::string& id : ids) game::stats_design(Value::String(id), undefined);
        });
    }
    void QueueNumbered(int from, int to)
    {
        std::vector<std::string> ids;
        for (int i = from; i < to; ++i) ids.push_back("e" + std::to_string(i));
        Queue(ids);
    }
    static std::string Numbered(int from, int to)
    {
        std::string ids;
        for (int i = from; i < to; ++i) ids += (i == from ? "e" : ",e") + std::to_string(i);
        return ids;
    }

    // Starts a live session whose init request the peer answers first; waits for that reply.
    bool StartSession(const std::vector<std::string>& replies)
    {
        if (!StartPeer(replies)) return false;
        MakeLive();
        return AwaitReply("stats_init_req");
    }

    void Step()
    {
        Run([] { game::stats_step(); });
    }

    // The words of a line of the peer's log: path, signature, ids, time stamps.
    static std::vector<std::string> Words(const std::string& line)
    {
        std::vector<std::string> words;
        size_t start = 0;
        for (size_t end; (end = line.find(' ', start)) != std::string::npos; start = end + 1) {
            words.push_back(line.substr(start, end - start));
        }
        words.push_back(line.substr(start));
        return words;
    }
};

TEST_F(UploadTest, TwoHundredOfTwoHundredFiftyGoFirstSignedAndTheRestOnTheNextStep)
{
    ASSERT_TRUE(StartPeer({"200", "200", "200"}));
    MakeLive();
    QueueNumbered(0, 250);
    // The init reply makes the session ready and sends the first batch at once.
    ASSERT_TRUE(AwaitReply("stats_init_req"));
    EXPECT_EQ(QueueIds(true), Numbered(0, 200));
    EXPECT_EQ(QueueIds(), Numbered(200, 250));
    ASSERT_TRUE(AwaitReply("stats_req"));
    EXPECT_EQ(QueueIds(true), "") << "the sent batch is discarded";
    Step();
    EXPECT_EQ(QueueIds(true), Numbered(200, 250)) << "50 waiting are enough to send";
    ASSERT_TRUE(AwaitReply("stats_req"));
    EXPECT_EQ(QueueIds(), "");

    const std::vector<std::string> log = PeerLog();
    ASSERT_EQ(log.size(), 3u);
    const std::string prefix = std::string("/v2/") + kGameKey;
    EXPECT_EQ(Words(log[0])[0], prefix + "/init");
    for (const std::string& line : log) EXPECT_EQ(Words(line)[1], "signed") << line;
    EXPECT_EQ(Words(log[1])[0], prefix + "/events");
    EXPECT_EQ(Words(log[1])[2], Numbered(0, 200));
    EXPECT_EQ(Words(log[2])[2], Numbered(200, 250));
}

TEST_F(UploadTest, ThirtyEventsWaitUntilMoreThanThirtySecondsHavePassed)
{
    ASSERT_TRUE(StartSession({"200", "200"}));
    QueueNumbered(0, 30);
    double sentAfter = -1, lastUnsent = -1;
    // The last batch went 29.9 s ago; the game's clock advances one frame
    // per frame and the client steps once a frame.
    Run([] { stats_flush_t = Value(current_time) - Value(29900); });
    for (int frame = 0; frame < 60 && sentAfter < 0; ++frame) {
        ASSERT_TRUE(RunFrames(1));
        Run([&] {
            const double waited = (Value(current_time) - Value(stats_flush_t)).Real();
            game::stats_step();
            if (Value(stats_req) != Value(-1)) {
                sentAfter = waited;
            } else {
                lastUnsent = waited;
            }
        });
    }
    EXPECT_GT(sentAfter, 30000);
    EXPECT_LE(lastUnsent, 30000);
    EXPECT_LE(sentAfter - lastUnsent, 17) << "sent on the first step past the interval";
    ASSERT_TRUE(AwaitReply("stats_req"));
    EXPECT_EQ(Words(PeerLog().at(1))[2], Numbered(0, 30));
}

TEST_F(UploadTest, EachReplyDropsTheBatchOrPutsItBackAheadOfNewerEvents)
{
    const struct {
        const char* reply;
        bool dropped;
    } cases[] = {
        {"200", true},  {"400", true},  {"404", true},  {"413", true},
        {"201", false}, {"429", false}, {"503", false}, {"refused", false},
    };
    std::vector<std::string> replies = {"200"};
    for (const auto& c : cases) {
        if (std::string(c.reply) != "refused") replies.push_back(c.reply);
    }
    // After its last reply the peer is gone, so the last batch finds the port closed.
    ASSERT_TRUE(StartSession(replies));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        Run([] { stats_q = Array(); });
        Queue({"A", "B", "C"});
        Run([] { game::stats_flush(); });
        ASSERT_EQ(QueueIds(true), "A,B,C");
        Queue({"D", "E"});
        ASSERT_TRUE(AwaitReply("stats_req"));
        EXPECT_EQ(QueueIds(), c.dropped ? "D,E" : "A,B,C,D,E");
        EXPECT_EQ(QueueIds(true), "");
    }
    EXPECT_EQ(PeerLog().size(), replies.size());
}

TEST_F(UploadTest, TheInitReplysOffsetCorrectsEachSendOnceAndTheQueueKeepsLocalTime)
{
    ASSERT_TRUE(StartSession({"200:ts+100", "503", "200"}));
    const double offset = GlobalNumber("stats_off");
    // The peer's clock and the game's are this machine's, read a moment apart.
    EXPECT_NEAR(offset, 100, 1);
    Queue({"A"});
    Run([] { Value(Value(stats_q)[0])[client_ts] = integer(1000000); });
    Run([] { game::stats_flush(); });
    ASSERT_TRUE(AwaitReply("stats_req")); // 503: back to the queue
    double kept = 0;
    Run([&] { kept = Value(Value(Value(stats_q)[0])[client_ts]).Real(); });
    EXPECT_EQ(kept, 1000000) << "the queued record keeps its local time";
    Run([] { game::stats_flush(); });
    ASSERT_TRUE(AwaitReply("stats_req"));
    const std::vector<std::string> log = PeerLog();
    ASSERT_EQ(log.size(), 3u);
    const std::string corrected = std::to_string(1000000 + static_cast<int64_t>(offset));
    EXPECT_EQ(Words(log[1])[3], corrected);
    EXPECT_EQ(Words(log[2])[3], corrected) << "sent again, corrected once";
}

TEST_F(UploadTest, AnInitReplyThatIsNotJsonMakesTheSessionReadyWithoutOffset)
{
    ASSERT_TRUE(StartPeer({"200:notjson", "200"}));
    MakeLive();
    Queue({"A", "B"});
    ASSERT_TRUE(AwaitReply("stats_init_req"));
    EXPECT_EQ(GlobalNumber("stats_ready"), 1);
    EXPECT_EQ(GlobalNumber("stats_off"), 0);
    EXPECT_EQ(QueueIds(true), "A,B") << "flushed at once";
    ASSERT_TRUE(AwaitReply("stats_req"));
}

TEST_F(UploadTest, AnInitReplyAfterTheSessionEndedLeavesTheClientNotReady)
{
    ASSERT_TRUE(StartPeer({"200"}));
    MakeLive();
    Run([] { stats_started = false; });
    ASSERT_TRUE(AwaitReply("stats_init_req"));
    EXPECT_EQ(GlobalNumber("stats_ready"), 0);
}

TEST_F(UploadTest, ABatchHttpRequestRefusesGoesBackToTheQueue)
{
    // A ready session whose address http_request will not use.
    PointAtBadAddress();
    Run([] { stats_ready = true; });
    MakeLive();
    Queue({"A", "B", "C"});
    Run([] { game::stats_flush(); });
    EXPECT_EQ(GlobalNumber("stats_req"), -1);
    EXPECT_EQ(QueueIds(true), "");
    EXPECT_EQ(QueueIds(), "A,B,C");
    // The next batch takes the same events, in their order, with those queued since.
    Queue({"D"});
    Run([] { game::stats_flush(); });
    EXPECT_EQ(QueueIds(), "A,B,C,D");
}

TEST_F(UploadTest, TheTitleAndLevelSelectRoomsForgetTheLevelStartedLast)
{
    const struct {
        RoomAsset room;
        const char* name;
        const char* in;
    } cases[] = {{game::rm_title, "rm_title", ""},
                 {game::rm_lvl_select, "rm_lvl_select", ""},
                 {RoomAsset{1}, "rm_w1_l2_01", "rm_w1_l1"}};
    for (const auto& c : cases) {
        Run([&] { room_goto(c.room); });
        for (int i = 0; i < 10 && CurrentRoomName() != c.name; ++i) ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(CurrentRoomName(), c.name);
        std::string in;
        Run([&] {
            stats_in = "rm_w1_l1"_s;
            game::stats_step();
            in = Value(stats_in).Text();
        });
        EXPECT_EQ(in, c.in) << CurrentRoomName();
    }
}

} // namespace upload

} // namespace stats_test
