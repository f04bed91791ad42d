// HTTP requests of the http_* built-ins against a Python server the test
// starts on 127.0.0.1, and HTTPS against one with a certificate the test
// makes. Frames are driven by calling the HTTP-events step.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/Function/Function_Data_Structures/Function_Data_Structures.h"
#include "engine/Files/Function/Function_File.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Platform/MemoryManager.h"
#include "tests/support/AsyncEventLog.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/ScriptValues.h"
#include "tests/support/PeerServer.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"

namespace {

// A port that was free a moment ago: nothing listens there.
std::string RefusedUrl()
{
    // The port in the zeroed address is 0, so bind lets the system choose a free one.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    // The chosen port is known only after asking for it; until then the address still holds 0.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    // The socket never listened, and closing it gives the port back, so a connection to it is
    // refused.
    close(probe);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
}

// Each test gets its own save folders, event log and server. Requests run in the background, and
// their events reach the log only when a test runs frames through Await or One.
class HttpTest : public BuiltinCallTest {
protected:
    void Register() override
    {
        File_RegisterBuiltins();
        Function_Data_Structures_Register();
    }
    void TearDown() override
    {
        // The limits and timeouts are global, so each is put back for the next test, whatever this
        // one set. Transfers are stopped here while the server and the folders, which are members,
        // still exist.
        MemoryManager_SetHeapLimit(0);
        Http_Shutdown();
        Http_SetExtraCAFile(nullptr);
        Http_SetConnectTimeout(60000);
        Http_SetStallTimeout(HTTP_DEFAULT_STALL_SECONDS);
        Http_SetBodyLimit(HTTP_MAX_BODY_BYTES);
        BuiltinCallTest::TearDown();
    }

    // Runs frames until count events (progress reports not counted) came.
    std::vector<AsyncEventSeen> Await(size_t count)
    {
        // Every try runs one frame, which is what delivers events. After a timeout the events that
        // did come are still returned, so callers check the size before they index.
        EXPECT_TRUE(WaitFor([&] {
            ProcessHTTPResults();
            return AsyncEventLog::Finished().size() >= count;
        })) << "only " << AsyncEventLog::Finished().size() << " of " << count << " events came";
        return AsyncEventLog::Finished();
    }
    // Runs frames until a single request has finished, checks that the event belongs to it, and
    // empties the log so that the next call starts from nothing. It suits one request at a time: a
    // second event in the same wait fails the size check.
    AsyncEventSeen One(double id)
    {
        std::vector<AsyncEventSeen> events = Await(1);
        EXPECT_EQ(events.size(), 1u);
        // Without an event the size check has already failed; an empty one is returned so that the
        // test does not index an empty vector.
        if (events.empty()) return AsyncEventSeen{};
        EXPECT_EQ(events[0].kind, ASYNC_EVENT_HTTP);
        EXPECT_EQ(events[0].Number("id"), id);
        // This also drops progress reports, so a test that wants them uses Await instead. The
        // returned event is from a copy and outlives the clearing.
        AsyncEventLog::Events().clear();
        return events[0];
    }

