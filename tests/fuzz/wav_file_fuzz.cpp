// Fuzz target of the WAV file reader: any bytes are opened as a streamed
// WAV file through the file hooks, decoded with a loop and seeks, and
// probed; a malformed file must end in one of the reader's texts, never in
// a fault or a walk that does not end.

#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/WavStream.h"
#include "tests/fuzz/AudioFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AudioFuzz::InstallHooks();
    // File streams read through the running stream context's file service.
    StreamContext::Create();
    StreamContext::Get()->Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioFuzz::Data = data;
    AudioFuzz::Size = size;
    {
        WavFileStream stream("input.wav");
        stream.Open();
        if (stream.GetState() == Stream_Ready) {
            AudioFuzz::Exercise(stream, data, size, 3, 1, 8);
        }
    }
    SoundInfo info;
    Wav_ReadFileInfo("input.wav", &info);
    return 0;
}
