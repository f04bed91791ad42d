#pragma once
// Assembles a game-data file: "FORM", u32 size, then the chunks, each
// tag[4], u32 payload size, payload (engine/Files/Run/Form.h). Chunks are
// begun one after another; the general header "GEN8" comes first and the
// known chunks follow the fixed order of engine/Files/Run/Form_Order.h
// (other tags may stand anywhere). Each payload is padded with zeros to a
// multiple of 4 bytes when the next chunk begins, so every chunk starts
// 4-byte aligned.
//
// A chunk's writer knows its payload's image offset from the start, so
// records can hold image offsets; it stays valid until Finish and may still
// be patched after later chunks began (string offsets, reference chains),
// but must not grow then. Misuse throws ChunkWriteError.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

class FormWriter {
public:
    FormWriter() = default;
    FormWriter(const FormWriter&) = delete;
    FormWriter& operator=(const FormWriter&) = delete;

    // Starts the next chunk and returns its payload writer.
    ChunkWriter& Begin(std::string_view tag);
    // The payload writer of a chunk begun before, or null.
    ChunkWriter* Find(std::string_view tag);

    // The whole file. Runs once.
    std::vector<uint8_t> Finish();

private:
    struct Chunk {
        std::string tag;
        std::unique_ptr<ChunkWriter> writer;
        uint32_t closedSize = 0;
    };

    void CloseLast();

    std::vector<Chunk> chunks_;
    uint64_t end_ = 8; // image offset where the next chunk header goes
    int lastOrder_ = -1;
    bool finished_ = false;
};
