// Voices: which voice a sound gets (free, new, or stolen by priority), how a
// request configures its source, the clipped pitch and loop points with
// their warnings, and the end-of-playback records.

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/ZQAL/src/AudioPlayRequest.h"
#include "tests/support/VorbisFixture.h"
#include "tests/support/ZqalLibrary.h"

namespace {

using namespace ZQOpenAL;

// Half a second of a quiet mono tone at 48 kHz, as a WAV image.
std::vector<uint8_t> ToneImage(int32_t frames = 24000)
{
    // The samples ramp from 100 to 5050 and start over after 100 samples, so no sample is zero.
    // The default 24000 frames at 48000 Hz last 0.5 s, the duration the fixture declares for this
    // sound.
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 50 + 100);
    return Zqal_WavImage(samples, 1, 48000);
}

// The function-local static is encoded on the first call and then shared, so callers get a
// reference that stays valid between tests. Its 4410 frames at 44100 Hz last 0.1 s, which matches
// the duration given to AddAsset.
const std::vector<uint8_t>& Ogg()
{
    static const std::vector<uint8_t> ogg = VorbisFixture_Encode(VorbisFixture_Sine(4410, 1, 44100), 1, 44100);
    return ogg;
}

// GoogleTest builds a new fixture for each test, so each starts with its own library, no voices,
// and ids that count from 400001 again. The tests rely on those literal ids and on slots filling
// from 0 upwards.
class AudioVoiceTest : public ::testing::Test {
protected:
    // TEST_F needs a fixture that can be built without arguments, which the default value
    // provides. Four voices is therefore the limit that the tests for stealing fill up.
    explicit AudioVoiceTest(int32_t voices = 4) : library(false, voices)
    {
        tone = library.AddAsset("tone", 0, 0.5f, ToneImage());
        stream = library.AddAsset("stream", 102, 0.1f, Ogg());
    }

    int32_t Play(int32_t sound, double priority, bool loop = false)
    {
        return Audio_Play(AudioPlayRequest(sound, priority, loop));
    }

    // The index is a slot, not a voice id. A slot keeps its place when its voice is replaced: slot
    // 0 first holds 400001 and, once stolen, 400005. Use Audio_FindVoice to look up by id.
    AudioNoise* Slot(size_t i) { return Audio_Voices().at(i); }

    float SourceFloat(const AudioNoise* voice, int32_t code)
    {
        // The value starts at 0, so a query that writes nothing reads as 0 instead of as an
        // uninitialised number.
        float value = 0;
        SourceGetFloat(voice->SourceName(), code, &value);
        return value;
    }
    int32_t SourceInt(const AudioNoise* voice, int32_t code)
    {
        int32_t value = 0;
        SourceGetInt(voice->SourceName(), code, &value);
        return value;
    }

    ZqalLibrary library;
    int32_t tone = -1;
    int32_t stream = -1;
};

TEST_F(AudioVoiceTest, VoicesAreFreeOrNewUpToTheLimitThenStolenBelowTheRequest)
{
    // The voice list grows by one slot per sound until the limit of four, giving ids 400001 to
    // 400004. Stealing starts only after that.
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(Play(tone, 5), 400001 + i);
    EXPECT_EQ(Audio_Voices().size(), 4u);
    EXPECT_EQ(Slot(2)->SourceName(), Audio_SourceName(2));
    EXPECT_EQ(Play(tone, 5), -1); // equal priority is never taken
    // The id is 400005 although a request was refused just before, so a refusal uses up no id.
    EXPECT_EQ(Play(tone, 6), 400005);
    EXPECT_EQ(Slot(0)->voiceId, 400005u); // the lowest slot among equals
    // A stolen voice's id stops resolving, even though its slot lives on under the new id. Code
    // that holds an id must expect a null result here.
    EXPECT_EQ(Audio_FindVoice(400001), nullptr);
    // A voice stopped at once is free again and the next sound takes it.
    Audio_StopSoundNoise(Slot(2), true);
    // Priority 0 could not displace the remaining voices at 5 and 6. The request succeeds only
    // because slot 2 is free, which shows that a free slot is used before priorities are compared.
    EXPECT_EQ(Play(tone, 0), 400006);
    EXPECT_EQ(Slot(2)->voiceId, 400006u);
}

