// The library driven only through its flat interface, from start to quit,
// on the dummy output device.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"
#include "tests/support/ZqalLibrary.h"

namespace {

// Checks result codes, error texts, id ranges and voice lifetimes as a client of the library sees
// them. Tests call ZQAL_Init themselves, except the one about calls before the start, then
// register sounds through AddSound and start voices through Play. Outcomes come back through
// out-pointers next to a result code, and some tests also look straight at Audio_Voices or the
// current context. The library's state is global, so SetUp and TearDown bring the hooks,
// numbering, stepping and falloff model back to a known start. Most sounds run on wall-clock time;
// the stepped test advances them frame by frame instead.
class ZqalInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zqal_InstallDefaultHooks();
        // A change left pending by another test would be taken by this test's first tick and
        // reopen the output.
        DeviceChange_ResetForTest();
        // Tests compare against literal ids such as 400001, which hold only if the numbering
        // starts over.
        AudioNoise_ResetVoiceIds();
    }
    void TearDown() override
    {
        // Quitting comes first, so the output is closed before the stepping switch is put back.
        // Stepping left on would stop later tests that wait for sounds on wall-clock time.
        ZQAL_Quit();
        SteppedMix_ResetForTest();
        // Undoes the model 3 that the settings test leaves behind.
        Audio_SetFalloffModel(0);
    }

    // A 16-bit mono sound of `frames` frames at 8 kHz, registered as an asset.
    int32_t AddSound(const char* name, int32_t frames)
    {
        std::vector<int16_t> samples(static_cast<size_t>(frames), 1000);
        const std::vector<uint8_t> wav = Zqal_WavImage(samples, 1, 8000);
        // The asset's bytes are a 4-byte length followed by the WAV image. Growing images_ moves
        // the inner vectors but not their heap storage, so data pointers given to earlier sounds
        // stay valid.
        auto& image = images_.emplace_back(4 + wav.size());
        const auto length = static_cast<uint32_t>(wav.size());
        std::memcpy(image.data(), &length, 4);
        std::memcpy(image.data() + 4, wav.data(), wav.size());
        // The last field is the length in seconds, so 2000 frames give 0.25.
        const ZQAL_SoundDescription description{name, nullptr, 0, 1.0f, 0, 0, frames / 8000.0f};
        int32_t index = -1;
        EXPECT_EQ(ZQAL_SoundAdd(&description, &index), ZQAL_RESULT_OK);
        // The description carries no data, so the sound gets its bytes here, after registration
        // and before Prepare.
        Audio_FindSound(index)->data = image.data();
        Prepare(*Audio_FindSound(index));
        return index;
    }

    static int32_t Play(int32_t soundId, bool loop = false)
    {
        SoundPlayParams params;
        params.soundId = soundId;
        params.priority = 1.0;
        params.loop = loop;
        // Starts at -2 because -1 is a real answer: a refused play still returns OK and writes -1.
        // A result of -2 would mean nothing was written.
        int32_t voice = -2;
        EXPECT_EQ(ZQAL_AudioPlay(&params, &voice), ZQAL_RESULT_OK);
        return voice;
    }

    // Owns the bytes that the sounds point into. Members are destroyed after TearDown, so the
    // library has quit before this memory goes.
    std::vector<std::vector<uint8_t>> images_;
};

TEST_F(ZqalInterfaceTest, CallsBeforeStartReportTheMissingEngine)
{
    // Makes the state certain whatever ran before; quitting without a running engine is allowed.
    ZQAL_Quit();
    EXPECT_EQ(ZQAL_Tick(), ZQAL_RESULT_UNINITIALISED);
    EXPECT_STREQ(ZQAL_GetLastError(), "Audio engine is in an uninitialised state");
    EXPECT_EQ(ZQAL_SubTick(), ZQAL_RESULT_UNINITIALISED);
    EXPECT_EQ(ZQAL_EngineSetNumVoices(4), ZQAL_RESULT_UNINITIALISED);
    EXPECT_EQ(ZQAL_EngineSetDebugMode(1), ZQAL_RESULT_UNINITIALISED);
    int32_t rate = 0;
    EXPECT_EQ(ZQAL_DeviceGetSampleRate(&rate), ZQAL_RESULT_UNINITIALISED);
    // The null check wins over the missing engine: the same call with a valid pointer reports
    // UNINITIALISED.
    EXPECT_EQ(ZQAL_DeviceGetSampleRate(nullptr), ZQAL_RESULT_NULL_PARAMETER);
    EXPECT_STREQ(ZQAL_GetLastError(), "A given parameter was nullptr");
    // Registering works in every state.
    const ZQAL_SoundDescription description{"early", nullptr, 0, 1.0f, 0, 0, 1.0f};
    int32_t index = -1;
    EXPECT_EQ(ZQAL_SoundAdd(&description, &index), ZQAL_RESULT_OK);
    EXPECT_EQ(index, 0);
}

