#pragma once
// What the audio fuzz targets share: the library's hooks with its log kept
// quiet, and a file hook table whose one "file" is the fuzz input, so the
// file streams read it through the same calls they read a disk file with.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/StreamBlock.h"
#include "engine/ZQAL/src/ZQAL_Hooks.h"

namespace AudioFuzz {

inline const uint8_t* Data = nullptr;
inline size_t Size = 0;

struct OpenFile {
    size_t at = 0;
};

inline int32_t Open(const char*, void* user, ZQAL_FileOpened opened, ZQAL_FileFailed)
{
    return opened(new OpenFile(), user);
}
inline int32_t Close(void* file)
{
    delete static_cast<OpenFile*>(file);
    return 0;
}
inline size_t Read(void* destination, size_t size, size_t count, void* file)
{
    auto* f = static_cast<OpenFile*>(file);
    const size_t want = size * count;
    const size_t n = want < Size - f->at ? want : Size - f->at;
    if (n > 0) std::memcpy(destination, Data + f->at, n);
    f->at += n;
    return size == 0 ? 0 : n / size;
}
inline int32_t Seek(void* file, int32_t offset, int32_t origin)
{
    auto* f = static_cast<OpenFile*>(file);
    const int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<int64_t>(f->at) : static_cast<int64_t>(Size);
    const int64_t target = base + offset;
    if (target < 0 || target > static_cast<int64_t>(Size)) return -1;
    f->at = static_cast<size_t>(target);
    return 0;
}
inline int32_t Tell(void* file) { return static_cast<int32_t>(static_cast<OpenFile*>(file)->at); }

inline void Quiet(int32_t, const char*) {}

// The default hooks, a silent log, and the input as the only file.
inline void InstallHooks()
{
    ZQAL_SetAllocatorHooks(nullptr);
    ZQAL_SetMutexHooks(nullptr);
    ZQAL_SetThreadHooks(nullptr);
    static const ZQAL_LogHook log{Quiet};
    ZQAL_SetLogHook(&log);
    static const ZQAL_FileHooks files{Open, Close, Read, Seek, Tell};
    ZQAL_SetFileHooks(&files);
}

// A few of the input's bytes as seconds for loop points and seeks.
inline double Seconds(const uint8_t* data, size_t size, size_t at)
{
    if (size < 4) return 0.0;
    uint16_t v;
    std::memcpy(&v, data + (at % (size - 1)), 2);
    return v / 4096.0;
}

// Decodes at most `blocks` 16 KiB blocks, as a decode task would.
template <class Stream>
void DecodeSome(Stream& stream, int blocks)
{
    static uint8_t memory[16384];
    StreamBlock block(memory, sizeof(memory), -1);
    for (int i = 0; i < blocks && stream.GetState() == 2; ++i) {
        block.Reset();
        stream.Decode(block);
    }
}

// Drives an opened stream as a voice would: loop points, looping and a seek
// taken from the input's bytes from `at` on, with decoding before and after.
template <class Stream>
void Exercise(Stream& stream, const uint8_t* data, size_t size, size_t at, size_t loopBit, int blocks)
{
    stream.SetLoopStart(Seconds(data, size, at));
    stream.SetLoopEnd(Seconds(data, size, at + 4));
    stream.SetLooping((size & loopBit) != 0);
    DecodeSome(stream, blocks);
    stream.Seek(Seconds(data, size, at + 8));
    DecodeSome(stream, 2);
}

} // namespace AudioFuzz
