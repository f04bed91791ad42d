/*
 * Builds a payload in a byte vector and turns positions in it into image offsets by adding a base.
 * Bytes are added through Grow, which bounds base plus size, so the rest can hold positions and
 * offsets in 32 bits. The string table gathers texts, and the places that refer to them, while
 * payloads are being written. Emit then writes the texts into one writer and patches those places
 * in whichever writers hold them, so it must come after the last reference.
 */
#include "tools/datafile/ChunkWriter.h"

#include <cstring>

namespace {

constexpr uint64_t kOffsetLimit = UINT32_MAX;

} // namespace

ChunkWriter::ChunkWriter(uint64_t base)
{
    if (base > kOffsetLimit) throw ChunkWriteError("chunk payload base " + std::to_string(base) + " is past 4 GB");
    base_ = static_cast<uint32_t>(base);
}

// The pointer holds only until the next growth, which may move the buffer, so callers fill the
// bytes at once. With base 0xFFFFFFF0 and 8 bytes written, 7 more end exactly at the limit and
// pass; 8 more throw.
uint8_t* ChunkWriter::Grow(size_t length)
{
    const uint64_t end = uint64_t{base_} + bytes_.size() + length;
    // The length is tested by itself too, because a huge one could wrap the 64-bit sum round to a
    // small end.
    if (length > kOffsetLimit || end > kOffsetLimit) {
        throw ChunkWriteError("chunk payload would reach past 4 GB of image offsets");
    }
    const size_t at = bytes_.size();
    bytes_.resize(at + length);
    return bytes_.data() + at;
}

void ChunkWriter::U8(uint8_t value)
{
    *Grow(1) = value;
}

void ChunkWriter::U16(uint16_t value)
{
    uint8_t* p = Grow(2);
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void ChunkWriter::U32(uint32_t value)
{
    uint8_t* p = Grow(4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

void ChunkWriter::I32(int32_t value)
{
    U32(static_cast<uint32_t>(value));
}

void ChunkWriter::F32(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
}

void ChunkWriter::U64(uint64_t value)
{
    uint8_t* p = Grow(8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

void ChunkWriter::F64(double value)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    U64(bits);
}

void ChunkWriter::Append(const void* data, size_t length)
{
    // Keeps a null pointer with zero length away from memcpy. The source must not lie in this
    // writer's own buffer, which Grow may move.
    if (length == 0) return;
    std::memcpy(Grow(length), data, length);
}

void ChunkWriter::Zeros(size_t length)
{
    if (length == 0) return;
    std::memset(Grow(length), 0, length);
}

void ChunkWriter::Align(uint32_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0) {
        throw ChunkWriteError("alignment " + std::to_string(alignment) + " is not a power of two");
    }
    const uint64_t next = uint64_t{base_} + bytes_.size();
    // With base 8 and 5 bytes written, next is 13, so aligning to 4 adds 3 zeros. The outer
    // remainder turns a full step into none when next is already aligned.
    Zeros(static_cast<size_t>((alignment - next % alignment) % alignment));
}

uint32_t ChunkWriter::Reserve32()
{
    const uint32_t at = Size();
    U32(0);
    return at;
}

void ChunkWriter::Patch32(uint32_t position, uint32_t value)
{
    if (uint64_t{position} + 4 > bytes_.size()) {
        throw ChunkWriteError("patch at position " + std::to_string(position) + " lies past the " +
                              std::to_string(bytes_.size()) + " bytes written");
    }
    for (int i = 0; i < 4; ++i) bytes_[position + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t ChunkWriter::OffsetOf(uint32_t position) const
{
    // A position equal to the size is allowed: it names the record about to be written.
    if (position > bytes_.size()) {
        throw ChunkWriteError("target position " + std::to_string(position) + " lies past the " +
                              std::to_string(bytes_.size()) + " bytes written");
    }
    // Grow keeps base + size within 32 bits.
    return base_ + position;
}

void ChunkWriter::Offset(uint32_t targetPosition)
{
    // Worked out before the write, so a bad target throws with nothing appended.
    const uint32_t offset = OffsetOf(targetPosition);
    U32(offset);
}

void ChunkWriter::PatchOffset(uint32_t at, uint32_t targetPosition)
{
    Patch32(at, OffsetOf(targetPosition));
}

// ---- StringTable --------------------------------------------------------------

size_t StringTable::Intern(std::string_view text)
{
    // Tested before the lookup, so once the table is emitted even a text it already holds is
    // refused, through Index as well as Ref and RefAt.
    if (emitted_) throw ChunkWriteError("string table already emitted; cannot add \"" + std::string(text) + "\"");
    if (text.find('\0') != std::string_view::npos) {
        throw ChunkWriteError("a text of the game data cannot hold a NUL byte");
    }
    const auto found = indices_.find(std::string(text));
    if (found != indices_.end()) return found->second;
    texts_.emplace_back(text);
    indices_.emplace(texts_.back(), texts_.size() - 1);
    return texts_.size() - 1;
}

void StringTable::Ref(ChunkWriter& writer, std::string_view text)
{
    const size_t index = Intern(text);
    // Keeps the writer's address, so the writer must not be moved before Emit either.
    fixups_.push_back({&writer, writer.Reserve32(), index});
}

void StringTable::RefAt(ChunkWriter& writer, uint32_t position, std::string_view text)
{
    const size_t index = Intern(text);
    writer.Patch32(position, 0); // checks the position now rather than at Emit
    fixups_.push_back({&writer, position, index});
}

void StringTable::Emit(ChunkWriter& into)
{
    if (emitted_) throw ChunkWriteError("string table emitted twice");
    offsets_.resize(texts_.size());
    for (size_t i = 0; i < texts_.size(); ++i) {
        const std::string& text = texts_[i];
        if (text.size() > UINT32_MAX) throw ChunkWriteError("text too long for the game data");
        into.U32(static_cast<uint32_t>(text.size()));
        // Taken after the length, so it names the text itself. In an empty writer with base 100,
        // "ab" has its length at 100, its offset at 104 and its NUL at 106; the next length
        // follows unaligned at 107.
        offsets_[i] = into.OffsetOf(into.Size());
        into.Append(text.data(), text.size());
        into.U8(0);
    }
    emitted_ = true;
    // Patching waits until all texts are written, so the receiving writer may hold references of
    // its own.
    for (const Fixup& fixup : fixups_) fixup.writer->Patch32(fixup.position, offsets_[fixup.text]);
}

uint32_t StringTable::OffsetOf(std::string_view text) const
{
    const auto found = indices_.find(std::string(text));
    if (!emitted_ || found == indices_.end()) {
        throw ChunkWriteError("text \"" + std::string(text) + "\" has no offset yet");
    }
    return offsets_[found->second];
}

void ChunkWriter_CodeIndexList(ChunkWriter& out, const char* what, const std::vector<int32_t>& codeIndices)
{
    if (out.Size() != 0) throw ChunkWriteError(std::string("the ") + what + " payload must start an empty writer");
    if (codeIndices.size() > (UINT32_MAX - 4) / 4) throw ChunkWriteError(std::string("too many ") + what + " entries");
    out.U32(static_cast<uint32_t>(codeIndices.size()));
    for (int32_t index : codeIndices) {
        // Found while writing, so the count and earlier entries are already in the writer when
        // this throws.
        if (index < 0) throw ChunkWriteError(std::string(what) + " code index " + std::to_string(index) + " is negative");
        out.I32(index);
    }
}
