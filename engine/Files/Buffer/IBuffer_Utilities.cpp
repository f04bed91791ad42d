// Whole-range operations of the byte buffer: files, base64, digests, zlib,
// fill and the copies between buffers and plain memory.
//
// Three ranges are used. Save, base64 encoding and compression take the used
// bytes; the digests take the whole size (wrapping in a wrap buffer);
// loading, decoding and copying write at a destination offset and follow the
// destination's type (grow resizes, wrap wraps, others cut at the end).

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/Files/Buffer/Buffer_Encoding.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Base64.h"
#include "engine/Files/Support/Checksum.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kUtilitiesTag = "Files/Buffer/IBuffer_Utilities";

// Blocks whose failure is answered with a result, never reported.
uint8_t* AllocQuiet(uint64_t bytes)
{
    return static_cast<uint8_t*>(MemoryManager_AllocAligned(bytes, 1, kUtilitiesTag, __LINE__));
}

// A piece of a buffer as offset and length. The default, count 0, is the empty range; every range
// with bytes in it starts below the size it was cut from.
struct Range {
    uint32_t start = 0;
    uint64_t count = 0;
};

// The used bytes from offset: offset clamped into them, a negative size
// meaning all that follow.
Range UsedRange(const IBuffer& b, int offset, int size)
{
    Range r;
    // Must come before the clamp: with no used bytes the unsigned m_UsedSize - 1 would turn into
    // 4294967295 as upper limit.
    if (b.m_UsedSize == 0) return r;
    // With 10 used bytes, offset 20 and size 5 give start 9 and count 1; offset -3 starts at 0
    // without shortening the size.
    r.start = static_cast<uint32_t>(std::clamp<int64_t>(offset, 0, b.m_UsedSize - 1));
    const uint64_t available = b.m_UsedSize - r.start;
    r.count = size < 0 ? available : std::min<uint64_t>(static_cast<uint32_t>(size), available);
    return r;
}

// The whole-size range of the digests: a wrap buffer starts at offset modulo
// its size and reads count bytes wrapping; others clamp and cut.
Range WholeRange(const IBuffer& b, int offset, int size)
{
    Range r;
    if (b.m_Size == 0) return r;
    // The unsigned cast is reached only by sizes of 0 and up. The result may exceed the buffer: a
    // wrap buffer keeps it, others cut it below.
    const uint64_t wanted = size < 0 ? b.m_Size : static_cast<uint32_t>(size);
    if (b.Wraps()) {
        const int64_t s = b.m_Size;
        // The remainder of a negative offset is negative, hence the added size and the second
        // remainder. With size 8, offset -3 gives 5, and offset 8 gives 0.
        r.start = static_cast<uint32_t>(((offset % s) + s) % s);
        r.count = wanted;
        return r;
    }
    r.start = static_cast<uint32_t>(std::clamp<int64_t>(offset, 0, b.m_Size - 1));
    r.count = std::min<uint64_t>(wanted, b.m_Size - r.start);
    return r;
}

// Calls visit(bytes, n) over the range in pieces that wrap to offset 0.
template <typename Visit>
void ForEachPiece(const IBuffer& b, Range r, Visit visit)
{
    // Needs start below the size whenever count is above 0, as both range functions ensure; each
    // piece then has at least one byte and the loop ends. Size 8, start 5, count 10 gives a piece
    // of 3 bytes at 5 and one of 7 at 0. A range that was cut at the end has no count left when
    // the offset returns to 0.
    uint32_t at = r.start;
    while (r.count > 0) {
        const uint32_t piece = static_cast<uint32_t>(std::min<uint64_t>(r.count, b.m_Size - at));
        visit(b.m_pData + at, piece);
        r.count -= piece;
        at += piece;
        if (at == b.m_Size) at = 0;
    }
}

void AssignHex(RValue* out, const char* text)
{
    RValue_AssignString(out, text);
}

} // namespace

// ---- files ------------------------------------------------------------------------

