// The server against python peers: the login handshake, refusals, the
// WebSocket upgrade and frames, and every bad input ending in a clean close.

#include "tests/engine/Files/Networking/network_test_support.h"

#include "engine/Files/Networking/zqServer.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using RuntimeTest::Real;

// Runs a real server on a system-chosen port and lets a python peer talk to it, then checks both
// ends. What the peer saw comes back as printed lines through Await or Finish, and what the engine
// saw is read from the recorded events, the log and g_SocketSlots. Event type 1 is a connection, 2
// a disconnection and 3 received data. Engine-side results lag behind the peer's, so tests run
// FramesUntil on a condition before checking them. Slot and descriptor counts show that closed
// connections leave nothing behind.
class ServerTest : public NetworkTest {
protected:
    // Port 0 leaves the choice of a free port to the system, so tests must ask ServerPort for the
    // number before starting a peer. A failed creation marks the test but still returns the
    // negative id.
    int32_t Server(int type, int maximum = 10, const char* name = "network_create_server")
    {
        const int32_t id = static_cast<int32_t>(Call(name, {Real(type), Real(0), Real(maximum)}).val);
        EXPECT_GE(id, 0);
        return id;
    }
    // Adds inUse as 0 or 1 over the whole table. A server takes a slot of its own beside those of
    // its connections, so one server with two clients counts 3.
    static int32_t UsedSlots()
    {
        int32_t n = 0;
        for (const SocketSlot& s : g_SocketSlots) n += s.inUse;
        return n;
    }
};

TEST_F(ServerTest, FramedLoginDataAndDisconnect)
{
    const int32_t server = Server(0);
    NetPeer peer("login", ServerPort(server));
    EXPECT_EQ(peer.Await("greeting"), "greeting ok");
    EXPECT_EQ(peer.Await("reply"), "reply ok");
    // The peer's lines say nothing about what the engine has already queued, so frames run until
    // four data events exist. The comparison of payloads below then fails if there are more than
    // four.
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(3).size() >= 4; }));
    const auto connects = EventsOfType(1);
    ASSERT_EQ(connects.size(), 1u);
    const NetEvent& c = connects[0];
    EXPECT_EQ(c.N("id"), server);
    EXPECT_EQ(c.N("port"), ServerPort(server));
    // The peer as getnameinfo names it: IPv4 peers of a dual-stack socket
    // are IPv4-mapped.
    EXPECT_EQ(c.text.at("ip"), "::ffff:127.0.0.1");
    EXPECT_GT(c.N("other_port"), 0);
    const int32_t connection = static_cast<int32_t>(c.N("socket"));
    std::vector<std::string> payloads;
    for (const NetEvent& e : EventsOfType(3)) {
        payloads.push_back(e.bytes);
        EXPECT_EQ(e.N("id"), connection);
        EXPECT_EQ(e.N("server"), server);
        EXPECT_EQ(e.N("size"), static_cast<double>(e.bytes.size()));
        // Data from a framed TCP connection carries no message_type key at all; the WebSocket test
        // below expects one.
        EXPECT_FALSE(e.Has("message_type"));
    }
    // Order matters, and the empty last entry shows that a packet without payload still raises a
    // data event, with size 0.
    EXPECT_EQ(payloads, (std::vector<std::string>{"first", "second", "dribbled", ""}));

    const int32_t buffer = Buffer_Create(16, 1, 1);
    Buffer_WriteBytes(buffer, "from the engine", 15);
    // The result counts the packet's header as well: 15 bytes of payload and 12 of header make 27.
    EXPECT_EQ(Call("network_send_packet", {Real(connection), Buffer_MakeHandle(buffer), Real(15)}).val, 27.0);
    EXPECT_EQ(peer.Await("engine sent"), "engine sent from the engine");
    peer.Finish();
    ASSERT_TRUE(FramesUntil([] { return !EventsOfType(2).empty(); }));
    EXPECT_EQ(EventsOfType(2)[0].N("socket"), connection);
    // The slot is already released by the time the disconnect event can be seen, so its number may
    // be taken again.
    EXPECT_FALSE(g_SocketSlots[connection].inUse);
    Buffer_Free(buffer);
}

