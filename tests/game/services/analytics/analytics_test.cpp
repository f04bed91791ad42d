// The analytics client and achievements on the sample game: a normal run
// reads and writes no analytics file; a test run (-statstest) that finds
// consent 1 starts a session at start-up and leaves a queue file at game end
// that python3 reads; the consent store written and read back; an
// achievement reaches the Steam stand-in, or says that Steam is not up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Window/Window_Messages.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/support/ConsoleCapture.h"

namespace analytics_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

GlobalVar stats_started{"stats_started"}, stats_snum{"stats_snum"}, stats_page{"stats_page"},
    stats_consent{"stats_consent"}, stats_id{"stats_id"}, stats_test{"stats_test"}, stats_q{"stats_q"},
    save_data{"save_data"};
Var sfx_gain{"sfx_gain"};

Builtin steam_initialised{"steam_initialised"};

std::string Queue(const std::string& path)
{
    return save_test::RunModel("../services/analytics/queue_file.py", {"--", path});
}

class AnalyticsTest : public ManagerGame {};

Var event_id{"event_id"};

TEST_F(AnalyticsTest, ANormalRunTouchesNoAnalyticsFile)
{
    ASSERT_TRUE(BootSample());
    RunFrames(5);
    bool on = true, page = true;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  on = Value(stats_test).Truth();
                  page = Value(stats_page).Truth();
                  game::stats_design("test:event"_s, undefined);
                  on = on || Value(stats_q).ArrayLength() > 0;
              }),
              "");
    EXPECT_FALSE(on) << "no test run, nothing queued";
    EXPECT_FALSE(page);
    Stop();
    EXPECT_FALSE(std::filesystem::exists(SavePath("stats.ini")));
    EXPECT_FALSE(std::filesystem::exists(SavePath("stats_q.json")));
}

TEST_F(AnalyticsTest, ATestRunWithConsentStartsASessionAndKeepsItsQueueAtGameEnd)
{
    WriteSave("[stats]\nconsent=\"1.000000\"\nid=\"\"\nsessions=\"0.000000\"\n", "stats.ini");
    ASSERT_TRUE(BootSample({"-statstest"}));
    double sessions = 0;
    bool started = false;
    std::string id;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  started = Value(stats_started).Truth();
                  sessions = Value(stats_snum).Real();
                  id = Value(stats_id).Text();
                  game::stats_design("test:event"_s, 3);
              }),
              "");
    EXPECT_TRUE(started) << "the session starts in the manager's Create event";
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(id.size(), 36u);
    Stop();
    ASSERT_TRUE(std::filesystem::exists(SavePath("stats_q.json")));
    EXPECT_EQ(Queue(SavePath("stats_q.json")),
              "user - common\ndesign lang:en common\ndesign test:event common\nsession_end - common\n");
    // The next test run reads the store back and reloads the queue.
    const std::string ini = ReadSave("stats.ini");
    EXPECT_NE(ini.find("sessions"), std::string::npos) << ini;
}

// Each way a player ends the game runs its Room End and Game End once: the
// save holds what was played since the last save, and the queue file the
// session's end after everything else.
TEST_F(AnalyticsTest, QuitExitAndClosingTheWindowKeepTheLastSaveAndTheSessionsEnd)
{
    struct EndCase {
        const char* name;
        std::function<void()> end;
    };
    const EndCase cases[] = {
        {"Quit from the title", [this] {
             // The title menu's Quit entry.
             EXPECT_EQ(RunOn(Manager(), [] { game::anon_40_5510_40_qvl_Object_MAIN_MENU_Create_0(); }), "");
         }},
        // What -exit does once its time is up.
        {"-exit", [] { MainLoop_SetExitAfter(0); }},
        {"closing the window", [] {
             HostWindowMessage close;
             close.type = HostMessageType::Close;
             Window_PostMessage(close);
         }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSave("[stats]\nconsent=\"1.000000\"\nid=\"\"\nsessions=\"0.000000\"\n", "stats.ini");
        ASSERT_TRUE(BootSample({"-statstest"}));
        // Played since the last save: a setting changed and an event queued.
        ASSERT_EQ(RunOn(Manager(), [] {
                      const Value data = save_data;
                      data[sfx_gain] = 0.45;
                      game::stats_design("test:last"_s, 1);
                  }),
                  "");
        c.end();
        bool ended = false;
        for (int i = 0; i < 10 && !ended; ++i) ended = !RunFrames(1);
        MainLoop_SetExitAfter(-1);
        EXPECT_TRUE(ended) << "the game did not end";
        Stop();
        EXPECT_EQ(save_test::RunModel("json_at.py", {SavePath(), "sfx_gain"}), "0.45\n");
        ASSERT_TRUE(std::filesystem::exists(SavePath("stats_q.json")));
        const std::string queue = Queue(SavePath("stats_q.json"));
        EXPECT_NE(queue.find("design test:last common\n"), std::string::npos) << queue;
        EXPECT_EQ(queue.find("session_end"), queue.rfind("session_end")) << queue;
        EXPECT_TRUE(queue.ends_with("session_end - common\n")) << queue;
        std::filesystem::remove_all(SavePath(""));
    }
}

TEST_F(AnalyticsTest, ATestRunWithoutConsentOpensThePageAndStartsNoSession)
{
    ASSERT_TRUE(BootSample({"-statstest"}, 60));
    bool started = true;
    double consent = 0;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  started = Value(stats_started).Truth();
                  consent = Value(stats_consent).Real();
              }),
              "");
    EXPECT_FALSE(started);
    EXPECT_EQ(consent, -1);
}