    AreaFolders areas;
    AsyncEventLog log;
    PeerServer server{LH_HTTP_PEER};
};

TEST_F(HttpTest, GetAndPostSendTheAgentTheFormTypeAndTheBody)
{
    const double get = Call("http_get", {Str(server.Url("http", "/echo"))}).val;
    // A refused request returns -1 and posts no event, so waiting for one would only time out.
    ASSERT_GE(get, 0.0);
    AsyncEventSeen seen = One(get);
    EXPECT_EQ(seen.Number("status"), 0.0);
    EXPECT_EQ(seen.Number("http_status"), 200.0);
    EXPECT_EQ(seen.Text("url"), server.Url("http", "/echo"));
    EXPECT_NE(seen.Text("result").find("\"agent\": \"Corvane HTTP\""), std::string::npos) << seen.Text("result");
    EXPECT_NE(seen.Text("result").find("\"method\": \"GET\""), std::string::npos);

    const double post = Call("http_post_string", {Str(server.Url("http", "/echo")), Str("a=1&b=two")}).val;
    // Ids are handed out one after another, which the queue test below relies on as well.
    EXPECT_EQ(post, get + 1);
    seen = One(post);
    EXPECT_NE(seen.Text("result").find("\"method\": \"POST\""), std::string::npos);
    EXPECT_NE(seen.Text("result").find("\"type\": \"application/x-www-form-urlencoded\""), std::string::npos);
    EXPECT_NE(seen.Text("result").find("\"body\": \"a=1&b=two\""), std::string::npos);

    // The text result ends at the first zero byte.
    EXPECT_EQ(One(Call("http_get", {Str(server.Url("http", "/zero"))}).val).Text("result"), "before");
}

TEST_F(HttpTest, OnlyWebUrlsMakeRequests)
{
    // The scheme is matched by case, so HTTPS in capitals is refused like a foreign scheme, a
    // missing one or an empty text.
    for (const char* url : {"HTTPS://127.0.0.1/", "ftp://127.0.0.1/", "127.0.0.1", ""}) {
        EXPECT_EQ(Call("http_get", {Str(url)}).val, -1.0) << url;
        EXPECT_EQ(Call("http_post_string", {Str(url), Str("x")}).val, -1.0) << url;
    }
    // One frame, to show that a refused request leaves no event behind.
    ProcessHTTPResults();
    EXPECT_TRUE(AsyncEventLog::Events().empty());
}

TEST_F(HttpTest, RequestsCarryTheMethodHeadersAndAShortenedBody)
{
    // The buffer holds ten bytes, but the content-length header says 5, so only 01234 is sent and
    // the server sees a length of 5.
    const int32_t buffer = Buffer_Create(10, 1, 1);
    Buffer_WriteBytes(buffer, "0123456789", 10);
    const int headers = CreateDsMap(2, "content-length", 0.0, "5", "X-Test", 0.0, "yes");
    const double id =
        Call("http_request", {Str(server.Url("http", "/echo")), Str("PUT"), Num(headers), Num(buffer)}).val;
    const std::string echo = One(id).Text("result");
    EXPECT_NE(echo.find("\"method\": \"PUT\""), std::string::npos) << echo;
    EXPECT_NE(echo.find("\"body\": \"01234\""), std::string::npos) << echo;
    EXPECT_NE(echo.find("\"length\": \"5\""), std::string::npos) << echo;
    EXPECT_NE(echo.find("\"x\": \"yes\""), std::string::npos) << echo;

    // A header map of -1 stands for no headers, and the body may be a string instead of a buffer
    // number.
    const double text = Call("http_request", {Str(server.Url("http", "/echo")), Str("POST"), Num(-1), Str("plain")}).val;
    EXPECT_NE(One(text).Text("result").find("\"body\": \"plain\""), std::string::npos);
    Buffer_Free(buffer);
}

TEST_F(HttpTest, LineBreaksInHeadersOrMethodsAreRefused)
{
    // The three cases put a line break in a header's value, in a header's name (a line feed alone)
    // and in the method. Sent as they are, they would add lines of their own to the request.
    const int injected = CreateDsMap(1, "X-Test", 0.0, "a\r\nEvil: 1");
    const int badName = CreateDsMap(1, "X-Test\nEvil", 0.0, "1");
    EXPECT_EQ(Call("http_request", {Str(server.Url("http", "/echo")), Str("GET"), Num(injected), Str("")}).val, -1.0);
    EXPECT_EQ(Call("http_request", {Str(server.Url("http", "/echo")), Str("GET"), Num(badName), Str("")}).val, -1.0);
    EXPECT_EQ(Call("http_request", {Str(server.Url("http", "/echo")), Str("GET /x HTTP/1.0\r\n"), Num(-1), Str("")}).val,
              -1.0);
    ProcessHTTPResults();
    EXPECT_TRUE(AsyncEventLog::Events().empty());
}

TEST_F(HttpTest, CookiesAreKeptUnlessTheRequestBringsItsOwn)
{
    // One waits for the response, so the cookie is stored before the next request goes out.
    One(Call("http_get", {Str(server.Url("http", "/setcookie"))}).val);
    const std::string kept = One(Call("http_get", {Str(server.Url("http", "/echo"))}).val).Text("result");
    EXPECT_NE(kept.find("\"cookie\": \"flavour=lemon\""), std::string::npos) << kept;
    const int own = CreateDsMap(1, "Cookie", 0.0, "mine=1");
    const std::string mine =
        One(Call("http_request", {Str(server.Url("http", "/echo")), Str("GET"), Num(own), Str("")}).val).Text("result");
    // The closing quote matters: it shows that the stored cookie was replaced by the request's own
    // and not added to it.
    EXPECT_NE(mine.find("\"cookie\": \"mine=1\""), std::string::npos) << mine;
}

TEST_F(HttpTest, ResponseHeadersAreThoseOfTheFinalResponse)
{
    const AsyncEventSeen seen = One(Call("http_get", {Str(server.Url("http", "/redirect"))}).val);
    EXPECT_EQ(seen.Number("http_status"), 200.0);
    EXPECT_EQ(seen.headers.count("X-Gone"), 0u);
    // Asserted, since at() below throws when the name is missing.
    ASSERT_EQ(seen.headers.count("X-One"), 1u);
    EXPECT_EQ(seen.headers.at("X-One"), "1"); // a repeated name keeps its first value
    EXPECT_EQ(seen.headers.at("X-Two"), "2");
}

// A redirect is followed, not answered: when what it leads to fails, the
// request has read no response.
TEST_F(HttpTest, ARedirectThatLeadsNowhereReadsNoResponse)
{
    const AsyncEventSeen seen = One(Call("http_get", {Str(server.Url("http", "/goto?" + RefusedUrl()))}).val);
    EXPECT_EQ(seen.Number("status"), -1.0);
    // No final response was read, so this 200 is the default value and not an answer from a
    // server. The failure shows in status alone.
    EXPECT_EQ(seen.Number("http_status"), 200.0);
    EXPECT_EQ(seen.headers.count("X-Gone"), 0u);
}

TEST_F(HttpTest, UnsafeCharactersOfTheUrlAreSentEscaped)
{
    // Unsafe characters and the bytes above 127 become percent codes: the space turns into %20 and
    // the two bytes C3 A9 into %C3%A9. The slashes, the question mark and the equals sign stay,
    // and the part from # on is not sent. The event still reports the URL as the script wrote it.
    const std::string url = server.Url("http", "/echo/a b\"<>\\^`{|}\xC3\xA9?q=c d#part");
    const AsyncEventSeen seen = One(Call("http_get", {Str(url)}).val);
    EXPECT_EQ(seen.Number("status"), 0.0);
    EXPECT_EQ(seen.Text("url"), url);
    EXPECT_NE(seen.Text("result").find("\"path\": \"/echo/a%20b%22%3C%3E%5C%5E%60%7B%7C%7D%C3%A9?q=c%20d\""),
              std::string::npos)
        << seen.Text("result");
}

// A server that takes the request and never answers, or stops in the middle
// of a body, must not keep a request thread: the transfer fails once nothing
// has come for the stall timeout. A claimed length sizes nothing.
TEST_F(HttpTest, StalledTransfersFailAndClaimedLengthsReserveNothing)
{
    // One second instead of the default, so the test does not wait long for the two transfers to
    // fail.
    Http_SetStallTimeout(1);
    const double silent = Call("http_get", {Str(server.Url("http", "/silent"))}).val;
    const double claims = Call("http_get", {Str(server.Url("http", "/claims?1000000000"))}).val;
    HTTP_REQ_CONTEXT* claiming = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        // Ten bytes is where this server stops sending. Waiting for exactly that count catches the
        // transfer when it is stalled and its fields no longer change.
        claiming = AsyncRequest_FindLast([](const HTTP_REQ_CONTEXT* r) { return r->bytesReceived.load() == 10; });
        return claiming != nullptr;
    }));
    // Read before Await, whose frames deliver the failure and may end the request the pointer
    // refers to.
    EXPECT_EQ(claiming->id, claims);
    EXPECT_EQ(claiming->contentLength.load(), 1000000000);
    // The capacity must stay under 1 MiB (1048576 bytes) although the server claims 1000000000:
    // memory follows the bytes that arrive, not the header.
    EXPECT_LT(claiming->capacity, 1 << 20);
    const std::vector<AsyncEventSeen> events = Await(2);
    ASSERT_EQ(events.size(), 2u);
    for (const AsyncEventSeen& e : events) {
        // Both transfers stall for about the same time, so their events may come in either order.
        EXPECT_TRUE(e.Number("id") == silent || e.Number("id") == claims) << e.Number("id");
        EXPECT_EQ(e.Number("status"), -1.0) << e.Number("id");
    }
    EXPECT_EQ(Http_RunningCount(), 0);
}

