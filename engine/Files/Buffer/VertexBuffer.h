#pragma once
// Vertex buffers: script-owned blocks of vertices in one vertex format,
// written vertex by vertex between vertex_begin and vertex_end, then drawn,
// frozen into a device buffer of their own or copied. The table of buffers,
// the writers (validating and release-mode) and the entries compiled game
// code calls with plain arguments. Main thread only.

#include <cstdint>

struct RValue;
struct VertexFormat;
struct VertexBufferGPU;

constexpr int32_t REFTYPE_VERTEX_BUFFER = 0x8000002;
constexpr uint32_t VertexBuffer_NoFormat = 0xFFFFFFFF;
// Capacities are kept in 32 bits and data is addressed with signed offsets
// elsewhere: no block is made larger.
constexpr int64_t VertexBuffer_LargestCapacity = 0x7FFFFFFF;

struct VertexBuffer {
    uint8_t* data; // capacity bytes; null once frozen
    uint32_t capacity;
    // Validating writers: start of the vertex being written; release-mode
    // writers: end of what is written.
    uint32_t writePosition;
    uint32_t elementCursor; // next element of the release-mode writers
    uint32_t elementsPerVertex;
    int32_t writtenMask; // element bits written in the current vertex
    int32_t vertexCount; // complete vertices
    uint8_t frozen;
    uint32_t writingFormatId; // between begin and end, else VertexBuffer_NoFormat
    uint32_t dataFormatId;    // format of the finished data, VertexBuffer_NoFormat until ended
    VertexFormat* writingFormat;
    VertexBufferGPU* gpu; // frozen buffers only
    // data from here to capacity is still to be cleared: a new block is
    // zeroed only where appended vertices do not cover it, the rest when
    // anything else reaches the buffer (VertexBuffer_Get). capacity when
    // every byte is what it reads as.
    uint32_t unclearedFrom;
};

// A new empty buffer of that capacity in the lowest free slot; its index.
int32_t VertexBuffer_Create(uint32_t capacity);
// The buffer of a slot, null outside the table or for an empty slot. Its
// data reads as zero wherever nothing was written yet.
VertexBuffer* VertexBuffer_Get(int32_t index);
// Frees the buffer of a slot (its device buffer too) and empties the slot.
void VertexBuffer_Delete(int32_t index);
// Live buffers; the highest live index (-1 none) and the table's capacity.
int32_t VertexBuffer_CountLive(int32_t* lastLive, int32_t* capacity);
// The data block becomes exactly capacity bytes, keeping what fits and
// zeroing a new tail.
void VertexBuffer_Resize(VertexBuffer* buffer, uint32_t capacity);
// Switches the writers, vertex_submit, vertex_submit_ext and vertex_freeze
// between their validating and their unchecked release-mode forms.
void VertexBuffer_SetReleaseMode(bool validating);
// Shutdown: the device buffer of every frozen buffer released.
void VertexBuffer_ReleaseAllGPU();
// Every buffer freed and the table emptied (a relaunch of the game, tests).
void VertexBuffer_FreeAll();
// A script handle of a slot (-1: the invalid handle).
void VertexBuffer_MakeHandle(RValue& result, int32_t index);

// vertex_begin's and vertex_end's work on a live buffer (runtime errors
// with the built-ins' messages otherwise).
void VertexBuffer_Begin(int32_t index, uint32_t formatId);
void VertexBuffer_End(int32_t index);

// Where the release-mode writers put their next value of `size` bytes,
// with the buffer's counts advanced past it; null, writing nothing, when
// the index names no buffer between begin and end.
uint8_t* VertexBuffer_ReleaseSlot(int32_t index, uint32_t size);

// Whole vertices, packed in the writing format's layout (stride bytes
// each), appended after the complete vertices of a buffer between begin and
// end. Nothing is written, false, when the index names no buffer being
// written, the format's vertex is not stride bytes, a vertex is half
// written, or the buffer cannot grow to hold them.
bool VertexBuffer_AppendVertices(int32_t index, const void* vertices, uint32_t stride, uint32_t count);

// Room for count vertices of stride bytes after the buffer's complete
// vertices, for a writer that stores them there itself and then hands them
// over with VertexBuffer_CommitVertices, in place of packing them elsewhere
// and appending the copy. Null, reserving nothing, where the append would
// refuse them or would have to grow the buffer, and where the room holds
// bytes a reader could see: only room still to be cleared is handed out,
// so what is stored there and never committed reads as zero all the same.
// Good until anything else touches the buffer.
uint8_t* VertexBuffer_ReserveVertices(int32_t index, uint32_t stride, uint32_t count);

// The first count vertices of the room just reserved (count at most what
// was reserved) become the buffer's, as VertexBuffer_AppendVertices of those
// bytes would have made them; false, changing nothing, where the append
// would refuse them.
bool VertexBuffer_CommitVertices(int32_t index, uint32_t stride, uint32_t count);

// Entries of compiled game code: the writers write without validation in
// the format's order; an index that names no buffer being written is ignored.
void Vertex_Begin(int32_t index, uint32_t formatId);
void Vertex_End(int32_t index);
void Vertex_Position(int32_t index, float x, float y);
void Vertex_Position3D(int32_t index, float x, float y, float z);
void Vertex_Normal(int32_t index, float x, float y, float z);
void Vertex_Texcoord(int32_t index, float u, float v);
void Vertex_Float2(int32_t index, float a, float b);
void Vertex_Float4(int32_t index, float a, float b, float c, float d);
void Vertex_Colour(int32_t index, uint32_t colour, double alpha);
void Vertex_Argb(int32_t index, uint32_t value);
// Draws count vertices (all for count < 0) from first with a primitive
// type 1-6 and a texture value (VertexBuffer_Submit.cpp).
void Vertex_Submit(int32_t index, int32_t primitive, int64_t texture, int32_t first, int32_t count);

// The packed colour element: alpha byte << 24 | colour & 0xFFFFFF, the
// alpha byte trunc(alpha x 255) limited to 0-255.
uint32_t VertexBuffer_PackColour(uint32_t colour, double alpha);

// Registers vertex_create_buffer ... vertex_buffer_exists.
void VertexBuffer_RegisterBuiltins();
