// The http_* built-ins and their async results.

#include "engine/Files/Function/Function_Http.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Starts web requests for scripts and for extension libraries, and turns each finished request
// into a map for an async event. A script built-in checks wallpaper mode and the URL, reads the
// request id, and passes the HTTP client a result callback with its user value. When the callback
// runs, it reads the body, builds the map through CommonMap and returns the event kind. The
// callback chosen at the start decides whether the body ends up as text, in a file or in a buffer.
// Extension requests take the same route through a small wrapper record that is freed with the
// request.
constexpr size_t kHttpPathBytes = 1024;

// True tells the built-in to return at once. The built-ins that start requests set their result to
// -1 before calling this, so that value is in place even if the report does not return normally.
bool RefusedAsWallpaper(const char* name)
{
    if (!LiveWallpaperMode) return false;
    ReportRuntimeError("Error :: %s invalid in a Live Wallpaper\n", name);
    return true;
}

bool IsWebUrl(const char* url)
{
    return url != nullptr && (std::strncmp(url, "http://", 7) == 0 || std::strncmp(url, "https://", 8) == 0);
}

// Only reads the word and does not advance it. The built-ins call this just before their
// Http_Start call and return the value, which the script compares with the "id" entry of the async
// map.
int32_t NextRequestId()
{
    return *AsyncRequest_NextIdWord();
}

// A method goes out as the request line's first word: only token characters.
bool IsToken(const char* text)
{
    if (text == nullptr || *text == '\0') return false;
    for (const char* p = text; *p != '\0'; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // The unsigned cast makes bytes above 0x7F compare as large values, so the range test
        // rejects control characters, space, DEL and everything outside ASCII. "GET" passes; "GET
        // /x" fails at the space.
        if (c <= ' ' || c >= 0x7F || std::strchr("()<>@,;:\\\"/[]?={}", c) != nullptr) return false;
    }
    return true;
}

// Either character alone counts, not just the pair. The text must not be null, since strpbrk reads
// it straight away.
bool HasLineBreak(const char* text)
{
    return std::strpbrk(text, "\r\n") != nullptr;
}

// The outcome of reading a header map. A bodyLength of -1 means that neither a buffer nor a
// Content-Length entry gave a length. When refused is set, text holds only the lines built before
// the bad entry and must not be sent.
struct HeaderText {
    std::string text;
    int32_t bodyLength;
    bool cookie = false;
    bool refused = false;
};

// One line per entry of the script's header map. A key or value holding a
// line break would start headers of the script's choosing: the request is
// refused instead.
HeaderText BuildHeaderText(int32_t mapIndex, int32_t bodyLength)
{
    HeaderText out{std::string(), bodyLength};
    // Held until the function returns, so both passes over the map see the same entries and the
    // entry pointers stay valid between the lookups.
    DsMutexGuard lock;
    CDS_Map* map = DsMap_Get(mapIndex);
    if (map == nullptr) return out;
    // The first pass settles the length and the cookie flag before any line is written, so a
    // Content-Length line can carry the final length wherever it sits in the map.
    for (RValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(*key)) {
        DsMapEntry* entry = map->Find(*key);
        if (entry == nullptr || key->Kind() != KIND_STRING) continue;
        const char* name = Arg_GetString(key, 0);
        if (strcasecmp(name, "Content-Length") == 0) {
            const long long value = std::strtoll(Arg_GetString(&entry->value, 0), nullptr, 10);
            // A script may shorten the body but not lengthen it. With 100 bytes in the buffer, a
            // header of 40 gives 40, while 500 leaves 100. When no length is known yet, the
            // script's value is taken as it is.
            if (value >= 0 && (out.bodyLength < 0 || value < out.bodyLength)) out.bodyLength = static_cast<int32_t>(value);
        } else if (strcasecmp(name, "Cookie") == 0) {
            out.cookie = true;
        }
    }
    for (RValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(*key)) {
        DsMapEntry* entry = map->Find(*key);
        if (entry == nullptr) continue;
        const std::string name = Arg_GetString(key, 0);
        const std::string value = Arg_GetString(&entry->value, 0);
        // A colon is refused only in the name, where it would end the name early and push the rest
        // into the value. Values may hold one, as a URL does.
        if (HasLineBreak(name.c_str()) || HasLineBreak(value.c_str()) || name.find(':') != std::string::npos) {
            DebugConsole.Output("http_request: header %s holds a line break or a colon; the request is refused\n",
                                name.c_str());
            out.refused = true;
            return out;
        }
        if (key->Kind() == KIND_STRING && strcasecmp(name.c_str(), "Content-Length") == 0) {
            // Writes the settled length in place of the script's own text, so the header agrees
            // with the length chosen in the first pass. Keys that differ only in case all get the
            // same number.
            out.text += name + ": " + std::to_string(out.bodyLength) + "\r\n";
        } else {
            out.text += name + ": " + value + "\r\n";
        }
    }
    return out;
}