TEST_F(AudioVoiceTest, AStreamFedVoiceOnlyMakesWayForAnotherStream)
{
    // The tones at 20 outrank the later requests at 10, which leaves the stream in slot 3, at
    // priority 0, as the only voice they could displace.
    for (int32_t i = 0; i < 3; ++i) ASSERT_GT(Play(tone, 20), 0);
    ASSERT_EQ(Play(stream, 0), 400004);
    EXPECT_TRUE(Slot(3)->decoded);
    // Priority 10 beats the stream's 0, yet the tone is refused because its kind does not match.
    // The stream request on the next line has the same priority and gets the slot.
    EXPECT_EQ(Play(tone, 10), -1);
    EXPECT_EQ(Play(stream, 10), 400005);
    EXPECT_EQ(Slot(3)->voiceId, 400005u);
}

TEST_F(AudioVoiceTest, AFadingVoiceIsTheFirstToBeTaken)
{
    for (int32_t i = 0; i < 4; ++i) ASSERT_GT(Play(tone, 20), 0);
    library.MixFloat(64); // the sources play
    Audio_StopSoundNoise(Slot(1), false);
    EXPECT_TRUE(Slot(1)->stopping);
    // Dropping to the lowest finite float puts the fading voice below practically any request. The
    // request at -1e30 still wins, since -FLT_MAX is about -3.4e38, while the three voices at 20
    // stay out of its reach.
    EXPECT_EQ(Slot(1)->priority, -FLT_MAX);
    EXPECT_EQ(library.State(Slot(1)->SourceName()), AL_STOPPING);
    EXPECT_EQ(Play(tone, -1e30), 400005);
    EXPECT_EQ(Slot(1)->voiceId, 400005u);
    // The slot is reused, so the flag left by the fade has to be reset. Otherwise the new sound
    // would count as stopping and, as the loop point test shows, would ignore changes.
    EXPECT_FALSE(Slot(1)->stopping);
}

TEST_F(AudioVoiceTest, RequestsAreRefusedWithTheirReasons)
{
    // The last argument puts the sound in group 1, which is not loaded in this library. The number
    // comes back in brackets in the logged error.
    const int32_t grouped = library.AddAsset("far", 0, 0.5f, ToneImage(), 1);
    EXPECT_EQ(Play(grouped, 1), -1);
    EXPECT_TRUE(ZqalLog::Contains("Error: Audio group for far (1) is not loaded\n"));
    EXPECT_EQ(Play(77, 1), -1); // no sound: nothing logged
    const int32_t emitter = AudioEmitters_Create();
    // A freed emitter can still be looked up by its index but is inactive, while index 5 was never
    // created. The two cases are refused with different messages, so both are checked.
    ASSERT_TRUE(AudioEmitters_Free(emitter));
    ZqalLog::Clear();
    EXPECT_EQ(Audio_Play(AudioPlayRequest(AudioPlay_OnEmitter, tone, 1, false, emitter)), -1);
    EXPECT_TRUE(ZqalLog::Contains("Error: Emitter 0 is inactive\n"));
    EXPECT_EQ(Audio_Play(AudioPlayRequest(AudioPlay_OnEmitter, tone, 1, false, 5)), -1);
    EXPECT_TRUE(ZqalLog::Contains("Error: No emitter found for index 5\n"));
    // None of the refusals above may leave a slot behind, so the checks have to come before a
    // voice is made.
    EXPECT_TRUE(Audio_Voices().empty());
}

