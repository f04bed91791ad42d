#pragma once
// The engine's byte buffer: a block of memory with a read/write position, a
// used size and an alignment. Typed writes and reads align the position first
// and store numbers little-endian.
//
// So far the buffer carries what value serialisation needs: fixed and grow
// behaviour (vbuffer behaves as fixed), the data types u32, s32, f64, string
// and u64, seeking and resizing. The wrap and fast behaviours and the other
// data types arrive with the buffer built-ins; until then a wrap or fast
// buffer behaves as a fixed one and the other data types are refused with -1.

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

// Result codes of Write and Read.
constexpr int BUFFER_OK = 0;
constexpr int BUFFER_BAD_TYPE = -1;  // data type not handled, or nothing readable
constexpr int BUFFER_FULL = -2;      // the data does not fit a buffer that cannot grow
constexpr int BUFFER_ONLY_U8 = -4;

// Fixed size of a data type: 1, 2, 4 or 8; 0 for string, text and unknown types.
int Buffer_SizeOfType(int dataType);

// The alignment actually used for a requested one: only the low nine bits
// count, raised to the next power of two; 0 gives 1.
uint32_t Buffer_AlignmentFor(int requested);

class IBuffer {
public:
    // An empty grow buffer with alignment 1.
    IBuffer();
    // A new zeroed block of size bytes (a failed allocation leaves size 0).
    IBuffer(int size, int type, int alignment);
    // Over the caller's bytes, used as they are; freed by the destructor only
    // when owns is set (the block must then come from the memory manager).
    IBuffer(void* data, int size, int type, int alignment, bool owns);
    virtual ~IBuffer();

    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // Writes one value at the aligned position: 0, -1 (unknown type), -2 (full).
    virtual int Write(int dataType, const RValue* value);
    // Reads one value at the aligned position into out (released first): 0, or
    // -1 with out the number -3 when nothing of the type is left.
    virtual int Read(int dataType, RValue* out);
    // Base 0 start, 1 relative, 2 end; returns the new position.
    virtual int Seek(int base, int offset);
    // New usable size (negative: nothing); keeps min(old, new) bytes.
    virtual void Resize(int newSize);

    // Writes a text as data type 11 (a null text as the text "\x04").
    int WriteString(const char* text);
    // Reads a data type 11 text; a new memory-manager copy, or null.
    char* ReadString();

    uint8_t* m_pBlock = nullptr;  // block as allocated
    uint32_t m_BlockSize = 0;     // size + alignment
    uint8_t* m_pData = nullptr;   // first usable (aligned) byte
    uint32_t m_Size = 0;          // usable bytes
    uint32_t m_Alignment = 1;
    uint32_t m_Type = eBuffer_Grow;
    uint32_t m_Position = 0;      // may exceed the size after a seek
    uint32_t m_UsedSize = 0;      // high-water mark of written bytes, never above size
    uint32_t m_WrapOffset = 0;
    RValue m_Scratch{};           // value passed to Write and Read by the text operations
    bool m_Owns = true;
    int32_t m_RefCount = 0;

private:
    void AlignPosition();
    // Makes room for n bytes at the position: true when they fit (a grow
    // buffer grows); false for a buffer that cannot take them.
    int Reserve(uint64_t n);
    int WriteRaw(const void* bytes, uint32_t n);
    void NoteUsed(uint64_t end);
};
