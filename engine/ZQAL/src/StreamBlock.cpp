// Decoded blocks and their format codes.

#include "engine/ZQAL/src/StreamBlock.h"

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"

namespace {

// A block gets a marker per decode call and one per loop jump; a few are
// room enough for the usual loops, so decoding rarely allocates.
constexpr size_t MarkersReserved = 8;

} // namespace

// The memory is borrowed and must outlive the block's use of it. The format stays -1 until
// SetFormat is called.
StreamBlock::StreamBlock(uint8_t* memory, uint64_t bytes, int32_t buffer)
    : data(memory), capacity(bytes), bufferId(buffer)
{
    markers.reserve(MarkersReserved);
}

// Sample size picks the column and channel count the row: 6 channels of 2 bytes is row 3, column
// 1, AL_FORMAT_51CHN16.
int32_t StreamBlock_FormatFor(int32_t channels, int32_t bytesPerSample)
{
    const int column = bytesPerSample == 1 ? 0 : bytesPerSample == 2 ? 1 : bytesPerSample == 4 ? 2
                                                 : bytesPerSample == 8 ? 3
                                                                       : -1;
    // Leaves before the lookup, where -1 would index outside the table.
    if (column < 0) return -1;
    // Rows must keep the order of the switch below. Eight-byte samples have codes for mono and
    // stereo only.
    static constexpr int32_t Codes[][4] = {
        {AL_FORMAT_MONO8, AL_FORMAT_MONO16, AL_FORMAT_MONO_FLOAT32, AL_FORMAT_MONO_DOUBLE},
        {AL_FORMAT_STEREO8, AL_FORMAT_STEREO16, AL_FORMAT_STEREO_FLOAT32, AL_FORMAT_STEREO_DOUBLE},
        {AL_FORMAT_QUAD8, AL_FORMAT_QUAD16, AL_FORMAT_QUAD32, -1},
        {AL_FORMAT_51CHN8, AL_FORMAT_51CHN16, AL_FORMAT_51CHN32, -1},
        {AL_FORMAT_61CHN8, AL_FORMAT_61CHN16, AL_FORMAT_61CHN32, -1},
        {AL_FORMAT_71CHN8, AL_FORMAT_71CHN16, AL_FORMAT_71CHN32, -1},
    };
    int row;
    switch (channels) {
    case 1: row = 0; break;
    case 2: row = 1; break;
    case 4: row = 2; break;
    case 6: row = 3; break;
    case 7: row = 4; break;
    case 8: row = 5; break;
    // Counts such as 3 or 5 have no row.
    default: return -1;
    }
    return Codes[row][column];
}

void StreamBlock::SetFormat(int32_t rate, int32_t channels, int32_t bytesPerSample)
{
    sampleRate = rate;
    format = StreamBlock_FormatFor(channels, bytesPerSample);
    // The failure is only logged, so a caller has to look at format to notice it; sampleRate is
    // already set by then.
    if (format == -1) Audio_LogError("Error: Failed to set buffer format\n");
}