// A body that outgrows the memory it may have fails its own request; the
// next request is served as before.
TEST_F(HttpTest, ABodyThatFindsNoMemoryFailsItsRequest)
{
    // The body has 4000000 bytes and the heap may use 1048576, so the transfer runs out of room
    // partway.
    MemoryManager_SetHeapLimit(1 << 20);
    const AsyncEventSeen seen = One(Call("http_get", {Str(server.Url("http", "/bytes?4000000"))}).val);
    // Lifted before the checks, so that neither they nor the next request run short of memory.
    MemoryManager_SetHeapLimit(0);
    EXPECT_EQ(seen.Number("status"), -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("HttpError:"), std::string::npos);
    EXPECT_NE(RuntimeTest::Logged.find("does not fit in memory"), std::string::npos) << RuntimeTest::Logged;
    EXPECT_EQ(One(Call("http_get", {Str(server.Url("http", "/bytes?300000"))}).val).Number("status"), 0.0);
}

// Past the largest body, whether the body never ends or its length is
// claimed up front, the request fails with the status the server sent and
// hands the script nothing of what came: no text, no bytes in the buffer.
// The limit is lowered for the test; the real one is a gigabyte.
TEST_F(HttpTest, ABodyPastTheLimitFailsWithItsStatusAndNoBody)
{
    // That is 262144 bytes, so the body of 300000 is 37856 too long, while the endless one would
    // pass any limit.
    constexpr int32_t kLimit = 256 * 1024;
    Http_SetBodyLimit(kLimit);
    for (const std::string path : {"/endless", "/bytes?300000"}) {
        SCOPED_TRACE(path);
        // Emptied for each path, or the message from the first pass would satisfy the check in the
        // second.
        RuntimeTest::Logged.clear();
        const AsyncEventSeen text = One(Call("http_get", {Str(server.Url("http", path))}).val);
        EXPECT_EQ(text.Number("status"), -1.0);
        EXPECT_EQ(text.Number("http_status"), 200.0);
        EXPECT_EQ(text.Text("result"), "");
        EXPECT_NE(RuntimeTest::Logged.find("longer than the largest allowed"), std::string::npos)
            << RuntimeTest::Logged;

        const int32_t buffer = Buffer_Create(0, 1, 1);
        const AsyncEventSeen bytes =
            One(Call("http_request", {Str(server.Url("http", path)), Str("GET"), Num(-1), Num(buffer)}).val);
        EXPECT_EQ(bytes.Number("status"), -1.0);
        EXPECT_EQ(bytes.Number("sizeDownloaded"), 0.0);
        // The bytes that came before the limit was hit must not show up in the script's buffer.
        EXPECT_EQ(Buffer_GetByIndex(buffer)->m_UsedSize, 0u);
        Buffer_Free(buffer);
    }
    // A body of the limit exactly is whole.
    const AsyncEventSeen whole = One(Call("http_get_file", {Str(server.Url("http", "/bytes?" + std::to_string(kLimit))),
                                                            Str("whole.bin")})
                                         .val);
    EXPECT_EQ(whole.Number("status"), 0.0);
    EXPECT_EQ(areas.save.Read("whole.bin").size(), static_cast<size_t>(kLimit));
}

