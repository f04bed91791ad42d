// A streamed voice heard through SDL's disk driver: the decode task fills
// its queue on a worker, the output's thread mixes it, and what the driver
// writes is the decoded sound, panned to the middle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "host/audio/HostAudio.h"
#include "tests/support/VorbisFixture.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalLibrary.h"

namespace {

// The library as its start-up leaves it, with the output opened last.
class StreamPlayback : public ZqalOutputScene {
public:
    StreamPlayback()
    {
        StreamContext::Create();
        StreamContext::Get()->Start();
        AudioListener_Create();
        EndOfPlaybackRegistry_Create();
        Audio_CreateSources(8);
    }
    ~StreamPlayback()
    {
        // The output goes first: its thread mixes the sources torn down here.
        Close();
        Audio_StopAll(true);
        StreamContext::Destroy();
        AudioListener_Destroy();
        Audio_DestroySounds();
        Audio_DestroyVoices();
        Audio_DeleteSources();
        EndOfPlaybackRegistry_Destroy();
    }
};

TEST(AudioStreamPlaybackTest, AStreamedVoicePlaysItsDecodedSamplesThroughTheDiskDriver)
{
    const auto file = Zqal_TempPath("zqal-stream.raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // About real time (a 512-frame period at 48 kHz), as a device would pull.
    setenv("SDL_DISKAUDIODELAY", "10", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    std::string error;
    std::unique_ptr<HostAudioSystem> host = HostAudio_CreateSystem(&error);
    ASSERT_NE(host, nullptr) << error;

    // Half a second at the device's rate, so the mixer's frames are the samples.
    const std::vector<uint8_t> ogg = VorbisFixture_Encode(VorbisFixture_Sine(24000, 2, 48000, 330), 2, 48000);
    const VorbisFixture_Reference pcm = VorbisFixture_Decode(ogg);
    std::vector<uint8_t> image(4 + ogg.size());
    const auto length = static_cast<uint32_t>(ogg.size());
    std::memcpy(image.data(), &length, 4);
    std::memcpy(image.data() + 4, ogg.data(), ogg.size());
    {
        StreamPlayback library;
        zqalcSetHostAudio(host.get());
        library.device = zqalcOpenDevice();
        ASSERT_NE(dynamic_cast<ALCdevice_sdl*>(library.device), nullptr);
        ASSERT_EQ(library.device->format, AL_FORMAT_STEREO_FLOAT32);
        library.context->device = library.device;

        const ZQAL_SoundDescription description{"music", nullptr, 102, 1.0f, 0, 0, 0.5f};
        int32_t sound = -1;
        ASSERT_EQ(ZQAL_SoundAdd(&description, &sound), ZQAL_RESULT_OK);
        Audio_FindSound(sound)->data = image.data();
        Prepare(*Audio_FindSound(sound));
        const int32_t voiceId = Audio_Play(AudioPlayRequest(sound, 1, false));
        ASSERT_GT(voiceId, 0);
        const uint32_t source = Audio_Voices()[0]->SourceName();
        const auto state = [&] {
            int32_t s = 0;
            ZQOpenAL::SourceGetInt(source, AL_SOURCE_STATE, &s);
            return s;
        };
        // Playing, or waiting for data, until the end: a source only stops
        // once its stream has run out.
        ASSERT_TRUE(WaitFor([&] { return state() == AL_STOPPED; }));
        library.Close();
        EXPECT_TRUE(ZqalLog::Take().empty());
    }
    host.reset();
    std::vector<float> written;
    {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        written.resize(bytes.size() / sizeof(float));
        std::memcpy(written.data(), bytes.data(), written.size() * sizeof(float));
    }
    std::filesystem::remove(file);

    // The sound starts with the first frame that is not silent and plays on,
    // at the gain of a voice in the middle of two speakers. On a busy machine
    // the decoder can fall behind the device: the source then waits for data
    // and the device hears silence; the block that ran dry has already
    // counted its frames, so the sound picks up less than a block later.
    // Everything heard is the sound's frames, in order and unchanged.
    size_t at = 0;
    while (at < written.size() && written[at] == 0.0f) ++at;
    at -= at % 2;
    const size_t frames = pcm.Frames();
    const auto middle = static_cast<float>(1.0 / std::sqrt(2.0));
    const auto heard = [&](size_t w, size_t frame) {
        const auto near = [](float a, float b) { return std::fabs(a - b) <= 1e-6f; };
        return w + 1 < written.size() && frame < frames &&
               near(written[w], static_cast<float>(pcm.samples[frame * 2]) * (1.0f / 32768.0f) * middle) &&
               near(written[w + 1], static_cast<float>(pcm.samples[frame * 2 + 1]) * (1.0f / 32768.0f) * middle);
    };
    const auto silent = [&](size_t w) { return written[w] == 0.0f && written[w + 1] == 0.0f; };
    constexpr size_t Block = 4096; // more than any period a driver asks for
    size_t frame = 0;
    bool inGap = false;
    while (frame < frames) {
        ASSERT_LT(at + 1, written.size()) << "the sound ends early, at frame " << frame << " of " << frames;
        if (heard(at, frame)) {
            ++frame;
            at += 2;
            inGap = false;
            continue;
        }
        if (silent(at)) {
            at += 2;
            inGap = true;
            continue;
        }
        // Sound after a gap: it picks up a little further on, four frames in a row.
        size_t resumed = frame + 1;
        if (inGap)
            while (resumed < std::min(frame + Block, frames) &&
                   !(heard(at, resumed) && heard(at + 2, resumed + 1) && heard(at + 4, resumed + 2) &&
                     heard(at + 6, resumed + 3)))
                ++resumed;
        ASSERT_TRUE(inGap && resumed < std::min(frame + Block, frames))
            << "frame " << frame << " of " << frames << " heard as " << written[at] << ", " << written[at + 1];
        frame = resumed;
    }
    for (; at < written.size(); ++at) ASSERT_EQ(written[at], 0.0f) << at;
}

} // namespace
