#pragma once
// Asynchronous saving and loading of buffers: one file at a time or as a
// named group that forms one save set. Each call queues a request in the
// request list (IO/AsyncRequest.h); a later frame's HTTP-events step does
// the file work and raises the save-and-load event (72) with the map
// {"id", "status", "error"}. Single files use the folder "default" of the
// save area, groups a folder of their name. A save copies the bytes at the
// call, so later changes to the buffer do not reach the file; a load holds
// a reference on its buffer until its event, so the buffer cannot be
// deleted meanwhile. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/IO/AsyncRequest.h"

struct AsyncFileEntry {
    AsyncFileEntry* next;
    int32_t buffer;
    char* name;     // owned
    uint8_t* data;  // owned; saves: the bytes to write
    int32_t size;   // saves: bytes to write; loads: bytes to copy, -1 all
    int32_t offset; // loads: destination offset; saves: start of the copy
    void* user;
};

struct ASYNC_SAVE_LOAD_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    ASYNC_SAVE_LOAD_REQ_CONTEXT(bool isSave, AsyncFileEntry* entries, const char* groupName, bool grouped,
                                HttpProcessFn process, void* userValue);
    ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;

    AsyncFileEntry* entries; // most recently queued first
    char* groupName;
    bool isSave;
    int32_t status = 1; // 0 once any file failed
    int32_t error = 0;
    bool grouped;
    bool noFolder;
    void* userValue;
};

// Queue a save of (offset, size) of the buffer's used bytes, or a load into
// the buffer at offset (size -1: the whole file). With grouped set the call
// joins the open group (or, outside one, becomes a request of its own under
// "default"); with grouped clear (archive code) the entry becomes a request
// of its own at once, without a folder, with the given callback and user
// values. The request id, or -1 (an error was reported, or the entry joined
// the open group).
int32_t Buffer_SaveAsync(int32_t buffer, const char* name, int32_t offset, int32_t size, HttpProcessFn process,
                         void* entryUser, void* requestUser, bool grouped, const char* groupName);
int32_t Buffer_LoadAsync(int32_t buffer, const char* name, int32_t offset, int32_t size, HttpProcessFn process,
                         void* entryUser, void* requestUser, bool grouped, const char* groupName);

// The per-frame hook: does the whole request's file work once, then marks it
// done. The default process callback: releases the loads' buffer
// references, fills the map and gives 72.
void AsyncSaveLoad_Process(HTTP_REQ_CONTEXT* request);
int AsyncSaveLoad_OnComplete(HTTP_REQ_CONTEXT* request, void* user, int* asyncMap);

// Shutdown, before the request list is freed: the files of every save not
// yet written, oldest first, and those an open group still holds (written
// as its end would have queued them), so a save made as the game ends is
// not lost. Their events never come; loads are left to be dropped.
void AsyncSaveLoad_CompleteSaves();

// The built-ins, registered with the other buffer built-ins.
void F_BufferSaveAsync(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_BufferLoadAsync(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_BufferAsyncGroupBegin(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_BufferAsyncGroupEnd(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
void F_BufferAsyncGroupOption(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
