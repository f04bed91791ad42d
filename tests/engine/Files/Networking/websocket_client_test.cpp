// The WebSocket client of socket types 6 and 7 against a python server
// (ws_server_peer.py) and against the engine's own WebSocket server: the
// upgrade, messages both ways, closes, refusals, broken servers and TLS.

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Files/Networking/Network_Frame.h"
#include "host/net/Trust.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/engine/Files/Networking/network_test_support.h"
#include "tests/support/TempFolders.h"

namespace {

using RuntimeTest::Real;

RValue ScriptText(const char* text)
{
    RValue v{};
    RValue_MakeString(&v, text);
    return v;
}

// Fixture for one engine process talking to one peer at a time. The tests give the peer commands
// through its mode or Say, and read back what it saw on the wire as lines found by their prefix.
class WebSocketClientTest : public NetworkTest {
protected:
    void TearDown() override
    {
        // The CA setting lives outside the fixture. Resetting it here covers a test that stops
        // early at a failed ASSERT, which would otherwise leave its CA in force for the tests that
        // follow.
        HostNet_SetExtraCAFile("");
        NetworkTest::TearDown();
    }

    // Starts the python server in a mode; its port.
    int StartServer(const std::string& mode, std::vector<std::string> extra = {})
    {
        peer_ = std::make_unique<NetPeer>(mode, 0, std::move(extra), LH_WS_SERVER_PEER);
        const std::string line = peer_->Await("port ");
        // Skips the five characters of the prefix: "port 40123" gives 40123. The number comes from
        // the server's own report, so the tests need no fixed port.
        return std::atoi(line.c_str() + 5);
    }
    int32_t Socket(int type = 6) { return static_cast<int32_t>(Call("network_create_socket", {Real(type)}).val); }
    static std::string Url(const char* scheme, int port, const char* path = "/")
    {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }
    // Sends the bytes through a temporary script buffer that is freed once the call returns. The
    // result is the engine's own: the payload length on success, such as 5 for "text!", and -1
    // once the connection is closed.
    double SendRaw(int32_t socket, const std::string& bytes, int options)
    {
        const int32_t buffer = Buffer_Create(static_cast<int32_t>(bytes.size()), 0, 1);
        Buffer_WriteBytes(buffer, bytes.data(), static_cast<int32_t>(bytes.size()));
        const double sent = Call("network_send_raw", {Real(socket), Buffer_MakeHandle(buffer),
                                                      Real(static_cast<double>(bytes.size())), Real(options)})
                                .val;
        Buffer_Free(buffer);
        return sent;
    }
    // Searches everything logged since the log was last cleared. A test that loops over cases has
    // to clear it first, or a line from an earlier case would satisfy a later one.
    static bool LoggedHas(const std::string& text) { return RuntimeTest::Logged.find(text) != std::string::npos; }