bool IBuffer::Save(const char* name, int offset, int size)
{
    // An empty buffer is not refused here: the write is still requested, with zero bytes.
    const Range r = UsedRange(*this, offset, size);
    return LoadSave_WriteSaveFile(name, m_pData + r.start, static_cast<size_t>(r.count));
}

bool IBuffer::Load(const char* name, int srcOffset, int count, int destOffset)
{
    // Web addresses are turned away before either file area is asked; the comparison is
    // case-sensitive and looks at the prefix only.
    if (name == nullptr || std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0) {
        return false;
    }
    int32_t length = 0;
    char* file = nullptr;
    // The save area wins, so a saved file hides a bundled one of the same name.
    if (LoadSave_SaveFileExists(name)) {
        file = LoadSave_ReadSaveFile(name, &length);
    } else if (LoadSave_BundleFileExists(name)) {
        file = LoadSave_ReadBundleFile(name, &length);
    }
    if (file == nullptr) return false;
    // The copy's rules are those of every copy into a buffer; a source
    // offset past the file copies nothing.
    if (length > 0 && srcOffset < length) {
        IBuffer_CopyMemory(this, reinterpret_cast<const uint8_t*>(file), length, srcOffset, count, destOffset,
                           m_Type == eBuffer_Grow, Wraps(), false);
    }
    MemoryManager_Free(file);
    return true;
}

// ---- base64 ---------------------------------------------------------------------------

void IBuffer::Base64Encode(RValue* out, int offset, int size)
{
    const Range r = UsedRange(*this, offset, size);
    // Room for padded base64 and its terminator: 10 bytes become 16 characters, and 40 / 3 + 4 is
    // 17. One byte needs 4 + 1 and gets exactly 5.
    const uint64_t capacity = 4 * r.count / 3 + 4;
    auto* text = reinterpret_cast<char*>(AllocQuiet(capacity));
    if (text == nullptr) {
        RValue_AssignString(out, "");
        return;
    }
    Base64_Encode(m_pData + r.start, static_cast<int32_t>(r.count), text, static_cast<int64_t>(capacity));
    RValue_AssignString(out, text);
    MemoryManager_Free(text);
}

// Decodes into a temporary block first, so that the text's bytes follow the same copy rules as a
// loaded file. The result tells that there was something to decode and memory for it, not that the
// destination took any bytes.
bool IBuffer::Base64Decode(const char* text, int destOffset, int count)
{
    const int length = Base64_DecodedLength(text);
    if (length <= 0) return false;
    uint8_t* bytes = AllocQuiet(static_cast<uint64_t>(length));
    if (bytes == nullptr) return false;
    // A byte the decoder does not write is then copied as 0 and not as leftover memory.
    std::memset(bytes, 0, static_cast<size_t>(length));
    Base64_Decode(text, static_cast<uint64_t>(length), bytes, false);
    IBuffer_CopyMemory(this, bytes, length, 0, count, destOffset, m_Type == eBuffer_Grow || m_Size == 0,
                       m_Type == eBuffer_Wrap, false);
    MemoryManager_Free(bytes);
    return true;
}

// ---- digests -------------------------------------------------------------------------------

void IBuffer::MD5(RValue* out, int offset, int size)
{
    // A buffer of size 0 leaves out untouched, unlike the other two digests, which still assign a
    // result for it.
    if (m_Size == 0) return;
    // The digest calls below need their leading ::, since inside this class the plain name means
    // the method. The context carries the state from piece to piece, so a range that wraps gives
    // the digest of its bytes laid end to end.
    MD5Context context;
    ::MD5::Init(&context);
    ForEachPiece(*this, WholeRange(*this, offset, size),
                 [&](const uint8_t* p, uint32_t n) { ::MD5::Update(&context, p, n); });
    ::MD5::Final(&context);
    char hex[33];
    // Two digits per byte; each call also writes a terminator that the next one overwrites, and
    // the last one lands in hex[32].
    for (int i = 0; i < 16; ++i) std::snprintf(hex + 2 * i, 3, "%02x", context.digest[i]);
    AssignHex(out, hex);
}