TEST_F(ServerTest, WrongAnswerFailsTheLogin)
{
    const int32_t server = Server(0);
    // Counted after the server is created, so its listening socket is part of the baseline. The
    // peer lives in the inner scope and is destroyed before the second count.
    const int before = OpenDescriptors();
    {
        NetPeer peer("badlogin", ServerPort(server));
        EXPECT_EQ(peer.Await("closed"), "closed True");
        peer.Finish();
    }
    EXPECT_NE(RuntimeTest::Logged.find("ERROR: login failed\n"), std::string::npos);
    // The one slot left is the server's own.
    EXPECT_EQ(UsedSlots(), 1);
    EXPECT_EQ(g_SocketSlots[server].server->clientCount, 0);
    EXPECT_EQ(OpenDescriptors(), before);
    // A failed login raises neither a connect nor a disconnect event, so a game never hears of
    // this client.
    EXPECT_TRUE(NetEvents().empty());
}

TEST_F(ServerTest, AFullServerRefusesAndTakesTheNextWhenOneLeaves)
{
    const int32_t server = Server(0, 1);
    auto first = std::make_unique<NetPeer>("hold", ServerPort(server));
    // Waiting for the login to finish makes sure the single place is taken before the second peer
    // tries.
    EXPECT_EQ(first->Await("reply"), "reply ok");
    NetPeer refused("refused", ServerPort(server));
    EXPECT_EQ(refused.Await("got"), "got QV:BYE");
    EXPECT_EQ(refused.Await("closed"), "closed True");
    // The refused peer must not have changed the count, neither by being added nor by being
    // subtracted on close.
    EXPECT_EQ(g_SocketSlots[server].server->clientCount, 1);
    first->Finish();
    // The place is given back during a later frame. Starting the next peer before the count
    // reaches 0 could get it refused too.
    ASSERT_TRUE(FramesUntil([&] { return g_SocketSlots[server].server->clientCount == 0; }));
    NetPeer next("hold", ServerPort(server));
    EXPECT_EQ(next.Await("reply"), "reply ok");
}

TEST_F(ServerTest, DestroyingAServerFreesItsConnectionsFirst)
{
    const int32_t server = Server(0);
    NetPeer a("hold", ServerPort(server)), b("hold", ServerPort(server));
    EXPECT_EQ(a.Await("reply"), "reply ok");
    EXPECT_EQ(b.Await("reply"), "reply ok");
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(1).size() == 2; }));
    EXPECT_EQ(UsedSlots(), 3);
    Call("network_destroy", {Real(server)});
    // No frame runs between the destroy call and this check, so the call itself has to release all
    // three slots.
    EXPECT_EQ(UsedSlots(), 0);
}