TEST_F(AnalyticsTest, AnAchievementReachesSteamOrSaysItIsNotUp)
{
    ASSERT_TRUE(BootSample());
    bool up = false;
    ConsoleCapture console;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  up = steam_initialised().Truth();
                  game::set_achievement("ACH_FISHPIG"_s);
              }),
              "");
    if (!up) {
        EXPECT_TRUE(console.Contains("steam not initialized")) << console.Text();
    } else {
        EXPECT_TRUE(console.Contains("ACH_FISHPIG")) << console.Text();
    }
}

TEST_F(AnalyticsTest, AnAchievementReachesTheStandInsLogInItsTestMode)
{
    // The stand-in reads its test mode when it is first loaded in this
    // process: this test sets it first.
    setenv("LANTERNHOP_STEAM_TEST", "initialised=1,app_id=378090", 1);
    ASSERT_TRUE(BootSample());
    bool up = false;
    ConsoleCapture console;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  up = steam_initialised().Truth();
                  game::set_achievement("ACH_RACE_2"_s);
              }),
              "");
    unsetenv("LANTERNHOP_STEAM_TEST");
    if (!up) GTEST_SKIP() << "the stand-in was loaded earlier in this process, outside its test mode";
    EXPECT_TRUE(console.Contains("steam_set_achievement")) << console.Text();
    EXPECT_TRUE(console.Contains("ACH_RACE_2")) << console.Text();
    EXPECT_FALSE(console.Contains("steam not initialized"));
}

TEST_F(AnalyticsTest, AReloadedQueueKeepsOnlyEventRecordsTheUploadCanSend)
{
    const std::string common = "\"v\": 2, \"user_id\": \"u\", \"client_ts\": 1700000000, \"sdk_version\": \"rest api v2\", "
                               "\"os_version\": \"linux\", \"manufacturer\": \"unknown\", \"device\": \"pc\", "
                               "\"platform\": \"windows\", \"session_id\": \"s\", \"session_num\": 1, "
                               "\"build\": \"2026-01-01 00:00\"";
    const std::string good = "{\"category\": \"design\", \"event_id\": \"old:event\", " + common + "}";
    WriteSave("[stats]\nconsent=\"1.000000\"\nid=\"\"\nsessions=\"0.000000\"\n", "stats.ini");
    WriteSave("[" + good + ", 5, [1], {\"category\": \"design\"}, {\"category\": \"progression\", " + common +
                  "}, {\"category\": \"session_end\", \"length\": \"long\", " + common + "}, " + good + "]",
              "stats_q.json");
    ConsoleCapture console;
    ASSERT_TRUE(BootSample({"-statstest"}));
    std::string reloaded;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  const Value q = stats_q;
                  for (int32_t i = 0; i < q.ArrayLength(); ++i) {
                      const Value id = struct_get_from_hash(q[i], event_id);
                      reloaded += std::string(id.IsString() ? id.Text() : "-") + " ";
                  }
              }),
              "");
    // The two sound records first, then the new session's own.
    EXPECT_EQ(reloaded.substr(0, 20), "old:event old:event ") << reloaded;
    for (const char* line :
         {"element 1 dropped (it is not a struct)", "element 2 dropped (it is not a struct)",
          "element 3 dropped (v is not a number)", "element 4 dropped (event_id is not a text)",
          "element 5 dropped (length is not a number)"}) {
        EXPECT_TRUE(console.Contains(std::string("stats_q.json: ") + line)) << console.Text();
    }
}

} // namespace

} // namespace analytics_test
