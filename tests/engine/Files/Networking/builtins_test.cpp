// The network built-ins over the socket table, and the engine's own client
// sockets connecting to its servers.

#include "tests/engine/Files/Networking/network_test_support.h"

#include <sys/resource.h>

#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Networking/Network_Clock.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using RuntimeTest::Real;

// The string counterpart of Real, for passing text arguments to a built-in.
RValue Str(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

class BuiltinsTest : public NetworkTest {};

// Relies on the empty table handing out indices in order from 0, and on ASSERT to stop at the
// first one that differs instead of reporting a thousand failures.
TEST_F(BuiltinsTest, TableLimitsAndErrors)
{
    // 1024 sockets fit; the next is refused; a freed index is reused first.
    for (int i = 0; i < kSocketSlots; ++i) ASSERT_EQ(Call("network_create_socket", {Real(0)}).val, i);
    EXPECT_EQ(Error("network_create_socket", {Real(0)}), "Cannot allocate any more sockets");
    // Freed as 517 and then 3, so reuse in the order of freeing would give 517 first; the lowest
    // free index gives 3.
    Call("network_destroy", {Real(517)});
    Call("network_destroy", {Real(3)});
    EXPECT_EQ(Call("network_create_socket", {Real(0)}).val, 3);
    EXPECT_EQ(Call("network_create_socket", {Real(0)}).val, 517);
    // Both holes are filled again, so the table is full, and a server needs a slot just as a
    // socket does.
    EXPECT_EQ(Error("network_create_server", {Real(0), Real(0), Real(5)}), "Cannot allocate anymore sockets");
    // Empties the table, since the server created further down needs a free slot.
    Socket_FreeAll();

    // The number of args picks the form of the call: three values are passed as three arguments,
    // otherwise only the first is passed. A two-argument case would need a branch of its own.
    struct Case {
        const char* name;
        std::vector<double> args;
        const char* error;
    };
    const Case cases[] = {
        {"network_create_server", {0, 0, 1015}, "Maximum number of clients for server must be less than 1014 on this platform"},
        {"network_create_server", {0, 0, 0}, "Maximum number of clients for server cannot be less than 1"},
        {"network_create_server", {2, 0, 5}, "Error: Bluetooth not yet implemented"},
        {"network_create_server", {7, 0, 5}, "Error: WSS not yet implemented"},
        {"network_create_socket", {2}, "Error: Bluetooth not yet implemented"},
        {"network_set_config", {42}, "network_set_config : unknown parameter"},
        {"network_connect", {900, 0, 0}, "Illegal socket index"},
        {"network_connect", {-1, 0, 0}, "Illegal socket index"},
    };
    for (const Case& c : cases) {
        if (c.args.size() == 3) {
            EXPECT_EQ(Error(c.name, {Real(c.args[0]), Real(c.args[1]), Real(c.args[2])}), c.error) << c.name;
        } else {
            EXPECT_EQ(Error(c.name, {Real(c.args[0])}), c.error) << c.name;
        }
    }
    // 1014 clients are accepted while 1015 was refused above, so the two calls pin both sides of
    // the limit.
    const int32_t server = static_cast<int32_t>(Call("network_create_server", {Real(0), Real(0), Real(1014)}).val);
    EXPECT_GE(server, 0);
    EXPECT_EQ(Error("network_set_config", {Real(2), Real(server)}),
              "unable to enable reliable UDP on a server it must be a socket");
    EXPECT_EQ(Error("network_set_config", {Real(3), Real(server)}),
              "unable to disable reliable UDP on a server it must be a socket");
    EXPECT_EQ(Error("network_set_config", {Real(5), Real(server), Str("chat")}),
              "unable to set WS Protocol on a server it must be a socket");
    // Option 8, unlike 2, 3 and 5 above, accepts a server and stores the value on its listening
    // socket.
    Call("network_set_config", {Real(8), Real(server), Real(1000)});
    EXPECT_EQ(g_SocketSlots[server].server->listener->messageLimit, 1000);
}

TEST_F(BuiltinsTest, SendOptionsAndBounds)
{
    const int32_t socket = static_cast<int32_t>(Call("network_create_socket", {Real(0)}).val);
    const int32_t buffer = Buffer_Create(4, 0, 1);
    // The options value is checked in steps: 3 sets the binary bit (1) and the text bit (2)
    // together, 4 is outside the known values, and 1 is valid alone but needs a WebSocket, while
    // this socket is of type 0.
    EXPECT_EQ(Error("network_send_raw", {Real(socket), Buffer_MakeHandle(buffer), Real(4), Real(3)}),
              "network_send_raw() - Invalid combined use of network_send_binary and network_send_text");
    EXPECT_EQ(Error("network_send_raw", {Real(socket), Buffer_MakeHandle(buffer), Real(4), Real(4)}),
              "network_send_raw() - Invalid 'options' parameter");
    EXPECT_EQ(Error("network_send_raw", {Real(socket), Buffer_MakeHandle(buffer), Real(4), Real(1)}),
              "network_send_raw() - Invalid use of network_send_binary option with non-WebSocket socket");
    // Bad indices and free slots give -1 without an error.
    EXPECT_EQ(Call("network_send_packet", {Real(1500), Buffer_MakeHandle(buffer), Real(4)}).val, -1);
    // 77 lies inside the table but was not created in this test, whereas 1500 above lies past its
    // 1024 slots.
    EXPECT_EQ(Call("network_send_udp", {Real(77), Str("127.0.0.1"), Real(9), Buffer_MakeHandle(buffer), Real(4)}).val,
              -1);
    EXPECT_EQ(Call("network_resolve", {Str("localhost")}).Kind(), KIND_STRING);
    EXPECT_EQ(Text(Call("network_resolve", {Str("localhost")})), "127.0.0.1");
    EXPECT_EQ(Text(Call("network_resolve", {Str("no-such-host.invalid")})), "");
    Buffer_Free(buffer);
}

TEST_F(BuiltinsTest, LiveWallpaperRefusesEveryBuiltin)
{
    LiveWallpaperMode = true;
    EXPECT_EQ(Error("network_create_socket", {Real(0)}), "Error :: network_create_socket invalid in a Live Wallpaper\n");
    EXPECT_EQ(Error("network_resolve", {Str("localhost")}), "Error :: network_resolve invalid in a Live Wallpaper\n");
    // The flag is global, so it must be cleared before the next test. The checks above use EXPECT,
    // which carries on after a mismatch, so this line is still reached.
    LiveWallpaperMode = false;
}

// Types in the recorded events, as used here and below: 1 is a new connection, 2 a disconnection,
// 3 data, and 4 the result of an asynchronous connect.
TEST_F(BuiltinsTest, SynchronousConnectToAServerInTheSameProcess)
{
    const int32_t server = static_cast<int32_t>(Call("network_create_server", {Real(0), Real(0), Real(4)}).val);
    const int32_t client = static_cast<int32_t>(Call("network_create_socket", {Real(0)}).val);
    // Port 0 let the system pick a port, so the real one is read back from the listener. The test
    // runs no frame during this blocking call, so whatever it needs from the server must happen
    // inside the call.
    EXPECT_EQ(Call("network_connect", {Real(client), Str("127.0.0.1"), Real(ServerPort(server))}).val, 0);
    const int32_t buffer = Buffer_Create(5, 0, 1);
    Buffer_WriteBytes(buffer, "ping!", 5);
    // The result counts the header too: 12 bytes of header and 5 of payload make 17.
    EXPECT_EQ(Call("network_send_packet", {Real(client), Buffer_MakeHandle(buffer), Real(5)}).val, 17);
    // A size past the buffer's end sends only the buffer.
    EXPECT_EQ(Call("network_send_packet", {Real(client), Buffer_MakeHandle(buffer), Real(5000)}).val, 17);
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(3).size() == 2; }));
    const NetEvent connect = EventsOfType(1).at(0);
    // The server's own index for the accepted connection, distinct from the client's index
    // although both ends live in the same table. Sending to it reaches the client.
    const int32_t connection = static_cast<int32_t>(connect.N("socket"));
    EXPECT_EQ(EventsOfType(3)[0].bytes, "ping!");
    EXPECT_EQ(EventsOfType(3)[1].bytes, "ping!");

    // And back: the client's reads deliver the server's packet.
    const int32_t back = Buffer_Create(5, 0, 1);
    Buffer_WriteBytes(back, "pong!", 5);
    Call("network_send_packet", {Real(connection), Buffer_MakeHandle(back), Real(5)});
    ASSERT_TRUE(FramesUntil([&] {
        for (const NetEvent& e : EventsOfType(3))
            if (e.N("id") == client) return e.bytes == "pong!" && !e.Has("server");
        return false;
    }));
    Call("network_destroy", {Real(client)});
    // Destroying the client is noticed on the server's side, which posts the disconnection in a
    // later frame.
    ASSERT_TRUE(FramesUntil([] { return !EventsOfType(2).empty(); }));
    Buffer_Free(buffer);
    Buffer_Free(back);
}

