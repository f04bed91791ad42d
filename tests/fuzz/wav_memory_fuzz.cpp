// Fuzz target of WAV images held in memory: any bytes become a buffer or
// are refused, never read outside the image.

#include <vector>

#include "engine/ZQAL/src/WavMemory.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "tests/fuzz/AudioFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AudioFuzz::InstallHooks();
    zqalcMakeContextCurrent(zqalcCreateContext(nullptr));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A copy of exactly the input's size: any read past it is caught.
    const std::vector<uint8_t> image(data, data + size);
    const uint32_t buffer = Buffer_CreateFromWavMemory(image.empty() ? nullptr : image.data(), image.size());
    if (buffer != 0) ZQOpenAL::DeleteBuffers(1, &buffer);
    (void)ZQOpenAL::GetError();
    return 0;
}