TEST_F(HttpTest, NineRequestsRunEightAtATime)
{
    double first = -1;
    for (int i = 0; i < 9; ++i) {
        // The server holds each answer back, so the first eight are still running when the count
        // is read below.
        const double id = Call("http_get", {Str(server.Url("http", "/slow?400"))}).val;
        if (i == 0) first = id;
    }
    // No frame has run yet: requests start inside the built-in call itself, and the ninth finds
    // all eight places taken.
    EXPECT_EQ(Http_RunningCount(), 8);
    HTTP_REQ_CONTEXT* waiting = AsyncRequest_FindLast([](const HTTP_REQ_CONTEXT* r) {
        return r->state.load() == HTTP_STATE_WAIT_GET;
    });
    ASSERT_NE(waiting, nullptr);
    // Ids are consecutive, so the ninth request has the first id plus 8.
    EXPECT_EQ(waiting->id, first + 8);
    // Nine events can come only if the waiting request starts once a running one has made room.
    const std::vector<AsyncEventSeen> events = Await(9);
    for (const AsyncEventSeen& e : events) EXPECT_EQ(e.Number("status"), 0.0) << e.Number("id");
    AsyncEventLog::Events().clear();
    // The server reports the most requests it saw at one time. Text that is not a number would
    // read as 0 and fail the lower bound.
    const double peak = std::atof(One(Call("http_get", {Str(server.Url("http", "/peak"))}).val).Text("result").c_str());
    EXPECT_GE(peak, 1.0);
    EXPECT_LE(peak, 8.0);
}

