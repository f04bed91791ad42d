// Fuzz target of Ogg Vorbis held in memory: any bytes are opened as a
// memory stream, decoded with a loop and seeks, and (when short) decoded
// whole; corrupt data must end in one of vorbisfile's texts, never a fault.

#include <vector>

#include "engine/ZQAL/src/VorbisStream.h"
#include "tests/fuzz/AudioFuzz.h"

namespace {

// Whole-sound decoding allocates what the stream claims; its bound is
// checked by the unit tests, so here only sounds short enough to keep each
// run quick are decoded whole.
constexpr int64_t WholeSamples = 1 << 22;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AudioFuzz::InstallHooks();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    const void* memory = bytes.empty() ? nullptr : bytes.data();
    int64_t samples = 0;
    {
        VorbisMemoryStream stream(memory, bytes.size());
        stream.Open();
        if (stream.GetState() == Stream_Ready) {
            samples = stream.GetTotalFrames() * stream.GetInfo().channels;
            AudioFuzz::Exercise(stream, data, size, 5, 2, 4);
        }
    }
    SoundInfo info;
    Vorbis_ReadMemoryInfo(memory, bytes.size(), &info);
    if (samples > 0 && samples <= WholeSamples) {
        if (StreamBlock* block = Vorbis_DecodeMemory(memory, bytes.size())) {
            Audio_Free(block->data);
            Audio_Delete(block);
        }
    }
    return 0;
}