TEST_F(AudioVoiceTest, EachKindOfRequestConfiguresItsSource)
{
    // Flat: relative to the listener at its position.
    AudioNoise* flat = Audio_FindVoice(Play(tone, 1));
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(SourceInt(flat, AL_SOURCE_RELATIVE), 1);
    EXPECT_EQ(SourceFloat(flat, AL_MAX_DISTANCE), 100000.0f);
    EXPECT_EQ(SourceInt(flat, AL_SOURCE_TYPE), AL_STATIC);
    EXPECT_EQ(SourceInt(flat, AL_BUFFER_NOTIFICATIONS), 0);

    // Positioned: the request's falloff, and the engine's falloff model.
    Audio_SetFalloffModel(3);
    // The engine's falloff model was set before this request is played, because the test expects
    // the source to carry the model in force at that time. Model 3 becomes AL_LINEAR_DISTANCE, and
    // model 0 further down becomes AL_NONE.
    AudioPlayRequest at(AudioPlay_Positioned, tone, 1, false);
    at.position[0] = 4;
    at.falloffReference = 2;
    at.falloffMax = 50;
    at.falloffFactor = 0.5f;
    AudioNoise* positioned = Audio_FindVoice(Audio_Play(at));
    ASSERT_NE(positioned, nullptr);
    const ALsource* record = library.Record(positioned->SourceName());
    EXPECT_EQ(record->relative, false);
    EXPECT_EQ(record->position[0], 4.0f);
    EXPECT_EQ(record->referenceDistance, 2.0f);
    EXPECT_EQ(record->maxDistance, 50.0f);
    EXPECT_EQ(record->rolloffFactor, 0.5f);
    EXPECT_EQ(record->distanceModel, AL_LINEAR_DISTANCE);
    // An unknown model attenuates nothing, and says so.
    Audio_SetFalloffModel(9);
    // The same request is played again, so the only difference is the model. This is the third of
    // four voices in this test, all at priority 1. A fifth would be refused, because equal
    // priority does not steal.
    AudioNoise* unknown = Audio_FindVoice(Audio_Play(at));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(library.Record(unknown->SourceName())->distanceModel, -1);
    EXPECT_TRUE(ZqalLog::Contains("Audio falloff is an unknown model\n"));

    // On an emitter: its place, falloff, gain share, pitch share and bus.
    Audio_SetFalloffModel(0);
    AudioEmitter* emitter = AudioEmitters_Find(AudioEmitters_Create());
    emitter->position[1] = 7;
    emitter->velocity[2] = 3;
    emitter->falloffReference = 10;
    emitter->gain.SetTarget(0.5f, 0);
    emitter->pitch = 2;
    emitter->listenerMask = 6;
    const int32_t bus = library.registry->CreateBus();
    library.registry->RouteEmitter(emitter, library.registry->FindBus(bus));
    // The constructor reads the listener mask from the emitter, so the mask must be set before the
    // request is built. Index 0 is the first emitter this library created.
    AudioPlayRequest onEmitter(AudioPlay_OnEmitter, tone, 1, false, 0);
    EXPECT_EQ(onEmitter.listenerMask, 6);
    onEmitter.gain = 0.5f;
    Audio_SetSoundGain(tone, 0.8f, 0);
    AudioNoise* voice = Audio_FindVoice(Audio_Play(onEmitter));
    ASSERT_NE(voice, nullptr);
    const ALsource* placed = library.Record(voice->SourceName());
    EXPECT_EQ(placed->position[1], 7.0f);
    EXPECT_EQ(placed->velocity[2], 3.0f);
    EXPECT_EQ(placed->referenceDistance, 10.0f);
    // Only the reference distance was changed on the emitter, so the maximum keeps the same
    // default of 100000 that the flat voice shows.
    EXPECT_EQ(placed->maxDistance, 100000.0f);
    EXPECT_EQ(placed->distanceModel, AL_NONE);
    EXPECT_EQ(placed->bus, library.registry->FindBus(bus));
    EXPECT_EQ(placed->listenerMask, 6); // taken from the context when played
    // The gain is the product of three shares: request 0.5, sound 0.8 and emitter 0.5, which gives
    // 0.2. The voice and its source must agree on it.
    EXPECT_FLOAT_EQ(voice->GetGain(), 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(placed->targetGain, 0.5f * 0.8f * 0.5f);
    EXPECT_EQ(placed->pitch, 2.0f);
    EXPECT_EQ(emitter->GetVoices().at(0), voice);
}

TEST_F(AudioVoiceTest, TheStartOffsetIsTheRequestsElseTheSoundsDefault)
{
    // A sound that is not a voice id takes the position as the default for later plays: 0.25 s at
    // 48000 Hz is frame 12000. The request's own 0.125 s replaces it and gives frame 6000.
    ASSERT_EQ(Audio_SetPlaybackPosition(tone, 0.25f), ZQAL_RESULT_OK);
    AudioNoise* fromDefault = Audio_FindVoice(Play(tone, 1));
    EXPECT_EQ(library.Record(fromDefault->SourceName())->offset, 12000u);
    AudioPlayRequest request(tone, 1, false);
    request.offset = 0.125f;
    AudioNoise* given = Audio_FindVoice(Audio_Play(request));
    EXPECT_EQ(library.Record(given->SourceName())->offset, 6000u);
    float seconds = 0;
    EXPECT_EQ(Audio_GetPlaybackPosition(static_cast<int32_t>(given->voiceId), &seconds), ZQAL_RESULT_OK);
    EXPECT_EQ(seconds, 0.125f); // still pending start
    // Mixing 480 frames moves the source on by 0.01 s, so the reported position goes from 0.125 to
    // 0.135. Before the mix it is just the requested offset.
    library.MixFloat(480);
    EXPECT_EQ(Audio_GetPlaybackPosition(static_cast<int32_t>(given->voiceId), &seconds), ZQAL_RESULT_OK);
    EXPECT_NEAR(seconds, 0.135f, 1e-6);
}

TEST_F(AudioVoiceTest, PitchIsClippedForTheSourceWithWarnings)
{
    // The expected value in sent is what reaches the source, and the two flags say which log lines
    // must appear. The limits are 1/256 to 256 for the uncompressed tone, while the stream stops
    // at 4, which also adds the note.
    struct Case {
        int32_t sound;
        float pitch;
        float sent;
        bool warned;
        bool noted;
    } cases[] = {
        {tone, 0.001f, 0.00390625f, true, false},
        {tone, 300.0f, 256.0f, true, false},
        {stream, 5.0f, 4.0f, true, true},
        {tone, 5.0f, 5.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pitch);
        ZqalLog::Clear();
        AudioPlayRequest request(c.sound, 1, false);
        request.pitch = c.pitch;
        AudioNoise* voice = Audio_FindVoice(Audio_Play(request));
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->pitch, c.pitch); // the voice keeps what it was given
        EXPECT_EQ(SourceFloat(voice, AL_PITCH), c.sent);
        // std::to_string prints six decimals, so 0.00390625 is looked for as 0.003906. Comparing
        // with the flag also proves that the warning is absent when nothing was clipped.
        EXPECT_EQ(ZqalLog::Contains("Warning: Source pitch was clipped to " + std::to_string(c.sent) + "\n"), c.warned);
        EXPECT_EQ(ZqalLog::Contains("Note: Compressed sounds have a lower pitch limit than uncompressed sounds\n"),
                  c.noted);
        // Stopping at once frees the slot for the next case. The test plays five sounds at equal
        // priority, and without this the fifth would find four busy voices and be refused.
        Audio_StopSoundNoise(voice, true);
    }
    // The sound's pitch multiplies its playing voices' and is sent at once.
    AudioNoise* voice = Audio_FindVoice(Play(tone, 1));
    Audio_SetSoundPitch(tone, 0.5f);
    EXPECT_EQ(SourceFloat(voice, AL_PITCH), 0.5f);
    // The source gets the product of both pitches, 0.5 from the sound times 3 from the voice, so
    // 1.5. Setting one does not overwrite the other.
    Audio_SetNoisePitch(voice, 3.0f);
    EXPECT_EQ(SourceFloat(voice, AL_PITCH), 1.5f);
}

