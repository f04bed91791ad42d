// Video playback through FFmpeg: a Matroska clip the test writes with
// libavformat (raw BGRA frames of known pixels, 16-bit PCM of known bytes)
// played by its clock: exact pixels when due, late frames skipped, the
// audio ring holding exactly the clip's bytes, pause, loop, close with its
// one "video_end", a caller's buffer of another size than the video, and
// playback without a media system.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Video.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "host/media/HostMedia.h"
#include "tests/engine/Files/Sound/sound_test_support.h"

namespace {

constexpr int32_t ClipWidth = 8, ClipHeight = 6, ClipFrames = 5, ClipFps = 10;
constexpr int32_t AudioRate = 8000, AudioPackets = 10, PacketSamples = 400; // 50 ms each
constexpr int64_t FrameMicros = 1000000 / ClipFps;

// Frame f's pixel (x, y) as bytes r, g, b, 255.
uint32_t ClipPixel(int32_t f, int32_t x, int32_t y)
{
    const uint32_t r = 10 * f + 20 * x, g = 30 * y + 5, b = 200 - 10 * f;
    return r | g << 8 | b << 16 | 0xFF000000u;
}

// The bytes of audio packet k.
std::vector<uint8_t> PacketBytes(int32_t k)
{
    std::vector<uint8_t> bytes(PacketSamples * 2);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(k * 37 + i * 11 + (i >> 7));
    return bytes;
}

// Writes the clip: ClipFrames raw BGRA frames at ClipFps and AudioPackets
// packets of mono 16-bit PCM, interleaved by time, as Matroska.
bool WriteClip(const std::string& path)
{
    AVFormatContext* out = nullptr;
    if (avformat_alloc_output_context2(&out, nullptr, "matroska", path.c_str()) < 0) return false;
    AVStream* video = avformat_new_stream(out, nullptr);
    AVStream* audio = avformat_new_stream(out, nullptr);
    video->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    video->codecpar->codec_id = AV_CODEC_ID_RAWVIDEO;
    video->codecpar->format = AV_PIX_FMT_BGRA;
    video->codecpar->width = ClipWidth;
    video->codecpar->height = ClipHeight;
    video->codecpar->codec_tag = avcodec_pix_fmt_to_codec_tag(AV_PIX_FMT_BGRA);
    video->codecpar->bits_per_coded_sample = 32;
    video->time_base = {1, ClipFps};
    video->avg_frame_rate = {ClipFps, 1};
    audio->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    audio->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    audio->codecpar->sample_rate = AudioRate;
    av_channel_layout_default(&audio->codecpar->ch_layout, 1);
    audio->codecpar->format = AV_SAMPLE_FMT_S16;
    audio->codecpar->bits_per_coded_sample = 16;
    audio->codecpar->block_align = 2;
    audio->time_base = {1, AudioRate};
    // Raw video goes into Matroska in its Video for Windows form.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "allow_raw_vfw", "1", 0);
    bool ok = avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out, &options) >= 0;
    av_dict_free(&options);
    AVPacket* packet = av_packet_alloc();
    int32_t frame = 0, chunk = 0;
    while (ok && (frame < ClipFrames || chunk < AudioPackets)) {
        // The earlier in time goes first.
        const bool videoNext = chunk >= AudioPackets ||
                               (frame < ClipFrames && frame * AudioRate / ClipFps <= chunk * PacketSamples);
        std::vector<uint8_t> bytes;
        AVStream* stream = videoNext ? video : audio;
        int64_t pts = 0, duration = 0;
        if (videoNext) {
            for (int32_t y = 0; y < ClipHeight; ++y) {
                for (int32_t x = 0; x < ClipWidth; ++x) {
                    const uint32_t p = ClipPixel(frame, x, y);
                    const uint8_t bgra[4] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                             static_cast<uint8_t>(p), 255};
                    bytes.insert(bytes.end(), bgra, bgra + 4);
                }
            }
            pts = av_rescale_q(frame, {1, ClipFps}, stream->time_base);
            duration = av_rescale_q(1, {1, ClipFps}, stream->time_base);
            ++frame;
        } else {
            bytes = PacketBytes(chunk);
            pts = av_rescale_q(int64_t{chunk} * PacketSamples, {1, AudioRate}, stream->time_base);
            duration = av_rescale_q(PacketSamples, {1, AudioRate}, stream->time_base);
            ++chunk;
        }
        ok = av_new_packet(packet, static_cast<int>(bytes.size())) >= 0;
        if (!ok) break;
        packet->pts = packet->dts = pts;
        packet->duration = duration;
        std::memcpy(packet->data, bytes.data(), bytes.size());
        packet->stream_index = stream->index;
        packet->flags |= AV_PKT_FLAG_KEY;
        ok = av_interleaved_write_frame(out, packet) >= 0;
    }
    av_packet_free(&packet);
    if (ok) ok = av_write_trailer(out) >= 0;
    avio_closep(&out->pb);
    avformat_free_context(out);
    return ok;
}

