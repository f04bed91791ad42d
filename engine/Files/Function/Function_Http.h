#pragma once
// The http_* built-ins and the results they hand to scripts as async event
// 62, and the HTTP entries extension libraries call. Main thread only.

#include <cstdint>

struct ZQHttpRequest;

// Registers the eight built-ins in their order (with the "File.." group).
void Http_RegisterBuiltins();

// The extension libraries' entries: the same requests with the library's
// own callbacks, which receive the library's record.
using ExtensionHttpProcessFn = int (*)(ZQHttpRequest* request, void* record, int* outMap);
using ExtensionHttpFreeFn = void (*)(ZQHttpRequest* request);
void Http_ExtensionGet(const char* url, ExtensionHttpProcessFn process, ExtensionHttpFreeFn free, void* record);
void Http_ExtensionPost(const char* url, const char* body, ExtensionHttpProcessFn process, ExtensionHttpFreeFn free,
                        void* record);
void Http_ExtensionRequest(const char* url, const char* method, const char* headers, const char* body,
                           ExtensionHttpProcessFn process, ExtensionHttpFreeFn free, void* record, int bodyLength);