// Gets a port with no listener: it binds a socket to loopback without naming a port, reads back
// the one the system chose, and closes the socket again.
int32_t ClosedPort()
{
    const int64_t fd = hostnet::Open(true);
    hostnet::Address loop;
    // Bytes 10 and 11 set to 0xFF mark an IPv4 address mapped into IPv6; the last four bytes then
    // spell 127.0.0.1.
    loop.addr[10] = loop.addr[11] = 0xFF;
    loop.addr[12] = 127;
    loop.addr[15] = 1;
    hostnet::Bind(fd, loop);
    int32_t port = 0;
    hostnet::LocalPort(fd, &port);
    hostnet::Close(fd);  // nobody listens there now
    return port;
}

TEST_F(BuiltinsTest, AsyncConnectToAClosedPortPostsOneFailure)
{
    const int32_t client = static_cast<int32_t>(Call("network_create_socket", {Real(0)}).val);
    // The call returns the socket's index at once; the outcome arrives later as an event.
    EXPECT_EQ(Call("network_connect_async", {Real(client), Str("127.0.0.1"), Real(ClosedPort())}).val, client);
    ASSERT_TRUE(FramesUntil([] { return !EventsOfType(4).empty(); }));
    // Extra frames give a second, unwanted event time to show up before the count is checked.
    for (int i = 0; i < 20; ++i) Frame();
    const auto results = EventsOfType(4);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].N("succeeded"), 0);
    EXPECT_EQ(results[0].N("socket"), client);
    EXPECT_EQ(results[0].N("id"), client);
    // The port is recorded as a double, and std::to_string would print that with decimals, hence
    // the cast to int.
    EXPECT_EQ(results[0].text.at("ip"), "127.0.0.1:" + std::to_string(static_cast<int>(results[0].N("port"))));
}

