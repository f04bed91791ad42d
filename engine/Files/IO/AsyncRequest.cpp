// The request list, posted async events and the per-frame walk.

#include "engine/Files/IO/AsyncRequest.h"

#include <cstring>
#include <memory>
#include <mutex>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/DeferredCall.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Files/Object/AsyncEvent_Perform.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/Mutex.h"

namespace {

constexpr const char* kTag = "Files/IO/AsyncRequest";

std::atomic<int32_t> g_NextId{0};
static_assert(sizeof(std::atomic<int32_t>) == sizeof(int32_t));

// The list, under "HttpMutex".
HTTP_REQ_CONTEXT* g_Head = nullptr;

// Posted events not yet moved to the list, in posting order. The lock is a
// leaf: nothing else is taken while it is held.
std::mutex g_PostedLock;
HTTP_REQ_CONTEXT* g_PostedHead = nullptr;
HTTP_REQ_CONTEXT* g_PostedTail = nullptr;

AsyncEventPerformer g_Performer = PerformAsyncEvent;

Mutex* HttpMutex()
{
    static Mutex* const holder = [] {
        auto* made = new Mutex();
        Mutex_Init(made, "HttpMutex");
        return made;
    }();
    return holder;
}

// Moves the posted events to the list's tail; false when there were none.
bool TakePosted()
{
    HTTP_REQ_CONTEXT* first = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_PostedLock);
        first = g_PostedHead;
        g_PostedHead = nullptr;
        g_PostedTail = nullptr;
    }
    if (first == nullptr) return false;
    HTTP_REQ_CONTEXT** link = &g_Head;
    while (*link != nullptr) link = &(*link)->next;
    *link = first;
    return true;
}

// Under "HttpMutex".
void Unlink(HTTP_REQ_CONTEXT* request)
{
    for (HTTP_REQ_CONTEXT** link = &g_Head; *link != nullptr; link = &(*link)->next) {
        if (*link == request) {
            *link = request->next;
            request->next = nullptr;
            return;
        }
    }
}

// async_load back to -1 however the event ends, the map it still names
// destroyed.
class AsyncLoadScope {
public:
    AsyncLoadScope() { EventContext.async_load = -1; }
    ~AsyncLoadScope()
    {
        if (EventContext.async_load >= 0) {
            try {
                DestroyDsMap(EventContext.async_load, false);
            } catch (...) {
                // A nested container that names no number: its own error
                // has already been reported by the clear.
            }
        }
        EventContext.async_load = -1;
    }
    AsyncLoadScope(const AsyncLoadScope&) = delete;
    AsyncLoadScope& operator=(const AsyncLoadScope&) = delete;
};

void RaiseProgress(HTTP_REQ_CONTEXT* request)
{
    AsyncLoadScope scope;
    const int map = CreateDsMap(5, "id", static_cast<double>(request->id), nullptr, "status", 1.0, nullptr, "url",
                                0.0, request->url, "contentLength",
                                static_cast<double>(request->contentLength.load(std::memory_order_acquire)), nullptr,
                                "sizeDownloaded",
                                static_cast<double>(request->bytesReceived.load(std::memory_order_acquire)), nullptr);
    EventContext.async_load = map;
    g_Performer(ASYNC_EVENT_HTTP);
}

// Unlinked already; the request is destroyed however its event ends.
void Complete(HTTP_REQ_CONTEXT* request)
{
    std::unique_ptr<HTTP_REQ_CONTEXT> owned(request);
    struct FreeUser {
        HTTP_REQ_CONTEXT* request;
        ~FreeUser()
        {
            if (request->free != nullptr) request->free(request);
        }
    } freeUser{request};
    AsyncLoadScope scope;
    if (request->process == nullptr) return;
    int map = -1;
    const int kind = request->process(request, request->user, &map);
    EventContext.async_load = map;
    if (kind >= ASYNC_EVENT_FIRST) g_Performer(kind);
}

struct PostedEvent {
    int map;
    int kind;
    int buffer;
};

int PostedOnProcess(HTTP_REQ_CONTEXT*, void* user, int* asyncMap)
{
    const auto* posted = static_cast<PostedEvent*>(user);
    *asyncMap = posted->map;
    return posted->kind;
}