    std::unique_ptr<NetPeer> peer_;
};

// The options for network_send_raw. Received data events use the same numbers in message_type, 1
// for binary and 2 for text.
constexpr int kSendBinary = 1;
constexpr int kSendText = 2;

TEST_F(WebSocketClientTest, MessagesBothWaysThenTheServersClose)
{
    // Counted before the server starts and again after both ends are gone, so a descriptor left
    // open by the socket or the peer changes the number.
    const int descriptors = OpenDescriptors();
    const int port = StartServer("chat");
    const int32_t s = Socket();
    // Has to come before the connect, because the subprotocol travels in the upgrade request. The
    // peer reports it below as sec-websocket-protocol.
    Call("network_set_config", {Real(5), Real(s), ScriptText("chat.v1")});
    ASSERT_EQ(Call("network_connect_raw", {Real(s), ScriptText(Url("ws", port, "/chat?room=1").c_str()), Real(0)}).val, 0)
        << RuntimeTest::Logged;
    // The query string is part of the request target, so it must reach the server together with
    // the path.
    EXPECT_EQ(peer_->Await("request "), "request GET /chat?room=1 HTTP/1.1");
    EXPECT_EQ(peer_->Await("header host"), "header host 127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(peer_->Await("header user-agent"), "header user-agent Corvane");
    EXPECT_EQ(peer_->Await("header sec-websocket-version"), "header sec-websocket-version 13");
    EXPECT_EQ(peer_->Await("header sec-websocket-protocol"), "header sec-websocket-protocol chat.v1");
    EXPECT_EQ(peer_->Await("key "), "key ok");
    EXPECT_TRUE(LoggedHas("Socket(" + std::to_string(s) + "): WebSocket connection established\n"));

    // The server's text and binary messages arrive as data events.
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(3).size() == 2; }));
    const auto data = EventsOfType(3);
    EXPECT_EQ(data[0].bytes, "hello");
    EXPECT_EQ(data[0].N("message_type"), 2);
    EXPECT_EQ(data[1].bytes, std::string("\0\1\2", 3));
    EXPECT_EQ(data[1].N("message_type"), 1);
    EXPECT_EQ(data[0].N("id"), s);

    // A text, then two binary messages in the same frame: all arrive, in
    // order, masked, each with its own key.
    EXPECT_EQ(SendRaw(s, "text!", kSendText), 5);
    EXPECT_EQ(SendRaw(s, "one", kSendBinary), 3);
    EXPECT_EQ(SendRaw(s, "two", kSendBinary), 3);
    // The peer prints the first byte in decimal and the unmasked payload in hex. 129 is 0x81, a
    // final text frame, 130 is 0x82, a final binary one, and 74 65 78 74 21 spells "text!".
    EXPECT_EQ(peer_->Await("frame"), "frame 129 masked 7465787421");
    EXPECT_EQ(peer_->Await("frame"), "frame 130 masked 6f6e65");
    EXPECT_EQ(peer_->Await("frame"), "frame 130 masked 74776f");
    EXPECT_EQ(peer_->Await("keys"), "keys fresh");

    // The server closes: the client echoes its code and sends nothing more.
    peer_->Say("close");
    EXPECT_EQ(peer_->Await("echo"), "echo 1000 masked");
    ASSERT_TRUE(FramesUntil([] { return LoggedHas("Lost connection to 127.0.0.1\n"); }));
    // The close has been handled by now, so the send fails at once and logs why, and no frame goes
    // out behind the echoed close.
    EXPECT_EQ(SendRaw(s, "late", kSendBinary), -1);
    EXPECT_TRUE(LoggedHas("Attempted to send packet on closed WebSocket\n"));
    EXPECT_EQ(EventsOfType(3).size(), 2u);
    Call("network_destroy", {Real(s)});
    // The peer is finished and released before the last count, since its own descriptors are part
    // of it.
    peer_->Finish();
    peer_.reset();
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(WebSocketClientTest, ARefusedUpgradeLogsTheBodyAndPostsAFailure)
{
    const int port = StartServer("refuse");
    const int32_t s = Socket();
    // The asynchronous call returns the socket id and not 0. The outcome comes later as a type 4
    // event, whose "succeeded" is 0 for the refusal.
    EXPECT_EQ(Call("network_connect_raw_async", {Real(s), ScriptText(Url("ws", port).c_str()), Real(0)}).val, s);
    ASSERT_TRUE(FramesUntil([] { return !EventsOfType(4).empty(); }));
    EXPECT_EQ(EventsOfType(4)[0].N("succeeded"), 0);
    const std::string id = "Socket(" + std::to_string(s) + "): ";
    EXPECT_TRUE(LoggedHas(id + "Bad HTTP response code from server (200)\n" ));
    // Each line of the response body is logged with its own socket prefix, so a body of two lines
    // makes two log entries.
    EXPECT_TRUE(LoggedHas(id + "line one\n" + id + "line two\n")) << RuntimeTest::Logged;
    // Ten more frames give a second failure event the chance to show up before the count is
    // checked.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(EventsOfType(4).size(), 1u);
}

