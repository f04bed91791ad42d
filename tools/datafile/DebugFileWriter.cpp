/*
 * Builds the whole file in memory: a header with an empty size field, three chunks, then the size
 * once it is known. Each chunk is written by its own ChunkWriter, based at the place its payload
 * will take in the file, so offsets come out right before the bytes are copied over. The chunks
 * reserve a slot per record and patch it when the record is written; an empty item leaves its slot
 * 0.
 */
#include "tools/datafile/DebugFileWriter.h"

#include <cstring>

#include "tools/datafile/ChunkWriter.h"

namespace {

void PutU32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void NulText(ChunkWriter& out, const std::string& text)
{
    out.Append(text.data(), text.size());
    out.U8(0);
}

void WriteLines(ChunkWriter& out, const std::vector<DebugFileUnit>& units)
{
    const auto count = static_cast<uint32_t>(units.size());
    out.U32(count);
    for (uint32_t i = 0; i < count; ++i) out.U32(i);
    out.U32(count);
    std::vector<uint32_t> slots;
    for (uint32_t i = 0; i < count; ++i) slots.push_back(out.Reserve32());
    for (uint32_t i = 0; i < count; ++i) {
        const std::vector<int32_t>& lines = units[i].lines;
        if (lines.empty()) continue;
        if (lines.size() % 2 != 0) {
            throw ChunkWriteError("debug information: unit " + std::to_string(i) + " has an odd line list");
        }
        out.PatchOffset(slots[i], out.Size());
        // Counts single values, not pairs: two pairs give 4.
        out.U32(static_cast<uint32_t>(lines.size()));
        for (int32_t value : lines) out.I32(value);
    }
}

void WriteSources(ChunkWriter& out, const std::vector<DebugFileUnit>& units)
{
    const auto count = static_cast<uint32_t>(units.size());
    out.U32(count);
    std::vector<uint32_t> slots;
    for (uint32_t i = 0; i < count; ++i) slots.push_back(out.Reserve32());
    for (uint32_t i = 0; i < count; ++i) {
        if (units[i].source.empty()) continue;
        out.PatchOffset(slots[i], out.Size());
        // The slot leads to this word, and the word to the text just after it. With one unit the
        // slot is at position 4, this word at 8 and the text at 12.
        const uint32_t textAt = out.Reserve32();
        out.PatchOffset(textAt, out.Size());
        NulText(out, units[i].source);
        // Texts vary in length, so this brings the next record's offset word back to a multiple of
        // 4.
        out.Align(4);
    }
}

void WriteInstanceNames(ChunkWriter& out, const std::vector<std::string>& names)
{
    out.U32(static_cast<uint32_t>(names.size()));
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < names.size(); ++i) slots.push_back(out.Reserve32());
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) continue;
        out.PatchOffset(slots[i], out.Size());
        NulText(out, names[i]);
    }
}

} // namespace

std::vector<uint8_t> DebugFile_Build(const DebugFileProject& project)
{
    std::vector<uint8_t> file = {'F', 'O', 'R', 'M', 0, 0, 0, 0};
    auto chunk = [&file](const char* tag, auto&& write) {
        // The payload's first byte lies 8 bytes past the chunk's header.
        ChunkWriter out(file.size() + 8);
        write(out);
        // The padding counts in the chunk's size, and the next chunk's header starts on a multiple
        // of 4.
        out.Align(4);
        file.insert(file.end(), tag, tag + 4);
        PutU32(file, out.Size());
        file.insert(file.end(), out.Bytes().begin(), out.Bytes().end());
    };
    chunk("DBGI", [&](ChunkWriter& out) { WriteLines(out, project.units); });
    chunk("SCPT", [&](ChunkWriter& out) { WriteSources(out, project.units); });
    chunk("INST", [&](ChunkWriter& out) { WriteInstanceNames(out, project.instanceNames); });
    // Leaves out the tag and the size field itself.
    const auto size = static_cast<uint32_t>(file.size() - 8);
    std::memcpy(file.data() + 4, &size, 4);
    return file;
}
