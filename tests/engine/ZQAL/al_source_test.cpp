/*
 * Drives the ZQOpenAL source, buffer and listener calls through a ZqalScene and checks what each
 * leaves behind. Results are read two ways: through the public getters, and directly from the
 * context's records and lists where a getter shows less. Mixing is what moves time on, so a test
 * sets state, mixes a number of frames, then looks at the state, offset or queue that results.
 * GetError reports one pending error and clears it, so a refused call is followed by a read of its
 * code before the next check relies on a clean slate.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/ZQAL/src/BufferQueue.h"
#include "tests/support/ZqalScene.h"

namespace {

using namespace ZQOpenAL;

// NaN compares false with every bound, so a range check written as "below the minimum or above the
// maximum" would let it through. The float cases use it to show that the check refuses it too.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// GoogleTest builds a new fixture object for each test, and its members outlive the test body.
// Locals handed to a source by pointer therefore die before the scene does.
class AudioSourceTest : public ::testing::Test {
protected:
    ZqalScene scene;
    // 88,200 samples make 44,100 stereo frames, one second at 44,100 Hz. The tests mix far fewer
    // frames than that, so a source playing it does not run out of data and stop by itself.
    std::vector<int16_t> silence = std::vector<int16_t>(44100 * 2, 0);
};

float GetFloat(uint32_t source, int32_t code)
{
    // The odd start value shows whether the getter wrote at all: a refused read that leaves the
    // output alone returns -1234, which matches no expected result. Any error the getter raised
    // stays pending for the caller to read.
    float value = -1234.0f;
    SourceGetFloat(source, code, &value);
    return value;
}

int32_t GetInt(uint32_t source, int32_t code)
{
    // Must differ from -1 as well as 0, because -1 is a real answer here: it is what
    // AL_SYNC_MASTER reads when a source has no master.
    int32_t value = -1234;
    SourceGetInt(source, code, &value);
    return value;
}

TEST_F(AudioSourceTest, FloatParametersKeepTheirRangeAndRefuseOthers)
{
    const uint32_t s = scene.NewSource();
    const struct {
        int32_t code;
        float initial;
        float valid;
        float invalid;
    } cases[] = {
        {AL_CONE_INNER_ANGLE, 360.0f, 90.5f, 360.5f},
        {AL_CONE_OUTER_ANGLE, 360.0f, 0.0f, -1.0f},
        {AL_PITCH, 1.0f, 1.5f, -0.25f},
        {AL_MIN_GAIN, 0.0f, 0.25f, 1.5f},
        {AL_MAX_GAIN, 1.0f, 0.75f, -0.5f},
        {AL_REFERENCE_DISTANCE, 1.0f, 12.0f, -3.0f},
        {AL_ROLLOFF_FACTOR, 1.0f, 2.5f, -1.0f},
        {AL_CONE_OUTER_GAIN, 0.0f, 0.5f, 2.0f},
        {AL_MAX_DISTANCE, FLT_MAX, 500.0f, -1.0f},
        {AL_DOPPLER_FACTOR, 1.0f, 0.5f, 1.5f},
    };
    // The refused values come before the valid one, so the parameter still holds its initial value
    // and a bad value that slipped in would show. The last pass leaves each parameter at its valid
    // value, which the truncation checks below depend on: 12.0 reads as 12, 2.5 as 2 and 0.5 as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetFloat(s, c.code), c.initial);
        for (const float bad : {c.invalid, NaN}) {
            SourceSetFloat(s, c.code, bad);
            EXPECT_EQ(GetError(), AL_INVALID_VALUE);
            EXPECT_EQ(GetFloat(s, c.code), c.initial);
        }
        SourceSetFloat(s, c.code, c.valid);
        EXPECT_EQ(GetError(), AL_NO_ERROR);
        EXPECT_EQ(GetFloat(s, c.code), c.valid);
    }
    // The int getter truncates the distances, angles and doppler factor.
    EXPECT_EQ(GetInt(s, AL_CONE_INNER_ANGLE), 90);
    EXPECT_EQ(GetInt(s, AL_REFERENCE_DISTANCE), 12);
    EXPECT_EQ(GetInt(s, AL_ROLLOFF_FACTOR), 2);
    EXPECT_EQ(GetInt(s, AL_DOPPLER_FACTOR), 0);
    // FLT_MAX is far beyond the int range, and C++ leaves such a conversion undefined, so the
    // getter has to limit the value before converting it.
    SourceSetFloat(s, AL_MAX_DISTANCE, FLT_MAX);
    EXPECT_EQ(GetInt(s, AL_MAX_DISTANCE), INT32_MAX); // defined, not a wrapped value
}

TEST_F(AudioSourceTest, IntParametersAndCodesASetterDoesNotHandle)
{
    const uint32_t s = scene.NewSource();
    const struct {
        int32_t code;
        int32_t initial;
        int32_t valid;
        int32_t invalid;
    } cases[] = {
        {AL_SOURCE_RELATIVE, 0, 1, 2},
        {AL_LOOPING, 0, 1, -1},
        {AL_BUFFER_NOTIFICATIONS, 0, 1, 7},
        {AL_SOURCE_TYPE, AL_UNDETERMINED, AL_STREAMING, 0x1031},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(GetInt(s, c.code), c.initial);
        SourceSetInt(s, c.code, c.invalid);
        EXPECT_EQ(GetError(), AL_INVALID_VALUE);
        EXPECT_EQ(GetInt(s, c.code), c.initial);
        SourceSetInt(s, c.code, c.valid);
        EXPECT_EQ(GetError(), AL_NO_ERROR);
        EXPECT_EQ(GetInt(s, c.code), c.valid);
    }
    SourceSetInt(s, AL_DISTANCE_MODEL, 12345); // any value is stored
    EXPECT_EQ(GetInt(s, AL_DISTANCE_MODEL), 12345);
    SourceSetInt(s, AL_DIRECT, 5);
    // Read from the record rather than through a getter. Any nonzero value counts as true: 5 is
    // accepted, unlike AL_LOOPING, where only 0 and 1 are shown to pass and -1 is refused.
    EXPECT_TRUE(scene.Record(s)->direct);
    SourceSetInt(s, AL_DIRECT, 0);
    EXPECT_FALSE(scene.Record(s)->direct);

    // Each setter and getter handles its own codes only.
    const struct {
        const char* what;
        void (*call)(uint32_t);
    } wrongCodes[] = {
        {"float setter, int code", [](uint32_t n) { SourceSetFloat(n, AL_LOOPING, 1.0f); }},
        {"int setter, float code", [](uint32_t n) { SourceSetInt(n, AL_PITCH, 1); }},
        {"vector setter", [](uint32_t n) { SourceSet3Float(n, AL_GAIN, 0, 0, 0); }},
        {"double setter", [](uint32_t n) { SourceSetDouble(n, AL_PITCH, 1.0); }},
        {"pointer setter", [](uint32_t n) { SourceSetPointer(n, AL_BUFFER, nullptr); }},
        {"float getter", [](uint32_t n) { GetFloat(n, AL_SOURCE_STATE); }},
        {"int getter", [](uint32_t n) { GetInt(n, AL_PITCH); }},
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers; the source
    // name is passed in instead. What the two getters return is dropped, since only the error code
    // matters, and reading it clears it for the next row.
    for (const auto& c : wrongCodes) {
        SCOPED_TRACE(c.what);
        c.call(s);
        EXPECT_EQ(GetError(), AL_INVALID_ENUM);
    }
}

// The calls differ in how they treat a name that names nothing: the float and int setters stay
// silent, while the pointer setter, both getters and the queue flush report AL_INVALID_NAME. A
// null output is an AL_INVALID_VALUE.
TEST_F(AudioSourceTest, UnknownNamesAndMissingOutputs)
{
    const uint32_t s = scene.NewSource();
    SourceSetFloat(999, AL_PITCH, 2.0f); // setters ignore names that name nothing
    SourceSetInt(999, AL_LOOPING, 1);
    EXPECT_EQ(GetError(), AL_NO_ERROR);
    SourceSetPointer(999, AL_SOURCE_BUS, nullptr);
    EXPECT_EQ(GetError(), AL_INVALID_NAME);
    EXPECT_EQ(GetError(), AL_NO_ERROR); // read once, then cleared
    GetFloat(999, AL_PITCH);
    EXPECT_EQ(GetError(), AL_INVALID_NAME);
    GetInt(999, AL_LOOPING);
    EXPECT_EQ(GetError(), AL_INVALID_NAME);
    SourceGetFloat(s, AL_PITCH, nullptr);
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);
    SourceGetInt(999, AL_PITCH, nullptr); // the missing output comes first
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);
    SourceFlushQueue(999);
    EXPECT_EQ(GetError(), AL_INVALID_NAME);
    // The context keeps its own copy of the last error.
    EXPECT_EQ(scene.context->lastError, AL_INVALID_NAME);
}

TEST_F(AudioSourceTest, GainSetsTheTargetWhichTheNextBlockReaches)
{
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    // The 0.5 becomes the target only. The current gain stays at 1.0 until a block is mixed, so a
    // change of gain is a ramp across the block and not a jump.
    const uint32_t s = scene.Play(buffer, 0.5f);
    EXPECT_EQ(GetFloat(s, AL_GAIN), 1.0f); // the float getter reads the current gain
    scene.MixFloat(64);
    EXPECT_EQ(GetFloat(s, AL_GAIN), 0.5f);

    // Starts at neither 0 nor 1, so the check proves the call wrote its answer: 0 means the source
    // is still fading, 1 that it has stopped already.
    uint8_t stopped = 9;
    SourceFadeStop(s, &stopped);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(scene.State(s), AL_STOPPING);
    // Fading out works by aiming the gain at 0 and stopping once a block has reached it. Accepting
    // 0.8 here would replace that target.
    SourceSetFloat(s, AL_GAIN, 0.8f); // ignored while stopping
    EXPECT_EQ(scene.Record(s)->targetGain, 0.0f);
    scene.MixFloat(64);
    EXPECT_EQ(scene.State(s), AL_STOPPED);
}

TEST_F(AudioSourceTest, PlayPauseStopAndFadeThroughPending)
{
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    const uint32_t s = scene.NewSource();
    SourceSetInt(s, AL_BUFFER, static_cast<int32_t>(buffer));
    // The clock is set before the play call because playing stamps the source with the tick time
    // of that moment.
    Clock_SetTickTime(777);
    SourcePlay(s);
    EXPECT_EQ(scene.State(s), AL_PENDING);
    EXPECT_EQ(GetInt(s, AL_PENDING_STATE), AL_PLAYING);
    EXPECT_EQ(scene.Record(s)->playTime, 777);
    EXPECT_TRUE(scene.Record(s)->started);

    // Paused while pending: it waits to be paused, and stays out of the mix.
    SourcePause(s);
    EXPECT_EQ(scene.State(s), AL_PENDING);
    EXPECT_EQ(GetInt(s, AL_PENDING_STATE), AL_PAUSED);
    // Pending is resolved by the mixer, not by the calls: the source moves to its pending state
    // when the next block is mixed. Here that state is paused, so it does not enter the playing
    // list.
    scene.MixFloat(32);
    EXPECT_EQ(scene.State(s), AL_PAUSED);
    EXPECT_TRUE(scene.context->playing.empty());

    // Resumed from paused: playing at once, without passing pending.
    SourcePlay(s);
    EXPECT_EQ(scene.State(s), AL_PLAYING);
    EXPECT_EQ(scene.context->playing.size(), 1u);
    SourcePlay(s); // playing: nothing
    EXPECT_EQ(scene.context->playing.size(), 1u);

    // Hard stop: back to stopped with the source's set-up cleared.
    SourceSetInt(s, AL_SOURCE_TYPE, AL_STATIC);
    SourceSetPointer(s, AL_SOURCE_BUS, scene.registry->GetMainBus());
    SourceStop(s);
    EXPECT_EQ(scene.State(s), AL_STOPPED);
    EXPECT_EQ(GetInt(s, AL_SOURCE_TYPE), AL_UNDETERMINED);
    EXPECT_EQ(scene.Record(s)->bus, nullptr);
    EXPECT_EQ(GetInt(s, AL_BUFFER), 0);
    EXPECT_TRUE(scene.context->playing.empty());
    ASSERT_FALSE(scene.context->stopped.empty());
    EXPECT_EQ(scene.context->stopped.back(), s);

    // Fade-stopping a paused source stops it at once and says so.
    SourceSetInt(s, AL_BUFFER, static_cast<int32_t>(buffer));
    SourcePlay(s);
    scene.MixFloat(32);
    SourcePause(s);
    uint8_t flag = 0;
    SourceFadeStop(s, &flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(scene.State(s), AL_STOPPED);

    // The list forms skip names that name nothing.
    const uint32_t t = scene.NewSource();
    SourceSetInt(t, AL_BUFFER, static_cast<int32_t>(buffer));
    // The unknown name stands first on purpose. Its flag keeps the 5 and t's answer lands in
    // flags[1], so results stay aligned with the names and a skipped one does not shift them.
    // Nothing has been mixed, so t is still pending and stops at once, giving 1.
    const uint32_t names[] = {999, t};
    uint8_t flags[2] = {5, 5};
    SourcePlayList(2, names);
    EXPECT_EQ(scene.State(t), AL_PENDING);
    SourceFadeStopList(2, names, flags);
    EXPECT_EQ(flags[0], 5);
    EXPECT_EQ(flags[1], 1);
    EXPECT_EQ(scene.State(t), AL_STOPPED);
}

TEST_F(AudioSourceTest, ASourcePlayedWithoutDataStops)
{
    // No buffer, no queue and no streaming type: the first mixed block finds nothing to play and
    // ends the source. A streaming source whose queue is still empty waits in pending instead, as
    // the synced-sources test shows.
    const uint32_t s = scene.NewSource();
    SourcePlay(s);
    scene.MixFloat(16);
    EXPECT_EQ(scene.State(s), AL_STOPPED);
}

TEST_F(AudioSourceTest, TheBufferOfAPlayingSourceCannotChange)
{
    const uint32_t a = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    const uint32_t b = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    const uint32_t s = scene.Play(a);
    scene.MixFloat(16);
    ASSERT_EQ(scene.State(s), AL_PLAYING);
    SourceSetInt(s, AL_BUFFER, static_cast<int32_t>(b));
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);
    // The refused call must leave the old buffer attached, since the mixer is still reading from
    // it.
    EXPECT_EQ(scene.Record(s)->current->name, a);

    // In the stopped state a name that names no buffer clears it, like 0.
    SourceStop(s);
    SourceSetInt(s, AL_BUFFER, static_cast<int32_t>(b));
    EXPECT_EQ(scene.Record(s)->current->name, b);
    SourceSetInt(s, AL_BUFFER, 4242);
    EXPECT_EQ(GetError(), AL_NO_ERROR);
    EXPECT_EQ(GetInt(s, AL_BUFFER), 0);
}

TEST_F(AudioSourceTest, OffsetsAndLoopPoints)
{
    // 44,100 frames at 22,050 Hz: two seconds.
    const std::vector<int16_t> mono(44100, 0);
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_MONO16, mono, 22050);
    const uint32_t s = scene.NewSource();
    SourceSetInt(s, AL_BUFFER, static_cast<int32_t>(buffer));
    // Loop points are set through the source but stored on its buffer, so the checks below read
    // them from this record.
    ALbuffer* record = scene.Record(s)->current;

    // 2.5 s at 22,050 Hz would be frame 55,125, beyond the 44,100 frames there are. Seconds are
    // turned into frames with the buffer's own rate, so 0.5 s gives 11,025.
    SourceSetFloat(s, AL_SEC_OFFSET, 2.5f);
    EXPECT_EQ(scene.Record(s)->offset, 44100u); // capped at the length
    SourceSetFloat(s, AL_SEC_OFFSET, 0.5f);
    EXPECT_EQ(scene.Record(s)->offset, 11025u);
    SourceSetFloat(s, AL_SAMPLE_OFFSET, 100.9f);
    EXPECT_EQ(scene.Record(s)->offset, 100u);
    SourceSetFloat(s, AL_SAMPLE_OFFSET, -1.0f);
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);
    SourceSetFloat(s, AL_BYTE_OFFSET, 8.0f); // accepted and ignored
    EXPECT_EQ(GetError(), AL_NO_ERROR);
    EXPECT_EQ(scene.Record(s)->offset, 100u);

    // Reads are 0 until the source plays or pauses.
    EXPECT_EQ(GetFloat(s, AL_SEC_OFFSET), 0.0f);
    EXPECT_EQ(GetFloat(s, AL_SAMPLE_OFFSET), 0.0f);
    SourceSetFloat(s, AL_SEC_OFFSET, 1.5f);
    SourcePlay(s);
    // The start offset is 1.5 s, frame 33,075. Mixing one frame may move the position on slightly,
    // hence the tolerance of one frame below. The int getter then cuts about 1.5 s down to 1.
    scene.MixFloat(1); // leaves pending; mixes one output frame
    SourcePause(s);
    const float frames = GetFloat(s, AL_SAMPLE_OFFSET);
    EXPECT_NEAR(frames, 33075.0f, 1.0f);
    EXPECT_NEAR(GetFloat(s, AL_SEC_OFFSET), frames / 22050.0f, 1e-6);
    EXPECT_EQ(GetInt(s, AL_SEC_OFFSET), 1);
    EXPECT_EQ(GetFloat(s, AL_BYTE_OFFSET), 0.0f);

    // Loop end 0 s means the whole buffer; a loop start past the end is cut
    // to one frame before it; a loop end below the start is raised past it.
    SourceSetDouble(s, AL_LOOP_END, 0.0);
    EXPECT_EQ(record->loopEnd, 44100u);
    SourceSetDouble(s, AL_LOOP_END, 1.0);
    EXPECT_EQ(record->loopEnd, 22050u);
    SourceSetDouble(s, AL_LOOP_START, 1.5);
    EXPECT_EQ(record->loopStart, 22049u);
    SourceSetDouble(s, AL_LOOP_END, 0.5);
    EXPECT_EQ(record->loopEnd, 22050u);
    SourceSetDouble(s, AL_LOOP_START, 0.25);
    EXPECT_EQ(record->loopStart, 5512u);
    SourceSetDouble(s, AL_LOOP_END, 10.0);
    EXPECT_EQ(record->loopEnd, 44100u); // capped at the length
    // Out-of-range seconds stay defined.
    SourceSetDouble(s, AL_LOOP_START, -3.0);
    EXPECT_EQ(record->loopStart, 0u);
    SourceSetDouble(s, AL_LOOP_START, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(record->loopStart, 0u);
}

TEST_F(AudioSourceTest, BufferDataRefusals)
{
    uint32_t name = 0;
    // Only reserves a name. The refusal cases use it while it has no data yet, so the name is
    // valid and the error comes from the format or size under test.
    GenBuffers(1, &name);
    const int16_t bytes[8] = {};
    const struct {
        const char* what;
        uint32_t buffer;
        int32_t format;
        int32_t size;
        int32_t error;
    } cases[] = {
        {"name 0", 0, AL_FORMAT_MONO16, 4, AL_INVALID_VALUE},
        {"unknown name", 77, AL_FORMAT_MONO16, 4, AL_INVALID_VALUE},
        {"no bytes", name, AL_FORMAT_MONO16, 0, AL_INVALID_VALUE},
        {"negative size", name, AL_FORMAT_MONO16, -2, AL_INVALID_VALUE},
        {"quad", name, AL_FORMAT_QUAD16, 16, AL_INVALID_ENUM},
        {"5.1 float", name, AL_FORMAT_51CHN32, 16, AL_INVALID_ENUM},
        {"not a format", name, 0x4242, 16, AL_INVALID_ENUM},
        {"10 bytes of 16-bit stereo", name, AL_FORMAT_STEREO16, 10, AL_INVALID_VALUE},
        {"6 bytes of stereo float", name, AL_FORMAT_STEREO_FLOAT32, 6, AL_INVALID_VALUE},
    };
    // Sizes must be whole frames: 16-bit stereo takes 4 bytes a frame, so 10 is refused, and
    // stereo float takes 8, so 6 is refused. No size here exceeds the 16 bytes of the array.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BufferData(c.buffer, c.format, bytes, c.size, 44100);
        EXPECT_EQ(GetError(), c.error);
    }
    // 16 bytes at 4 bytes a frame give a length of 4, counted in frames. The loop end starts out
    // at the full length.
    BufferData(name, AL_FORMAT_STEREO16, bytes, 16, 44100);
    EXPECT_EQ(GetError(), AL_NO_ERROR);
    const ALbuffer* record = scene.context->FindBuffer(name);
    EXPECT_EQ(record->length, 4u);
    EXPECT_EQ(record->loopEnd, 4u);
    EXPECT_TRUE(IsBuffer(name));
    EXPECT_FALSE(IsBuffer(0));
    BufferSetLabel(name, "snd_jump");
    EXPECT_EQ(record->label, "snd_jump");
    // The record pointer must not be used after this call, as the buffer it points to is deleted.
    DeleteBuffers(1, &name);
    EXPECT_FALSE(IsBuffer(name));
}

TEST_F(AudioSourceTest, ADeletedSourceComesBackWithItsNameAndSettings)
{
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    const uint32_t first = scene.Play(buffer);
    SourceSetFloat(first, AL_PITCH, 1.25f);
    SourceSetInt(first, AL_LOOPING, 1);
    scene.MixFloat(16);
    ASSERT_EQ(scene.context->playing.size(), 1u);

    DeleteSources(1, &first);
    // A deleted playing source is never mixed again.
    EXPECT_TRUE(scene.context->playing.empty());
    EXPECT_EQ(scene.context->FindSource(first), nullptr);
    SourceSetFloat(first, AL_PITCH, 3.0f); // a deleted name names nothing
    EXPECT_EQ(GetError(), AL_NO_ERROR);

    // The deleted name is handed out again before a new one is made. Pitch and looping survive, so
    // code that creates a source cannot assume default settings; the state is stopped, and the
    // buffer is set anew before playing. Once the old name is taken, numbering goes on with first
    // + 1.
    const uint32_t again = scene.NewSource();
    EXPECT_EQ(again, first);
    EXPECT_EQ(GetFloat(again, AL_PITCH), 1.25f);
    EXPECT_EQ(GetInt(again, AL_LOOPING), 1);
    EXPECT_EQ(scene.State(again), AL_STOPPED);
    // ... and it plays again.
    SourceSetInt(again, AL_BUFFER, static_cast<int32_t>(buffer));
    SourcePlay(again);
    scene.MixFloat(16);
    EXPECT_EQ(scene.State(again), AL_PLAYING);
    EXPECT_EQ(scene.NewSource(), first + 1);
}

TEST_F(AudioSourceTest, DeletingABufferInUseStopsItsSources)
{
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    const uint32_t s = scene.Play(buffer);
    scene.MixFloat(16);
    ASSERT_EQ(scene.State(s), AL_PLAYING);
    DeleteBuffers(1, &buffer);
    EXPECT_EQ(scene.State(s), AL_STOPPED);
    // The pointer to the buffer has to go together with the playing state, or the next mixed block
    // would read through it.
    EXPECT_EQ(scene.Record(s)->current, nullptr);
    scene.MixFloat(16); // nothing reads the freed buffer
}

TEST_F(AudioSourceTest, SyncedSourcesStayPendingUntilAllHaveData)
{
    const uint32_t buffer = scene.NewBuffer(AL_FORMAT_STEREO16, silence, 44100);
    const uint32_t master = scene.NewSource();
    const uint32_t a = scene.NewSource();
    const uint32_t b = scene.NewSource();
    SourceSetInt(a, AL_SYNC_MASTER, static_cast<int32_t>(master));
    SourceSetInt(b, AL_SYNC_MASTER, static_cast<int32_t>(master));
    EXPECT_EQ(GetInt(a, AL_SYNC_MASTER), static_cast<int32_t>(master));
    EXPECT_EQ(GetInt(master, AL_SYNC_MASTER), -1);
    SourceSetInt(a, AL_SYNC_MASTER, 4242);
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);

    // The master and a have their buffers; b's data comes through its stream.
    SourceSetInt(master, AL_BUFFER, static_cast<int32_t>(buffer));
    SourceSetInt(a, AL_BUFFER, static_cast<int32_t>(buffer));
    BufferQueue queue;
    SourceSetInt(b, AL_SOURCE_TYPE, AL_STREAMING);
    SourceSetPointer(b, AL_SOURCE_BUFFER_QUEUE, &queue);
    const uint32_t all[] = {master, a, b};
    SourcePlayList(3, all);
    scene.MixFloat(16);
    // The master and a could start already, but b's queue has no block yet, so one member without
    // data holds back the whole group. That is how they all start in the same mixed block.
    for (uint32_t s : all) EXPECT_EQ(scene.State(s), AL_PENDING);

    StreamBlock* block = queue.TakeFree();
    ASSERT_NE(block, nullptr);
    block->written = 64;
    block->format = AL_FORMAT_STEREO16;
    block->sampleRate = 44100;
    // The marker ties position 0 of the block to frame 88,200 of the stream, which is 2 s at
    // 44,100 Hz. The reported time counts on from there: at an offset of 16 it would be 88,216 /
    // 44,100 s.
    block->markers.push_back({0, 88200});
    queue.Submit(block);
    scene.MixFloat(16);
    for (uint32_t s : all) EXPECT_EQ(scene.State(s), AL_PLAYING);
    // The block's markers say where the chunk sits in its stream.
    EXPECT_NEAR(GetFloat(b, AL_SEC_OFFSET), (88200.0 + scene.Record(b)->offset) / 44100.0, 1e-6);

    // Naming itself clears the master; stopping the master frees its slaves.
    SourceSetInt(a, AL_SYNC_MASTER, static_cast<int32_t>(a));
    EXPECT_EQ(GetInt(a, AL_SYNC_MASTER), -1);
    SourceStop(master);
    EXPECT_EQ(GetInt(b, AL_SYNC_MASTER), -1);
    EXPECT_TRUE(scene.Record(master)->syncSlaves.empty());
    // The queue is a local of this test and is destroyed before the fixture's scene, so b is
    // stopped while the queue it points to still exists.
    SourceStop(b);
}

TEST_F(AudioSourceTest, QueuedBuffersFlushAndNotify)
{
    // 200 samples are 100 stereo frames, short enough for one mixed block to run through the first
    // buffer and into the second.
    const uint32_t one = scene.NewBuffer(AL_FORMAT_STEREO16, std::vector<int16_t>(200, 0), 48000);
    const uint32_t two = scene.NewBuffer(AL_FORMAT_STEREO16, std::vector<int16_t>(200, 0), 48000);
    const uint32_t s = scene.NewSource();
    SourceSetInt(s, AL_SOURCE_TYPE, AL_STREAMING);
    SourceSetInt(s, AL_BUFFER_NOTIFICATIONS, 1);
    // The names 0 and 999 are skipped without stopping the list, so two of the four are queued, in
    // their given order.
    const uint32_t queue[] = {one, 0, 999, two};
    SourceQueueBuffers(s, 4, queue);
    EXPECT_EQ(GetInt(s, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(scene.Record(s)->current->name, one);

    SourcePlay(s);
    scene.MixFloat(150); // the first 100-frame buffer is done
    EXPECT_EQ(GetInt(s, AL_BUFFERS_QUEUED), 1);
    EXPECT_EQ(scene.Record(s)->current->name, two);
    ASSERT_EQ(scene.context->notifications[s].size(), 1u);
    EXPECT_EQ(scene.context->notifications[s].front(), one);

    // Flushing drops the buffer still being played and notifies for it as well, which makes two
    // notifications because the first was not taken out. The source is not stopped: it returns to
    // pending, ready to play on when new data comes.
    SourceFlushQueue(s);
    EXPECT_EQ(GetInt(s, AL_BUFFERS_QUEUED), 0);
    EXPECT_EQ(scene.State(s), AL_PENDING);
    EXPECT_EQ(GetInt(s, AL_PENDING_STATE), AL_PLAYING);
    EXPECT_EQ(scene.context->notifications[s].size(), 2u);
}

TEST_F(AudioSourceTest, ListenerSettersAndDistanceModel)
{
    ListenerSet3Float(AL_POSITION, 1, 2, 3);
    ListenerSet3Float(AL_GAIN, 1, 2, 3);
    EXPECT_EQ(GetError(), AL_INVALID_ENUM);
    ListenerSetFloat(AL_GAIN, -1.0f);
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);
    ListenerSetFloat(AL_GAIN, 0.5f);
    // Six floats in one array: the first three are the direction the listener faces, the last
    // three the up vector.
    const float orientation[6] = {0, 0, 1, 0, 1, 0};
    ListenerSetVector(AL_ORIENTATION, orientation);
    const float velocity[3] = {4, 5, 6};
    ListenerSetVector(AL_VELOCITY, velocity);
    ListenerSetVector(AL_PITCH, velocity);
    EXPECT_EQ(GetError(), AL_INVALID_ENUM);
    EXPECT_EQ(scene.context->listenerPosition[2], 3.0f);
    EXPECT_EQ(scene.context->listenerGain, 0.5f);
    EXPECT_EQ(scene.context->listenerAt[2], 1.0f);
    EXPECT_EQ(scene.context->listenerUp[1], 1.0f);
    EXPECT_EQ(scene.context->listenerVelocity[1], 5.0f);

    SetDistanceModel(AL_EXPONENT_DISTANCE_SCALED);
    EXPECT_EQ(scene.context->distanceModel, AL_EXPONENT_DISTANCE_SCALED);
    // An unknown model is refused, whereas AL_NONE is a valid choice and is stored like the
    // others.
    SetDistanceModel(0xD009);
    EXPECT_EQ(GetError(), AL_INVALID_VALUE);
    SetDistanceModel(AL_NONE);
    EXPECT_EQ(scene.context->distanceModel, AL_NONE);
}

TEST_F(AudioSourceTest, FormatTablesAndErrorNames)
{
    const struct {
        int32_t format;
        int32_t channels;
        int32_t bytes;
    } formats[] = {
        {AL_FORMAT_MONO8, 1, 1},           {AL_FORMAT_STEREO16, 2, 2},      {AL_FORMAT_QUAD32, 4, 4},
        {AL_FORMAT_51CHN8, 6, 1},          {AL_FORMAT_61CHN16, 7, 2},       {AL_FORMAT_71CHN32, 8, 4},
        {AL_FORMAT_QUAD16_LOKI, 4, 2},     {AL_FORMAT_MONO_FLOAT32, 1, 4},  {AL_FORMAT_STEREO_DOUBLE, 2, 8},
        {0x1234, 0, 0},
    };
    // The byte count is per sample of one channel, so a frame takes channels times bytes:
    // AL_FORMAT_QUAD32 needs 4 x 4 = 16. An unknown format gives 0 for both, which a caller must
    // check before dividing by the frame size.
    for (const auto& f : formats) {
        EXPECT_EQ(BufferFormatChannels(f.format), f.channels) << f.format;
        EXPECT_EQ(BufferFormatBytes(f.format), f.bytes) << f.format;
    }
    EXPECT_STREQ(GetErrorName(0), "No error");
    EXPECT_STREQ(GetErrorName(0xA001), "Invalid name");
    EXPECT_STREQ(GetErrorName(0xA005), "Out of memory");
    // One past the last known code, so it must get the fallback text rather than run off the end
    // of the names.
    EXPECT_STREQ(GetErrorName(0xA006), "Unknown error");
}

} // namespace