TEST_F(HttpTest, ProgressOfAChunkedBodyHasNoContentLength)
{
    const double id = Call("http_get", {Str(server.Url("http", "/chunked"))}).val;
    // Await leaves the progress reports in the log for the loop below, where One would have
    // cleared them.
    const std::vector<AsyncEventSeen> finished = Await(1);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].Text("result"), "first second");
    // The body came in two parts half a second apart: frames in between
    // reported progress.
    bool sawProgress = false;
    for (const AsyncEventSeen& e : AsyncEventLog::Events()) {
        // Status 1 marks a progress report; 0 is success and -1 a failure.
        if (e.Number("status") != 1.0) continue;
        sawProgress = true;
        EXPECT_EQ(e.Number("id"), id);
        EXPECT_EQ(e.Number("contentLength"), -1.0);
    }
    // Without this the test would pass when no progress was reported and the loop checked nothing.
    EXPECT_TRUE(sawProgress);
}

TEST_F(HttpTest, DownloadsFillABufferOrAFile)
{
    // The buffer starts with size 0 and has to grow with the download.
    const int32_t buffer = Buffer_Create(0, 1, 1);
    IBuffer* b = Buffer_GetByIndex(buffer);
    const double id = Call("http_request", {Str(server.Url("http", "/bytes?200000")), Str("GET"), Num(-1), Num(buffer)}).val;
    // The count is raised by the call itself, before any frame has run, and falls back to 0 once
    // the event has been delivered.
    EXPECT_EQ(b->m_RefCount.load(), 1); // held while the download runs
    const AsyncEventSeen seen = One(id);
    EXPECT_EQ(seen.Number("status"), 0.0);
    EXPECT_EQ(seen.Number("result"), 200000.0);
    EXPECT_EQ(seen.Number("sizeDownloaded"), 200000.0);
    EXPECT_EQ(b->m_RefCount.load(), 0);
    ASSERT_GE(b->m_UsedSize, 200000u);
    bool same = true;
    // Byte i of the server's body is (i * 7 + 3) % 251: byte 0 is 3, and byte 36 is 255 % 251 = 4.
    // The loop stops at the first difference.
    for (int i = 0; i < 200000 && same; ++i) same = b->m_pData[i] == (i * 7 + 3) % 251;
    EXPECT_TRUE(same);
    Buffer_Free(buffer);

    const double file = Call("http_get_file", {Str(server.Url("http", "/bytes?5000")), Str("down/file.bin")}).val;
    const AsyncEventSeen saved = One(file);
    EXPECT_EQ(saved.Number("status"), 0.0);
    // For a file download the result is the full path in the save folder. The subfolder down did
    // not exist before the request.
    EXPECT_EQ(saved.Text("result"), areas.save.File("down/file.bin"));
    const std::string bytes = areas.save.Read("down/file.bin");
    ASSERT_EQ(bytes.size(), 5000u);
    // The last byte is 34996 % 251 = 107; together with the size it shows that the end of the body
    // was written too.
    EXPECT_EQ(static_cast<unsigned char>(bytes[4999]), (4999 * 7 + 3) % 251);
}

