// HTTP requests on threads of their own, over the host's transfers.

#include "engine/Files/IO/Http_Client.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/MemoryManager.h"
#include "host/net/HttpClient.h"
#include "host/net/Trust.h"

namespace {

constexpr const char* kTag = "Files/IO/Http_Client";
constexpr int32_t kDataBlockBytes = 128 * 1024;
constexpr size_t kMaxThreads = 8;
constexpr int32_t kDefaultConnectTimeoutMs = 60000;
constexpr int32_t kMaxConnectTimeoutMs = 600000;

enum class RequestKind { Get, Post, Full };

std::atomic<int32_t> ConnectTimeoutMs{kDefaultConnectTimeoutMs};
std::atomic<int32_t> StallTimeoutSeconds{HTTP_DEFAULT_STALL_SECONDS};
std::atomic<int32_t> BodyLimitBytes{HTTP_MAX_BODY_BYTES};
bool LoggingOn = false;
// Set by the shutdown: running transfers stop at their next progress call.
std::atomic<bool> StopAll{false};

} // namespace

struct HTTP_REQ_CONTEXT_FULL : HTTP_REQ_CONTEXT {
    HTTP_REQ_CONTEXT_FULL(const char* url, RequestKind kind, HttpProcessFn process, HttpFreeFn free, void* user,
                          int32_t timeout)
        : HTTP_REQ_CONTEXT(url, kDataBlockBytes, process, free, user, false), kind(kind), connectTimeoutMs(timeout),
          stallSeconds(StallTimeoutSeconds.load(std::memory_order_relaxed)),
          bodyLimit(BodyLimitBytes.load(std::memory_order_relaxed))
    {
    }

    RequestKind kind;
    int32_t connectTimeoutMs;
    int32_t stallSeconds;
    int32_t bodyLimit;
    std::vector<uint8_t> body; // sent as it is; kept apart from the data block the response fills
    bool hasBody = false;
    std::string method;
    std::string headerText;
    bool noCookies = false;
    std::string errorText; // written by the request's thread, read after it ended
    std::atomic<bool> threadEnded{false};
};

namespace {

struct RunningRequest {
    std::thread thread;
    HTTP_REQ_CONTEXT_FULL* request;
};

// Main thread only.
std::vector<RunningRequest> Running;

// Reports the response into the request, on its thread.
class RequestSink final : public HostHttpSink {
public:
    explicit RequestSink(HTTP_REQ_CONTEXT_FULL& request) : request_(request) {}

    void OnStatusLine() override
    {
        DsMutexGuard lock;
        if (CDS_Map* map = DsMap_Get(request_.headerMap)) map->Clear();
    }

    void OnHeader(const std::string& name, const std::string& value) override
    {
        DsMutexGuard lock;
        CDS_Map* map = DsMap_Get(request_.headerMap);
        if (map == nullptr) {
            DebugConsole.Output("Unable to find ResponseHeaders map\n");
            return;
        }
        map->AddKeyValue(name.c_str(), 0.0, value.c_str());
    }

    // The claimed length is only reported: a server may claim a gigabyte
    // and send ten bytes, so the block grows as the body comes.
    void OnHeadersDone(int status, int64_t contentLength) override
    {
        request_.httpStatus.store(status, std::memory_order_release);
        if (contentLength >= 0 && contentLength <= request_.bodyLimit) {
            request_.contentLength.store(static_cast<int32_t>(contentLength), std::memory_order_release);
        } else if (contentLength > request_.bodyLimit) {
            failure_ = Failure::TooLong;
        }
        request_.state.store(HTTP_STATE_RECEIVING, std::memory_order_release);
    }

    bool OnBody(const uint8_t* data, size_t size) override
    {
        if (failure_ != Failure::None) return false;
        const int64_t received = request_.bytesReceived.load(std::memory_order_relaxed);
        const int64_t wanted = received + static_cast<int64_t>(size);
        if (wanted > request_.bodyLimit) {
            failure_ = Failure::TooLong;
            return false;
        }
        if (wanted > request_.capacity) {
            // Half again, in 64 bits, never past the largest body.
            const int64_t half = static_cast<int64_t>(request_.capacity) + request_.capacity / 2;
            if (!Grow(std::min<int64_t>(std::max(half, wanted), request_.bodyLimit), received)) {
                failure_ = Failure::NoMemory;
                return false;
            }
        }
        std::memcpy(request_.data + received, data, size);
        request_.bytesReceived.store(static_cast<int32_t>(wanted), std::memory_order_release);
        return true;
    }