TEST_F(ZqalInterfaceTest, IdSpacesOfSoundsAndVoices)
{
    // An id's range tells what it names: assets count from 0, buffer sounds from 100000, stream
    // slots from 300000, and ids from 400000 up are voices.
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    const int32_t sound = AddSound("blip", 8000);

    uint8_t flag = 9;
    EXPECT_EQ(ZQAL_AudioExists(399999, &flag), ZQAL_RESULT_OK); // stream slot 99,999
    EXPECT_EQ(flag, 0);
    // 399999 and 400000 sit on either side of the voice range, so the same call fails with a
    // different code for each.
    EXPECT_EQ(ZQAL_AudioPause(399999), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(ZQAL_AudioPause(400000), ZQAL_RESULT_INVALID_VOICE);
    // Stopping a voice that does not exist succeeds, while pausing it is an error.
    EXPECT_EQ(ZQAL_AudioStop(400000), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_AudioPause(-1), ZQAL_RESULT_INVALID_INDEX);

    const int32_t voice = Play(sound);
    EXPECT_EQ(voice, 400001);
    EXPECT_EQ(Play(sound), 400002);
    int32_t asset = -1;
    EXPECT_EQ(ZQAL_AudioGetAssetId(voice, &asset), ZQAL_RESULT_OK);
    EXPECT_EQ(asset, sound);
    const char* name = nullptr;
    EXPECT_EQ(ZQAL_AudioGetName(voice, &name), ZQAL_RESULT_OK);
    EXPECT_STREQ(name, "blip");
    EXPECT_EQ(ZQAL_AudioIsPlaying(voice, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 1);
    // Given an asset index, the query answers for the voices playing that asset.
    EXPECT_EQ(ZQAL_AudioIsPlaying(sound, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(ZQAL_AudioIsPlaying(400999, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 0);
    // Mask and loop state belong to a single voice, so an asset index is refused here.
    EXPECT_EQ(ZQAL_AudioSetListenerMask(sound, 2), ZQAL_RESULT_INVALID_VOICE);
    EXPECT_EQ(ZQAL_AudioSetLoopState(sound, 1), ZQAL_RESULT_INVALID_VOICE);

    // Buffer sounds take the first free slot again.
    std::vector<int16_t> pcm(800, 0);
    std::vector<int32_t> ids;
    for (int i = 0; i < 5; ++i) {
        int32_t id = -1;
        // The second argument is the caller's own number, here i, which the free call hands back.
        // 1600 is the size in bytes of the 800 16-bit samples.
        ASSERT_EQ(ZQAL_BufferSoundCreate(pcm.data(), static_cast<uint32_t>(i), 2, 8000, 0, 1600, 0, &id),
                  ZQAL_RESULT_OK);
        ids.push_back(id);
    }
    EXPECT_EQ(ids[3], 100003);
    uint32_t caller = 0;
    EXPECT_EQ(ZQAL_BufferSoundFree(100003, &caller), ZQAL_RESULT_OK);
    EXPECT_EQ(caller, 3u);
    int32_t again = -1;
    ASSERT_EQ(ZQAL_BufferSoundCreate(pcm.data(), 7, 2, 8000, 0, 1600, 0, &again), ZQAL_RESULT_OK);
    EXPECT_EQ(again, 100003);

    int32_t count = 0;
    EXPECT_EQ(ZQAL_AudioGetCount(&count), ZQAL_RESULT_OK);
    // One asset plus five buffer sounds; the two playing voices are not counted.
    ASSERT_EQ(count, 6);
    // ZQAL_AudioGetIds receives no length, so the array must be sized from the count first.
    std::vector<int32_t> listed(static_cast<size_t>(count));
    EXPECT_EQ(ZQAL_AudioGetIds(listed.data()), ZQAL_RESULT_OK);
    EXPECT_EQ(listed, (std::vector<int32_t>{sound, 100000, 100001, 100002, 100003, 100004}));
}

// Stepped, the library mixes only on the frames it is given: a sound's
// position, its end and a gain fade follow the frames' time exactly, however
// long the frames take on the wall clock, and the dummy output mixes
// nothing of its own meanwhile.
TEST_F(ZqalInterfaceTest, SteppedFramesAloneMoveSoundsTheirEndsAndFades)
{
    // Has to come before ZQAL_Init, which opens the output.
    ASSERT_EQ(ZQAL_EnableFrameStepping(), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EnableFrameStepping(), ZQAL_RESULT_FAILED) << "only before the output opens";
    const int32_t sound = AddSound("quarter", 2000); // 0.25 s at 8 kHz
    const int32_t voice = Play(sound);
    // Looped, so it outlives its 0.25 s and still has a gain to read half a second in.
    const int32_t faded = Play(sound, true);
    ASSERT_EQ(ZQAL_AudioSetGain(faded, 0.0f, 1000), ZQAL_RESULT_OK);
    // Integer division gives 16,666,666 ns, so 30 frames fall 20 ns short of half a second.
    constexpr int64_t FrameNs = 1000000000 / 60;
    const auto frame = [&] {
        // The step mixes the frame's audio, then the tick runs at the new time. A failed ASSERT in
        // here leaves only the lambda, not the test.
        ASSERT_EQ(ZQAL_StepFrame(FrameNs), ZQAL_RESULT_OK);
        ASSERT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
    };
    const auto position = [](int32_t id) {
        float seconds = -1.0f;
        EXPECT_EQ(ZQAL_AudioGetPlaybackPosition(id, &seconds), ZQAL_RESULT_OK);
        return seconds;
    };
    const auto playing = [](int32_t id) {
        uint8_t flag = 9;
        EXPECT_EQ(ZQAL_AudioIsPlaying(id, &flag), ZQAL_RESULT_OK);
        return flag == 1;
    };
    // Wall-clock time alone moves nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(position(voice), 0.0f);
    EXPECT_TRUE(playing(voice));
    for (int i = 0; i < 6; ++i) frame();
    // Six frames' tenth of a second, less the part of the first frame
    // before the sound's start.
    const float sixFrames = position(voice);
    // The sound may start up to one frame into the first step, so the position lies between about
    // 0.083 and 0.1 s, plus one 8 kHz sample.
    EXPECT_GT(sixFrames, 0.1 - 1.0 / 60);
    EXPECT_LE(sixFrames, 0.1 + 1.0 / 8000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(position(voice), sixFrames) << "nor does it between frames";
    frame();
    EXPECT_NEAR(position(voice), sixFrames + 1.0 / 60, 1.0 / 8000) << "a frame moves it by a frame";
    // 6 + 1 + 23 makes 30 frames, half of the 1000 ms fade.
    for (int i = 0; i < 23; ++i) frame();
    float gain = -1.0f;
    ASSERT_EQ(ZQAL_AudioGetGain(faded, &gain), ZQAL_RESULT_OK);
    EXPECT_NEAR(gain, 0.5f, 1e-3f) << "half of the fade's second";
    // The quarter second ended within the 30 frames' half second.
    EXPECT_FALSE(playing(voice));
    EXPECT_TRUE(playing(faded));
}

TEST_F(ZqalInterfaceTest, SettingsRefuseBadValuesAndKeepTheLastError)
{
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EngineSetFalloffModel(3), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EngineSetFalloffModel(9), ZQAL_RESULT_INVALID_VALUE);
    EXPECT_EQ(ZQAL_EngineSetFalloffModel(-1), ZQAL_RESULT_INVALID_VALUE);
    // The refused 9 and -1 have left the accepted 3 in place.
    EXPECT_EQ(Audio_GetFalloffModel(), 3);
    EXPECT_STREQ(ZQAL_GetLastError(), "Value does not map to an audio falloff model");
    // Success leaves the text as it was.
    EXPECT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
    EXPECT_STREQ(ZQAL_GetLastError(), "Value does not map to an audio falloff model");

    int32_t name = 0;
    EXPECT_EQ(ZQAL_AudioFind("nothing", &name), ZQAL_RESULT_INVALID_VALUE);
    EXPECT_EQ(ZQAL_EngineReleaseDebugSignal(), ZQAL_RESULT_INVALID_OPERATION);
    EXPECT_STREQ(ZQAL_GetLastError(), "Debug mode is not enabled");

    float value = 0.0f;
    // Decibels of amplitude: 10^(-20/20) is 0.1, and 20 * log10(0.5) is -6.0206.
    EXPECT_EQ(ZQAL_DbToLin(-20.0f, &value), ZQAL_RESULT_OK);
    EXPECT_NEAR(value, 0.1f, 1e-6f);
    EXPECT_EQ(ZQAL_LinToDb(0.5f, &value), ZQAL_RESULT_OK);
    EXPECT_NEAR(value, -6.0206f, 1e-3f);
    int32_t rate = 0;
    EXPECT_EQ(ZQAL_DeviceGetSampleRate(&rate), ZQAL_RESULT_OK);
    EXPECT_GT(rate, 0);
    int32_t sources = 0;
    EXPECT_EQ(ZQAL_EngineGetNumSources(&sources), ZQAL_RESULT_OK);
    EXPECT_EQ(sources, 128);
}

TEST_F(ZqalInterfaceTest, ChangingTheVoiceCountStopsEveryVoiceAndStartsOver)
{
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    const int32_t sound = AddSound("loop", 8000);
    Play(sound, true);
    const int32_t second = Play(sound, true);
    ASSERT_EQ(Audio_Voices().size(), 2u);

    EXPECT_EQ(ZQAL_EngineSetNumVoices(128), ZQAL_RESULT_OK); // the current limit: nothing happens
    EXPECT_EQ(Audio_Voices().size(), 2u);

    // A limit that differs from the current one ends all voices, even though two would fit into
    // eight.
    EXPECT_EQ(ZQAL_EngineSetNumVoices(8), ZQAL_RESULT_OK);
    EXPECT_TRUE(Audio_Voices().empty());
    int32_t sources = 0;
    ZQAL_EngineGetNumSources(&sources);
    EXPECT_EQ(sources, 8);
    // Both voices end as stopped.
    std::vector<int32_t> ended;
    ZQAL_EndedEvent event{};
    // Drains the queue; the loop ends at the first result other than OK.
    while (ZQAL_AudioGetNextEndedEvent(&event) == ZQAL_RESULT_OK) {
        EXPECT_EQ(event.stopped, 1);
        ended.push_back(event.voiceId);
    }
    EXPECT_EQ(ended.size(), 2u);
    // Events arrive in the order the voices were started.
    EXPECT_EQ(ended.back(), second);

    const int32_t fresh = Play(sound);
    // Voice numbers run on across the restart, so an old id cannot name a new voice, while sources
    // are handed out from 0 again.
    EXPECT_EQ(fresh, second + 1);
    ASSERT_EQ(Audio_Voices().size(), 1u);
    EXPECT_EQ(Audio_Voices()[0]->sourceIndex, 0);
    // A negative count is accepted and acts as 0, after which plays are refused with -1.
    EXPECT_EQ(ZQAL_EngineSetNumVoices(-5), ZQAL_RESULT_OK);
    ZQAL_EngineGetNumSources(&sources);
    EXPECT_EQ(sources, 0);
    EXPECT_EQ(Play(sound), -1);
}

TEST_F(ZqalInterfaceTest, ASoundPlaysToItsEndAndReportsIt)
{
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    const int32_t sound = AddSound("short", 400); // 50 ms
    const int32_t voice = Play(sound);
    ASSERT_GE(voice, 400001);

    ZQAL_EndedEvent event{};
    int32_t result = ZQAL_RESULT_NO_DATA;
    // The sound needs only 50 ms of wall-clock time; the deadline keeps a stalled output from
    // hanging the run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (result == ZQAL_RESULT_NO_DATA && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
        result = ZQAL_AudioGetNextEndedEvent(&event);
    }
    ASSERT_EQ(result, ZQAL_RESULT_OK);
    EXPECT_EQ(event.voiceId, voice);
    EXPECT_EQ(event.soundId, sound);
    // 0 marks a natural end, where the voices cut off by the voice count change report 1.
    EXPECT_EQ(event.stopped, 0);
    uint8_t flag = 1;
    // The id of an ended voice can still be queried and reads as not playing.
    EXPECT_EQ(ZQAL_AudioIsPlaying(voice, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 0);
}

TEST_F(ZqalInterfaceTest, ADeviceChangeSeenByTheTickReopensTheOutput)
{
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    ASSERT_NE(zqalcGetCurrentContext()->device, nullptr);
    DeviceChange_Notify();
    EXPECT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
    // The tick took the change and the context plays on a device again.
    EXPECT_FALSE(DeviceChange_Acknowledge());
    ALCdevice_struct* after = zqalcGetCurrentContext()->device;
    ASSERT_NE(after, nullptr);
    int32_t rate = 0;
    EXPECT_EQ(ZQAL_DeviceGetSampleRate(&rate), ZQAL_RESULT_OK);
    EXPECT_GT(rate, 0);
    // One change reopens once.
    EXPECT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
    // An unchanged pointer shows that the second tick did not reopen.
    EXPECT_EQ(zqalcGetCurrentContext()->device, after);
}

TEST_F(ZqalInterfaceTest, QuitAllowsAnotherStart)
{
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    AddSound("first", 800);
    EXPECT_EQ(ZQAL_Quit(), ZQAL_RESULT_OK);
    int32_t count = -1;
    // The count can be read without an engine, and quitting has emptied the sound list.
    EXPECT_EQ(ZQAL_AudioGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ZQAL_Tick(), ZQAL_RESULT_UNINITIALISED);
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    const int32_t sound = AddSound("second", 800);
    // Asset indices start from 0 again after a quit.
    EXPECT_EQ(sound, 0);
    EXPECT_GE(Play(sound), 400001);
    EXPECT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
}

} // namespace