TEST_F(HttpTest, ARefusedConnectionFailsWithTheDefaultStatus)
{
    const std::string url = RefusedUrl();
    const AsyncEventSeen seen = One(Call("http_get", {Str(url)}).val);
    EXPECT_EQ(seen.Number("status"), -1.0);
    EXPECT_EQ(seen.Number("http_status"), 200.0);
    // A failed download writes no file.
    EXPECT_EQ(One(Call("http_get_file", {Str(url), Str("never.bin")}).val).Number("status"), -1.0);
    // The test folder's Read gives this text for a file that does not exist, which tells it apart
    // from an empty one.
    EXPECT_EQ(areas.save.Read("never.bin"), "<missing>");
}

TEST_F(HttpTest, TheConnectTimeoutIsClamped)
{
    // Pairs of the value set and the value read back. The range is 1 to 600000: 0 and -5 rise to
    // 1, 700000 falls to 600000, and values inside or on the edge stay as they are.
    const double cases[][2] = {{0, 1}, {-5, 1}, {700000, 600000}, {600000, 600000}, {2500, 2500}};
    for (const auto& c : cases) {
        Call("http_set_connect_timeout", {Num(c[0])});
        EXPECT_EQ(Call("http_get_connect_timeout").kind & RVALUE_KIND_MASK, KIND_INT32);
        // The getter returns a 32-bit integer, so the value is read from v32 and not from the real
        // number in val.
        EXPECT_EQ(Call("http_get_connect_timeout").v32, c[1]) << c[0];
    }
    EXPECT_EQ(Text(Call("http_get_request_crossorigin")), "");
}

TEST_F(HttpTest, ShutdownStopsRunningTransfersAndFreesTheirRequests)
{
    for (int i = 0; i < 3; ++i) Call("http_get", {Str(server.Url("http", "/slow?20000"))});
    Call("http_get_file", {Str(server.Url("http", "/slow?20000")), Str("late.bin")});
    // Four requests fit under the limit of eight, so all of them get to run. Waiting for that
    // makes the shutdown meet live transfers and not queued ones.
    ASSERT_TRUE(WaitFor([] { return Http_RunningCount() == 4; }));
    Http_Shutdown();
    EXPECT_EQ(Http_RunningCount(), 0);
    // A frame after the shutdown would deliver whatever was left. TearDown calls the shutdown once
    // more, so a second call has to be harmless.
    ProcessHTTPResults();
    EXPECT_TRUE(AsyncEventLog::Events().empty());
}

// A certificate for 127.0.0.1 made for the test.
class HttpsTest : public HttpTest {
protected:
    // Makes a self-signed certificate and its key in a folder of the test's own. The address is
    // given as subjectAltName because the URLs name the host by IP address.
    HttpsTest()
    {
        const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                    "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
                                    keys.File("key.pem") + "' -out '" + keys.File("cert.pem") + "' >/dev/null 2>&1";
        // A constructor cannot end a test, so the outcome is kept here and asserted at the start
        // of the test. It stays false when the openssl tool is missing or fails.
        made = std::system(command.c_str()) == 0;
    }
    TempFolder keys;
    bool made = false;
};

TEST_F(HttpsTest, AServerCertificateIsTrustedOnlyWhenNamed)
{
    ASSERT_TRUE(made);
    // A second server beside the plain one of the base class, started with the certificate and
    // key.
    PeerServer secure{LH_HTTP_PEER, {keys.File("cert.pem"), keys.File("key.pem")}};
    // The certificate is signed by itself and by no authority the client knows, so the connection
    // fails.
    const AsyncEventSeen refused = One(Call("http_get", {Str(secure.Url("https", "/headers"))}).val);
    EXPECT_EQ(refused.Number("status"), -1.0);

    // The certificate serves as its own authority. The setting applies to requests made from now
    // on, and TearDown clears it for later tests.
    Http_SetExtraCAFile(keys.File("cert.pem").c_str());
    const AsyncEventSeen trusted = One(Call("http_get", {Str(secure.Url("https", "/headers"))}).val);
    EXPECT_EQ(trusted.Number("status"), 0.0);
    EXPECT_EQ(trusted.Number("http_status"), 200.0);
    EXPECT_EQ(trusted.Text("result"), "headers");
}

} // namespace
