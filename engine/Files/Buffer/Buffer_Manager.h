#pragma once
// The buffer table: script code names buffers by index, and a script handle
// is a ref value with the buffer tag and that index.
//
// Creation takes the lowest empty entry; the capacity starts at 32 and
// doubles whenever no entry is free. Reserving, filling and emptying an
// entry are serialised by "Buffer_Alloc", so worker jobs may create buffers
// while the main thread creates or deletes others. The entries never move
// when the table grows and are published with release ordering, so a lookup
// needs no lock on any thread.

#include <atomic>
#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class IBuffer;

// Type code of buffer handles.
constexpr int32_t REFTYPE_BUFFER = 0x8000001;

// The handle of a buffer index; -1 gives the "no buffer" handle.
RValue Buffer_MakeHandle(int32_t index);

// A new buffer of the type (0 fixed, 1 grow, 2 wrap, 3 fast, 4 vbuffer);
// its index. Another type reports "Unknown buffer type, ..." as a runtime
// error and creates nothing (-1 when the report returns).
int32_t Buffer_Create(int32_t size, int32_t type, int32_t alignment);
// A buffer over a block (a fast buffer copies it into a block of its own;
// every other type uses it in place and frees it when owns is set), all of
// it counted as used; its index.
int32_t Buffer_CreateFromMemory(void* block, int32_t size, bool owns, int32_t type, int32_t alignment);
// Enters a buffer made by the caller, which the table then owns; its index.
int32_t Buffer_Insert(IBuffer* buffer);

// The buffer of an index, or null (outside the table, or an empty entry).
IBuffer* Buffer_GetByIndex(int32_t index);
// Number of entries.
int32_t Buffer_GetCapacity();

// How many buffers the table has deleted so far: a reader that keeps a
// buffer found from its index while this stays the same knows the buffer
// still lives (an entry is only emptied by a deletion).
extern std::atomic<uint64_t> g_BuffersDeleted;

// Deletes the buffer whatever its reference count and empties the entry.
void Buffer_Free(int32_t index);
// Deletes every buffer (shutdown, and a relaunch of the game).
void Buffer_FreeAll();
// The script's delete: false, leaving the buffer, while asynchronous work
// holds it (*users gets the reference count); true once the entry is empty.
bool Buffer_DeleteUnlessInUse(int32_t index, int32_t* users);

// Write of a data type into the buffer of an index, as compiled code calls
// it; an invalid index reports "Illegal Buffer Index %d" and gives -1.
int Buffer_Write(int32_t index, int32_t dataType, const RValue* value);
// WriteArray of bytes; an invalid index reports as Buffer_Write.
int Buffer_WriteBytes(int32_t index, const void* bytes, int32_t count);

// Number of live buffers; the highest index in use (-1 for none) and the
// capacity.
int32_t Buffer_GetStats(int32_t* highestIndex, int32_t* capacity);

// Asynchronous operations that will still touch a buffer hold a reference
// from their start to their completion; a release below zero logs
// "Decrementing buffer ref count to less than zero".
void Buffer_AddRef(IBuffer* buffer);
void Buffer_ReleaseRef(IBuffer* buffer);

// True while an asynchronous save or load group is open (Buffer_Async.cpp).
bool Buffer_InAsyncGroup();
