#pragma once
// The engine's byte buffer: a block of memory with a read/write position, a
// used size, an alignment and one of five behaviours at its end. Scripts,
// file images, network packets, recordings and vertex data all use it.
//
// Typed writes and reads align the position first and store numbers
// little-endian; peek and poke work at an offset without moving the
// position; the byte-run operations move raw bytes without alignment. The
// whole-buffer operations (files, digests, base64, compression, fill, copies,
// surfaces) live in IBuffer_Utilities.cpp and IBuffer_Surface.cpp.
//
// Positions never exceed 2^31 - 1 and every offset sum is computed in 64
// bits, so no seek or count wraps around. A wrap buffer of size 0 has nothing
// to wrap over and behaves as a fixed one.
//
// Buffer operations take no lock: script code uses a buffer on the main
// thread inside the frame; a worker touches only a buffer it holds a
// reference on (the reference count is atomic for that reason).

#include <atomic>
#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

// Buffer types (the values scripts pass).
enum BufferType : uint32_t {
    eBuffer_Fixed = 0,
    eBuffer_Grow = 1,
    eBuffer_Wrap = 2,
    eBuffer_Fast = 3,
    eBuffer_VBuffer = 4,
};

// Data types of typed access.
enum BufferDataType : int32_t {
    eBuffer_U8 = 1,
    eBuffer_S8 = 2,
    eBuffer_U16 = 3,
    eBuffer_S16 = 4,
    eBuffer_U32 = 5,
    eBuffer_S32 = 6,
    eBuffer_F16 = 7,
    eBuffer_F32 = 8,
    eBuffer_F64 = 9,
    eBuffer_Bool = 10,
    eBuffer_String = 11,
    eBuffer_U64 = 12,
    eBuffer_Text = 13,
};

// Result codes of Write, WriteArray and Read.
constexpr int BUFFER_OK = 0;
constexpr int BUFFER_BAD_TYPE = -1;  // data type outside 1..13, or nothing readable
constexpr int BUFFER_FULL = -2;      // the data does not fit a buffer that cannot grow
constexpr int BUFFER_ONLY_U8 = -4;   // the operation takes data type u8 only

// The largest size a buffer can have.
constexpr uint32_t BUFFER_MAX_SIZE = 0x7FFFFFFFu;

// Fixed size of a data type: 1, 2, 4 or 8; 0 for string, text and unknown types.
int Buffer_SizeOfType(int dataType);

// The alignment actually used for a requested one: only the low nine bits
// count, raised to the next power of two; 0 gives 1 (so 512 and 1024 give 1).
uint32_t Buffer_AlignmentFor(int requested);

class IBuffer {
public:
    // An empty grow buffer with alignment 1.
    IBuffer();
    // A new zeroed block of size bytes (a failed allocation leaves size 0).
    IBuffer(int size, int type, int alignment);
    // Over the caller's bytes, used in place; freed by the destructor only
    // when owns is set (the block must then come from the memory manager).
    IBuffer(void* data, int size, int type, int alignment, bool owns);
    virtual ~IBuffer();

    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // ---- at the position --------------------------------------------------

    // One value at the aligned position: 0, -1 (bad data type, or a grow
    // buffer that would pass the largest size), -2 (full).
    virtual int Write(int dataType, const RValue* value);
    // count raw bytes (data type u8 only, else -4) without alignment: 0 or -2.
    virtual int WriteArray(int dataType, const uint8_t* bytes, int count);
    // One value at the aligned position into out: 0, or -1 with out the real
    // -3 past the end (the real 0 for a bad data type).
    virtual int Read(int dataType, RValue* out);
    // Base 0 start, 1 relative, 2 back from the end; returns the position.
    virtual int Seek(int base, int offset);

    // ---- at an offset, position unchanged ----------------------------------

    // out is left untouched for a negative offset or a value that does not fit.
    virtual void Peek(int offset, int dataType, RValue* out);
    virtual void Poke(int offset, int dataType, const RValue* value);

    // ---- whole-buffer operations (IBuffer_Utilities.cpp) --------------------

