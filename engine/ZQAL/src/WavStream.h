#pragma once
// Uncompressed PCM WAV files streamed through the library's file hooks, and
// the probe of a WAV file's duration, rate and channels.

#include <cstdint>

#include "engine/ZQAL/src/Audio_StreamFiles.h"
#include "engine/ZQAL/src/CompressedAudioStream.h"
#include "engine/ZQAL/src/WavFormat.h"

// Reads the header of a WAV file up to the start of its samples and checks
// that they are PCM the mixer can play. A file of chunks that claim more
// bytes than the file holds ends the walk rather than seeking outside it.
struct WavReader {
    uint8_t riff[12] = {};
    WavFormat format;
    uint32_t dataSize = 0; // cut to what the file holds
    int64_t dataOffset = 0;
    AudioFile* file = nullptr;
    AudioString error;

    // True when the file is positioned at the first sample; otherwise the
    // error text says why (the caller closes the file).
    bool ReadHeader();
};

class WavFileStream final : public CompressedAudioStream {
public:
    explicit WavFileStream(const char* path);
    ~WavFileStream() override;

    // Opens through the file hook; the stream stays opening until the hook
    // reports back.
    void Open() override;
    void Close() override;
    void SetError(const char* text) override;
    void Decode(StreamBlock& block) override;
    void Seek(double seconds) override;

private:
    static void Opened(AudioFile* file, void* stream);
    static void Failed(void* stream);
    void CloseFile();
    // Positions the file at frame `frame` of the samples; false on a failed seek.
    bool SeekFrame(int64_t frame);

    AudioString m_path;
    WavReader m_reader;
    int64_t m_filePosition = 0;
    int64_t m_dataEnd = 0;
};

void Wav_ReadFileInfo(const char* path, SoundInfo* info);
