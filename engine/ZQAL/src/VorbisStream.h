#pragma once
// Ogg Vorbis streams over vorbisfile: compressed data held in memory, and
// files read through the library's file hooks. Decoding gives 16-bit signed
// interleaved samples. Also the one-shot uses of sound records: decoding a
// whole sound held in memory, and probing a sound's duration, rate and
// channels.

#include <cstdint>

#include "engine/ZQAL/src/Audio_StreamFiles.h"
#include "engine/ZQAL/src/CompressedAudioStream.h"

struct VorbisDecoder;
struct VorbisCallbacks;

class VorbisStream : public CompressedAudioStream {
public:
    ~VorbisStream() override;
    void Close() override;
    void SetError(const char* text) override;
    void Decode(StreamBlock& block) override;
    void Seek(double seconds) override;

protected:
    VorbisStream() = default;
    // Opens the decoder over the source; on success reads the sound info
    // (a failure there ends in SetError). Returns the vorbisfile result.
    int32_t OpenDecoder(void* source, bool file);
    // File streams close their file.
    virtual void CloseSource() {}

private:
    friend struct VorbisCallbacks;
    bool ReadInfo();
    void CloseAll();

    VorbisDecoder* m_decoder = nullptr;
};

class VorbisMemoryStream final : public VorbisStream {
public:
    VorbisMemoryStream(const void* data, uint64_t size);
    ~VorbisMemoryStream() override;
    void Open() override;

private:
    friend struct VorbisCallbacks;
    const uint8_t* m_data;
    uint64_t m_size;
    int64_t m_readOffset = 0;
};

class VorbisFileStream final : public VorbisStream {
public:
    explicit VorbisFileStream(const char* path);
    ~VorbisFileStream() override;
    // Opens through the file hook; the stream stays opening until the hook
    // reports back.
    void Open() override;

private:
    void CloseSource() override;
    static void Opened(AudioFile* file, void* stream);
    static void Failed(void* stream);

    AudioString m_path;
    AudioFile* m_file = nullptr;
};

// The text for a vorbisfile result code.
const char* Vorbis_ErrorText(int32_t code);

// The whole sound decoded into a new block whose data comes from the
// allocator hook (the caller frees both), or null with the error logged.
StreamBlock* Vorbis_DecodeMemory(const void* data, uint64_t size);

// Fill info from a sound in memory or in a file; failures are logged and
// leave info as it was. The file probes go through the file hooks and may
// fill info later, when the hook opens asynchronously.
bool Vorbis_ReadMemoryInfo(const void* data, uint64_t size, SoundInfo* info);
void Vorbis_ReadFileInfo(const char* path, SoundInfo* info);
