// The crash reporter on the sample game: the record "crash.txt" taken apart
// by python3 (rows, stack lines, the comma in "build", at most 300 trail
// rows oldest first); the next start's pick-up, which shows the page; the
// upload's envelope checked by python3 at a loopback peer, and which replies
// keep the pending file.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/support/ConsoleCapture.h"

namespace crash_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;
using manager_test::RunModel;

// The tests plant or produce a record in the save folder, let the game act on it, then judge the
// outcome from outside: by the files left, the captured console, or a python3 script's output.
// Game code and game globals are reached inside RunOn, on the manager, and an empty string from it
// means nothing went wrong in there. Two file names matter throughout: "crash.txt" is the record
// for the page, "crash_send.txt" the report waiting to be uploaded.
Var message{"message"}, longMessage{"longMessage"}, script{"script"}, stacktrace{"stacktrace"};
GlobalVar crash_buf_t{"crash_buf_t"}, crash_page{"crash_page"}, crash_raw{"crash_raw"};

Builtin json_parse{"json_parse"}, file_text_open_write{"file_text_open_write"}, file_text_close{"file_text_close"};

// Gives the whole file byte for byte. A file that cannot be opened reads as an empty string, so
// the caller checks that it exists first.
std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CrashTest : public ManagerGame {};

TEST_F(CrashTest, TheRecordHoldsItsRowsAndTheLastThreeHundredTrailSamplesOldestFirst)
{
    ASSERT_TRUE(BootSample());
    ASSERT_EQ(RunOn(Manager(), [] {
                  // 310 samples, each forced past the 100 ms spacing.
                  for (int i = 0; i < 310; ++i) {
                      // Set again on every turn, so that each sample counts as overdue whatever
                      // time the step before it stored.
                      crash_buf_t = -100000;
                      game::crash_buf_step();
                  }
                  // The long message carries a CR LF on purpose: a raw line break would split its
                  // row in two. It is expected back below as "first | second", with no CR left in
                  // the record.
                  const Value error = Struct({{message, "boom"_s},
                                              {longMessage, "first\r\nsecond"_s},
                                              {script, "qvl_Script_x"_s},
                                              {stacktrace, Array("qvl_Script_x (line 4)"_s, "qvl_Object_QV_Step_0 (line 2)"_s)}});
                  game::crash_write(error);
              }),
              "");
    const std::string got = RunModel("crash_record.py", {"--", SavePath("crash.txt")});
    // The search text starts at the opening bracket but has no closing one, so it fixes the first
    // seventeen keys and their order while leaving room for further keys after "window".
    EXPECT_NE(got.find("\"keys\": [\"message\", \"long\", \"script\", \"line\", \"stack\", \"room\", \"build\", \"os\", "
                       "\"runtime\", \"built\", \"steam_build\", \"secs\", \"lang\", \"input\", \"fullscreen\", "
                       "\"display\", \"window\""),
              std::string::npos)
        << got;
    EXPECT_NE(got.find("\"stack\": [\"qvl_Script_x (line 4)\", \"qvl_Object_QV_Step_0 (line 2)\"]"), std::string::npos)
        << got;
    // A row is split at its first comma alone; splitting at each one would leave "46345.33" here.
    EXPECT_NE(got.find("\"build\": \"46345.33,Release\""), std::string::npos) << "the value keeps its comma: " << got;
    EXPECT_NE(got.find("\"long\": \"first | second\""), std::string::npos) << got;
    EXPECT_NE(got.find("\"runtime\": \"2026.0.0.23\""), std::string::npos) << got;
    EXPECT_NE(got.find("\"room\": \"rm_title\""), std::string::npos) << got;
    EXPECT_NE(got.find("\"steam_build\": \"\""), std::string::npos) << "no store manifest: " << got;
    EXPECT_NE(got.find("\"cr\": false"), std::string::npos);
    // Exactly 300 trail rows; all samples share this frame's time and room.
    const size_t trail = got.find("\"trail\": [");
    ASSERT_NE(trail, std::string::npos);
    // Cut from the start of the trail to its first closing bracket, so that the "rm_title" of the
    // "room" row is not counted as a sample.
    const std::string rows = got.substr(trail, got.find(']', trail) - trail);
    size_t count = 0;
    // One hit per trail row, as a row names its room once. Of the 310 samples taken, 10 must have
    // been dropped to arrive at 300.
    for (size_t at = rows.find("rm_title"); at != std::string::npos; at = rows.find("rm_title", at + 1)) ++count;
    EXPECT_EQ(count, 300u);
}

TEST_F(CrashTest, AThrownTextGivesAMessageRowAndEmptyRows)
{
    ASSERT_TRUE(BootSample());
    // A thrown value need not be an error struct. Bare text has no fields to read, so it becomes
    // the message and the other rows are written empty.
    ASSERT_EQ(RunOn(Manager(), [] { game::crash_handler("plain text"_s); }), "");
    const std::string got = RunModel("crash_record.py", {"--", SavePath("crash.txt")});
    // Searched as one piece, which also checks that the empty rows are present and follow the
    // message in this order.
    EXPECT_NE(got.find("\"message\": \"plain text\", \"long\": \"\", \"script\": \"\", \"line\": \"\""),
              std::string::npos)
        << got;
    EXPECT_NE(got.find("\"stack\": []"), std::string::npos) << got;
}

TEST_F(CrashTest, TheNextStartShowsThePageWithTheRecordsText)
{
    // Written before the boot, because the pick-up happens during the start. The capture is opened
    // before it too, or lines printed while booting would be missed.
    WriteSave("message,boom\nstack,qvl_Script_x (line 4)\n", "crash.txt");
    ConsoleCapture console;
    ASSERT_TRUE(BootSample());
    // The page may come up some frames after the boot, so this runs up to 10 frames and stops as
    // soon as the record is gone.
    for (int i = 0; i < 10 && std::filesystem::exists(SavePath("crash.txt")); ++i) RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(SavePath("crash.txt"))) << "the page drops the record when shown";
    EXPECT_TRUE(console.Contains("crash prompt up"));
    RunFrames(2);
    std::string raw;
    bool up = false;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  raw = Value(crash_raw).Text();
                  up = Value(crash_page).Truth();
              }),
              "");
    // The file is deleted by now, so the text must have been kept in the global, line ends
    // included.
    EXPECT_EQ(raw, "message,boom\nstack,qvl_Script_x (line 4)\n");
    EXPECT_TRUE(up) << "the page waits for the player";
}

TEST_F(CrashTest, AnEmptyRecordIsDeletedAtStartAndShowsNoPage)
{
    WriteSave("", "crash.txt");
    ConsoleCapture console;
    ASSERT_TRUE(BootSample());
    // Checked with no extra frames run: the empty file has to be gone by the time the boot
    // returns.
    EXPECT_FALSE(std::filesystem::exists(SavePath("crash.txt")));
    EXPECT_FALSE(console.Contains("crash prompt done"));
}

TEST_F(CrashTest, APendingReportsStackLinesGiveLineNumbersOnlyWhereTheirDigitsMakeOne)
{
    struct Case {
        const char* stack;
        const char* lineno; // in the envelope, or nullptr for none
    };
    // Digits that fit give a number, 12 here. Empty digits and twenty nines, which exceed even an
    // unsigned 64-bit integer, must leave the field out altogether, not send 0 or a wrapped value.
    for (const Case& c : {Case{"a (line 12)", "\"lineno\":12"}, Case{"x (line )", nullptr},
                          Case{"y (line 99999999999999999999)", nullptr}}) {
        SCOPED_TRACE(c.stack);
        WriteSave(std::string("message,boom\nstack,") + c.stack + "\n", "crash_send.txt");
        ConsoleCapture console;
        // The start sends the pending report from the manager's Create.
        ASSERT_TRUE(BootSample()) << console.Text();
        // With no endpoint in the environment the report is printed instead of sent, which is what
        // lets this test read the envelope from the console. It therefore depends on
        // LANTERNHOP_CRASH_DSN being unset.
        EXPECT_TRUE(console.Contains("(no crash endpoint set; not sent)")) << console.Text();
        if (c.lineno != nullptr) {
            EXPECT_TRUE(console.Contains(c.lineno)) << console.Text();
        } else {
            EXPECT_FALSE(console.Contains("\"lineno\"")) << console.Text();
        }
        EXPECT_FALSE(std::filesystem::exists(SavePath("crash.txt")));
        // The game is stopped first, then the whole save folder removed, so that the next case
        // starts with its own report and nothing left from this one.
        Stop();
        std::filesystem::remove_all(SavePath(""));
    }
}

// The start's pick-up of the crash records (game code, on the manager) with
// every file slot taken, so that no record can be opened.
void StartWithEveryFileSlotTaken()
{
    std::vector<Value> held;
    // Opens slot0, slot1 and so on until an open fails. The starting 0 is no handle; it just lets
    // the loop begin.
    for (Value f = 0; f >= Value(0);) {
        // An open may fail by throwing, which would leave f at the previous handle; that handle
        // would then be pushed again and the loop would not end. With -1 set first, a throw and a
        // negative result both stop it.
        f = -1;
        try_catch([&] { f = file_text_open_write(Value::String("slot" + std::to_string(held.size()))); },
                  [](const Value&) {});
        if (f >= Value(0)) held.push_back(f);
    }
    game::crash_boot();
    // The slots are given back after the pick-up has run, since the tests go on to start the game
    // or call this again.
    for (const Value& f : held) file_text_close(f);
}

TEST_F(CrashTest, APendingRecordThatCannotBeReadIsSetAsideAndTheStartGoesOn)
{
    // Booted before the records exist, so the start itself finds nothing and the pick-up under
    // test is the one called by hand below.
    ASSERT_TRUE(BootSample());
    const std::string page = "message,boom\n";
    const std::string report = "message,sent\nstack,a (line 3)\n";
    WriteSave(page, "crash.txt");
    WriteSave(report, "crash_send.txt");
    ConsoleCapture console;
    // Starts as true, so the check below passes only if the global was really read as false.
    bool up = true;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  StartWithEveryFileSlotTaken();
                  up = Value(crash_page).Truth();
              }),
              "");
    EXPECT_FALSE(up) << "no page for a record that was not read";
    // Neither record may be lost: each leaves its pending name, and its unchanged bytes turn up
    // under the same name with ".bad" added.
    for (const auto& [name, bytes] : {std::pair{"crash.txt", page}, std::pair{"crash_send.txt", report}}) {
        EXPECT_FALSE(std::filesystem::exists(SavePath(name))) << name;
        EXPECT_EQ(ReadSave(std::string(name) + ".bad"), bytes) << name;
        EXPECT_TRUE(console.Contains(std::string(name) + ": not read (")) << console.Text();
    }
    // The next start finds nothing pending and goes on as ever; a record set
    // aside later keeps the first beside it.
    Stop();
    ASSERT_TRUE(BootSample());
    EXPECT_EQ(ReadSave("crash_send.txt.bad"), report);
    WriteSave("message,later\n", "crash_send.txt");
    ASSERT_EQ(RunOn(Manager(), [] { StartWithEveryFileSlotTaken(); }), "");
    EXPECT_EQ(ReadSave("crash_send.txt.bad"), report);
    // The name "crash_send.txt.bad" is taken by the first report, so the second gets a number and
    // overwrites nothing.
    EXPECT_EQ(ReadSave("crash_send.txt.bad.1"), "message,later\n");
}

TEST_F(CrashTest, TheUploadsRepliesDecideWhetherThePendingReportStays)
{
    struct Case {
        const char* name;
        int status; // 0: nobody listens
        bool kept;
    };
    // An accepted report and a 404 both end the matter, and the file goes. 429, 500 and a refused
    // connection may pass, so the file stays for a later try.
    for (const Case& c : {Case{"200", 200, false}, Case{"404", 404, false}, Case{"429", 429, true},
                          Case{"500", 500, true}, Case{"refused", 0, true}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BootSample());
        const std::string portFile = Folder().File(std::string("port_") + c.name);
        const std::string bodyFile = Folder().File(std::string("body_") + c.name);
        std::string port = "9"; // the discard port: nothing answers there
        std::thread peer;
        if (c.status != 0) {
            const std::string command = std::string(LH_DEBIAN_PYTHON3) + " '" + manager_test::Model("crash_peer.py") +
                                        "' '" + portFile + "' " + std::to_string(c.status) + " '" + bodyFile + "'";
            // std::system blocks until the peer exits, hence the thread. The peer announces itself
            // through the port file, which the loop below waits for before any upload is tried.
            peer = std::thread([command] { (void)std::system(command.c_str()); });
            // Generous deadlines: a busy machine may start the peer and answer slowly.
            const auto started = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!std::filesystem::exists(portFile) && std::chrono::steady_clock::now() < started) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            ASSERT_TRUE(std::filesystem::exists(portFile));
            port = Read(portFile);
        }
        // Set after the boot and before the send. A report kept by the previous case is still
        // pending when this case boots, and without an endpoint that start does not upload it.
        setenv("LANTERNHOP_CRASH_DSN", ("http://0123456789abcdef0123456789abcdef@127.0.0.1:" + port + "/42").c_str(), 1);
        // Overwrites any report kept by the case before. The two bytes after "caf" are é in UTF-8
        // and must reach the peer intact; the "build" value again holds a comma.
        WriteSave("message,caf\xc3\xa9 crashed\nbuild,46345.33,Release\nstack,a (line 3)\nstack,b (line 9)\ntrail,1.0 rm_title\n",
                  "crash_send.txt");
        ConsoleCapture console;
        ASSERT_EQ(RunOn(Manager(), [] { game::crash_send(); }), "");
        // Progress replies (status 1) come first; only the last one settles the file.
        const auto settled = [&] {
            return console.Contains("crash send status 0 ") || console.Contains("crash send status -1 ");
        };
        const auto answered = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Frames have to run for the reply to reach the game, and the short sleep gives the
        // network real time between them.
        while (!settled() && std::chrono::steady_clock::now() < answered) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The variable belongs to the whole process, so it is cleared before the next boot and
        // before other tests that expect no endpoint.
        unsetenv("LANTERNHOP_CRASH_DSN");
        EXPECT_TRUE(settled()) << console.Text();
        EXPECT_EQ(std::filesystem::exists(SavePath("crash_send.txt")), c.kept);
        // Once joined, the peer has exited, so the body file it was given can be read below.
        if (peer.joinable()) peer.join();
        if (c.status == 200) {
            const std::string check = RunModel("crash_envelope.py", {"--", bodyFile});
            EXPECT_EQ(check.substr(0, 3), "ok ") << check;
            EXPECT_NE(check.find(" café crashed 2 Release crash.txt 5"), std::string::npos) << check;
        }
        Stop();
    }
}

} // namespace

} // namespace crash_test