    bool ShouldStop() override { return StopAll.load(std::memory_order_relaxed); }

    // After a transfer the sink stopped: the part of the body that came is
    // no result (a body cut at the limit would pass for the whole one, and
    // hold up to the limit in memory until the request is freed), so the
    // block goes now and the request ends with none.
    void DropBody()
    {
        if (failure_ == Failure::None) return;
        MemoryManager_Free(request_.data);
        request_.data = nullptr;
        request_.capacity = 0;
        request_.bytesReceived.store(0, std::memory_order_release);
    }

    // Why the sink stopped the transfer, when it did.
    const char* FailureText() const
    {
        switch (failure_) {
        case Failure::TooLong: return "the response body is longer than the largest allowed";
        case Failure::NoMemory: return "the response body does not fit in memory";
        default: return nullptr;
        }
    }

private:
    enum class Failure { None, TooLong, NoMemory };

    // The data block becomes a new one of the given size that starts with
    // the kept bytes. Asked quietly: on this thread a shortage must fail the
    // request, not the game. False, the old block kept, when there is no
    // memory for it.
    bool Grow(int64_t bytes, int64_t kept)
    {
        auto* block = static_cast<uint8_t*>(MemoryManager_AllocAligned(static_cast<uint64_t>(bytes), 1, kTag, __LINE__));
        if (block == nullptr) return false;
        if (kept > 0) std::memcpy(block, request_.data, static_cast<size_t>(kept));
        MemoryManager_Free(request_.data);
        request_.data = block;
        request_.capacity = static_cast<int32_t>(bytes);
        return true;
    }

    HTTP_REQ_CONTEXT_FULL& request_;
    Failure failure_ = Failure::None;
};

void RunRequest(HTTP_REQ_CONTEXT_FULL* request)
{
    HostHttpRequest transfer;
    transfer.url = request->url;
    transfer.connectTimeoutMs = request->connectTimeoutMs;
    transfer.stallSeconds = request->stallSeconds;
    transfer.body = request->body.data();
    transfer.bodyLength = request->body.size();
    transfer.hasBody = request->hasBody;
    switch (request->kind) {
    case RequestKind::Get:
        transfer.method = "GET";
        request->state.store(HTTP_STATE_SENDING, std::memory_order_release);
        break;
    case RequestKind::Post:
        transfer.method = "POST";
        transfer.headerLines = "Content-Type: application/x-www-form-urlencoded\r\n";
        request->state.store(HTTP_STATE_SENDING, std::memory_order_release);
        break;
    case RequestKind::Full:
        transfer.method = request->method;
        transfer.headerLines = request->headerText;
        transfer.noCookies = request->noCookies;
        if (request->method == "POST") request->state.store(HTTP_STATE_POSTING, std::memory_order_release);
        if (request->method == "GET") request->state.store(HTTP_STATE_SENDING, std::memory_order_release);
        break;
    }
    RequestSink sink(*request);
    std::string error;
    if (HostHttp_Perform(transfer, sink, &error)) {
        request->done.store(1, std::memory_order_release);
    } else {
        if (const char* why = sink.FailureText()) error = why;
        sink.DropBody();
        request->errorText = "HttpSendRequest: " + error;
    }
    request->threadEnded.store(true, std::memory_order_release);
}

// False when all request threads are busy (the request then waits).
bool StartThread(HTTP_REQ_CONTEXT_FULL* request)
{
    if (Running.size() >= kMaxThreads) return false;
    try {
        Running.push_back(RunningRequest{std::thread(RunRequest, request), request});
    } catch (const std::system_error& failure) {
        DebugConsole.Output("Create Http Thread: %s\n", failure.what());
        Http_RemoveRequest(request);
    }
    return true;
}

void Start(HTTP_REQ_CONTEXT_FULL* request)
{
    if (StartThread(request)) return;
    const int32_t waiting = request->kind == RequestKind::Get    ? HTTP_STATE_WAIT_GET
                            : request->kind == RequestKind::Post ? HTTP_STATE_WAIT_POST
                                                                 : HTTP_STATE_WAIT_REQUEST;
    request->state.store(waiting, std::memory_order_release);
}

bool IsWaiting(const HTTP_REQ_CONTEXT* request)
{
    const int32_t state = request->state.load(std::memory_order_acquire);
    return state == HTTP_STATE_WAIT_GET || state == HTTP_STATE_WAIT_POST || state == HTTP_STATE_WAIT_REQUEST;
}

void CopyBody(HTTP_REQ_CONTEXT_FULL* request, const void* body, size_t length)
{
    const auto* bytes = static_cast<const uint8_t*>(body);
    request->body.assign(bytes, bytes + length);
    request->hasBody = true;
}

} // namespace

