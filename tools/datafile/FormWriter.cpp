/*
 * Builds the file from separately growing chunk buffers and joins them at the end. Begin checks
 * the tag and its order, closes the chunk before, and hands out a writer whose base is already its
 * final place in the file. That works only because a closed chunk keeps its size, which Finish
 * checks before copying.
 */
#include "tools/datafile/FormWriter.h"

#include <cstring>

#include "engine/Files/Run/Form_Order.h"

namespace {

void PutU32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// Fixes the newest chunk's size after padding and moves end_ past its header and payload: from 8,
// a payload of 132 bytes moves it to 148. It must run once per chunk, or the space would be
// counted twice.
void FormWriter::CloseLast()
{
    if (chunks_.empty()) return;
    Chunk& last = chunks_.back();
    last.writer->Align(4);
    last.closedSize = last.writer->Size();
    end_ += 8 + uint64_t{last.closedSize};
}

ChunkWriter& FormWriter::Begin(std::string_view tag)
{
    if (finished_) throw ChunkWriteError("the game data was finished already");
    if (tag.size() != 4 || tag.find('\0') != std::string_view::npos) {
        throw ChunkWriteError("chunk tag \"" + std::string(tag) + "\" is not four characters");
    }
    const int order = Form_OrderOf(tag.data());
    if (chunks_.empty() && order != 0) {
        throw ChunkWriteError("the first chunk must be \"GEN8\", not \"" + std::string(tag) + "\"");
    }
    if (order >= 0) {
        if (order <= lastOrder_) {
            throw ChunkWriteError("chunk \"" + std::string(tag) + "\" comes after \"" + Form_ChunkOrder[lastOrder_] +
                                  "\" or twice, out of the fixed order");
        }
        lastOrder_ = order;
    }
    // Must come before end_ is read below, since the new payload starts 8 bytes after the previous
    // chunk's end. The first chunk's payload starts at 16.
    CloseLast();
    Chunk chunk;
    chunk.tag = std::string(tag);
    chunk.writer = std::make_unique<ChunkWriter>(end_ + 8);
    chunks_.push_back(std::move(chunk));
    return *chunks_.back().writer;
}

ChunkWriter* FormWriter::Find(std::string_view tag)
{
    for (Chunk& chunk : chunks_) {
        if (chunk.tag == tag) return chunk.writer.get();
    }
    return nullptr;
}

std::vector<uint8_t> FormWriter::Finish()
{
    if (finished_) throw ChunkWriteError("the game data was finished already");
    if (chunks_.empty()) throw ChunkWriteError("the game data has no chunks; \"GEN8\" must come first");
    CloseLast();
    finished_ = true;
    // The FORM size leaves out its own 8-byte header.
    if (end_ - 8 > UINT32_MAX) throw ChunkWriteError("the game data is larger than a FORM size can hold");
    for (const Chunk& chunk : chunks_) {
        if (chunk.writer->Size() != chunk.closedSize) {
            throw ChunkWriteError("chunk \"" + chunk.tag + "\" grew after the next chunk began");
        }
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(end_));
    std::memcpy(bytes.data(), "FORM", 4);
    PutU32(bytes.data() + 4, static_cast<uint32_t>(end_ - 8));
    size_t at = 8;
    for (const Chunk& chunk : chunks_) {
        std::memcpy(bytes.data() + at, chunk.tag.data(), 4);
        PutU32(bytes.data() + at + 4, chunk.closedSize);
        at += 8;
        // An empty payload may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (chunk.closedSize != 0) std::memcpy(bytes.data() + at, chunk.writer->Bytes().data(), chunk.closedSize);
        at += chunk.closedSize;
    }
    return bytes;
}
