// The flat interface's group, emitter, listener, bus, effect, sync-group and
// input families, driven from start to quit on the dummy output device.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalLibrary.h"

namespace {

// Drives the library through its flat functions alone, whose state belongs to the process and not
// to the fixture, so each test must start from and leave behind the same global settings. SetUp
// makes the hooks, device-change state and voice ids fresh; TearDown quits and puts back what
// quitting is not relied on to restore. The helpers build sounds in memory and play them, and
// entries_ owns the bytes. As a member it is destroyed only after TearDown, so the sound data
// outlives ZQAL_Quit.
class ZqalFamiliesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Zqal_InstallDefaultHooks();
        DeviceChange_ResetForTest();
        AudioNoise_ResetVoiceIds();
    }
    void TearDown() override
    {
        ZQAL_Quit();
        void* data = nullptr;
        // Empties the queue of released group data until the call stops returning OK, so the first
        // pointer a later test polls is one of its own.
        while (ZQAL_GroupGetNextReleasedData(&data) == ZQAL_RESULT_OK) {
        }
        // Listener tests change the global mask, and one expects to find 1 after a start, so both
        // globals go back to fixed values whatever order the tests run in.
        Audio_SetFalloffModel(0);
        AudioListener_SetGlobalMask(1);
    }

    // A WAV image entry {u32 length; bytes} of `frames` 16-bit mono frames at 8 kHz.
    const uint8_t* Entry(int32_t frames)
    {
        const std::vector<uint8_t> wav = Zqal_WavImage(std::vector<int16_t>(static_cast<size_t>(frames), 900), 1, 8000);
        // Growing entries_ moves the inner vectors, which keeps their heap buffers in place, so
        // pointers returned for earlier entries stay valid. Resizing an inner vector later would
        // break that.
        auto& entry = entries_.emplace_back(4 + wav.size());
        // The length counts the WAV bytes only, not its own four: a 1,644-byte image would give an
        // entry of 1,648 bytes whose prefix says 1,644.
        const auto length = static_cast<uint32_t>(wav.size());
        std::memcpy(entry.data(), &length, 4);
        std::memcpy(entry.data() + 4, wav.data(), wav.size());
        return entry.data();
    }

    // The default duration of 0.1 s agrees with an entry of 800 frames at 8 kHz. A test that uses
    // a longer entry passes its own duration, such as 1.0 for 8000 frames.
    int32_t AddSound(const char* name, int32_t group, int32_t indexInGroup, float duration = 0.1f)
    {
        const ZQAL_SoundDescription description{name, nullptr, 101, 1.0f, group, indexInGroup, duration};
        int32_t index = -1;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. If adding fails the caller gets whatever index holds, -1 unless the
        // call wrote to it.
        EXPECT_EQ(ZQAL_SoundAdd(&description, &index), ZQAL_RESULT_OK);
        return index;
    }

    // Without an emitter the parameters keep their default kind. A sound that can't play still
    // gives an OK result and is told apart by the voice -1, so callers must check the returned id.
    int32_t Play(int32_t sound, int32_t emitter = -1)
    {
        SoundPlayParams params;
        params.soundId = sound;
        if (emitter >= 0) {
            params.kind = 2;
            params.emitterIndex = emitter;
        }
        // Starts at -2 so that a -1 written by the library differs from a voice that was never
        // written.
        int32_t voice = -2;
        EXPECT_EQ(ZQAL_AudioPlay(&params, &voice), ZQAL_RESULT_OK);
        return voice;
    }

    std::vector<std::vector<uint8_t>> entries_;
};