// The FFmpeg system, its sources reported as not seekable (as a stream
// that cannot move would be).
class UnseekableMedia final : public HostMediaSystem {
public:
    explicit UnseekableMedia(HostMediaSystem* real) : real_(real) {}
    std::unique_ptr<HostMediaReader> Open(const std::string& path, std::string* error) override
    {
        struct Reader final : HostMediaReader {
            std::unique_ptr<HostMediaReader> r;
            int64_t Duration() const override { return r->Duration(); }
            uint32_t Characteristics() const override { return 0; }
            bool StreamKind(int32_t s, HostMediaStreamKind* k) const override { return r->StreamKind(s, k); }
            bool VideoSize(int32_t* w, int32_t* h) const override { return r->VideoSize(w, h); }
            int32_t VideoStride() const override { return r->VideoStride(); }
            bool AudioFormat(HostMediaAudioFormat* f) const override { return r->AudioFormat(f); }
            bool ReadSample(HostMediaSample* s, std::string* e) override { return r->ReadSample(s, e); }
            bool SetPosition(int64_t t, std::string* e) override { return r->SetPosition(t, e); }
        };
        auto reader = std::make_unique<Reader>();
        reader->r = real_->Open(path, error);
        if (reader->r == nullptr) return nullptr;
        return reader;
    }

private:
    HostMediaSystem* real_;
};

class VideoTest : public SoundTest {
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        Start();
        media_ = HostMedia_CreateSystem();
        Video_ResetForTest();
        Video_SetHostMedia(media_.get());
        MainLoop_SetFrameRates(ClipFps, FrameMicros);
        clip_ = areas_.bundle.Path() + "/clip.mkv";
        ASSERT_TRUE(WriteClip(clip_));
    }
    void TearDown() override
    {
        Video_Close();
        Video_Update();
        Video_ResetForTest();
        Video_SetHostMedia(nullptr);
        MainLoop_SetFrameRates(0, 0);
        SoundTest::TearDown();
    }

    // The events of kind 70 posted since the last look, by their type.
    std::vector<std::string> VideoEvents()
    {
        ProcessHTTPResults();
        std::vector<std::string> types;
        for (const SoundEvent& e : SoundEvents()) {
            if (e.kind == 70) types.push_back(e.entries.at("type"));
        }
        SoundEvents().clear();
        return types;
    }

    // Frame f as Video_GetFrame writes it for a buffer of the clip's size.
    static std::vector<uint32_t> Expected(int32_t f)
    {
        std::vector<uint32_t> pixels;
        for (int32_t y = 0; y < ClipHeight; ++y) {
            for (int32_t x = 0; x < ClipWidth; ++x) pixels.push_back(ClipPixel(f, x, y));
        }
        return pixels;
    }

    // Video_GetFrame into a buffer of the clip's size: its result and pixels.
    std::pair<int32_t, std::vector<uint32_t>> Frame()
    {
        std::vector<uint32_t> pixels(ClipWidth * ClipHeight, 0);
        const int32_t result = Video_GetFrame(pixels.data(), ClipWidth, ClipHeight);
        return {result, pixels};
    }

    std::unique_ptr<HostMediaSystem> media_;
    std::string clip_;
};