void IBuffer::SHA1(RValue* out, int offset, int size)
{
    SHA1Context context;
    ::SHA1::Init(&context);
    ForEachPiece(*this, WholeRange(*this, offset, size),
                 [&](const uint8_t* p, uint32_t n) { ::SHA1::Update(&context, p, static_cast<int32_t>(n)); });
    ::SHA1::Final(&context);
    char hex[41];
    // Printing the five words as numbers gives the same text on any byte order: 5 x 8 digits plus
    // the terminator fill the 41 characters.
    for (int i = 0; i < 5; ++i) std::snprintf(hex + 8 * i, 9, "%08x", context.H[i]);
    AssignHex(out, hex);
}

void IBuffer::CRC32(RValue* out, int offset, int size)
{
    CRC32_InitTable();
    // An empty range hands out this start value itself, 4294967295.
    uint32_t crc = 0xFFFFFFFFu;
    ForEachPiece(*this, WholeRange(*this, offset, size),
                 [&](const uint8_t* p, uint32_t n) { crc = CRC32_Continue(crc, p, static_cast<int32_t>(n)); });
    // A double holds every 32-bit value exactly, so the checksum arrives unsigned and unrounded.
    out->AssignReal(static_cast<double>(crc));
}

// ---- zlib -------------------------------------------------------------------------------------

uint8_t* IBuffer::Compress(int offset, int size, int* outLength)
{
    // Cleared first, so every failure return reports length 0 together with the null block.
    if (outLength != nullptr) *outLength = 0;
    const Range r = UsedRange(*this, offset, size);
    if (r.count == 0) return nullptr;
    // zlib's own bound: the estimate of size + 1% + 12 is too small for a
    // few dozen incompressible bytes.
    uLongf length = compressBound(static_cast<uLong>(r.count));
    uint8_t* block = AllocQuiet(length);
    if (block == nullptr) return nullptr;
    // length goes in as the room in the block and comes out as the size of the stream.
    if (compress(block, &length, m_pData + r.start, static_cast<uLong>(r.count)) != Z_OK) {
        MemoryManager_Free(block);
        return nullptr;
    }
    // Gives back the unused tail of the bound. If that fails, the larger block is kept and
    // returned, as its contents are already complete.
    if (void* shrunk = MemoryManager_Realloc(block, length, kUtilitiesTag, __LINE__, false)) block = static_cast<uint8_t*>(shrunk);
    if (outLength != nullptr) *outLength = static_cast<int>(length);
    return block;
}

uint8_t* IBuffer::Decompress(int* outLength)
{
    if (outLength != nullptr) *outLength = 0;
    if (m_pData == nullptr || m_UsedSize == 0) return nullptr;

    // The zeroed structure makes zlib use its default allocator and marks the input as empty for
    // inflateInit.
    z_stream stream{};
    const int init = inflateInit(&stream);
    if (init != Z_OK) {
        DebugConsole.Output("inflateInit failed with error:%d\n", init);
        return nullptr;
    }
    // Releases zlib's state on every return from here on. It is declared after the init check, so
    // a failed init is not followed by inflateEnd.
    struct StreamEnd {
        z_stream* s;
        ~StreamEnd() { inflateEnd(s); }
    } end{&stream};

    // The output grows geometrically and stops at the largest buffer size, so
    // a small stream that claims gigabytes ends in a message, not in a
    // failed allocation.
    uint64_t capacity = std::max<uint64_t>(8192, 2ull * m_UsedSize);
    capacity = std::min<uint64_t>(capacity, BUFFER_MAX_SIZE);
    uint8_t* block = AllocQuiet(capacity);
    if (block == nullptr) return nullptr;
    stream.next_in = m_pData;
    stream.avail_in = m_UsedSize;
    for (;;) {
        // Computed anew in each round, because growing may have moved the block; total_out counts
        // the bytes already produced.
        stream.next_out = block + stream.total_out;
        stream.avail_out = static_cast<uInt>(capacity - stream.total_out);
        const int status = inflate(&stream, Z_NO_FLUSH);
        // The only way out with a result. Input after the end of the stream is ignored.
        if (status == Z_STREAM_END) break;
        // Output space is never zero here, so anything but progress (a
        // damaged or cut-short stream included) is a failure.
        if (status != Z_OK) {
            DebugConsole.Output("inflate failed with error:%d %s\n", status, stream.msg != nullptr ? stream.msg : "");
            MemoryManager_Free(block);
            return nullptr;
        }
        // Room is left, so growing would not help: the next call either goes on, ends the stream,
        // or reports that it made no progress and takes the failure path above.
        if (stream.avail_out != 0) continue;
        if (capacity >= BUFFER_MAX_SIZE) {
            DebugConsole.Output("inflate failed with error:%d %s\n", Z_MEM_ERROR, "output larger than a buffer can hold");
            MemoryManager_Free(block);
            return nullptr;
        }
        const uint64_t grown = std::min<uint64_t>(capacity * 2, BUFFER_MAX_SIZE);
        auto* bigger = static_cast<uint8_t*>(MemoryManager_Realloc(block, grown, kUtilitiesTag, __LINE__, false));
        if (bigger == nullptr) {
            DebugConsole.Output("inflate failed with error:%d %s\n", Z_MEM_ERROR, "out of memory");
            MemoryManager_Free(block);
            return nullptr;
        }
        block = bigger;
        capacity = grown;
    }
    // The block keeps its full capacity; only this length tells how much of it is output.
    if (outLength != nullptr) *outLength = static_cast<int>(stream.total_out);
    return block;
}

// ---- fill -----------------------------------------------------------------------------------------

void IBuffer::Fill(int offset, int size, int dataType, const RValue* value, int stride, bool zeroGaps)
{
    // Writes the encoded value again and again over the range, at every stride bytes from the
    // start or, without a stride, at each multiple of the alignment. The bytes between are gaps,
    // skipped or zeroed. The position does not take part.
    if (m_Size == 0 || dataType < eBuffer_U8 || dataType > eBuffer_Text) return;
    BufferEncodedValue encoded;
    Buffer_EncodeValue(dataType, value, &encoded);

    const bool wraps = Wraps();
    int64_t begin = offset;
    uint64_t total = size < 0 ? m_Size : static_cast<uint32_t>(size);
    if (wraps) {
        const int64_t s = m_Size;
        begin = ((begin % s) + s) % s;
    } else {
        // Here a negative offset fills nothing, while the copies below move it to 0.
        if (begin < 0 || begin >= m_Size) return;
        total = std::min<uint64_t>(total, m_Size - begin);
    }
    uint64_t n = encoded.size;
    // A stride shorter than the value cuts the value: 4 encoded bytes with stride 2 write their
    // first 2 each time.
    if (stride > 0) n = std::min<uint64_t>(n, static_cast<uint32_t>(stride));
    // A value without bytes would never advance the loop below.
    if (n == 0) return;

    // Logical offsets: begin + done; a logical offset addresses the buffer
    // modulo its size.
    auto isStart = [&](uint64_t logical) {
        // Strides count from begin, alignment from logical offset 0. Logical offsets run on past
        // the end, so in a wrap buffer of size 6 with alignment 4 the start at logical 8 lies at
        // byte 2.
        return stride > 0 ? (logical - begin) % static_cast<uint32_t>(stride) == 0 : logical % m_Alignment == 0;
    };
    auto nextStart = [&](uint64_t logical) {
        if (stride > 0) {
            const uint64_t s = static_cast<uint32_t>(stride);
            return begin + ((logical - begin) / s + 1) * s;
        }
        return (logical / m_Alignment + 1) * m_Alignment;
    };
    // Once a wrapping fill has passed the end, the whole buffer counts as used.
    auto noteUsed = [&](uint64_t logicalEnd) { NoteUsed(wraps && logicalEnd > m_Size ? m_Size : logicalEnd); };

    uint64_t done = 0;
    // Without a stride the range may begin between two starts: offset 3 with alignment 4 opens
    // with a gap of one byte.
    bool due = isStart(static_cast<uint64_t>(begin)) && n <= total;
    // Stops as soon as a whole value no longer fits. Two-byte values with alignment 4 over 11
    // bytes from 0 are written at 0, 4 and 8; byte 10 stays as it was, even with zeroGaps.
    while (n <= total - done) {
        const uint64_t cursor = static_cast<uint64_t>(begin) + done;
        if (due) {
            if (wraps) {
                for (uint64_t i = 0; i < n; ++i) m_pData[(cursor + i) % m_Size] = encoded.data[i];
            } else {
                std::memcpy(m_pData + cursor, encoded.data, n);
            }
            done += n;
            noteUsed(cursor + n);
            due = isStart(cursor + n);
            continue;
        }
        const uint64_t gap = std::min<uint64_t>(nextStart(cursor) - cursor, total - done);
        if (zeroGaps) {
            if (wraps) {
                for (uint64_t i = 0; i < gap; ++i) m_pData[(cursor + i) % m_Size] = 0;
            } else {
                std::memset(m_pData + cursor, 0, gap);
            }
        }
        // Gap bytes count as used whether or not they were zeroed.
        done += gap;
        noteUsed(cursor + gap);
        // The gap ended at a start or at the end of the range. In the second case nothing is left,
        // and the loop ends too.
        due = n <= total - done;
    }
}