// Follows one group through its whole life: registered, loaded, played, asked to unload and empty
// again. The states read on the way are 2 once loaded, 3 after the unload request and 0 once the
// data has been handed back.
TEST_F(ZqalFamiliesTest, GroupsLoadOnTheirThreadAndUnloadOnceSilent)
{
    // Registration before start: the sounds first, then the groups take them.
    const int32_t inDefault = AddSound("snd_default", 0, 0);
    const int32_t inEffects = AddSound("snd_effect", 1, 0);
    const int32_t alsoEffects = AddSound("snd_effect2", 1, 1);
    int32_t id = -1;
    ASSERT_EQ(ZQAL_GroupCreate("audiogroup_default", "", &id), ZQAL_RESULT_OK);
    EXPECT_EQ(id, 0);
    ASSERT_EQ(ZQAL_GroupCreate("audiogroup_effects", "audiogroup1.dat", &id), ZQAL_RESULT_OK);
    EXPECT_EQ(id, 1);
    ASSERT_EQ(ZQAL_GroupCreate("audiogroup_empty", "audiogroup2.dat", &id), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_GroupSetAssetData(0, 0, Entry(800)), ZQAL_RESULT_OK);
    // Group 0 has a single sound, at index 0, so index 5 has nothing to attach the data to.
    EXPECT_EQ(ZQAL_GroupSetAssetData(0, 5, Entry(800)), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(),
                 "An audio asset from the given audio group with the given index could not be found");

    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    int32_t state = -1;
    EXPECT_EQ(ZQAL_GroupGetState(0, &state), ZQAL_RESULT_OK);
    EXPECT_EQ(state, 2);
    double progress = -1;
    EXPECT_EQ(ZQAL_GroupGetLoadProgress(0, &progress), ZQAL_RESULT_OK);
    EXPECT_EQ(progress, 100.0);
    // The default group's load is reported once, like any other.
    ASSERT_EQ(ZQAL_Tick(), ZQAL_RESULT_OK);
    // The finished load is polled only after a tick, and each one is handed out once: the second
    // poll finds no data.
    int32_t loaded = -1;
    EXPECT_EQ(ZQAL_GroupGetNextLoaded(&loaded), ZQAL_RESULT_OK);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(ZQAL_GroupGetNextLoaded(&loaded), ZQAL_RESULT_NO_DATA);
    EXPECT_EQ(loaded, 0);

    int32_t count = 0;
    EXPECT_EQ(ZQAL_GroupGetNumAssets(1, &count), ZQAL_RESULT_OK);
    ASSERT_EQ(count, 2);
    std::vector<int32_t> ids(2);
    EXPECT_EQ(ZQAL_GroupGetAssetIds(1, ids.data()), ZQAL_RESULT_OK);
    EXPECT_EQ(ids, (std::vector<int32_t>{inEffects, alsoEffects}));
    EXPECT_EQ(ZQAL_GroupGetNumAssets(9, &count), ZQAL_RESULT_INVALID_INDEX);
    const char* text = nullptr;
    EXPECT_EQ(ZQAL_GroupGetPath(1, &text), ZQAL_RESULT_OK);
    EXPECT_STREQ(text, "audiogroup1.dat");
    // An unknown group is not an error here: the name comes back as an empty string with an OK
    // result, while asking for its asset count gives INVALID_INDEX.
    EXPECT_EQ(ZQAL_GroupGetName(9, &text), ZQAL_RESULT_OK);
    EXPECT_STREQ(text, "");

    // A sound of an unloaded group does not play; group 0's does.
    EXPECT_EQ(Play(inEffects), -1);
    EXPECT_GE(Play(inDefault), 400001);

    // Loading: refused for a group without sounds; the rest goes on the loader.
    static char block[4];
    EXPECT_EQ(ZQAL_GroupLoad(2, block), ZQAL_RESULT_INVALID_OPERATION);
    // Both sounds get their data before the load is requested, since the loader may start on the
    // group at once.
    EXPECT_EQ(ZQAL_GroupSetAssetData(1, 0, Entry(800)), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_GroupSetAssetData(1, 1, Entry(400)), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_GroupLoad(1, block), ZQAL_RESULT_OK);
    // A second request is refused whether the loader thread is still busy or has already finished,
    // so this check does not depend on timing.
    EXPECT_EQ(ZQAL_GroupLoad(1, block), ZQAL_RESULT_INVALID_OPERATION);
    // The load ends on another thread, so the test ticks and polls until it is reported rather
    // than counting on a fixed number of ticks.
    ASSERT_TRUE(WaitFor([&] {
        ZQAL_Tick();
        return ZQAL_GroupGetNextLoaded(&loaded) == ZQAL_RESULT_OK;
    }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(ZQAL_GroupGetState(1, &state), ZQAL_RESULT_OK);
    EXPECT_EQ(state, 2);
    const int32_t voice = Play(inEffects);
    ASSERT_GE(voice, 400001);

    // Group gains multiply the voice gains; negative values give silence at once.
    EXPECT_EQ(ZQAL_GroupSetGain(1, -1.0f, -50), ZQAL_RESULT_OK);
    float gain = 1;
    EXPECT_EQ(ZQAL_GroupGetGain(1, &gain), ZQAL_RESULT_OK);
    EXPECT_EQ(gain, 0.0f);
    EXPECT_EQ(ZQAL_GroupSetGain(7, 1.0f, 0), ZQAL_RESULT_INVALID_INDEX);

    // Unloading waits for the group's voices to end, then hands the data back.
    EXPECT_EQ(ZQAL_GroupUnload(0), ZQAL_RESULT_INVALID_OPERATION);
    ASSERT_EQ(ZQAL_GroupUnload(1), ZQAL_RESULT_OK);
    // Read before the next tick, while the request is still pending.
    EXPECT_EQ(ZQAL_GroupGetState(1, &state), ZQAL_RESULT_OK);
    EXPECT_EQ(state, 3);
    void* released = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        ZQAL_Tick();
        return ZQAL_GroupGetNextReleasedData(&released) == ZQAL_RESULT_OK;
    }));
    // The very pointer given to ZQAL_GroupLoad comes back. Until then the caller must not reuse or
    // free the block.
    EXPECT_EQ(released, block);
    EXPECT_EQ(ZQAL_GroupGetState(1, &state), ZQAL_RESULT_OK);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(Play(inEffects), -1);
}

