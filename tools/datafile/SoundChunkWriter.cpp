/*
 * Writes sound tables as a count, one offset slot per item, then the items, each on a 4-byte
 * boundary with its slot patched to point at it. Absent items keep their slot, so the index of
 * every later item holds. WriteEntries serves both the plain data chunk and the standalone group
 * file, which differ in the base their offsets count from.
 */
#include "tools/datafile/SoundChunkWriter.h"

#include <cstring>

namespace {

// u32 n, n entry offsets, then the entries {u32 length; bytes}.
void WriteEntries(ChunkWriter& out, const std::vector<AudioDataEntry>& entries)
{
    out.U32(static_cast<uint32_t>(entries.size()));
    std::vector<uint32_t> slots(entries.size());
    for (uint32_t& slot : slots) slot = out.Reserve32();
    // A present entry of zero bytes still gets an offset and a length of 0, unlike a missing one.
    // For 5 bytes, none, then 3 bytes, the slots end at 16, the first entry runs from 16 to 25 and
    // the third starts at 28.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        if (entries[i]->size() > UINT32_MAX) throw ChunkWriteError("a sound's data is larger than 4 GB");
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        out.U32(static_cast<uint32_t>(entries[i]->size()));
        out.Append(entries[i]->data(), entries[i]->size());
    }
}

} // namespace

void SoundChunk_Write(ChunkWriter& out, const std::vector<SoundChunkSound>& sounds, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the SOND payload must start an empty writer");
    out.U32(static_cast<uint32_t>(sounds.size()));
    std::vector<uint32_t> slots(sounds.size());
    for (uint32_t& slot : slots) slot = out.Reserve32();
    for (size_t i = 0; i < sounds.size(); ++i) {
        const SoundChunkSound& s = sounds[i];
        if (!s.present) continue;
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        strings.Ref(out, s.name);
        out.U32(s.kind);
        out.U32(0);
        // The word is written either way, so the fields after it keep their places.
        if (s.fileName.empty())
            out.U32(0);
        else
            strings.Ref(out, s.fileName);
        out.U32(0);
        out.F32(s.gain);
        out.U32(0);
        out.I32(s.group);
        out.I32(s.dataIndex);
        out.F32(s.duration);
    }
}

void AudioGroupChunk_Write(ChunkWriter& out, const std::vector<AudioGroupChunkGroup>& groups, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the AGRP payload must start an empty writer");
    out.U32(static_cast<uint32_t>(groups.size()));
    std::vector<uint32_t> slots(groups.size());
    for (uint32_t& slot : slots) slot = out.Reserve32();
    for (size_t i = 0; i < groups.size(); ++i) {
        if (!groups[i].present) continue;
        out.Align(4);
        out.PatchOffset(slots[i], out.Size());
        strings.Ref(out, groups[i].name);
        strings.Ref(out, groups[i].fileName);
    }
}

void AudioDataChunk_Write(ChunkWriter& out, const std::vector<AudioDataEntry>& entries)
{
    if (out.Size() != 0) throw ChunkWriteError("the AUDO payload must start an empty writer");
    WriteEntries(out, entries);
}

std::vector<uint8_t> AudioGroupFile_Build(const std::vector<AudioDataEntry>& entries)
{
    // The entries' offsets count from the start of the file, whose chunk
    // payload starts after the outer tag and size and the chunk's own.
    ChunkWriter chunk(16);
    WriteEntries(chunk, entries);
    // Padding comes before the size is taken, so both stated sizes include it. One 5-byte entry
    // makes 17 bytes, padded to 20; the file is then 36 bytes long and states 28 and 20.
    chunk.Align(4);
    const uint32_t size = chunk.Size();
    std::vector<uint8_t> file(16 + size_t{size});
    // Stores the lowest byte first whatever the host's byte order.
    auto put = [&](size_t at, uint32_t value) {
        for (int b = 0; b < 4; ++b) file[at + b] = static_cast<uint8_t>(value >> (8 * b));
    };
    std::memcpy(file.data(), "FORM", 4);
    put(4, 8 + size);
    std::memcpy(file.data() + 8, "AUDO", 4);
    put(12, size);
    std::memcpy(file.data() + 16, chunk.Bytes().data(), size);
    return file;
}