TEST_F(AudioVoiceTest, VoiceLoopPointsAreClippedToTheLoopAndTheSound)
{
    AudioNoise* voice = Audio_FindVoice(Play(tone, 1, true));
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->GetLoopState());
    ZqalLog::Clear();
    // A loop end of 0 is a valid setting that stands for the end of the sound, so it is stored as
    // given and logs nothing. The -1 that follows ends up as the same 0, but with a warning.
    voice->SetLoopEnd(0);
    EXPECT_EQ(voice->GetLoopEnd(), 0.0);
    EXPECT_TRUE(ZqalLog::Take().empty());
    voice->SetLoopEnd(-1);
    EXPECT_EQ(voice->GetLoopEnd(), 0.0);
    EXPECT_TRUE(ZqalLog::Contains(
        "Warning: Loop end (-1.000000) was clipped to 0.000000 as it cannot be less than the loop start (0.000000)\n"));
    voice->SetLoopStart(0.75); // beyond the half-second sound, whose loop end is 0
    EXPECT_EQ(voice->GetLoopStart(), 0.5);
    EXPECT_TRUE(ZqalLog::Contains(
        "Warning: Loop start (0.750000) was clipped to 0.500000 as it cannot be greater than the loop end (0.500000)\n"));
    voice->SetLoopStart(-2);
    EXPECT_EQ(voice->GetLoopStart(), 0.0);
    EXPECT_TRUE(ZqalLog::Contains("Warning: Loop start was clipped to 0.000000 as it cannot be negative (-2.000000)\n"));
    voice->SetLoopStart(0.1);
    // The end is raised to the start at 0.1 and the start is not lowered, so the point being set
    // is the one that gives way.
    voice->SetLoopEnd(0.05);
    EXPECT_EQ(voice->GetLoopEnd(), 0.1);
    voice->SetLoopEnd(9);
    EXPECT_EQ(voice->GetLoopEnd(), 0.5);
    EXPECT_TRUE(ZqalLog::Contains("Warning: Loop end (9.000000) was clipped to 0.500000 as it cannot be greater than the duration\n"));
    // The points reach the buffer the source plays.
    const ALbuffer* buffer = library.Record(voice->SourceName())->current;
    ASSERT_NE(buffer, nullptr);
    // Seconds become frames at the sound's 48000 Hz: 0.1 s is frame 4800, and 0.5 s is frame
    // 24000, the full length of the tone.
    EXPECT_EQ(buffer->loopStart, 4800u);
    EXPECT_EQ(buffer->loopEnd, 24000u);
    voice->SetLoopState(false);
    EXPECT_FALSE(library.Record(voice->SourceName())->looping);
    // A voice that is stopping takes no changes.
    library.MixFloat(16);
    Audio_StopSoundNoise(voice, false);
    voice->SetLoopStart(0.2);
    // The stored field keeps 0.1 because the setter was ignored, while the getter reports 0 for a
    // stopping voice. Both are checked since they differ on purpose here.
    EXPECT_EQ(voice->loopStart, 0.1);
    EXPECT_EQ(voice->GetLoopStart(), 0.0);
}

