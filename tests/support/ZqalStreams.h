#pragma once
// Decoding a stream the way a decode task does: into one 16 KiB block after
// another, with each block's markers made absolute (frames from the start of
// everything decoded).

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/ZQAL/src/CompressedAudioStream.h"

struct ZqalDecoded {
    std::vector<uint8_t> bytes;
    std::vector<StreamBlock::Marker> markers;
    int32_t format = -1;
    int32_t rate = 0;

    std::vector<int16_t> Samples16() const
    {
        std::vector<int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }
};

inline ZqalDecoded Zqal_DecodeBlocks(CompressedAudioStream& stream, int32_t frameBytes, int32_t maxBlocks = 1000)
{
    ZqalDecoded out;
    std::vector<uint8_t> memory(16384);
    StreamBlock block(memory.data(), memory.size(), -1);
    for (int32_t i = 0; i < maxBlocks && stream.GetState() == Stream_Ready; ++i) {
        block.Reset();
        stream.Decode(block);
        const auto before = static_cast<int64_t>(out.bytes.size()) / frameBytes;
        for (const StreamBlock::Marker& m : block.markers) out.markers.push_back({before + m.blockFrame, m.streamFrame});
        out.bytes.insert(out.bytes.end(), block.data, block.data + block.written);
        out.format = block.format;
        out.rate = block.sampleRate;
    }
    return out;
}