// ---- copies ---------------------------------------------------------------------------------------

void IBuffer::CopyTo(int srcOffset, int size, IBuffer* dest, int destOffset, bool checkUsed)
{
    // Only decides whether to copy at all: something used must lie at or after the offset. The
    // copy itself is bounded by the whole size, so with size 100, 10 used, offset 4 and size 50
    // all 50 bytes are taken. A negative size becomes a huge unsigned one and passes if any used
    // byte follows.
    if (checkUsed) {
        const uint32_t from = std::min<uint32_t>(srcOffset > 0 ? static_cast<uint32_t>(srcOffset) : 0, m_UsedSize);
        if (std::min<uint32_t>(static_cast<uint32_t>(size), m_UsedSize - from) == 0) return;
    }
    if (dest == nullptr) return;
    IBuffer_CopyMemory(dest, m_pData, static_cast<int>(m_Size), srcOffset, size, destOffset,
                       dest->m_Type == eBuffer_Grow || dest->m_Size == 0, dest->m_Type == eBuffer_Wrap,
                       m_Type == eBuffer_Wrap);
}

namespace {

// What PlanSource settles about the source; the callers then cut count further to the destination.
struct CopyPlan {
    int64_t srcOffset;
    int64_t count;
};

// Steps 1 and 2 of both copies: false when nothing can be copied.
bool PlanSource(int srcLength, int srcOffset, int count, bool srcWraps, CopyPlan* plan)
{
    // An offset at or past the length is refused for a wrapping source too, so the remainder below
    // matters for negative offsets: length 10 turns -3 into 7.
    if (srcLength <= 0 || srcOffset >= srcLength) return false;
    int64_t from = srcOffset;
    int64_t n = count < 0 ? srcLength : count;
    if (srcWraps) {
        from = ((from % srcLength) + srcLength) % srcLength;
    } else {
        from = std::clamp<int64_t>(from, 0, srcLength - 1);
        // Length 10, offset 4 and a negative count give the 6 bytes up to the end.
        n = std::min<int64_t>(n, srcLength - from);
    }
    plan->srcOffset = from;
    plan->count = n;
    return true;
}

// Copies count bytes in pieces bounded by the room before either end, both
// offsets advancing modulo their lengths (a destination that does not wrap
// was cut to fit, so its end offset is kept as it is); after(destEnd) runs
// per piece. Returns the destination offset after the last byte.
template <typename AfterPiece>
int64_t CopyPieces(uint8_t* dest, int64_t destLength, int64_t destAt, bool destWraps, const uint8_t* src,
                   int64_t srcLength, int64_t srcAt, int64_t count, AfterPiece after)
{
    // Both offsets must start below their lengths, or a piece could be empty and the loop would
    // not end. Destination 8 at 6, source 5 at 3, count 7: first 2 bytes, which bring both offsets
    // to 0, then 5, and the result is 5.
    while (count > 0) {
        const int64_t piece = std::min({count, destLength - destAt, srcLength - srcAt});
        std::memmove(dest + destAt, src + srcAt, static_cast<size_t>(piece));
        // Called before the offset wraps, so a piece that reaches the end reports the full length
        // and not 0.
        after(destAt + piece);
        count -= piece;
        destAt += piece;
        if (destWraps) destAt %= destLength;
        srcAt = (srcAt + piece) % srcLength;
    }
    return destAt;
}

} // namespace