TEST_F(AudioVoiceTest, SoundLoopPointsAreClippedAndCopiedToItsVoices)
{
    // The declared duration is 10 s although the image holds only half a second. Clipping follows
    // the declared value, so 12 and 11 both become 10.
    const int32_t ten = library.AddAsset("ten", 0, 10.0f, ToneImage());
    AudioAsset* asset = Audio_FindSound(ten);
    Audio_SetSoundLoopStart(ten, 2);
    ZqalLog::Clear();
    Audio_SetSoundLoopEnd(ten, -1);
    EXPECT_EQ(asset->loopEnd, 0.0);
    EXPECT_TRUE(ZqalLog::Contains(
        "Warning: Loop end (-1.000000) was clipped to 0.000000 as it cannot be less than the loop start (0.000000)"));
    Audio_SetSoundLoopEnd(ten, 12);
    EXPECT_EQ(asset->loopEnd, 10.0);
    EXPECT_TRUE(ZqalLog::Contains("Warning: Loop end (12.000000) was clipped to 10.000000 as it cannot be greater than the duration"));
    Audio_SetSoundLoopEnd(ten, 0);
    Audio_SetSoundLoopStart(ten, 11);
    EXPECT_EQ(asset->loopStart, 10.0);
    Audio_SetSoundLoopStart(ten, std::nan(""));
    EXPECT_EQ(asset->loopStart, 0.0);

    // The voice is playing before the sound's points change, so the values 3 and 4 can only have
    // reached it by being copied from the sound.
    AudioNoise* voice = Audio_FindVoice(Play(ten, 1, true));
    Audio_SetSoundLoopStart(ten, 3);
    Audio_SetSoundLoopEnd(ten, 4);
    EXPECT_EQ(voice->GetLoopStart(), 3.0);
    EXPECT_EQ(voice->GetLoopEnd(), 4.0);
    // A decoded voice takes them as messages, not on its source.
    const int32_t voiceId = Play(stream, 1);
    ZqalLog::Clear();
    Audio_FindVoice(voiceId)->SetLoopEnd(0.05);
    // There is no decoding task to take the message here, so the attempt ends in an error that
    // names the voice id. That error is how the test sees which path the setter took.
    EXPECT_TRUE(ZqalLog::Contains("Error: Could not find decoding task for sound with id " + std::to_string(voiceId)));
}

TEST_F(AudioVoiceTest, PauseResumeAndWhatTheVoiceReports)
{
    AudioNoise* voice = Audio_FindVoice(Play(tone, 1));
    EXPECT_TRUE(Audio_NoiseIsPlaying(voice)); // pending start counts
    Audio_PauseSoundNoise(voice);
    EXPECT_TRUE(Audio_NoiseIsPaused(voice)); // pending, then paused
    library.MixFloat(16);
    EXPECT_TRUE(Audio_NoiseIsPaused(voice));
    Audio_ResumeSoundNoise(voice);
    library.MixFloat(16);
    EXPECT_EQ(library.State(voice->SourceName()), AL_PLAYING);
    EXPECT_FALSE(Audio_NoiseIsPaused(voice));
    Audio_StopSoundNoise(voice, true);
    EXPECT_FALSE(Audio_NoiseIsPlaying(voice));
    EXPECT_FALSE(Audio_NoiseIsPaused(voice));
}