// Builds the entries shared by the three result callbacks, each given as a key, a number and a
// text. The text is null where the number is the value, which is how a buffer result passes its
// position as "result". Status is 0 for success and -1 for failure.
int CommonMap(HTTP_REQ_CONTEXT* request, const char* resultText, double resultNumber, double status)
{
    return CreateDsMap(5, "id", static_cast<double>(request->id), nullptr, "url", 0.0, request->url, "result",
                       resultNumber, resultText, "http_status",
                       static_cast<double>(request->httpStatus.load(std::memory_order_acquire)), nullptr, "status",
                       status, nullptr);
}

// Takes the lock for this one insertion, and does nothing if the map index no longer resolves.
void AddNumber(int map, const char* key, double value)
{
    DsMutexGuard lock;
    if (CDS_Map* m = DsMap_Get(map)) m->AddKeyValue(key, value, nullptr);
}

int OnTextResult(HTTP_REQ_CONTEXT* request, void*, int* asyncMap)
{
    int32_t size = 0;
    const uint8_t* body = Http_Body(request, &size);
    // The text ends at the first zero byte: a 5-byte body of "ab", zero, "cd" gives "ab". An empty
    // body skips the search, so memchr is not handed a pointer that may be null.
    const void* zero = size > 0 ? std::memchr(body, 0, static_cast<size_t>(size)) : nullptr;
    const size_t length = zero != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - body)
                                          : static_cast<size_t>(size);
    const std::string text(reinterpret_cast<const char*>(body), length);
    const bool done = request->done.load(std::memory_order_acquire) != 0;
    *asyncMap = CommonMap(request, text.c_str(), 0.0, done ? 0.0 : -1.0);
    AddNumber(*asyncMap, "response_headers", request->headerMap);
    return ASYNC_EVENT_HTTP;
}

// The user value is the resolved path that F_HttpGetFile duplicated; FreePath releases it, not
// this function. Status is 0 only when the transfer finished, the path is not empty and the write
// succeeded, so a failed write looks the same to the script as a failed download.
int OnFileResult(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap)
{
    const char* path = static_cast<const char*>(user);
    int32_t size = 0;
    const uint8_t* body = Http_Body(request, &size);
    // A transfer that failed part way has no file to give: writing what
    // came would report a broken download as a good one.
    const bool written = request->done.load(std::memory_order_acquire) != 0 && path != nullptr && path[0] != '\0' &&
                         LoadSave_WriteSaveFile(path, body, static_cast<size_t>(size));
    *asyncMap = CommonMap(request, path != nullptr ? path : "", 0.0, written ? 0.0 : -1.0);
    AddNumber(*asyncMap, "response_headers", request->headerMap);
    return ASYNC_EVENT_HTTP;
}

void FreePath(HTTP_REQ_CONTEXT* request)
{
    MemoryManager_Free(request->user);
    request->user = nullptr;
}

// Writes the response into a script's buffer at its current position. The user value is the
// buffer's index packed into a pointer, not an address, so it must not be dereferenced or freed.
// The buffer is looked up again here because the script has been running since the request began.
int OnBufferResult(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap)
{
    const auto index = static_cast<int32_t>(reinterpret_cast<intptr_t>(user));
    int32_t size = 0;
    const uint8_t* body = Http_Body(request, &size);
    double position = 0.0;
    if (IBuffer* buffer = Buffer_GetByIndex(index)) {
        const int end = IBuffer_CopyMemory(buffer, body, size, 0, size, static_cast<int>(buffer->m_Position), true,
                                           false, false);
        // A negative end leaves the position where it was. Otherwise the position moves past the
        // copied bytes, and "result" reports it: with 20 bytes written from position 0, that is
        // normally 20.
        if (end >= 0) buffer->m_Position = static_cast<uint32_t>(end);
        position = buffer->m_Position;
        Buffer_ReleaseRef(buffer);
    }
    const bool done = request->done.load(std::memory_order_acquire) != 0;
    *asyncMap = CommonMap(request, nullptr, position, done ? 0.0 : -1.0);
    AddNumber(*asyncMap, "response_headers", request->headerMap);
    AddNumber(*asyncMap, "contentLength", size);
    AddNumber(*asyncMap, "sizeDownloaded", size);
    return ASYNC_EVENT_HTTP;
}

// ---- built-ins --------------------------------------------------------------------------------