TEST_F(VideoTest, FramesComeDueByTheClockAndTheAudioReachesTheQueueExactly)
{
    Video_Open(clip_.c_str());
    ASSERT_EQ(Video_GetStatus(), 2) << RuntimeTest::Logged;
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"video_start"});
    EXPECT_EQ(Video_GetWidth(), ClipWidth);
    EXPECT_EQ(Video_GetHeight(), ClipHeight);
    EXPECT_EQ(Video_GetDuration(), 500);

    // At clock 0 frame 0 is due; asked again in the same frame, nothing new.
    auto [first, pixels] = Frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(pixels, Expected(0));
    EXPECT_EQ(Frame().first, 2);
    EXPECT_EQ(Video_GetPosition(), 100);

    Video_Update();
    auto [second, next] = Frame();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(next, Expected(1));

    // Two frames' time: frame 2 is late and passed over for frame 3.
    Video_Update();
    Video_Update();
    auto [third, skipped] = Frame();
    EXPECT_EQ(third, 1);
    EXPECT_EQ(skipped, Expected(3));

    // Paused, the clock stands and no frame is handed out.
    Video_Pause();
    EXPECT_EQ(Video_GetStatus(), 3);
    Video_Update();
    EXPECT_EQ(Frame().first, 2);
    Video_Resume();
    EXPECT_EQ(Frame().first, 2) << "the pause kept the clock";
    Video_Update();
    auto [fourth, last] = Frame();
    EXPECT_EQ(fourth, 1);
    EXPECT_EQ(last, Expected(4));

    // The end of the stream ends the video at the next update, once.
    Video_Update();
    EXPECT_EQ(Frame().first, 2);
    EXPECT_EQ(Video_GetState(), VideoState_Ending);
    // Every audio packet sits in the ring as the clip held it.
    for (int32_t k = 0; k < AudioPackets; ++k) {
        const IBuffer* buffer = Buffer_GetByIndex(Video_GetAudioBuffer(k));
        ASSERT_NE(buffer, nullptr) << k;
        const std::vector<uint8_t> expected = PacketBytes(k);
        ASSERT_EQ(buffer->m_UsedSize, expected.size()) << "packet " << k;
        EXPECT_EQ(std::memcmp(buffer->m_pData, expected.data(), expected.size()), 0) << "packet " << k;
    }
    EXPECT_EQ(Video_GetVolume(), 1.0) << "the queue's voice plays at the gain";
    Video_SetVolume(-1.0);
    EXPECT_EQ(Video_GetVolume(), 1.0) << "-1 is the applied-volume mark: nothing changes";

    Video_Update();
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"video_end"});
    EXPECT_EQ(Video_GetStatus(), 0);
    EXPECT_EQ(Video_IsClosed(), -1);
    EXPECT_EQ(Frame().first, 0) << "no reader";
    Video_Close();
    Video_Update();
    EXPECT_TRUE(VideoEvents().empty()) << "a closed video stays closed";
}

TEST_F(VideoTest, ALoopRewindsWithoutEndingAndCloseEndsOnce)
{
    Video_Open(clip_.c_str());
    ASSERT_EQ(Video_GetStatus(), 2) << RuntimeTest::Logged;
    Video_EnableLoop(1.0);
    EXPECT_EQ(Video_IsLooping(), 1);
    EXPECT_EQ(Frame().first, 1);
    for (int32_t f = 1; f < ClipFrames; ++f) {
        Video_Update();
        EXPECT_EQ(Frame().second, Expected(f)) << f;
    }
    // Past the end: the stream rewinds, the clock starts again at 0.
    Video_Update();
    EXPECT_EQ(Frame().first, 2);
    auto [again, pixels] = Frame();
    EXPECT_EQ(again, 1);
    EXPECT_EQ(pixels, Expected(0));
    EXPECT_EQ(Video_GetStatus(), 2);

    // A second open while one plays is refused and changes nothing.
    RuntimeTest::Logged.clear();
    Video_Open(clip_.c_str());
    EXPECT_EQ(RuntimeTest::Logged, "Please close video player before attempting to play a new one\n");
    Video_Seek(0);
    EXPECT_EQ(RuntimeTest::Logged.find("Error seeking"), std::string::npos) << RuntimeTest::Logged;

    Video_Update();
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"video_start"}) << "no video_end while looping";
    Video_Close();
    Video_Close();
    Video_Update();
    Video_Update();
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"video_end"});
    // Closed, the player takes a new video.
    Video_Open(clip_.c_str());
    EXPECT_EQ(Video_GetStatus(), 2);
    EXPECT_EQ(VideoEvents(), std::vector<std::string>{"video_start"});
}

