#pragma once
// The host media system as the engine sees it: a reader of one media file
// that hands out decoded samples of its streams in file order, video frames
// as x8r8g8b8 rows (bytes b, g, r, x) and audio as interleaved 16-bit
// signed PCM, with times in 100-nanosecond units. Decoding happens inside
// ReadSample, on the caller's thread.
//
// This header names no FFmpeg type, so the engine does not link FFmpeg:
// only the program and the tests that play video link lh_host_media, which
// provides the implementation (HostMedia_CreateSystem, host/media/HostMedia.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class HostMediaStreamKind : uint8_t {
    Other,
    Video,
    Audio,
};

// Flags of a read.
constexpr uint32_t HostMediaRead_EndOfStream = 0x2;
constexpr uint32_t HostMediaRead_NewStream = 0x4;
constexpr uint32_t HostMediaRead_NativeTypeChanged = 0x10;
constexpr uint32_t HostMediaRead_CurrentTypeChanged = 0x20;

// Source characteristics.
constexpr uint32_t HostMediaSource_CanSeek = 0x2;

// The audio output format, as the first fields of a wave format.
struct HostMediaAudioFormat {
    uint16_t formatTag = 1; // PCM
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 16;
    uint16_t extraSize = 0;
};

// One read: the stream it came from, its flags and, when hasSample, the
// sample's time, duration (-1 when unknown) and bytes.
struct HostMediaSample {
    int32_t stream = -1;
    uint32_t flags = 0;
    bool hasSample = false;
    int64_t time = 0;
    int64_t duration = -1;
    std::vector<uint8_t> bytes;
};

class HostMediaReader {
public:
    virtual ~HostMediaReader() = default;

    // 100-ns units; 0 when the file does not give it.
    virtual int64_t Duration() const = 0;
    // HostMediaSource_ bits.
    virtual uint32_t Characteristics() const = 0;
    // The kind of stream i; false past the last stream.
    virtual bool StreamKind(int32_t stream, HostMediaStreamKind* kind) const = 0;
    // The first video stream's frame size; false without one.
    virtual bool VideoSize(int32_t* width, int32_t* height) const = 0;
    // Bytes per row of the video samples (width x 4), 0 without video.
    virtual int32_t VideoStride() const = 0;
    // The first audio stream's output format; false without one.
    virtual bool AudioFormat(HostMediaAudioFormat* format) const = 0;
    // The next sample of the first video or audio stream; false, with a
    // reason, when reading failed.
    virtual bool ReadSample(HostMediaSample* sample, std::string* error) = 0;
    // Moves reading to a time (100-ns units); false with a reason.
    virtual bool SetPosition(int64_t time, std::string* error) = 0;
};

class HostMediaSystem {
public:
    virtual ~HostMediaSystem() = default;
    // A reader of the file, or null with a reason.
    virtual std::unique_ptr<HostMediaReader> Open(const std::string& path, std::string* error) = 0;
};