TEST_F(ZqalFamiliesTest, EmittersCarryTheirSettingsToTheirVoices)
{
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    // One second, matching the 8000 frames set below, is long enough for the voice to be still
    // sounding when its emitter is freed. The silence checked there then comes from the free and
    // not from the sound's end.
    const int32_t sound = AddSound("snd", 0, 0, 1.0f);
    int32_t group = -1;
    ASSERT_EQ(ZQAL_GroupCreate("default", "", &group), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_GroupSetAssetData(0, 0, Entry(8000)), ZQAL_RESULT_OK);
    // The data arrives after the start here, so the sound is prepared directly before it is
    // played.
    Prepare(*Audio_FindSound(sound));

    int32_t a = -1, b = -1;
    ASSERT_EQ(ZQAL_EmitterCreate(&a), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_EmitterCreate(&b), ZQAL_RESULT_OK);
    EXPECT_EQ(b, a + 1);
    uint8_t flag = 0;
    EXPECT_EQ(ZQAL_EmitterExists(b, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(ZQAL_EmitterSetPosition(a, 10.0f, 20.0f, 30.0f), ZQAL_RESULT_OK);
    float x = 0, y = 0, z = 0;
    EXPECT_EQ(ZQAL_EmitterGetPosition(a, &x, &y, &z), ZQAL_RESULT_OK);
    EXPECT_EQ(x, 10.0f);
    EXPECT_EQ(z, 30.0f);
    EXPECT_EQ(ZQAL_EmitterSetPitch(a, 0.0), ZQAL_RESULT_OK);
    float pitch = 1;
    EXPECT_EQ(ZQAL_EmitterGetPitch(a, &pitch), ZQAL_RESULT_OK);
    // That value is about 2.2e-308, far below the smallest float of about 1.4e-45, so the
    // conversion gives 0. A pitch of exactly 0 read back is therefore expected.
    EXPECT_EQ(pitch, 0.0f); // the smallest normal double, stored as single precision

    const int32_t voice = Play(sound, a);
    ASSERT_GE(voice, 400001);
    // Set after the voice has started, to show that the change reaches voices already playing and
    // not just later ones.
    EXPECT_EQ(ZQAL_EmitterSetListenerMask(a, 6), ZQAL_RESULT_OK);
    int32_t mask = 0;
    EXPECT_EQ(ZQAL_AudioGetListenerMask(voice, &mask), ZQAL_RESULT_OK);
    EXPECT_EQ(mask, 6);

    // Freeing stops its voices at once and frees the slot for the next create.
    EXPECT_EQ(ZQAL_EmitterFree(a), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EmitterFree(a), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing audio emitter");
    EXPECT_EQ(ZQAL_AudioIsPlaying(voice, &flag), ZQAL_RESULT_OK);
    // The flag was last set to 1 by the existence check, so 0 here was written by this call.
    EXPECT_EQ(flag, 0);
    int32_t again = -1;
    ASSERT_EQ(ZQAL_EmitterCreate(&again), ZQAL_RESULT_OK);
    EXPECT_EQ(again, a);
    EXPECT_EQ(ZQAL_EmitterGetPosition(again, &x, &y, &z), ZQAL_RESULT_OK);
    // The reused slot must not keep the old emitter's x of 10.
    EXPECT_EQ(x, 0.0f);

    int32_t highest = 0, size = 0, inUse = 0;
    EXPECT_EQ(ZQAL_EngineGetNumEmitters(&highest, &size, &inUse), ZQAL_RESULT_OK);
    // Slots a and b = a + 1 are both taken again, so the highest index is b and two are in use.
    EXPECT_EQ(highest, b);
    EXPECT_EQ(inUse, 2);

    // Buses: emitters move to a bus and back; the main bus stays.
    int32_t bus = -1;
    ASSERT_EQ(ZQAL_BusCreate(&bus), ZQAL_RESULT_OK);
    EXPECT_NE(bus, 0);
    EXPECT_EQ(ZQAL_EmitterSetBus(b, bus), ZQAL_RESULT_OK);
    // The refused move must leave the emitter where it was, which the next read confirms.
    EXPECT_EQ(ZQAL_EmitterSetBus(b, 999), ZQAL_RESULT_INVALID_INDEX);
    int32_t fed = -1;
    EXPECT_EQ(ZQAL_EmitterGetBus(b, &fed), ZQAL_RESULT_OK);
    EXPECT_EQ(fed, bus);
    int32_t onBus = 0;
    EXPECT_EQ(ZQAL_BusGetNumEmitters(bus, &onBus), ZQAL_RESULT_OK);
    EXPECT_EQ(onBus, 1);
    // The caller provides room for the ids; one integer is enough because the count just read is
    // 1.
    int32_t listed = -1;
    EXPECT_EQ(ZQAL_BusGetEmitterIds(bus, &listed), ZQAL_RESULT_OK);
    EXPECT_EQ(listed, b);
    // Emitters cleared from another bus fall back to bus 0, so bus 0 itself has nowhere to send
    // its own.
    EXPECT_EQ(ZQAL_BusClearEmitters(0), ZQAL_RESULT_INVALID_OPERATION);
    EXPECT_EQ(ZQAL_BusClearEmitters(bus), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EmitterGetBus(b, &fed), ZQAL_RESULT_OK);
    EXPECT_EQ(fed, 0);
    EXPECT_EQ(ZQAL_BusDestroy(0), ZQAL_RESULT_INVALID_OPERATION);
    EXPECT_EQ(ZQAL_BusDestroy(bus), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_BusDestroy(bus), ZQAL_RESULT_INVALID_INDEX);
}

TEST_F(ZqalFamiliesTest, BusParametersAndEffectSlots)
{
    // Before the mixer exists only the main bus is refused by name.
    EXPECT_EQ(ZQAL_BusDestroy(0), ZQAL_RESULT_INVALID_OPERATION);
    // No bus 5 exists, yet the result is OK before the start. Once the mixer runs, destroying a
    // missing bus gives INVALID_INDEX instead.
    EXPECT_EQ(ZQAL_BusDestroy(5), ZQAL_RESULT_OK);
    int32_t bus = -1;
    EXPECT_EQ(ZQAL_BusCreate(&bus), ZQAL_RESULT_UNINITIALISED);
    EXPECT_STREQ(ZQAL_GetLastError(), "Audio mixer has not been initialised");

    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_BusCreate(&bus), ZQAL_RESULT_OK);
    double value = -1;
    // Parameter 0 is kept as on or off, so 0.25 reads back as 1.0, while parameter 1 keeps its
    // fraction.
    EXPECT_EQ(ZQAL_BusSetParameter(bus, 0, 0.25), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_BusGetParameter(bus, 0, &value), ZQAL_RESULT_OK);
    EXPECT_EQ(value, 1.0);
    EXPECT_EQ(ZQAL_BusSetParameter(bus, 1, 0.5), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_BusGetParameter(bus, 1, &value), ZQAL_RESULT_OK);
    EXPECT_EQ(value, 0.5);
    EXPECT_EQ(ZQAL_BusGetParameter(bus, 2, &value), ZQAL_RESULT_INVALID_OPERATION);
    EXPECT_EQ(ZQAL_BusSetParameter(bus, -1, 1.0), ZQAL_RESULT_INVALID_OPERATION);
    EXPECT_EQ(ZQAL_BusGetParameter(77, 1, &value), ZQAL_RESULT_INVALID_INDEX);

    // Values follow the kind's parameter table: bypass first, then the gain.
    const double gainValues[] = {0.0, 0.5};
    int32_t effect = -1;
    ASSERT_EQ(ZQAL_EffectCreate(2, gainValues, 2, &effect), ZQAL_RESULT_OK);
    // Shares its out variable with the create before it. The lines below still use effect as the
    // first one's id, so a failed create must leave it unchanged.
    EXPECT_EQ(ZQAL_EffectCreate(99, nullptr, 0, &effect), ZQAL_RESULT_FAILED);
    int32_t held = 7;
    EXPECT_EQ(ZQAL_BusGetEffect(bus, 0, &held), ZQAL_RESULT_OK);
    EXPECT_EQ(held, -1);
    EXPECT_EQ(ZQAL_BusSetEffect(bus, 0, effect), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_BusSetEffect(bus, 1, 12345), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(ZQAL_BusGetEffect(bus, 0, &held), ZQAL_RESULT_OK);
    EXPECT_EQ(held, effect);
    EXPECT_EQ(ZQAL_EffectSetParameter(effect, 1, 0.25), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EffectSetParameter(12345, 1, 0.25), ZQAL_RESULT_INVALID_INDEX);

    // Clearing: past the slots, before them, an empty one, a full one.
    const struct {
        int32_t slot;
        int32_t result;
    } clears[] = {{8, ZQAL_RESULT_INVALID_VALUE},
                  {-1, ZQAL_RESULT_INVALID_VALUE},
                  {3, ZQAL_RESULT_INVALID_OPERATION},
                  {0, ZQAL_RESULT_OK},
                  {0, ZQAL_RESULT_INVALID_OPERATION}};
    // The rows run in order and depend on it: the fourth empties slot 0, so the same call in the
    // fifth finds nothing to clear.
    for (const auto& c : clears) EXPECT_EQ(ZQAL_BusClearEffect(bus, c.slot), c.result) << c.slot;
    EXPECT_EQ(ZQAL_EffectDestroy(effect), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_EffectDestroy(effect), ZQAL_RESULT_INVALID_INDEX);
}

TEST_F(ZqalFamiliesTest, TheOneListener)
{
    ZQAL_ListenerInfo info{};
    EXPECT_EQ(ZQAL_ListenerGetInfo(0, &info), ZQAL_RESULT_UNINITIALISED);
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    int32_t count = 0;
    EXPECT_EQ(ZQAL_ListenerGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(ZQAL_ListenerGetInfo(1, &info), ZQAL_RESULT_INVALID_INDEX);
    ASSERT_EQ(ZQAL_ListenerGetInfo(0, &info), ZQAL_RESULT_OK);
    EXPECT_STREQ(info.name, "default");
    EXPECT_EQ(info.mask, 1);
    EXPECT_EQ(info.index, 0);

    EXPECT_EQ(ZQAL_ListenerSetPosition(0, 1, 2, 3), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_ListenerSetVelocity(0, 4, 5, 6), ZQAL_RESULT_OK);
    float data[12] = {};
    ASSERT_EQ(ZQAL_ListenerGetData(0, data), ZQAL_RESULT_OK);
    // Position, then velocity, then two vectors this test never sets and which hold their starting
    // values, (0, 0, 1) and (0, 1, 0).
    const float expected[12] = {1, 2, 3, 4, 5, 6, 0, 0, 1, 0, 1, 0};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(data[i], expected[i]) << i;

    EXPECT_EQ(ZQAL_ListenerSetGain(0, -2.0f), ZQAL_RESULT_OK);
    float gain = 1;
    EXPECT_EQ(ZQAL_ListenerGetGain(0, &gain), ZQAL_RESULT_OK);
    EXPECT_EQ(gain, 0.0f);
    EXPECT_EQ(ZQAL_ListenerSetGlobalMask(5), ZQAL_RESULT_OK);
    uint32_t mask = 0;
    EXPECT_EQ(ZQAL_ListenerGetGlobalMask(&mask), ZQAL_RESULT_OK);
    EXPECT_EQ(mask, 5u);
}

TEST_F(ZqalFamiliesTest, SyncGroupAndInputIdsAndResults)
{
    int32_t id = -1;
    EXPECT_EQ(ZQAL_SyncGroupCreate(1, &id), ZQAL_RESULT_UNINITIALISED);
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_SyncGroupCreate(1, &id), ZQAL_RESULT_OK);
    EXPECT_EQ(id, 0);
    // Starts at 1 so the 0 expected of a group with no sounds has to be written by the call.
    uint8_t flag = 1;
    EXPECT_EQ(ZQAL_SyncGroupIsPlaying(id, &flag), ZQAL_RESULT_OK);
    EXPECT_EQ(flag, 0);
    int32_t position = -1;
    // Sound 42 was never added, so the group itself is valid and the sound index is what fails.
    EXPECT_EQ(ZQAL_SyncGroupAddSound(id, 42, &position), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(ZQAL_SyncGroupFree(id), ZQAL_RESULT_OK);
    EXPECT_EQ(ZQAL_SyncGroupFree(id), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_STREQ(ZQAL_GetLastError(), "Index did not map to an existing audio sync group");

    int32_t count = -1;
    EXPECT_EQ(ZQAL_InputGetCount(&count), ZQAL_RESULT_OK);
    EXPECT_EQ(count, 0);
    int32_t handle = -1;
    // With no inputs counted, even index 0 is out of range, for starting and stopping alike.
    EXPECT_EQ(ZQAL_InputStart(0, &handle), ZQAL_RESULT_INVALID_INDEX);
    EXPECT_EQ(ZQAL_InputStop(0), ZQAL_RESULT_INVALID_INDEX);
}

TEST_F(ZqalFamiliesTest, DebugRecordsDescribeEverySource)
{
    // One record is enough, as the call is refused before the start.
    ZQAL_SourceDebugInfo none[1];
    EXPECT_EQ(ZQAL_EngineGetDebugInfo(none), ZQAL_RESULT_UNINITIALISED);
    ASSERT_EQ(ZQAL_Init(), ZQAL_RESULT_OK);
    ASSERT_EQ(ZQAL_EngineSetNumVoices(3), ZQAL_RESULT_OK);
    int32_t count = 0;
    ASSERT_EQ(ZQAL_EngineGetNumSources(&count), ZQAL_RESULT_OK);
    ASSERT_EQ(count, 3);
    // The call takes no length, so the array must be sized from the source count read just before.
    std::vector<ZQAL_SourceDebugInfo> records(3);
    ASSERT_EQ(ZQAL_EngineGetDebugInfo(records.data()), ZQAL_RESULT_OK);
    for (const ZQAL_SourceDebugInfo& r : records) {
        // Nothing has played, yet every source gets a record: a real source id, with -1 and "none"
        // standing for no buffer.
        EXPECT_GT(r.sourceId, 0);
        EXPECT_EQ(r.bufferId, -1);
        EXPECT_STREQ(r.bufferName, "none");
        EXPECT_EQ(r.state, 0);
    }
}

} // namespace
