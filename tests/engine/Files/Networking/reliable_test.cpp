// Reliable UDP against a python peer computing the same checksum.

#include "tests/engine/Files/Networking/network_test_support.h"

#include <arpa/inet.h>

#include "engine/Files/Networking/Network_Clock.h"
#include "engine/Files/Networking/Network_Reliable.h"
#include "engine/Files/Support/Checksum.h"
#include "tests/engine/Files/Code/runtime_test_support.h"

namespace {

using RuntimeTest::Real;

int64_t g_now = 0;
int64_t TestClock() { return g_now; }

class ReliableTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        Reliable_Reset();
        g_now = 1000000000;
        Network_SetClock(TestClock);
    }
    void TearDown() override
    {
        Network_SetClock(nullptr);
        Reliable_Reset();
        NetworkTest::TearDown();
    }
};

TEST(ReliableChecksum, DataDatagramVector)
{
    const uint8_t bytes[8] = {1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(CRC32_Bytes(bytes, 8), 0xFC7EE883u);
}

TEST_F(ReliableTest, DamageRepeatsBatchedAcksAndResends)
{
    const int32_t socket = static_cast<int32_t>(Call("network_create_socket_ext", {Real(1), Real(0)}).val);
    ASSERT_GE(socket, 0);
    Call("network_set_config", {Real(2), Real(socket)});
    int32_t port = 0;
    ASSERT_TRUE(hostnet::LocalPort(g_SocketSlots[socket].socket->osSocket, &port));
    NetPeer peer("rely", port);
    const int peerPort = std::stoi(peer.Await("port").substr(5));
    EXPECT_EQ(peer.Await("vector"), "vector 0xfc7ee883");

    // Damaged in transit: dropped; the sender's re-send is delivered.
    peer.Say("damaged");
    peer.Await("done damaged");
    ASSERT_TRUE(FramesUntil([] { return RuntimeTest::Logged.find("RELY: crc on incoming packet") != std::string::npos; }));
    EXPECT_TRUE(EventsOfType(3).empty());
    peer.Say("resend");
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(3).size() == 1; }));
    EXPECT_EQ(EventsOfType(3)[0].bytes, "payload");

    // A repeat is delivered once.
    peer.Say("twice");
    peer.Await("done twice");
    ASSERT_TRUE(FramesUntil([] { return RuntimeTest::Logged.find("Already received packet 8 from 127.0.0.1:") != std::string::npos; }));
    EXPECT_EQ(EventsOfType(3).size(), 2u);

    // A short datagram is dropped without being read past its end.
    peer.Say("short");
    peer.Await("done short");

    // 254 waiting numbers are acknowledged at once, without the timer.
    peer.Say("many");
    peer.Await("done many");
    ASSERT_TRUE(FramesUntil([] { return EventsOfType(3).size() == 256; }));
    peer.Say("recv");
    EXPECT_EQ(peer.Await("ack"), "ack True 254 [7]");
    peer.Await("done recv");

    // The engine's data goes out checksummed and comes again 3 s later
    // until acknowledged.
    const int32_t buffer = Buffer_Create(4, 0, 1);
    Buffer_WriteBytes(buffer, "tick", 4);
    EXPECT_EQ(Call("network_send_udp", {Real(socket), [] { RValue v{}; RValue_MakeString(&v, "127.0.0.1"); return v; }(),
                                        Real(peerPort), Buffer_MakeHandle(buffer), Real(4)}).val,
              4);
    peer.Say("recv");
    const std::string first = peer.Await("data");
    peer.Await("done recv");
    EXPECT_EQ(first.substr(0, 10), "data True ");
    // The acknowledgement timer and older pending datagrams go first: the
    // peer skips them.
    g_now += 3100000;
    peer.Say("recvdata");
    const std::string again = peer.Await("data");
    peer.Await("done recv");
    EXPECT_EQ(again, first);
    const std::string sequence = first.substr(10, first.find(' ', 10) - 10);
    const int32_t pendingBefore = Reliable_PendingCount();
    peer.Say("ack " + sequence);
    peer.Await("done ack");
    ASSERT_TRUE(FramesUntil([&] { return Reliable_PendingCount() < pendingBefore; }));
    peer.Finish();
    Buffer_Free(buffer);
}

}  // namespace
