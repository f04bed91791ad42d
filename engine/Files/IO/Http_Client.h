#pragma once
// HTTP requests: each runs on a thread of its own (at most 8 at once, the
// rest waiting oldest first), reads the status, the headers (into the
// request's response-header map) and the body (into its data block), and
// is handed to scripts by the request list's walk (AsyncRequest.h) once its
// thread has ended. Start and poll on the main thread.

#include <cstdint>

#include "engine/Files/IO/AsyncRequest.h"

// The largest body a response may bring; a longer one fails the request, as
// does one the memory manager has no room for, and what came of it is freed
// at once: the request ends with no body. The data block grows as the body
// comes, whatever length the response claims.
constexpr int32_t HTTP_MAX_BODY_BYTES = 1 << 30;

// How long a transfer may move less than a byte a second before it fails: a
// server that accepts and never answers, or stops in mid-body, would
// otherwise hold one of the 8 request threads until shutdown. A minute, the
// idle time web servers and proxies commonly allow a connection.
constexpr int32_t HTTP_DEFAULT_STALL_SECONDS = 60;

struct HTTP_REQ_CONTEXT_FULL;

// Each makes a request (linked into the list) and starts or queues it. The
// request gets the list's next id; false when it could not be made (the id
// then goes to the next request). bodyLength < 0: body is 0-terminated text.
bool Http_StartGet(const char* url, HttpProcessFn process, HttpFreeFn free, void* user, int32_t connectTimeoutMs);
bool Http_StartPost(const char* url, const char* body, HttpProcessFn process, HttpFreeFn free, void* user,
                    int32_t connectTimeoutMs);
bool Http_StartRequest(const char* url, const char* method, const char* headerText, const void* body,
                       HttpProcessFn process, HttpFreeFn free, void* user, int32_t connectTimeoutMs,
                       int32_t bodyLength, bool noCookies);

// Once a frame, before the walk: requests whose thread ended become done
// (state 7) and waiting requests take the freed places.
void Http_Poll();

// Shutdown, before the data structures and buffers are freed: running
// transfers are stopped and their threads joined, then every listed request
// is freed with its user record.
void Http_Shutdown();

// The connect timeout new requests get (milliseconds, 60000 at start).
int32_t Http_GetConnectTimeout();
void Http_SetConnectTimeout(int32_t milliseconds);

// The stall timeout new requests get (seconds, at least 1); tests shorten it.
void Http_SetStallTimeout(int32_t seconds);

// The largest body new requests take (bytes, 1 to HTTP_MAX_BODY_BYTES, which
// it is at start); tests lower it.
void Http_SetBodyLimit(int32_t bytes);

// Set by the first request built-in; request errors are then logged.
void Http_SetLogging(bool on);

// Trusts the certificates of a PEM file beside the system's (the options
// key "HttpCAFile"); "" or null trusts the system's alone.
void Http_SetExtraCAFile(const char* path);

// Threads running now (for tests).
int32_t Http_RunningCount();

// The received body of a finished request and its size.
const uint8_t* Http_Body(const HTTP_REQ_CONTEXT* request, int32_t* size);
