#pragma once
// The one list every asynchronous result passes through: HTTP requests,
// asynchronous buffer saves and loads, and the async events any subsystem
// posts from any thread. Once a frame the HTTP-events step walks the list
// on the main thread, and each finished request fills a ds_map, makes it
// async_load, raises the async event of its kind (Other, subkind 60 and
// above) and is freed.
//
// Locks: "HttpMutex" (re-entrant) guards the list and is taken before
// "DsMutex" when both are needed. Posting never takes "HttpMutex": posted
// events wait in a queue of their own (a leaf lock), which the walk moves
// to the list's tail. So code that holds "DsMutex" (JSON conversion,
// extension glue) may post without taking the two locks in the reverse
// order.

#include <atomic>
#include <cstdint>

struct HTTP_REQ_CONTEXT;

// Builds the async map of a finished request into *asyncMap and gives the
// event kind (below 60: no event).
using HttpProcessFn = int (*)(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap);
// Releases the user record after the event.
using HttpFreeFn = void (*)(HTTP_REQ_CONTEXT* request);
// Called every frame while the request is listed.
using HttpFrameHook = void (*)(HTTP_REQ_CONTEXT* request);

enum HttpRequestState : int32_t {
    HTTP_STATE_STARTED = 1,
    HTTP_STATE_RECEIVING = 3,  // headers read, body being received
    HTTP_STATE_SENDING = 5,    // a GET, a form POST or a full "GET" request
    HTTP_STATE_POSTING = 6,    // a full "POST" request
    HTTP_STATE_DONE = 7,       // ready to be handed to scripts
    HTTP_STATE_WAIT_POST = 8,  // waiting for a free request thread
    HTTP_STATE_WAIT_GET = 9,
    HTTP_STATE_WAIT_REQUEST = 10,
};

// Async event kinds posted through the list.
constexpr int32_t ASYNC_EVENT_FIRST = 60;
constexpr int32_t ASYNC_EVENT_HTTP = 62;
constexpr int32_t ASYNC_EVENT_SAVE_LOAD = 72;

struct HTTP_REQ_CONTEXT {
    // url: copied (null: empty); dataSize > 0 allocates the data block
    // filled with 0xFF bytes. append: a posted event, which joins the tail
    // through the posting queue; otherwise the request is linked at the head
    // under "HttpMutex". Every request gets the next id and a new empty
    // response-header map.
    HTTP_REQ_CONTEXT(const char* url, int32_t dataSize, HttpProcessFn process, HttpFreeFn free, void* user,
                     bool append);
    // Frees the block, the URL and the header map. Does not unlink.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;

    HTTP_REQ_CONTEXT* next = nullptr;
    uint8_t* data = nullptr;
    void* user;
    char* url;
    HttpProcessFn process;
    HttpFreeFn free;
    HttpFrameHook frameHook = nullptr;
    uint8_t active = 1;
    // Written by a request thread without the lock, read by the main thread:
    // release stores, acquire loads (the rest is read once state is 7).
    std::atomic<int32_t> state{HTTP_STATE_STARTED};
    int32_t id;
    std::atomic<uint8_t> done{0};
    std::atomic<int32_t> httpStatus{200};
    int32_t headerMap = -1;
    int32_t capacity = 0;
    std::atomic<int32_t> bytesReceived{0};
    std::atomic<int32_t> contentLength{-1};
};

// Posts a filled ds_map as an async event of kind, delivered in the next
// HTTP-events step (after the requests ahead of it, posted events in the
// order they were posted). Any thread. Returns the request, already done
// (another frame may free it at once: do not use it).
HTTP_REQ_CONTEXT* AsyncEvent_Post(int map, int kind);
// As AsyncEvent_Post; the buffer (when index >= 0) is freed after the event.
void AsyncEvent_PostWithBuffer(int map, int buffer, int kind);

// Unlinks the request (under "HttpMutex") and destroys it.
void Http_RemoveRequest(HTTP_REQ_CONTEXT* request);

// The HTTP-events step (main thread): walks the list, raising progress
// events (62) for requests receiving a body and the event of each finished
// request, which is then freed.
void ProcessHTTPResults();

// The next request id as extension libraries read it (entry 55).
int32_t* AsyncRequest_NextIdWord();

// Shutdown: the list is dropped without destroying the records (a request
// thread may still hold one).
void AsyncRequest_DropAll();
// Shutdown, once no thread works on a request any more: every listed and
// posted request is unlinked, its free callback run and the record destroyed.
void AsyncRequest_DestroyAll();

// The last active request in list order that the predicate accepts, or
// null; under "HttpMutex". Main thread (only it frees requests).
HTTP_REQ_CONTEXT* AsyncRequest_FindLast(bool (*accept)(const HTTP_REQ_CONTEXT* request));

// What raises an async event while async_load is set: PerformAsyncEvent
// unless a test records the events instead. Returns the previous one.
using AsyncEventPerformer = void (*)(int32_t kind);
AsyncEventPerformer AsyncEvent_SetPerformer(AsyncEventPerformer performer);