// The time FakeClock reports. It stands outside the function so that the test can move it on
// between frames.
int64_t g_fakeNow = 0;
int64_t FakeClock() { return g_fakeNow; }

TEST_F(BuiltinsTest, AShortConnectTimeoutEndsAHandshakeThatNeverCompletes)
{
    // A raw server never greets: the framed client's handshake times out.
    const int32_t server = static_cast<int32_t>(Call("network_create_server_raw", {Real(0), Real(0), Real(4)}).val);
    const int32_t client = static_cast<int32_t>(Call("network_create_socket", {Real(0)}).val);
    Call("network_set_config", {Real(0), Real(100)});
    g_fakeNow = 1000000;
    Network_SetClock(FakeClock);
    EXPECT_EQ(Call("network_connect_async", {Real(client), Str("127.0.0.1"), Real(ServerPort(server))}).val, client);
    // Each check of the condition moves the clock on by 20000, so the timeout passes in simulated
    // time after a few frames, however fast the machine runs.
    ASSERT_TRUE(FramesUntil([] {
        g_fakeNow += 20000;
        return !EventsOfType(4).empty();
    }));
    // Takes FakeClock out again, so later tests do not run on a clock that stands still.
    Network_SetClock(nullptr);
    EXPECT_EQ(EventsOfType(4)[0].N("succeeded"), 0);
    EXPECT_NE(RuntimeTest::Logged.find("Handshake step 1 timed out"), std::string::npos);
}

// Fills the low descriptor numbers so that the sockets created next get numbers above 1024, which
// a select() based fd_set could not hold.
TEST_F(BuiltinsTest, ADescriptorAbove1024Works)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < 1100) {
        rlimit raised = limit;
        // An ordinary process may raise its soft limit only as far as the hard one, so the target
        // of 1200 may not be reached; the check after the loop covers that.
        raised.rlim_cur = std::min<rlim_t>(limit.rlim_max, 1200);
        setrlimit(RLIMIT_NOFILE, &raised);
    }
    std::vector<int> fillers;
    while (true) {
        // dup returns the lowest free number, so once 1031 is handed out every number below it is
        // taken.
        const int fd = dup(0);
        if (fd < 0) break;
        fillers.push_back(fd);
        if (fd > 1030) break;
    }
    // The empty test must come first, because back() on an empty vector is undefined; that case
    // arises when the very first dup fails.
    if (fillers.empty() || fillers.back() <= 1024) {
        for (int fd : fillers) close(fd);
        GTEST_SKIP() << "this process cannot hold descriptors above 1024";
    }
    const int32_t server = static_cast<int32_t>(Call("network_create_server", {Real(0), Real(0), Real(4)}).val);
    const int32_t client = static_cast<int32_t>(Call("network_create_socket", {Real(0)}).val);
    EXPECT_EQ(Call("network_connect", {Real(client), Str("127.0.0.1"), Real(ServerPort(server))}).val, 0);
    EXPECT_GT(g_SocketSlots[server].server->listener->osSocket, 1024);
    ASSERT_TRUE(FramesUntil([] { return !EventsOfType(1).empty(); }));
    Socket_FreeAll();
    for (int fd : fillers) close(fd);
    // Restores the limit for the whole process, after the sockets and fillers holding high numbers
    // are closed.
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace
