// Media files through FFmpeg: demuxing with libavformat, decoding with
// libavcodec, video frames to x8r8g8b8 with libswscale and audio to
// interleaved 16-bit PCM (stereo unless the source is mono) with
// libswresample, all on the reading thread.

#include "host/media/HostMedia.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <deque>
#include <mutex>

namespace {

constexpr AVRational HundredNanoseconds = {1, 10000000};

std::string AvError(const char* what, int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

struct CodecFree {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
using CodecHolder = std::unique_ptr<AVCodecContext, CodecFree>;

class FfmpegReader final : public HostMediaReader {
public:
    ~FfmpegReader() override
    {
        sws_freeContext(sws_);
        swr_free(&swr_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avformat_close_input(&format_);
    }

    bool Open(const std::string& path, std::string* error)
    {
        int r = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
        if (r < 0) return Fail(error, AvError("cannot open the file", r));
        r = avformat_find_stream_info(format_, nullptr);
        if (r < 0) return Fail(error, AvError("cannot read the streams", r));
        for (unsigned i = 0; i < format_->nb_streams; ++i) {
            const AVMediaType type = format_->streams[i]->codecpar->codec_type;
            if (type == AVMEDIA_TYPE_VIDEO && video_ < 0 && OpenDecoder(static_cast<int>(i), &videoCodec_)) {
                video_ = static_cast<int>(i);
            } else if (type == AVMEDIA_TYPE_AUDIO && audio_ < 0 && OpenDecoder(static_cast<int>(i), &audioCodec_)) {
                audio_ = static_cast<int>(i);
            }
        }
        if (video_ < 0 && audio_ < 0) return Fail(error, "the file has no stream that can be decoded");
        if (audio_ >= 0 && !OpenResampler(error)) return false;
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (packet_ == nullptr || frame_ == nullptr) return Fail(error, "out of memory");
        return true;
    }

    int64_t Duration() const override
    {
        if (format_->duration == AV_NOPTS_VALUE || format_->duration < 0) return 0;
        return av_rescale_q(format_->duration, AV_TIME_BASE_Q, HundredNanoseconds);
    }

    uint32_t Characteristics() const override
    {
        const bool seekable = format_->pb != nullptr && (format_->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0;
        return seekable ? HostMediaSource_CanSeek : 0;
    }

    bool StreamKind(int32_t stream, HostMediaStreamKind* kind) const override
    {
        if (stream < 0 || static_cast<unsigned>(stream) >= format_->nb_streams) return false;
        *kind = stream == video_ ? HostMediaStreamKind::Video
                : stream == audio_ ? HostMediaStreamKind::Audio
                                   : HostMediaStreamKind::Other;
        return true;
    }

    bool VideoSize(int32_t* width, int32_t* height) const override
    {
        if (video_ < 0) return false;
        *width = videoCodec_->width;
        *height = videoCodec_->height;
        return true;
    }

    int32_t VideoStride() const override { return video_ >= 0 ? videoCodec_->width * 4 : 0; }

    bool AudioFormat(HostMediaAudioFormat* format) const override
    {
        if (audio_ < 0) return false;
        format->formatTag = 1;
        format->channels = static_cast<uint16_t>(outChannels_);
        format->samplesPerSecond = static_cast<uint32_t>(audioCodec_->sample_rate);
        format->blockAlign = static_cast<uint16_t>(outChannels_ * 2);
        format->averageBytesPerSecond = format->samplesPerSecond * format->blockAlign;
        format->bitsPerSample = 16;
        format->extraSize = 0;
        return true;
    }

    bool ReadSample(HostMediaSample* sample, std::string* error) override
    {
        while (ready_.empty()) {
            if (ended_) {
                // The end is reported again until the position moves.
                *sample = HostMediaSample{};
                sample->flags = HostMediaRead_EndOfStream;
                return true;
            }
            const int r = av_read_frame(format_, packet_);
            if (r == AVERROR_EOF) {
                // The decoders give up what they still hold, then the end.
                if (video_ >= 0 && !Decode(videoCodec_.get(), video_, nullptr, error)) return false;
                if (audio_ >= 0 && !Decode(audioCodec_.get(), audio_, nullptr, error)) return false;
                ended_ = true;
                continue;
            }
            if (r < 0) return Fail(error, AvError("cannot read the file", r));
            bool ok = true;
            if (packet_->stream_index == video_) ok = Decode(videoCodec_.get(), video_, packet_, error);
            if (packet_->stream_index == audio_) ok = Decode(audioCodec_.get(), audio_, packet_, error);
            av_packet_unref(packet_);
            if (!ok) return false;
        }
        *sample = std::move(ready_.front());
        ready_.pop_front();
        return true;
    }

    bool SetPosition(int64_t time, std::string* error) override
    {
        const int64_t target = av_rescale_q(time, HundredNanoseconds, AV_TIME_BASE_Q);
        const int r = avformat_seek_file(format_, -1, INT64_MIN, target, target, 0);
        if (r < 0) return Fail(error, AvError("cannot seek", r));
        if (video_ >= 0) avcodec_flush_buffers(videoCodec_.get());
        if (audio_ >= 0) avcodec_flush_buffers(audioCodec_.get());
        ready_.clear();
        ended_ = false;
        return true;
    }

private:
    static bool Fail(std::string* error, const std::string& text)
    {
        if (error != nullptr) *error = text;
        return false;
    }

    bool OpenDecoder(int stream, CodecHolder* holder)
    {
        const AVCodecParameters* parameters = format_->streams[stream]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (codec == nullptr) return false;
        CodecHolder context(avcodec_alloc_context3(codec));
        if (context == nullptr || avcodec_parameters_to_context(context.get(), parameters) < 0) return false;
        context->pkt_timebase = format_->streams[stream]->time_base;
        if (avcodec_open2(context.get(), codec, nullptr) < 0) return false;
        *holder = std::move(context);
        return true;
    }

    bool OpenResampler(std::string* error)
    {
        AVCodecContext* c = audioCodec_.get();
        outChannels_ = c->ch_layout.nb_channels == 1 ? 1 : 2;
        AVChannelLayout out{};
        av_channel_layout_default(&out, outChannels_);
        AVChannelLayout in{};
        if (c->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&in, &c->ch_layout) < 0) {
            av_channel_layout_default(&in, c->ch_layout.nb_channels > 0 ? c->ch_layout.nb_channels : 2);
        }
        const int r =
            swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_S16, c->sample_rate, &in, c->sample_fmt, c->sample_rate, 0,
                                nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        if (r < 0 || swr_init(swr_) < 0) return Fail(error, "cannot convert the audio stream");
        return true;
    }

    int64_t Time(int stream, int64_t value) const
    {
        if (value == AV_NOPTS_VALUE) return 0;
        return av_rescale_q(value, format_->streams[stream]->time_base, HundredNanoseconds);
    }

    bool Decode(AVCodecContext* codec, int stream, const AVPacket* packet, std::string* error)
    {
        int r = avcodec_send_packet(codec, packet);
        if (r < 0 && r != AVERROR_EOF) return Fail(error, AvError("cannot decode", r));
        for (;;) {
            r = avcodec_receive_frame(codec, frame_);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) return Fail(error, AvError("cannot decode", r));
            HostMediaSample sample;
            sample.stream = stream;
            sample.hasSample = true;
            sample.time = Time(stream, frame_->best_effort_timestamp);
            sample.duration = frame_->pkt_duration > 0 ? Time(stream, frame_->pkt_duration) : -1;
            const bool ok = stream == video_ ? ConvertVideo(&sample) : ConvertAudio(&sample);
            av_frame_unref(frame_);
            if (!ok) return Fail(error, "cannot convert a decoded frame");
            ready_.push_back(std::move(sample));
        }
    }

    bool ConvertVideo(HostMediaSample* sample)
    {
        const int w = frame_->width, h = frame_->height;
        if (w <= 0 || h <= 0) return false;
        if (sample->duration <= 0) {
            const AVRational rate = format_->streams[video_]->avg_frame_rate;
            if (rate.num > 0 && rate.den > 0) sample->duration = av_rescale_q(1, av_inv_q(rate), HundredNanoseconds);
        }
        sws_ = sws_getCachedContext(sws_, w, h, static_cast<AVPixelFormat>(frame_->format), w, h, AV_PIX_FMT_BGR0,
                                    SWS_POINT, nullptr, nullptr, nullptr);
        if (sws_ == nullptr) return false;
        const int stride = w * 4;
        sample->bytes.assign(static_cast<size_t>(stride) * static_cast<size_t>(h), 0);
        uint8_t* planes[4] = {sample->bytes.data(), nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        return sws_scale(sws_, frame_->data, frame_->linesize, 0, h, planes, strides) == h;
    }

    bool ConvertAudio(HostMediaSample* sample)
    {
        if (sample->duration <= 0 && audioCodec_->sample_rate > 0) {
            sample->duration = av_rescale(frame_->nb_samples, 10000000, audioCodec_->sample_rate);
        }
        const int capacity = swr_get_out_samples(swr_, frame_->nb_samples);
        if (capacity < 0) return false;
        sample->bytes.assign(static_cast<size_t>(capacity) * static_cast<size_t>(outChannels_) * 2, 0);
        uint8_t* out = sample->bytes.data();
        const int converted = swr_convert(swr_, &out, capacity, const_cast<const uint8_t**>(frame_->extended_data),
                                          frame_->nb_samples);
        if (converted < 0) return false;
        sample->bytes.resize(static_cast<size_t>(converted) * static_cast<size_t>(outChannels_) * 2);
        return true;
    }

    AVFormatContext* format_ = nullptr;
    int video_ = -1, audio_ = -1;
    CodecHolder videoCodec_, audioCodec_;
    SwsContext* sws_ = nullptr;
    SwrContext* swr_ = nullptr;
    int outChannels_ = 2;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    std::deque<HostMediaSample> ready_;
    bool ended_ = false;
};

class FfmpegSystem final : public HostMediaSystem {
public:
    FfmpegSystem()
    {
        // Problems reach the engine as reasons; FFmpeg's own lines would
        // only repeat them on standard error.
        static std::once_flag quiet;
        std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    }

    std::unique_ptr<HostMediaReader> Open(const std::string& path, std::string* error) override
    {
        auto reader = std::make_unique<FfmpegReader>();
        if (!reader->Open(path, error)) return nullptr;
        return reader;
    }
};

} // namespace

std::unique_ptr<HostMediaSystem> HostMedia_CreateSystem() { return std::make_unique<FfmpegSystem>(); }