TEST_F(ServerTest, WebSocketUpgradeFramesPingAndText)
{
    // Type 6 makes a WebSocket server, where the tests above use type 0 for framed TCP.
    const int32_t server = Server(6);
    NetPeer peer("ws", ServerPort(server));
    EXPECT_EQ(peer.Await("status"), "status HTTP/1.1 101 Switching Protocols");
    EXPECT_EQ(peer.Await("accept"), "accept ok");
    // 0x82 is a final frame with the binary opcode; the 0x8a expected further down is a final
    // frame with the pong opcode.
    EXPECT_EQ(peer.Await("greeting"), "greeting 0x82 ok");
    EXPECT_EQ(peer.Await("reply"), "reply ok");
    EXPECT_EQ(peer.Await("pong"), "pong 0x8a ping!");
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(3).size() >= 2; }));
    const auto data = EventsOfType(3);
    // The three runs of letters must arrive as one event of 60 bytes, not as three events.
    EXPECT_EQ(data[0].bytes, std::string(10, 'A') + std::string(20, 'B') + std::string(30, 'C'));
    EXPECT_EQ(data[0].N("message_type"), 1);
    EXPECT_EQ(data[1].bytes, "text message");
    EXPECT_EQ(data[1].N("message_type"), 2);

    const int32_t connection = static_cast<int32_t>(data[0].N("id"));
    const int32_t buffer = Buffer_Create(8, 1, 1);
    Buffer_WriteBytes(buffer, "ws reply", 8);
    // Here the result is the payload size alone, 8, unlike the framed TCP send, which adds its
    // header.
    EXPECT_EQ(Call("network_send_packet", {Real(connection), Buffer_MakeHandle(buffer), Real(8)}).val, 8.0);
    EXPECT_EQ(peer.Await("engine sent"), "engine sent 0x82 ws reply");
    peer.Finish();
    Buffer_Free(buffer);
}

TEST_F(ServerTest, BadInputClosesTheConnectionAndFreesEverything)
{
    // One peer run: the script mode, an optional argument for it, and which of the two servers it
    // connects to.
    struct Case {
        const char* mode;
        const char* arg;
        bool webSocket;
    };
    const Case cases[] = {
        {"wslower", "", true},
        {"wsbad", "reserved", true},
        {"wsbad", "opcode", true},
        {"wsbad", "bigcontrol", true},
        {"wsbad", "fragmentedcontrol", true},
        {"wsbad", "unmasked", true},
        {"wsbad", "toplength", true},
        {"wsbad", "overlimit", true},
        {"halfclose", "", false},
        {"reset", "", false},
    };
    // Taken before either server exists, so the final count must match once both are destroyed.
    const int before = OpenDescriptors();
    // Eight peers go to the WebSocket server and two to the TCP one. A maximum of 20 keeps any of
    // them from being refused for lack of room.
    const int32_t tcp = Server(0, 20), ws = Server(6, 20);
    {
        // All at once: each peer waits for the engine, which serves them all.
        std::vector<std::unique_ptr<NetPeer>> peers;
        for (const Case& c : cases) {
            std::vector<std::string> extra;
            // An empty argument is left out instead of being passed as an empty string.
            if (*c.arg != '\0') extra.push_back(c.arg);
            peers.push_back(std::make_unique<NetPeer>(c.mode, ServerPort(c.webSocket ? ws : tcp), extra));
        }
        // peers[i] was built from cases[i], so the index names the case in a failure. The reset
        // peer is not asked for a "closed True" line, but its connection must still disappear from
        // the counts below.
        for (size_t i = 0; i < peers.size(); ++i) {
            const std::string out = peers[i]->Finish();
            if (std::string(cases[i].mode) != "reset") {
                EXPECT_NE(out.find("closed True"), std::string::npos) << cases[i].mode << " " << cases[i].arg << out;
            }
        }
    }
    ASSERT_TRUE(FramesUntil([&] {
        return g_SocketSlots[tcp].server->clientCount == 0 && g_SocketSlots[ws].server->clientCount == 0;
    }));
    EXPECT_EQ(UsedSlots(), 2);
    Call("network_destroy", {Real(tcp)});
    Call("network_destroy", {Real(ws)});
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST_F(ServerTest, ASilentClientIsClosedAfterTheConnectTimeout)
{
    const int32_t server = Server(0);
    // Shortens the connect timeout before the peer connects, so the test need not wait for the
    // usual one.
    Call("network_set_config", {Real(0), Real(200)});
    {
        NetPeer peer("silent", ServerPort(server));
        EXPECT_EQ(peer.Await("closed"), "closed True");
        peer.Finish();
    }
    EXPECT_EQ(UsedSlots(), 1);
    // The client never completed a login, so its removal raises no disconnect event.
    EXPECT_TRUE(EventsOfType(2).empty());
}

}  // namespace