bool Http_StartGet(const char* url, HttpProcessFn process, HttpFreeFn free, void* user, int32_t connectTimeoutMs)
{
    Start(new HTTP_REQ_CONTEXT_FULL(url, RequestKind::Get, process, free, user, connectTimeoutMs));
    return true;
}

bool Http_StartPost(const char* url, const char* body, HttpProcessFn process, HttpFreeFn free, void* user,
                    int32_t connectTimeoutMs)
{
    auto* request = new HTTP_REQ_CONTEXT_FULL(url, RequestKind::Post, process, free, user, connectTimeoutMs);
    const char* text = body != nullptr ? body : "";
    CopyBody(request, text, std::strlen(text));
    Start(request);
    return true;
}

bool Http_StartRequest(const char* url, const char* method, const char* headerText, const void* body,
                       HttpProcessFn process, HttpFreeFn free, void* user, int32_t connectTimeoutMs,
                       int32_t bodyLength, bool noCookies)
{
    auto* request = new HTTP_REQ_CONTEXT_FULL(url, RequestKind::Full, process, free, user, connectTimeoutMs);
    request->method = method != nullptr ? method : "GET";
    request->headerText = headerText != nullptr ? headerText : "";
    request->noCookies = noCookies;
    if (body != nullptr) {
        const size_t length =
            bodyLength < 0 ? std::strlen(static_cast<const char*>(body)) : static_cast<size_t>(bodyLength);
        CopyBody(request, body, length);
    }
    Start(request);
    return true;
}

void Http_Poll()
{
    for (size_t i = 0; i < Running.size();) {
        HTTP_REQ_CONTEXT_FULL* request = Running[i].request;
        if (!request->threadEnded.load(std::memory_order_acquire)) {
            ++i;
            continue;
        }
        Running[i].thread.join();
        if (!request->errorText.empty() && LoggingOn) DebugConsole.Output("HttpError:%s\n", request->errorText.c_str());
        request->state.store(HTTP_STATE_DONE, std::memory_order_release);
        const bool wasFull = Running.size() == kMaxThreads;
        Running[i] = std::move(Running.back());
        Running.pop_back();
        if (wasFull) {
            // The list holds the newest first: its last waiting request has
            // waited longest.
            if (auto* next = static_cast<HTTP_REQ_CONTEXT_FULL*>(AsyncRequest_FindLast(IsWaiting))) {
                next->state.store(HTTP_STATE_STARTED, std::memory_order_release);
                StartThread(next);
            }
        }
        // The entry moved into this place is looked at in the next frame.
        ++i;
    }
}

void Http_Shutdown()
{
    StopAll.store(true, std::memory_order_relaxed);
    for (RunningRequest& running : Running) running.thread.join();
    Running.clear();
    AsyncRequest_DestroyAll();
    StopAll.store(false, std::memory_order_relaxed);
}

int32_t Http_GetConnectTimeout()
{
    return ConnectTimeoutMs.load(std::memory_order_relaxed);
}

void Http_SetConnectTimeout(int32_t milliseconds)
{
    ConnectTimeoutMs.store(std::clamp(milliseconds, 1, kMaxConnectTimeoutMs), std::memory_order_relaxed);
}

void Http_SetStallTimeout(int32_t seconds)
{
    StallTimeoutSeconds.store(std::max(seconds, 1), std::memory_order_relaxed);
}

void Http_SetBodyLimit(int32_t bytes)
{
    BodyLimitBytes.store(std::clamp(bytes, 1, HTTP_MAX_BODY_BYTES), std::memory_order_relaxed);
}

void Http_SetLogging(bool on)
{
    LoggingOn = on;
}

void Http_SetExtraCAFile(const char* path)
{
    HostNet_SetExtraCAFile(path != nullptr ? path : "");
}

int32_t Http_RunningCount()
{
    return static_cast<int32_t>(Running.size());
}

const uint8_t* Http_Body(const HTTP_REQ_CONTEXT* request, int32_t* size)
{
    *size = request->bytesReceived.load(std::memory_order_acquire);
    return request->data;
}