// Settles the source range, then the destination: a grow buffer is enlarged to exactly what is
// needed, a wrap buffer takes the offset modulo its size, and the rest cut the count. A grow
// buffer with mayGrow false is cut like a fixed one.
int IBuffer_CopyMemory(IBuffer* dest, const uint8_t* src, int srcLength, int srcOffset, int count, int destOffset,
                       bool mayGrow, bool destWraps, bool srcWraps)
{
    if (dest == nullptr || src == nullptr) return -1;
    CopyPlan plan{};
    if (!PlanSource(srcLength, srcOffset, count, srcWraps, &plan)) return -1;

    int64_t at = std::max(destOffset, 0);
    if (mayGrow && dest->m_Type == eBuffer_Grow) {
        const int64_t end = at + plan.count;
        if (end > BUFFER_MAX_SIZE) return -1;
        if (end > dest->m_Size) {
            dest->Resize(static_cast<int>(end));
            // Resize returns nothing, so a failed allocation shows only in the unchanged size.
            if (end > dest->m_Size) return -1;
        }
    } else {
        if (dest->m_Size == 0) return -1;
        const int64_t size = dest->m_Size;
        if (destWraps) {
            // Uses the original offset, since at has already lost the sign: size 8 and offset -3
            // write from 5, where the other types write from 0.
            at = ((destOffset % size) + size) % size;
        } else {
            if (at >= size) return -1;
            // Size 16, offset 12 and count 20 copy 4 bytes and return 16.
            plan.count = std::min<int64_t>(plan.count, size - at);
        }
    }
    // A request for zero bytes is no failure: it returns the offset, not -1.
    if (plan.count <= 0) return static_cast<int>(at);
    if (!destWraps && !srcWraps) {
        std::memmove(dest->m_pData + at, src + plan.srcOffset, static_cast<size_t>(plan.count));
        dest->NoteUsed(static_cast<uint64_t>(at + plan.count));
        return static_cast<int>(at + plan.count);
    }
    const int64_t end = CopyPieces(dest->m_pData, dest->m_Size, at, destWraps, src, srcLength, plan.srcOffset, plan.count,
                                   [dest](int64_t pieceEnd) { dest->NoteUsed(static_cast<uint64_t>(pieceEnd)); });
    return static_cast<int>(end);
}

// The same rules with plain memory as destination: destLength is a fixed bound, nothing grows and
// no used size is kept, hence the empty function passed to CopyPieces.
int IBuffer_CopyOut(uint8_t* dest, int destLength, const uint8_t* src, int srcLength, int srcOffset, int count,
                    int destOffset, bool destWraps, bool srcWraps)
{
    if (dest == nullptr || destLength <= 0 || src == nullptr) return -1;
    CopyPlan plan{};
    if (!PlanSource(srcLength, srcOffset, count, srcWraps, &plan)) return -1;
    int64_t at;
    if (destWraps) {
        at = ((static_cast<int64_t>(destOffset) % destLength) + destLength) % destLength;
    } else {
        at = std::max(destOffset, 0);
        if (at >= destLength) return -1;
        plan.count = std::min<int64_t>(plan.count, destLength - at);
    }
    if (plan.count <= 0) return static_cast<int>(at);
    if (!destWraps && !srcWraps) {
        std::memmove(dest + at, src + plan.srcOffset, static_cast<size_t>(plan.count));
        return static_cast<int>(at + plan.count);
    }
    return static_cast<int>(CopyPieces(dest, destLength, at, destWraps, src, srcLength, plan.srcOffset, plan.count, [](int64_t) {}));
}
