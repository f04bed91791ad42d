#pragma once
// Writes one chunk payload of a game-data file: little-endian values, u32
// fields patched in later, and image offsets.
//
// Records inside the game data address each other by u32 byte offsets from
// the start of the whole image (0 meaning none). A writer is told the image
// offset of its payload's first byte (its base) when it is made, so it can
// turn positions inside the payload into image offsets; the builder lays
// chunks out in order, so that offset is known when a chunk is begun.
//
// Every offset is checked: a patch must lie inside what was written, a target
// position inside the payload, and nothing may reach past the 4 GB that u32
// offsets address. Misuse throws ChunkWriteError.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class ChunkWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ChunkWriter {
public:
    // base: the image offset of the payload's first byte.
    explicit ChunkWriter(uint64_t base = 0);

    uint32_t Base() const { return base_; }
    // Bytes written so far; also the position the next value goes to.
    uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

    void U8(uint8_t value);
    void U16(uint16_t value);
    void U32(uint32_t value);
    void I32(int32_t value);
    void F32(float value);
    void U64(uint64_t value);
    void F64(double value);
    void Append(const void* data, size_t length);
    void Zeros(size_t length);
    // Pads with zeros until the image offset of the next byte is a multiple
    // of alignment (a power of two).
    void Align(uint32_t alignment);

    // Writes a zero u32 to be patched later; returns its position.
    uint32_t Reserve32();
    // Overwrites the u32 at a position (which must lie inside the payload).
    void Patch32(uint32_t position, uint32_t value);
    // The image offset of a position of this payload (at most Size()).
    uint32_t OffsetOf(uint32_t position) const;
    // Writes the image offset of a position of this payload at the end, or
    // patches it in at a reserved position.
    void Offset(uint32_t targetPosition);
    void PatchOffset(uint32_t at, uint32_t targetPosition);

private:
    uint8_t* Grow(size_t length);

    uint32_t base_;
    std::vector<uint8_t> bytes_;
};

// The texts of a game-data file, written once each wherever a string table
// goes, with every reference to them patched to the image offset of the
// text's first byte. A text is written as u32 byte length, the bytes, then a
// NUL; readers see NUL-terminated text at the offset.
class StringTable {
public:
    // Writes a placeholder u32 at the writer's end that Emit turns into the
    // image offset of the text. The writer must live until Emit.
    void Ref(ChunkWriter& writer, std::string_view text);
    // The same for a u32 that was already reserved in the writer.
    void RefAt(ChunkWriter& writer, uint32_t position, std::string_view text);

    // Appends every distinct text, in order of first reference, and patches
    // every reference. Runs once; references after it are refused.
    void Emit(ChunkWriter& into);

    bool Emitted() const { return emitted_; }
    size_t Count() const { return texts_.size(); }
    // The position of a text in the table (the index the strings chunk
    // gives it), entering it when it is new.
    size_t Index(std::string_view text) { return Intern(text); }
    // The image offset of an emitted text.
    uint32_t OffsetOf(std::string_view text) const;

private:
    struct Fixup {
        ChunkWriter* writer;
        uint32_t position;
        size_t text;
    };

    size_t Intern(std::string_view text);

    std::vector<std::string> texts_;
    std::unordered_map<std::string, size_t> indices_;
    std::vector<uint32_t> offsets_;
    std::vector<Fixup> fixups_;
    bool emitted_ = false;
};

// Writes a payload that lists code units: u32 count, then count i32 code
// indices (out starts empty; what names the list in errors). Throws for a
// negative index.
void ChunkWriter_CodeIndexList(ChunkWriter& out, const char* what, const std::vector<int32_t>& codeIndices);