void F_HttpGet(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    if (RefusedAsWallpaper("http_get")) return;
    Http_SetLogging(true);
    const char* url = Arg_GetString(args, 0);
    if (!IsWebUrl(url)) return;
    const int32_t id = NextRequestId();
    Http_StartGet(url, OnTextResult, nullptr, nullptr, Http_GetConnectTimeout());
    result.InitReal(id);
}

void F_HttpGetFile(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    if (RefusedAsWallpaper("http_get_file")) return;
    Http_SetLogging(true);
    const char* url = Arg_GetString(args, 0);
    if (!IsWebUrl(url)) return;
    char path[kHttpPathBytes];
    LoadSave_ResolveSavePath(path, sizeof path, Arg_GetString(args, 1));
    if (path[0] != '\0') File_CreatePathDirectories(path);
    const int32_t id = NextRequestId();
    // The path lives in a local array that is gone by the time the response arrives, so the
    // request gets a heap copy, paired with FreePath to release it.
    Http_StartGet(url, OnFileResult, FreePath, String_Duplicate(path), Http_GetConnectTimeout());
    result.InitReal(id);
}

void F_HttpPostString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    if (RefusedAsWallpaper("http_post_string")) return;
    Http_SetLogging(true);
    const char* url = Arg_GetString(args, 0);
    if (!IsWebUrl(url)) return;
    const int32_t id = NextRequestId();
    Http_StartPost(url, Arg_GetString(args, 1), OnTextResult, nullptr, nullptr, Http_GetConnectTimeout());
    result.InitReal(id);
}

void F_HttpRequest(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    if (RefusedAsWallpaper("http_request")) return;
    Http_SetLogging(true);
    const std::string url = Arg_GetString(args, 0);
    const std::string method = Arg_GetString(args, 1);
    // A string in the fourth argument is the body itself; anything else is read as a buffer
    // reference. An index below 0 means no buffer, and the request then goes out without a body.
    const bool textBody = args[3].Kind() == KIND_STRING;
    int32_t bufferIndex = -1;
    IBuffer* buffer = nullptr;
    int32_t bodyLength = -1;
    if (!textBody) {
        bufferIndex = Arg_GetRefIndex(args, 3, REFTYPE_BUFFER, Buffer_GetCapacity(), nullptr, true, true);
        buffer = bufferIndex >= 0 ? Buffer_GetByIndex(bufferIndex) : nullptr;
        if (buffer != nullptr && buffer->m_UsedSize > 0) bodyLength = static_cast<int32_t>(buffer->m_UsedSize);
    }
    const int32_t mapIndex = Arg_GetInt32(args, 2);
    const HeaderText headers = BuildHeaderText(mapIndex, bodyLength);
    if (!IsWebUrl(url.c_str())) return;
    if (headers.refused) return;
    if (!IsToken(method.c_str())) {
        DebugConsole.Output("http_request: the method %s is not a single word; the request is refused\n", method.c_str());
        return;
    }
    const int32_t id = NextRequestId();
    const int32_t timeout = Http_GetConnectTimeout();
    if (textBody) {
        Http_StartRequest(url.c_str(), method.c_str(), headers.text.c_str(), Arg_GetString(args, 3), OnTextResult,
                          nullptr, nullptr, timeout, -1, headers.cookie);
    } else if (buffer != nullptr && buffer->m_UsedSize > 0) {
        // The length stays within 0 and the used size, whatever the headers asked for, so the
        // client is never told to send bytes beyond the buffer's contents.
        const int32_t length = std::min<int32_t>(std::max(headers.bodyLength, 0), static_cast<int32_t>(buffer->m_UsedSize));
        Http_StartRequest(url.c_str(), method.c_str(), headers.text.c_str(), buffer->m_pData, OnTextResult, nullptr,
                          nullptr, timeout, length, headers.cookie);
    } else if (buffer != nullptr) {
        // An empty buffer is where the response goes, not a body to send. The extra reference is
        // meant to keep it alive until OnBufferResult has copied the response and released it.
        Buffer_AddRef(buffer);
        Http_StartRequest(url.c_str(), method.c_str(), headers.text.c_str(), nullptr, OnBufferResult, nullptr,
                          reinterpret_cast<void*>(static_cast<intptr_t>(bufferIndex)), timeout, headers.bodyLength,
                          headers.cookie);
    } else {
        Http_StartRequest(url.c_str(), method.c_str(), headers.text.c_str(), nullptr, OnTextResult, nullptr, nullptr,
                          timeout, headers.bodyLength, headers.cookie);
    }
    result.InitReal(id);
}

void F_HttpGetConnectTimeout(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    if (RefusedAsWallpaper("http_get_connect_timeout")) return;
    result.InitInt32(Http_GetConnectTimeout());
}