TEST_F(VideoTest, ABufferOfAnotherSizeGetsOnlyWhatBothCover)
{
    Video_Open(clip_.c_str());
    ASSERT_EQ(Video_GetStatus(), 2) << RuntimeTest::Logged;
    // Larger than the video: the rest of the buffer is left alone (and
    // nothing past the sample's rows is read).
    constexpr uint32_t Untouched = 0x12345678;
    const int32_t w = ClipWidth * 2, h = ClipHeight * 2;
    std::vector<uint32_t> large(static_cast<size_t>(w * h), Untouched);
    ASSERT_EQ(Video_GetFrame(large.data(), w, h), 1);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t expected = x < ClipWidth && y < ClipHeight ? ClipPixel(0, x, y) : Untouched;
            EXPECT_EQ(large[y * w + x], expected) << x << "," << y;
        }
    }
    // Smaller: the top-left corner, rows of the buffer's width.
    Video_Update();
    std::vector<uint32_t> small(3 * 2, Untouched);
    ASSERT_EQ(Video_GetFrame(small.data(), 3, 2), 1);
    for (int32_t y = 0; y < 2; ++y) {
        for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(small[y * 3 + x], ClipPixel(1, x, y)) << x << "," << y;
    }
}

TEST_F(VideoTest, WithoutAMediaSystemPlaybackStaysOffAndFilesThatDoNotOpenLeaveNoPlayer)
{
    RuntimeTest::Logged.clear();
    Video_Open((areas_.bundle.Path() + "/missing.mkv").c_str());
    EXPECT_NE(RuntimeTest::Logged.find("Failed to get file video source.\n"), std::string::npos);
    EXPECT_NE(RuntimeTest::Logged.find("Video player being freed\n"), std::string::npos);
    EXPECT_EQ(Video_GetState(), -1);
    EXPECT_EQ(Video_IsClosed(), -1);
    EXPECT_EQ(Video_GetVolume(), 1.0);
    EXPECT_TRUE(VideoEvents().empty());

    Video_ResetForTest();
    Video_SetHostMedia(nullptr);
    RuntimeTest::Logged.clear();
    Video_Open(clip_.c_str());
    EXPECT_EQ(RuntimeTest::Logged, "Unable to load mfplat.dll, disabling video playback\n");
    Video_SetHostMedia(media_.get());
    Video_Open(clip_.c_str());
    EXPECT_EQ(Video_GetState(), -1) << "unavailable for the rest of the run";
    uint32_t pixel = 0;
    EXPECT_EQ(Video_GetFrame(&pixel, 1, 1), 0);
}

TEST_F(VideoTest, SeekingASourceThatCannotSeekIsLoggedAndChangesNothing)
{
    UnseekableMedia unseekable(media_.get());
    Video_SetHostMedia(&unseekable);
    Video_Open(clip_.c_str());
    ASSERT_EQ(Video_GetStatus(), 2) << RuntimeTest::Logged;
    EXPECT_EQ(Frame().first, 1);
    Video_Update();
    RuntimeTest::Logged.clear();
    Video_Seek(0);
    EXPECT_EQ(RuntimeTest::Logged, "Error seeking video (No capability)\n");
    auto [result, pixels] = Frame();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pixels, Expected(1)) << "reading went on where it was";
    Video_Close();
    Video_Update();
    Video_SetHostMedia(media_.get());
}

} // namespace