    // The used bytes of the range into the save-area file name.
    virtual bool Save(const char* name, int offset, int size);
    // A file of the save area (else the bundle area) copied in at destOffset;
    // true when the file was read, also when nothing was copied.
    virtual bool Load(const char* name, int srcOffset, int count, int destOffset);
    virtual void Base64Encode(RValue* out, int offset, int size);
    virtual bool Base64Decode(const char* text, int destOffset, int count);
    virtual void MD5(RValue* out, int offset, int size);
    virtual void SHA1(RValue* out, int offset, int size);
    virtual void CRC32(RValue* out, int offset, int size);
    // New usable size (negative: nothing); keeps min(old, new) bytes. A
    // failed allocation leaves the buffer as it was.
    virtual void Resize(int newSize);
    virtual void CopyTo(int srcOffset, int size, IBuffer* dest, int destOffset, bool checkUsed);
    virtual void Fill(int offset, int size, int dataType, const RValue* value, int stride, bool zeroGaps);
    // Surfaces (IBuffer_Surface.cpp).
    virtual void GetSurface(int surface);
    virtual bool GetSurfaceDepth(int surface);
    virtual void SetSurface(int surface, int offset);
    virtual bool SetSurfaceDepth(int surface, int offset);
    // A new memory-manager block holding a zlib stream of the used range,
    // or null; *outLength its size.
    virtual uint8_t* Compress(int offset, int size, int* outLength);
    // A new memory-manager block with the inflated used bytes, or null.
    virtual uint8_t* Decompress(int* outLength);

    // ---- raw byte runs, no alignment -----------------------------------------

    // Returns the bytes read; a wrap buffer reads all n, wrapping.
    int ReadBytes(void* dest, int elementSize, int count);
    // Returns the bytes written; a fixed buffer writes the part that fits.
    int WriteBytes(const void* src, int elementSize, int count);

    // Writes a text as data type 11 (a null text as the text "\x04").
    int WriteString(const char* text);
    // Reads a data type 11 text; a new memory-manager copy, or null.
    char* ReadString();

    // The used size rule: after a change up to end, used size becomes
    // min(max(used size, end), size).
    void NoteUsed(uint64_t end);
    // True for a wrap buffer that has bytes to wrap over.
    bool Wraps() const { return m_Type == eBuffer_Wrap && m_Size != 0; }

    uint8_t* m_pBlock = nullptr;  // block as allocated
    uint32_t m_BlockSize = 0;     // size + alignment, as recorded (also over caller memory)
    // Bytes that really lie at m_pBlock: what growing in place and the
    // wallpaper clear may touch. A buffer over caller memory knows only the
    // size it was given, however much block size it records.
    uint32_t m_Allocated = 0;
    uint8_t* m_pData = nullptr;   // first usable (aligned) byte
    uint32_t m_Size = 0;          // usable bytes
    uint32_t m_Alignment = 1;
    uint32_t m_Type = eBuffer_Grow;
    uint32_t m_Position = 0;      // may exceed the size after a seek
    uint32_t m_UsedSize = 0;      // high-water mark of written bytes, never above size
    uint32_t m_WrapOffset = 0;    // (logical - physical position) mod alignment, wrap buffers only
    RValue m_Scratch{};           // value passed to Write and Read by the text operations
    bool m_Owns = true;
    std::atomic<int32_t> m_RefCount{0};  // asynchronous operations still holding the buffer

protected:
    void AlignPosition();
    // Brings a position at or past the size of a wrapping buffer back into
    // range, carrying each whole size into the wrap offset.
    void WrapPosition();
    // One step of a byte-wise walk of a wrapping buffer.
    void AdvanceWrapping();
    // Moves wanted bytes (at most the largest size) from the position of a
    // wrapping buffer in pieces that stop at its end: move(done, piece) for
    // each, at m_Position; the position and wrap offset follow. The count.
    template <typename Move>
    int WalkWrapping(uint64_t wanted, Move move);
    // Grows a grow buffer so that end bytes fit: doubling from the size (4
    // when empty). False when end passes the largest size or memory runs out.
    bool GrowFor(uint64_t end);
};

// The class of buffer types fixed, grow, wrap and vbuffer; adds nothing.
class Buffer_Standard : public IBuffer {
public:
    using IBuffer::IBuffer;
};

// Type fast: byte-only typed access without alignment.
class Buffer_Fast : public IBuffer {
public:
    using IBuffer::IBuffer;
    // u8 only (-4 otherwise); -2 at or past the end.
    int Write(int dataType, const RValue* value) override;
    // u8 only (-4 otherwise); -2 with out the real 0 at or past the end.
    int Read(int dataType, RValue* out) override;
    void Peek(int offset, int dataType, RValue* out) override;
    void Poke(int offset, int dataType, const RValue* value) override;
};

// The copies behind CopyTo, base64 decoding and the extension and vertex
// buffer callbacks. Each returns the destination offset after the last byte
// (reduced modulo the destination's length when it wraps), or -1 when
// nothing can be copied. A negative count means the source length.
int IBuffer_CopyMemory(IBuffer* dest, const uint8_t* src, int srcLength, int srcOffset, int count, int destOffset,
                       bool mayGrow, bool destWraps, bool srcWraps);
int IBuffer_CopyOut(uint8_t* dest, int destLength, const uint8_t* src, int srcLength, int srcOffset, int count,
                    int destOffset, bool destWraps, bool srcWraps);