void F_HttpSetConnectTimeout(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (RefusedAsWallpaper("http_set_connect_timeout")) return;
    // Clamped as a real first, so a huge value is the largest timeout
    // rather than a wrapped one.
    const double value = Arg_GetReal(args, 0);
    // NaN fails both comparisons and is caught by value != value, which gives 0 before the cast is
    // reached; casting NaN to an integer is undefined. For example, 1500.7 becomes 1500 and -3
    // becomes 0.
    Http_SetConnectTimeout(value >= 600000.0 ? 600000 : value <= 0.0 || value != value ? 0 : static_cast<int32_t>(value));
}

void F_HttpGetRequestCrossorigin(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    if (RefusedAsWallpaper("http_get_request_crossorigin")) return;
    RValue_MakeString(&result, "");
}

// The argument is not read. Outside wallpaper mode the call has no effect.
void F_HttpSetRequestCrossorigin(RValue&, CInstance*, CInstance*, int, RValue*)
{
    RefusedAsWallpaper("http_set_request_crossorigin");
}

// ---- extension libraries -----------------------------------------------------------------------

struct ExtensionRecord {
    ExtensionHttpProcessFn process;
    ExtensionHttpFreeFn free;
    void* record;
};

// The library's callbacks see its own record as the request's user value.
int ExtensionProcess(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap)
{
    auto* record = static_cast<ExtensionRecord*>(user);
    if (record == nullptr || record->process == nullptr) return 0;
    request->user = record->record;
    const int kind = record->process(reinterpret_cast<ZQHttpRequest*>(request), record->record, asyncMap);
    // Puts the wrapper back after the callback, because ExtensionFree later reads request->user
    // and must find the wrapper there, not the library's record.
    request->user = record;
    return kind;
}

// The library's record goes into the request first, so its free callback sees what it passed in.
// The wrapper is deleted last because the callback pointer is read from it. Afterwards
// request->user no longer points at a wrapper, so this must run once per request.
void ExtensionFree(HTTP_REQ_CONTEXT* request)
{
    auto* record = static_cast<ExtensionRecord*>(request->user);
    if (record == nullptr) return;
    request->user = record->record;
    if (record->free != nullptr) record->free(reinterpret_cast<ZQHttpRequest*>(request));
    delete record;
}

} // namespace

void Http_RegisterBuiltins()
{
    // The argument count is given twice on each line, to Arg_Exactly and to the registry, and both
    // must change together. The handlers ignore their own count parameter and index args directly,
    // so they depend on this number being right.
    Function_Add("http_post_string", Arg_Exactly<F_HttpPostString, 2>, 2, true);
    Function_Add("http_get", Arg_Exactly<F_HttpGet, 1>, 1, true);
    Function_Add("http_get_file", Arg_Exactly<F_HttpGetFile, 2>, 2, true);
    Function_Add("http_request", Arg_Exactly<F_HttpRequest, 4>, 4, true);
    Function_Add("http_get_request_crossorigin", Arg_Exactly<F_HttpGetRequestCrossorigin, 0>, 0, true);
    Function_Add("http_set_request_crossorigin", Arg_Exactly<F_HttpSetRequestCrossorigin, 1>, 1, true);
    Function_Add("http_get_connect_timeout", Arg_Exactly<F_HttpGetConnectTimeout, 0>, 0, true);
    Function_Add("http_set_connect_timeout", Arg_Exactly<F_HttpSetConnectTimeout, 1>, 1, true);
}

// The wrapper made here belongs to the request from this point on, and ExtensionFree deletes it.
// The process callback may be null, in which case ExtensionProcess returns 0 and leaves the async
// map untouched.
void Http_ExtensionGet(const char* url, ExtensionHttpProcessFn process, ExtensionHttpFreeFn free, void* record)
{
    Http_StartGet(url, ExtensionProcess, ExtensionFree, new ExtensionRecord{process, free, record},
                  Http_GetConnectTimeout());
}

void Http_ExtensionPost(const char* url, const char* body, ExtensionHttpProcessFn process, ExtensionHttpFreeFn free,
                        void* record)
{
    Http_StartPost(url, body, ExtensionProcess, ExtensionFree, new ExtensionRecord{process, free, record},
                   Http_GetConnectTimeout());
}

void Http_ExtensionRequest(const char* url, const char* method, const char* headers, const char* body,
                           ExtensionHttpProcessFn process, ExtensionHttpFreeFn free, void* record, int bodyLength)
{
    // The headers arrive as finished text, so the flag comes from a search that ignores case,
    // where BuildHeaderText compares map keys. Null headers give false.
    const bool cookie = headers != nullptr && strcasestr(headers, "Cookie:") != nullptr;
    Http_StartRequest(url, method, headers, body, ExtensionProcess, ExtensionFree,
                      new ExtensionRecord{process, free, record}, Http_GetConnectTimeout(), bodyLength, cookie);
}