TEST_F(WebSocketClientTest, AServerThatDoesNotCompleteTheUpgradeFailsTheConnect)
{
    const struct {
        const char* mode;
        const char* logged;
    } cases[] = {
        {"badaccept", "WebSocket upgrade failed"},
        {"garbage", "Error getting response status code"},
        {"stall", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        RuntimeTest::Logged.clear();
        const int descriptors = OpenDescriptors();
        const int port = StartServer(c.mode);
        // Only the stalled server should run into the deadline.
        g_network_connect_timeout = std::string(c.mode) == "stall" ? 300 : 50000;
        const int32_t s = Socket();
        EXPECT_EQ(Call("network_connect_raw", {Real(s), ScriptText(Url("ws", port).c_str()), Real(0)}).val, -1);
        EXPECT_TRUE(LoggedHas(c.logged)) << RuntimeTest::Logged;
        EXPECT_FALSE(LoggedHas("WebSocket connection established"));
        Call("network_destroy", {Real(s)});
        // Releasing the peer here also keeps two servers from overlapping: StartServer builds the
        // new peer before the assignment drops the old one.
        peer_.reset();
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
}

TEST_F(WebSocketClientTest, AFrameAServerMustNotSendClosesTheConnection)
{
    // The fault texts are the ones the frame decoder gives, which the client quotes in its log
    // line.
    const struct {
        const char* kind;
        const char* fault;
    } cases[] = {
        {"masked", "masked server frame"},
        {"reserved", "reserved bits set"},
        {"topbit", "length with its top bit set"},
        {"overlimit", "message over the size limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        RuntimeTest::Logged.clear();
        // Without this, data events from an earlier test step could break the check further down
        // that the bad frame delivered nothing.
        NetEvents().clear();
        const int descriptors = OpenDescriptors();
        const int port = StartServer(std::string("frame:") + c.kind);
        const int32_t s = Socket();
        // Sets the message size limit that the "overlimit" case runs into. It applies to all four
        // cases, so they differ only in the frame the server sends.
        Call("network_set_config", {Real(8), Real(s), Real(1024)});
        ASSERT_EQ(Call("network_connect_raw", {Real(s), ScriptText(Url("ws", port).c_str()), Real(0)}).val, 0);
        ASSERT_TRUE(FramesUntil([&] { return LoggedHas(std::string("WebSocket stream broken (") + c.fault + ")"); }))
            << RuntimeTest::Logged;
        // 1002 is the protocol's code for a protocol error. The client sends it for the oversized
        // message as well, and like its other frames it is masked.
        EXPECT_EQ(peer_->Await("echo"), "echo 1002 masked");
        EXPECT_EQ(SendRaw(s, "x", kSendBinary), -1);
        EXPECT_TRUE(EventsOfType(3).empty());
        Call("network_destroy", {Real(s)});
        peer_.reset();
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
}

TEST_F(WebSocketClientTest, FramedPacketsAndTheHandshakeWithTheEnginesOwnServer)
{
    // Port 0 lets the system pick a free port, and ServerPort reads back which one it was when the
    // URL is built.
    const int32_t server = static_cast<int32_t>(Call("network_create_server", {Real(6), Real(0), Real(4)}).val);
    ASSERT_GE(server, 0);
    const int32_t s = Socket();
    ASSERT_EQ(Call("network_connect", {Real(s), ScriptText(Url("ws", ServerPort(server)).c_str()), Real(0)}).val, 0)
        << RuntimeTest::Logged;
    const int32_t buffer = Buffer_Create(5, 0, 1);
    Buffer_WriteBytes(buffer, "ping!", 5);
    // The result counts the 5 payload bytes alone, without the packet framing added around them.
    EXPECT_EQ(Call("network_send_packet", {Real(s), Buffer_MakeHandle(buffer), Real(5)}).val, 5);
    ASSERT_TRUE(FramesUntil([&] {
        for (const NetEvent& e : EventsOfType(3))
            if (e.bytes == "ping!") return true;
        return false;
    }));
    // The server end of the connection is known only from the connect event, whose "socket" names
    // it. The -1 stays if no such event came, and the check after the loop stops the test.
    int32_t connection = -1;
    for (const NetEvent& e : EventsOfType(1)) connection = static_cast<int32_t>(e.N("socket"));
    ASSERT_GE(connection, 0);
    const int32_t back = Buffer_Create(5, 0, 1);
    Buffer_WriteBytes(back, "pong!", 5);
    Call("network_send_packet", {Real(connection), Buffer_MakeHandle(back), Real(5)});
    // Both ends live in this process and share one event list, so the client's data is picked out
    // by its socket id. The server's own "ping!" event carries another id and is passed over.
    ASSERT_TRUE(FramesUntil([&] {
        for (const NetEvent& e : EventsOfType(3))
            if (e.N("id") == s) return e.bytes == "pong!" && e.N("message_type") == 1;
        return false;
    }));
    Buffer_Free(buffer);
    Buffer_Free(back);
}

// A throwaway CA and two server certificates signed by it: one for
// 127.0.0.1, one for another name.
class TestCertificates {
public:
    // The CA comes first because its key signs the other two certificates. Each step runs only if
    // the ones before it succeeded, so one failed command leaves Ok() false.
    TestCertificates()
    {
        folder_.Write("ext.cnf",
                      "[ca]\nbasicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
                      "subjectKeyIdentifier=hash\n"
                      "[good]\nbasicConstraints=CA:FALSE\nsubjectAltName=IP:127.0.0.1\nextendedKeyUsage=serverAuth\n"
                      "[wrong]\nbasicConstraints=CA:FALSE\nsubjectAltName=DNS:elsewhere.invalid\n"
                      "extendedKeyUsage=serverAuth\n");
        // Opens a single quote that each use closes after the file name: d + "ca.key'" gives the
        // whole path in quotes. Dropping that closing quote would run the path into the rest of
        // the command.
        const std::string d = "'" + folder_.Path() + "/";
        // -nodes writes the key without encryption, so openssl does not stop to ask for a
        // passphrase.
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // The request is signed with its own key, which makes a self-signed root. The [ca] section
        // marks it as a CA; without that mark, verification would not accept it as an issuer.
        ok_ = Run("openssl req -new" + key + " -keyout " + d + "ca.key' -out " + d + "ca.csr' -subj /CN=LanternhopTestCA") &&
              Run("openssl x509 -req -in " + d + "ca.csr' -signkey " + d + "ca.key' -out " + d + "ca.pem' -days 2 -extfile " +
                  d + "ext.cnf' -extensions ca");
        for (const char* name : {"good", "wrong"}) {
            // The two certificates share an issuer and so need different serial numbers, 2 and 3.
            const std::string n = name;
            ok_ = ok_ && Run("openssl req -new" + key + " -keyout " + d + n + ".key' -out " + d + n + ".csr' -subj /CN=" + n) &&
                  Run("openssl x509 -req -in " + d + n + ".csr' -CA " + d + "ca.pem' -CAkey " + d + "ca.key' -set_serial " +
                      (n == "good" ? "2" : "3") + " -out " + d + n + ".pem' -days 2 -extfile " + d + "ext.cnf' -extensions " + n);
        }
    }
    bool Ok() const { return ok_; }
    std::string File(const std::string& name) const { return folder_.File(name); }

private:
    static bool Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }
    TempFolder folder_;
    bool ok_ = false;
};

TEST_F(WebSocketClientTest, SecureConnectionsVerifyTheServersCertificate)
{
    // The certificates are made with the command-line tool, so a machine without it skips the test
    // and does not report a failure.
    if (std::system("openssl version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no openssl command to make certificates";
    TestCertificates certificates;
    ASSERT_TRUE(certificates.Ok());
    // Neighbouring rows differ in one condition: the first two in whether the CA is trusted, the
    // last two in whether the certificate names 127.0.0.1. Each refusal thus has one cause.
    const struct {
        const char* name;
        bool trustCA;
        const char* certificate;
        bool connects;
    } cases[] = {
        {"without the CA", false, "good", false},
        {"with the CA", true, "good", true},
        {"for another name", true, "wrong", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RuntimeTest::Logged.clear();
        NetEvents().clear();
        const int descriptors = OpenDescriptors();
        HostNet_SetExtraCAFile(c.trustCA ? certificates.File("ca.pem") : "");
        const std::string cert = c.certificate;
        const int port = StartServer(c.connects ? "echo" : "chat",
                                     {"tls", certificates.File(cert + ".pem"), certificates.File(cert + ".key")});
        // A type-7 socket takes a ws:// URL and upgrades it.
        const int32_t s = Socket(7);
        const std::string url = c.connects ? Url("ws", port) : Url("wss", port);
        const double r = Call("network_connect_raw", {Real(s), ScriptText(url.c_str()), Real(0)}).val;
        if (!c.connects) {
            EXPECT_EQ(r, -1);
            EXPECT_TRUE(LoggedHas("certificate verify failed")) << RuntimeTest::Logged;
            // A result of 0 from rfind with position 0 means the line starts with this text, so
            // the peer may add its own reason after it.
            EXPECT_EQ(peer_->Await("tls refused").rfind("tls refused", 0), 0u);
        } else {
            ASSERT_EQ(r, 0) << RuntimeTest::Logged;
            EXPECT_TRUE(LoggedHas("is insecure - upgrading to wss://"));
            EXPECT_EQ(SendRaw(s, "secret", kSendText), 6);
            ASSERT_TRUE(FramesUntil([] { return !EventsOfType(3).empty(); }));
            EXPECT_EQ(EventsOfType(3)[0].bytes, "secret");
            EXPECT_EQ(EventsOfType(3)[0].N("message_type"), 2);
        }
        Call("network_destroy", {Real(s)});
        peer_.reset();
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
}

}  // namespace
