/*
 * Builds a small game around the analytics client and gives it a loopback peer to talk to.
 * StartPeer runs the peer on a thread and passes its address and keys to the client through
 * environment variables; StartStats starts the game, and MakeLive turns the client on with an
 * empty queue. AwaitReply then runs frames until a request is finished, and PeerLog and QueueIds
 * show what was sent and what still waits. The destructor stops the game, joins the peer and
 * clears the variables.
 */
#include "tests/game/services/stats/StatsGame.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"

namespace stats_test {

namespace stats_game {

using namespace kit;

GlobalVar stats_test{"stats_test"}, stats_consent{"stats_consent"}, stats_q{"stats_q"}, stats_fly{"stats_fly"};
Var category{"category"};

std::string ReadText(const std::string& path)
{
    // A file that cannot be opened reads as empty text, so PeerLog gives no lines before the peer
    // has written its log.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace stats_game

using namespace stats_game;

StatsGame::~StatsGame()
{
    // Ends the game first: a peer still waiting for a request gives up on its own.
    Stop();
    // Destroying a joinable std::thread ends the whole process, so the join is needed even when a
    // test fails early.
    if (peer_.joinable()) peer_.join();
    for (const char* name : {"LANTERNHOP_STATS_SANDBOX_HOST", "LANTERNHOP_STATS_SANDBOX_GAME_KEY",
                             "LANTERNHOP_STATS_SANDBOX_SECRET_KEY"}) {
        // The environment belongs to the process, so these settings would otherwise reach the next
        // test run in it.
        unsetenv(name);
    }
}

bool StatsGame::StartStats()
{
    // One filler for each index below the manager's, so that QV, added next, lands on the index
    // the generated code uses.
    for (int i = 0; i < game::QV.index; ++i) AddObject("obj_filler_" + std::to_string(i));
    AddObject("QV", {{7, 62, "qvl_Object_QV_Other_62"}}, "", true);
    AddObject("obj_bunny");
    AddObject("obj_player");
    AddObject("obj_cart");
    Place("QV", 0, 0);
    Place("obj_bunny", 40, 40);
    Place("obj_player", 700, 150);
    Place("obj_cart", 320, 96);
    Room().width = 1024;
    Room().height = 288;
    // The front-end rooms at their indices, for the rooms' own rules.
    std::vector<std::string> rooms = {kFirstRoom, "rm_w1_l2_01"};
    // The list must reach the larger of the two indices: if that is 5, it grows to six names
    // before the two real ones replace their fillers.
    const size_t last = static_cast<size_t>(std::max(game::rm_title.index, game::rm_lvl_select.index));
    while (rooms.size() <= last) {
        rooms.push_back("rm_fixture_" + std::to_string(rooms.size()));
    }
    rooms[game::rm_title.index] = "rm_title";
    rooms[game::rm_lvl_select.index] = "rm_lvl_select";
    return StartWithRooms(rooms);
}

void StatsGame::MakeLive()
{
    Run([] {
        stats_test = true;
        stats_consent = 1;
        game::stats_start();
        stats_q = Array();
    });
}

bool StatsGame::StartPeer(const std::vector<std::string>& replies)
{
    const std::string portFile = Folder().File("peer.port");
    log_ = Folder().File("peer.log");
    std::string command = std::string(LH_DEBIAN_PYTHON3) + " '" + LH_STATS_TESTS + "/stats_peer.py' '" + portFile +
                          "' '" + log_ + "' " + kSecretKey;
    // Each reply is one single-quoted shell word: it may hold spaces and double quotes, but no
    // single quote.
    for (const std::string& reply : replies) command += " '" + reply + "'";
    // std::system blocks until the peer exits, hence the thread, which holds its own copy of the
    // command.
    peer_ = std::thread([command] { (void)std::system(command.c_str()); });
    // Generous: a busy machine may start the peer slowly.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(portFile)) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the peer did not start";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::string host = "http://127.0.0.1:" + ReadText(portFile);
    setenv("LANTERNHOP_STATS_SANDBOX_HOST", host.c_str(), 1);
    setenv("LANTERNHOP_STATS_SANDBOX_GAME_KEY", kGameKey, 1);
    setenv("LANTERNHOP_STATS_SANDBOX_SECRET_KEY", kSecretKey, 1);
    return true;
}

void StatsGame::PointAtBadAddress()
{
    setenv("LANTERNHOP_STATS_SANDBOX_HOST", "not an address", 1);
    setenv("LANTERNHOP_STATS_SANDBOX_GAME_KEY", kGameKey, 1);
    setenv("LANTERNHOP_STATS_SANDBOX_SECRET_KEY", kSecretKey, 1);
}

std::vector<std::string> StatsGame::PeerLog() const
{
    std::vector<std::string> lines;
    std::istringstream text(ReadText(log_));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

bool StatsGame::AwaitReply(const char* requestGlobal)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        // Tested before a frame runs, so a request that is already finished costs no frame.
        if (GlobalNumber(requestGlobal) == -1) return true;
        if (!RunFrames(1)) return false;
        // Real time has to pass between frames for the peer to answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ADD_FAILURE() << "no reply to " << requestGlobal;
    return false;
}

std::string StatsGame::QueueIds(bool inFlight)
{
    std::string ids;
    Run([&] {
        const Value q = inFlight ? Value(stats_fly) : Value(stats_q);
        for (int32_t i = 0; i < q.ArrayLength(); ++i) {
            const Value e = q[i];
            const Value id = struct_get(e, "event_id"_s);
            // Two events with ids a and b, then one without an id in category c, give "a,b,c".
            const Value name = id.IsUndefined() ? Value(e[category]) : id;
            ids += (ids.empty() ? "" : ",") + std::string(name.Text());
        }
    });
    return ids;
}

} // namespace stats_test
