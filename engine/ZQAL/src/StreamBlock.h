#pragma once
// A block of decoded PCM bytes with its format and the stream positions where
// decoded chunks begin. Streams decode into it; the source layer turns it into
// a buffer's data. The block does not own its data.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

struct StreamBlock {
    struct Marker {
        int64_t blockFrame = 0;  // frame offset inside the block
        int64_t streamFrame = 0; // where that frame sits in its stream
    };

    uint8_t* data = nullptr;
    uint64_t capacity = 0;
    uint64_t written = 0;
    AudioVector<Marker> markers;
    int32_t bufferId = -1;
    int32_t sampleRate = 0;
    int32_t format = -1;

    StreamBlock() = default;
    StreamBlock(uint8_t* memory, uint64_t bytes, int32_t buffer);

    // The format code for the channel count and bytes per sample; a
    // combination without a code stores -1 and logs the failure.
    void SetFormat(int32_t rate, int32_t channels, int32_t bytesPerSample);
    void AddMarker(int64_t blockFrame, int64_t streamFrame) { markers.push_back({blockFrame, streamFrame}); }
    void Advance(uint64_t bytes) { written += bytes; }
    uint64_t Remaining() const { return capacity - written; }
    uint8_t* WritePointer() const { return data + written; }
    void Reset()
    {
        written = 0;
        markers.clear();
    }
};

// The format code of a block of `channels` channels of `bytesPerSample`
// bytes, or -1 when there is none.
int32_t StreamBlock_FormatFor(int32_t channels, int32_t bytesPerSample);