void PostedOnFree(HTTP_REQ_CONTEXT* request)
{
    auto* posted = static_cast<PostedEvent*>(request->user);
    request->user = nullptr;
    if (posted == nullptr) return;
    if (posted->buffer >= 0) Buffer_Free(posted->buffer);
    delete posted;
}

} // namespace

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url, int32_t dataSize, HttpProcessFn process, HttpFreeFn free,
                                   void* user, bool append)
    : user(user), url(nullptr), process(process), free(free), id(g_NextId.fetch_add(1, std::memory_order_relaxed))
{
    if (dataSize > 0) {
        data = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<uint64_t>(dataSize), kTag, __LINE__, false));
        std::memset(data, 0xFF, static_cast<size_t>(dataSize));
        capacity = dataSize;
    }
    const char* text = url != nullptr ? url : "";
    const size_t length = std::strlen(text);
    this->url = static_cast<char*>(MemoryManager_Alloc(length + 1, kTag, __LINE__, false));
    std::memcpy(this->url, text, length + 1);
    // The header map is made before the list lock is taken, so "DsMutex" is
    // never held while waiting for "HttpMutex".
    // Few headers come back: a small table is enough.
    headerMap = DsTable_Add(DS_KIND_MAP, new CDS_Map(16));
    if (append) {
        // Only posted events append, and they are finished when they are
        // made: the walk must never see one unfinished.
        state.store(HTTP_STATE_DONE, std::memory_order_relaxed);
        std::lock_guard<std::mutex> lock(g_PostedLock);
        if (g_PostedTail != nullptr) {
            g_PostedTail->next = this;
        } else {
            g_PostedHead = this;
        }
        g_PostedTail = this;
        return;
    }
    MutexGuard lock(HttpMutex());
    next = g_Head;
    g_Head = this;
}

HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT()
{
    MemoryManager_Free(data);
    MemoryManager_Free(url);
    if (headerMap >= 0) {
        DsMutexGuard lock;
        try {
            DsTable_Destroy(DS_KIND_MAP, headerMap);
        } catch (...) {
            // A destructor must not throw; the headers hold only texts.
        }
        headerMap = -1;
    }
}

HTTP_REQ_CONTEXT* AsyncEvent_Post(int map, int kind)
{
    auto* posted = new PostedEvent{map, kind, -1};
    // The walk may free it as soon as it is queued: the pointer is only for
    // the poster's information.
    return new HTTP_REQ_CONTEXT(nullptr, 0, PostedOnProcess, PostedOnFree, posted, true);
}

void AsyncEvent_PostWithBuffer(int map, int buffer, int kind)
{
    // The record is complete before the request can be seen by the walk.
    auto* posted = new PostedEvent{map, kind, buffer};
    new HTTP_REQ_CONTEXT(nullptr, 0, PostedOnProcess, PostedOnFree, posted, true);
}

void Http_RemoveRequest(HTTP_REQ_CONTEXT* request)
{
    if (request == nullptr) return;
    {
        MutexGuard lock(HttpMutex());
        Unlink(request);
    }
    delete request;
}

void ProcessHTTPResults()
{
    Http_Poll();
    // The queue is the main thread's own: its script code runs before the
    // list lock is taken, so request threads are not held up by it.
    DeferredCall_Drain();
    MutexGuard lock(HttpMutex());
    TakePosted();
    HTTP_REQ_CONTEXT* request = g_Head;
    while (true) {
        if (request == nullptr) {
            // Events posted while the walk ran (by scripts inside an event,
            // or by other threads) are delivered in the same walk.
            if (!TakePosted()) break;
            request = g_Head;
            continue;
        }
        HTTP_REQ_CONTEXT* following = request->next;
        if (request->active == 0) {
            request = following;
            continue;
        }
        if (request->frameHook != nullptr) request->frameHook(request);
        const int32_t state = request->state.load(std::memory_order_acquire);
        if (state == HTTP_STATE_RECEIVING && request->process != nullptr) {
            RaiseProgress(request);
        } else if (state == HTTP_STATE_DONE) {
            Unlink(request);
            Complete(request);
            request = g_Head;
            continue;
        }
        // An event may have changed the list; the next link is read again.
        request = request->next;
    }
}

int32_t* AsyncRequest_NextIdWord()
{
    return reinterpret_cast<int32_t*>(&g_NextId);
}

void AsyncRequest_DropAll()
{
    MutexGuard lock(HttpMutex());
    g_Head = nullptr;
    std::lock_guard<std::mutex> posted(g_PostedLock);
    g_PostedHead = nullptr;
    g_PostedTail = nullptr;
}

void AsyncRequest_DestroyAll()
{
    HTTP_REQ_CONTEXT* first = nullptr;
    {
        MutexGuard lock(HttpMutex());
        TakePosted();
        first = g_Head;
        g_Head = nullptr;
    }
    while (first != nullptr) {
        HTTP_REQ_CONTEXT* next = first->next;
        first->next = nullptr;
        std::unique_ptr<HTTP_REQ_CONTEXT> owned(first);
        if (first->free != nullptr) first->free(first);
        first = next;
    }
}

HTTP_REQ_CONTEXT* AsyncRequest_FindLast(bool (*accept)(const HTTP_REQ_CONTEXT* request))
{
    MutexGuard lock(HttpMutex());
    HTTP_REQ_CONTEXT* found = nullptr;
    for (HTTP_REQ_CONTEXT* r = g_Head; r != nullptr; r = r->next)
        if (r->active != 0 && accept(r)) found = r;
    return found;
}

AsyncEventPerformer AsyncEvent_SetPerformer(AsyncEventPerformer performer)
{
    const AsyncEventPerformer previous = g_Performer;
    g_Performer = performer != nullptr ? performer : PerformAsyncEvent;
    return previous;
}
