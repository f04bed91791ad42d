#pragma once
// The analytics tests' game: a small game with every script of the game's
// code and their start-up bodies, whose first rooms are named as levels'
// rooms are and whose title and level-select rooms stand at their indices;
// the game manager's object at its index (persistent) with only its
// asynchronous HTTP event (which hands every reply to the client), and an
// enemy, the player and a cart placed in the first room. The client is made live by the test (a test run
// with consent); its service is a loopback peer the test starts.

#include <string>
#include <thread>
#include <vector>

#include "tests/game/core/ManagerGame.h"

namespace stats_test {

class StatsGame : public manager_test::ManagerGame {
protected:
    static constexpr const char* kFirstRoom = "rm_w2_l3_01";
    static constexpr const char* kGameKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kSecretKey = "00112233445566778899aabbccddeeff00112233";

    ~StatsGame() override;

    // Starts the game; false, with a failure, when it did not start.
    bool StartStats();
    CInstance* Qv() const { return InstanceOf("QV"); }
    CInstance* Player() const { return InstanceOf("obj_player"); }
    CInstance* Bunny() const { return InstanceOf("obj_bunny"); }
    CInstance* Cart() const { return InstanceOf("obj_cart"); }

    // Runs body as game code with self the game manager; fails the test on
    // a script error.
    template <class Body>
    void Run(const Body& body, CInstance* self = nullptr)
    {
        const std::string error = RunOn(self != nullptr ? self : Qv(), body);
        EXPECT_EQ(error, "") << "script error";
    }

    // Makes the client live: a test run with consent and a session, the
    // session's own first events removed from the queue.
    void MakeLive();

    // Starts the loopback peer with its replies (stats_peer.py), and points
    // the client's test-run settings at it; whether it came up.
    bool StartPeer(const std::vector<std::string>& replies);
    // Points the client at an address http_request refuses to use.
    void PointAtBadAddress();
    // The peer's log, one line per request it got.
    std::vector<std::string> PeerLog() const;
    // Runs frames until the client has no request of the kind outstanding
    // (its global is -1), with a generous deadline; whether it came.
    bool AwaitReply(const char* requestGlobal);

    // The queued events (or the batch in flight) as their event ids (the
    // category for an event without one) joined by ",".
    std::string QueueIds(bool inFlight = false);

private:
    std::thread peer_;
    std::string log_;
};

} // namespace stats_test