// ---- the end-of-playback records ---------------------------------------------------------------

TEST_F(AudioVoiceTest, StoppingAVoiceTwiceQueuesOneRecord)
{
    // The two flags are passed to the first and second stop, where true stops at once and false
    // fades. A fade needs mixing and ticks to finish, so these are repeated after both stops.
    const struct {
        const char* what;
        bool first, second;
    } cases[] = {{"at once, twice", true, true}, {"faded, twice", false, false}, {"faded, then at once", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t id = Play(tone, 1);
        AudioNoise* voice = Audio_FindVoice(id);
        library.MixFloat(32);
        Audio_StopSoundNoise(voice, c.first);
        library.MixFloat(32);
        library.Tick();
        Audio_StopSoundNoise(voice, c.second);
        library.MixFloat(32);
        library.Tick();
        library.MixFloat(32);
        library.Tick();
        // Ended hands over the records gathered so far and leaves none behind, so each case counts
        // only its own.
        const std::vector<PlaybackEndRecord> ended = library.Ended();
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].GetVoiceId(), id);
        EXPECT_EQ(ended[0].GetSoundId(), tone);
        EXPECT_TRUE(ended[0].WasStopped());
        EXPECT_FALSE(voice->active);
    }
}

TEST_F(AudioVoiceTest, ASoundThatPlaysToItsEndEndsOnce)
{
    const int32_t blip = library.AddAsset("blip", 0, 0.002f, ToneImage(96));
    const int32_t id = Play(blip, 1);
    // The sound has 96 frames, so the first mix of 256 already passes its end. The tick then turns
    // that into the record and releases the voice.
    library.MixFloat(256);
    library.MixFloat(256);
    library.Tick();
    EXPECT_EQ(Audio_FindVoice(id), nullptr); // released by the tick
    const std::vector<PlaybackEndRecord> ended = library.Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].GetVoiceId(), id);
    EXPECT_FALSE(ended[0].WasStopped());
}

TEST_F(AudioVoiceTest, AStolenVoicesStopIsNotCountedAgainstTheNewVoice)
{
    for (int32_t i = 0; i < 4; ++i) ASSERT_GT(Play(tone, 1), 0);
    library.MixFloat(32);
    // The new sound takes slot 0: the old voice's stop is recorded, and the
    // source it shared with the new voice was stopped before the mixer ran.
    const int32_t blip = library.AddAsset("blip", 0, 0.002f, ToneImage(2000));
    const int32_t id = Play(blip, 2);
    ASSERT_EQ(Slot(0)->voiceId, static_cast<uint32_t>(id));
    library.MixFloat(32);
    library.Tick();
    std::vector<PlaybackEndRecord> ended = library.Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].GetVoiceId(), 400001);
    EXPECT_TRUE(ended[0].WasStopped());
    // Only 32 of the new sound's 2000 frames are mixed so far, so the voice must still be active.
    // If the old voice's stop were charged to it, it would have ended here.
    EXPECT_TRUE(Slot(0)->active);
    // The new voice ends when its sound does.
    for (int i = 0; i < 3; ++i) library.MixFloat(1024);
    // By now 32 + 3 * 1024 = 3104 frames are mixed, past the 2000 of the new sound but far short
    // of the 24000 in the other three. Exactly one more record is due.
    library.Tick();
    ended = library.Ended();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].GetVoiceId(), id);
    EXPECT_FALSE(ended[0].WasStopped());
}

TEST_F(AudioVoiceTest, RebuildingTheSourcesFlushesEveryRecordAsStopped)
{
    const int32_t a = Play(tone, 1);
    const int32_t b = Play(tone, 1);
    EndOfPlaybackRegistry_Get()->FlushAll();
    const std::vector<PlaybackEndRecord> ended = library.Ended();
    // Neither voice was ever mixed, so sources still waiting to start are flushed too, in the
    // order they were played.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].GetVoiceId(), a);
    EXPECT_EQ(ended[1].GetVoiceId(), b);
    EXPECT_TRUE(ended[0].WasStopped() && ended[1].WasStopped());
}

} // namespace
