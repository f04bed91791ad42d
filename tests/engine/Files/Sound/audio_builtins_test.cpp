// The audio built-ins through the engine audio interface, with audio started
// on SDL's dummy output: registration, playing and its events, play queues
// and buffer sounds with their buffers' use counts, the optional arguments
// of the play built-ins, the error policy, and audio before start, after
// quit and switched off.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <thread>

#include "engine/Files/Buffer/Buffer_Functions.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Sound/AudioBusStruct.h"
#include "engine/Files/Sound/Sound_PlayParams.h"
#include "engine/ZQAL/src/AudioVoices.h"
#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "tests/engine/Files/Sound/sound_test_support.h"

namespace {

using AudioBuiltinsTest = SoundTest;

// Script code is bound to these names and counts, so the table has to match entry by entry. A
// count of -1 marks a built-in that takes a varying number of arguments and checks the minimum
// itself, as the "requires at least" errors in the later tests show.
TEST_F(AudioBuiltinsTest, TheGroupRegistersItsBuiltinsInOrderWithTheirCounts)
{
    const struct {
        const char* name;
        int32_t count;
    } expected[] = {
        {"audio_listener_position", 3}, {"audio_listener_velocity", 3}, {"audio_listener_orientation", 6},
        {"audio_emitter_create", 0}, {"audio_emitter_free", 1}, {"audio_emitter_exists", 1},
        {"audio_emitter_get_x", 1}, {"audio_emitter_get_y", 1}, {"audio_emitter_get_z", 1},
        {"audio_emitter_position", 4}, {"audio_emitter_get_vx", 1}, {"audio_emitter_get_vy", 1},
        {"audio_emitter_get_vz", 1}, {"audio_emitter_velocity", 4}, {"audio_emitter_falloff", 4},
        {"audio_emitter_get_gain", 1}, {"audio_emitter_gain", 2}, {"audio_emitter_get_pitch", 1},
        {"audio_emitter_pitch", 2}, {"audio_emitter_get_listener_mask", 1}, {"audio_emitter_set_listener_mask", 2},
        {"audio_emitter_get_bus", 1}, {"audio_emitter_bus", 2}, {"audio_system", 0}, {"audio_play_sound", -1},
        {"audio_play_sound_on", -1}, {"audio_play_sound_at", -1}, {"audio_play_sound_ext", 1},
        {"audio_falloff_set_model", 1}, {"audio_stop_sound", 1}, {"audio_pause_sound", 1},
        {"audio_resume_sound", 1}, {"audio_pause_all", 0}, {"audio_resume_all", 0}, {"audio_is_playing", 1},
        {"audio_is_paused", 1}, {"audio_exists", 1}, {"audio_system_is_available", 0},
        {"audio_system_is_initialised", 0}, {"audio_sound_is_playable", 1}, {"audio_master_gain", 1},
        {"audio_get_type", 1}, {"audio_channel_num", 1}, {"audio_play_music", 2}, {"audio_stop_music", 0},
        {"audio_pause_music", 0}, {"audio_resume_music", 0}, {"audio_music_is_playing", 0},
        {"audio_music_gain", 2}, {"audio_sound_gain", 2}, {"audio_sound_pitch", 2}, {"audio_stop_all", 0},
        {"audio_sound_length", 1}, {"audio_listener_set_position", 4}, {"audio_listener_set_velocity", 4},
        {"audio_listener_set_orientation", 7}, {"audio_listener_get_data", 1}, {"audio_set_master_gain", 2},
        {"audio_get_master_gain", 1}, {"audio_sound_get_gain", 1}, {"audio_sound_get_pitch", 1},
        {"audio_get_name", 1}, {"audio_sound_get_asset", 1}, {"audio_sound_set_track_position", 2},
        {"audio_sound_get_track_position", 1}, {"audio_sound_loop", 2}, {"audio_sound_get_loop", 1},
        {"audio_sound_loop_start", 2}, {"audio_sound_get_loop_start", 1}, {"audio_sound_loop_end", 2},
        {"audio_sound_get_loop_end", 1}, {"audio_group_load", 1}, {"audio_group_unload", 1},
        {"audio_group_is_loaded", 1}, {"audio_group_load_progress", 1}, {"audio_group_name", 1},
        {"audio_group_stop_all", 1}, {"audio_group_set_gain", 2}, {"audio_group_get_gain", 1},
        {"audio_group_get_assets", 1}, {"audio_sound_get_audio_group", 1}, {"audio_create_buffer_sound", 6},
        {"audio_free_buffer_sound", 1}, {"audio_create_play_queue", 3}, {"audio_free_play_queue", 1},
        {"audio_queue_sound", 4}, {"audio_start_recording", 1}, {"audio_stop_recording", 1},
        {"audio_get_recorder_count", 0}, {"audio_get_recorder_info", 1}, {"audio_sound_get_listener_mask", 1},
        {"audio_sound_set_listener_mask", 2}, {"audio_get_listener_mask", 0}, {"audio_set_listener_mask", 1},
        {"audio_get_listener_info", 1}, {"audio_get_listener_count", 0}, {"audio_create_sync_group", 1},
        {"audio_destroy_sync_group", 1}, {"audio_play_in_sync_group", 2}, {"audio_start_sync_group", 1},
        {"audio_pause_sync_group", 1}, {"audio_resume_sync_group", 1}, {"audio_stop_sync_group", 1},
        {"audio_sync_group_get_track_pos", 1}, {"audio_sync_group_debug", 1}, {"audio_sync_group_is_playing", 1},
        {"audio_sync_group_is_paused", 1}, {"audio_create_stream", 1}, {"audio_destroy_stream", 1},
        {"audio_bus_create", 0}, {"audio_effect_create", -1}, {"audio_bus_get_emitters", 1},
        {"audio_bus_clear_emitters", 1}, {"audio_debug", 1}, {"audio_throw_on_error", 1}, {"lin_to_db", 1},
        {"db_to_lin", 1},
    };
    // This has to be fatal: the loop below runs to Function_Count() and indexes expected with it,
    // so a longer registry would read past the end of the table.
    ASSERT_EQ(Function_Count(), static_cast<int32_t>(std::size(expected)));
    for (int32_t i = 0; i < Function_Count(); ++i) {
        const char* name = nullptr;
        TRoutine routine = nullptr;
        // The count starts at -2 because -1 is a real value in the table; an entry whose count was
        // not filled in could otherwise pass as one with a varying count.
        int32_t count = -2;
        Function_GetInfo(i, &name, &routine, &count);
        EXPECT_STREQ(name, expected[i].name) << i;
        EXPECT_EQ(count, expected[i].count) << name;
    }
}

// Follows one voice from start to end. The end becomes visible only through frames: Frames keeps
// running them until event 80 has been performed, and after that the voice's handle must no longer
// lead anywhere.
TEST_F(AudioBuiltinsTest, ASoundPlaysToItsEndAndTheFramePostsItsEnd)
{
    Start();
    const double voice = Call("audio_play_sound", {Sound(0), Num(0), Num(0)}).val;
    // Voice handles start at 400001, well above asset indices, and a refused play gives -1, so
    // this one comparison tells a started voice from both.
    ASSERT_GE(voice, 400001.0);
    EXPECT_EQ(Call("audio_is_playing", {Num(voice)}).val, 1.0);
    EXPECT_EQ(Call("audio_sound_get_asset", {Num(voice)}).Kind(), KIND_REF);
    ASSERT_TRUE(Frames([&] { return FindEvent(80) != nullptr; }));
    const SoundEvent* ended = FindEvent(80);
    // Event entries are strings. The handle is held as a double and is cast to an integer first,
    // since std::to_string of the double would give "400001.000000" and not "400001".
    EXPECT_EQ(ended->entries.at("sound_id"), std::to_string(static_cast<int64_t>(voice)));
    EXPECT_EQ(ended->entries.at("asset_id"), "0");
    EXPECT_EQ(ended->entries.at("was_stopped"), "0");
    EXPECT_EQ(Call("audio_is_playing", {Num(voice)}).val, 0.0);
    // While the voice lived the same call gave a reference to its asset; for a handle that has
    // ended it gives undefined and raises no error.
    EXPECT_EQ(Call("audio_sound_get_asset", {Num(voice)}).Kind(), KIND_UNDEFINED);

    // Stopped voices say so.
    SoundEvents().clear();
    // The events were cleared first, so the next event 80 cannot be the one of the sound above,
    // and the pointer ended must not be used from here on. The sound loops, so its end can come
    // only from the stop.
    const double looped = Call("audio_play_sound", {Sound(0), Num(0), Num(1)}).val;
    Call("audio_stop_sound", {Num(looped)});
    ASSERT_TRUE(Frames([&] { return FindEvent(80) != nullptr; }));
    EXPECT_EQ(FindEvent(80)->entries.at("was_stopped"), "1");

    // A streamed sound plays once its file is found.
    EXPECT_GE(Call("audio_play_sound", {Sound(3), Num(0), Num(0)}).val, 400001.0);
    // Sound 3 is the streamed one, and its type is 1.
    EXPECT_EQ(Call("audio_get_type", {Num(3)}).val, 1.0);
    EXPECT_FLOAT_EQ(static_cast<float>(Call("audio_sound_length", {Num(0)}).val), 0.05f);
    EXPECT_EQ(Text(Call("audio_get_name", {Num(0)})), "snd_blip");
}

TEST_F(AudioBuiltinsTest, TheOptionalArgumentsOfThePlayBuiltins)
{
    Start();
    // One row of arguments and what the voice must have afterwards. A row holds its arguments in a
    // vector because their number is part of what is tested: three required ones and up to five
    // more. With eight in all, every optional one is dropped and the voice gets the defaults,
    // whereas an undefined one is passed over alone and the next is still read.
    struct Case {
        const char* name;
        std::vector<RValue> args;
        double gain, offset, pitch;
        uint32_t mask;
    };
    // Gain, offset, pitch, mask follow the three required arguments.
    const Case cases[] = {
        {"required only", {Sound(0), Num(0), Num(0)}, 1.0, -1.0, 1.0, 1},
        {"gain", {Sound(0), Num(0), Num(0), Num(0.5)}, 0.5, -1.0, 1.0, 1},
        {"all four", {Sound(0), Num(0), Num(0), Num(0.5), Num(0.01), Num(2), Num(3)}, 0.5, 0.01, 2.0, 3},
        {"five is too many", {Sound(0), Num(0), Num(0), Num(0.5), Num(0.01), Num(2), Num(3), Num(9)}, 1.0, -1.0, 1.0,
         1},
        {"undefined is skipped", {Sound(0), Num(0), Num(0), Undef(), Num(0.02)}, 1.0, 0.02, 1.0, 1},
        {"clamped", {Sound(0), Num(0), Num(0), Num(-3), Num(-0.5), Num(0)}, 0.0, 0.0, DBL_MIN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t id = -1;
        ASSERT_TRUE(Function_Find("audio_play_sound", &id));
        // The built-in takes pointers to arguments that are not const, so the row is copied. The
        // pointers lead into args, which must not grow once they are collected.
        std::vector<RValue> args = c.args;
        std::vector<RValue*> pointers;
        for (RValue& a : args) pointers.push_back(&a);
        // The argument count passed here is what the built-in judges by, so it comes from the
        // row's own size.
        CallBuiltin(nullptr, nullptr, &result_, static_cast<int>(args.size()), id, pointers.data());
        const auto voiceId = static_cast<uint32_t>(result_.val);
        // The voice is looked up in the library itself, so the values compared are those that the
        // mixer's voice holds and not what the built-in was given.
        const AudioNoise* voice = Audio_FindVoice(static_cast<int32_t>(voiceId));
        ASSERT_NE(voice, nullptr);
        // The gain's target is compared, the value the voice is heading for, so the check does not
        // depend on how far a fade has come.
        EXPECT_FLOAT_EQ(voice->gain.GetTarget(), static_cast<float>(c.gain));
        // Both sides are compared as floats. DBL_MIN rounds to 0 there, so the clamped row
        // compares with 0; the exact double is checked in PlaySoundExtReadsItsStruct.
        EXPECT_FLOAT_EQ(voice->pitch, static_cast<float>(c.pitch));
        EXPECT_EQ(voice->GetListenerMask(), static_cast<int32_t>(c.mask));
        Call("audio_stop_sound", {Num(voiceId)});
    }
    // Each of the three built-ins has its own minimum: 3, 4 with the emitter in front, and 9 with
    // a position. The first two calls are one argument short, which is the edge of the check.
    EXPECT_EQ(Error("audio_play_sound", {Sound(0), Num(0)}), "audio_play_sound requires at least 3 arguments");
    EXPECT_EQ(Error("audio_play_sound_on", {Num(0), Sound(0), Num(0)}),
              "audio_play_sound_on requires at least 4 arguments");
    EXPECT_EQ(Error("audio_play_sound_at", {Sound(0)}), "audio_play_sound_at requires at least 9 arguments");
    // An undefined sound is an error when it is to be played, but audio_exists simply answers 0
    // for it, so scripts can ask first.
    EXPECT_NE(Error("audio_play_sound", {Undef(), Num(0), Num(0)}), "<not thrown>");
    EXPECT_EQ(Call("audio_exists", {Undef()}).val, 0.0);
    EXPECT_EQ(Call("audio_exists", {Sound(0)}).val, 1.0);

    // An emitter that does not exist still asks to play on it, which the
    // library refuses.
    RuntimeTest::Logged.clear();
    // No emitter has been created, so 42 is free to stand for a missing one. The log was cleared
    // just before, so the line found below comes from this call, and the -1 shows that no voice
    // was started instead on no emitter.
    EXPECT_EQ(Call("audio_play_sound_on", {Num(42), Sound(0), Num(0), Num(0)}).val, -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("No emitter found for index 42"), std::string::npos) << RuntimeTest::Logged;
}

// Covers the error for an argument that is no struct and the clamping of the parameters, which is
// tested on SoundPlayParams directly without playing anything.
TEST_F(AudioBuiltinsTest, PlaySoundExtReadsItsStruct)
{
    Start();
    SoundPlayParams p;
    // An offset of -1 is the value of one that was not given. It is also what the play built-ins
    // fall back to, so it must stay apart from an offset of 0.
    EXPECT_EQ(p.offset, -1.0);
    EXPECT_EQ(Error("audio_play_sound_ext", {Num(1)}), "Error: audio_play_sound_ext -> argument must be a struct");

    // Clamps of the struct's values (the same as the positional ones).
    p.gain = -2;
    // A negative offset other than -1 becomes 0: -0.5 is clamped here, while the untouched -1 of
    // keep further down has to survive the same function.
    p.offset = -0.5;
    p.pitch = 0;
    SoundPlayParams_Clamp(&p);
    EXPECT_EQ(p.gain, 0.0);
    EXPECT_EQ(p.offset, 0.0);
    // The literal is DBL_MIN, the smallest normal double. The pitch is kept above zero, and the
    // comparison is exact because the field is set to that constant.
    EXPECT_EQ(p.pitch, 2.2250738585072014e-308);
    SoundPlayParams keep;
    SoundPlayParams_Clamp(&keep);
    // If the clamp treated every negative offset alike, each sound played without an offset would
    // come out as one with an offset of 0.
    EXPECT_EQ(keep.offset, -1.0);
}

// While errors are suppressed, raising one is only noted and control comes back to the built-in.
// Each of them therefore has to return by itself after its check; without that it would go on to
// read arguments that were not passed or to use a number as a struct.
TEST_F(AudioBuiltinsTest, AfterASuppressedErrorThePlayAndBusBuiltinsReturnHavingDoneNothing)
{
    Start();
    // The emitter is a real one, created before errors are suppressed, so in the rows that use it
    // the fault lies in the other arguments.
    const RValue emitter = Num(Call("audio_emitter_create").v32);
    // What the debugger's watch evaluation may hand them: a number where a
    // struct is expected, and fewer values than the play built-ins need.
    const struct {
        const char* name;
        // An initializer_list does not own its values. These arrays live as long as cases because
        // they are written in its initialiser; assigning a list to a row later would leave it
        // dangling.
        std::initializer_list<RValue> args;
        uint32_t resultKind;
    } cases[] = {
        {"audio_play_sound_ext", {Num(1.5)}, KIND_NUMBER},
        {"audio_play_sound", {Sound(0)}, KIND_NUMBER},
        {"audio_play_sound_on", {emitter, Sound(0)}, KIND_NUMBER},
        {"audio_play_sound_at", {Sound(0), Num(0), Num(0)}, KIND_NUMBER},
        {"audio_emitter_bus", {emitter, Num(1.5)}, KIND_UNDEFINED},
        {"audio_bus_get_emitters", {Num(1.5)}, KIND_UNDEFINED},
        {"audio_bus_clear_emitters", {Num(1.5)}, KIND_UNDEFINED},
        {"audio_effect_create", {}, KIND_UNDEFINED},
    };
    for (const auto& c : cases) {
        // The guard is made anew for each row, so that an error seen belongs to this row's call
        // and errors are raised again once the row is done.
        ErrorSuppressionGuard suppress;
        const RValue& result = Call(c.name, c.args);
        EXPECT_TRUE(suppress.ErrorSeen()) << c.name;
        // The play built-ins keep their preset -1: no voice was started.
        EXPECT_EQ(result.Kind(), c.resultKind) << c.name;
        // Only the rows of the play built-ins expect a number; the others expect undefined, which
        // has no value to compare.
        if (result.Kind() == KIND_NUMBER) {
            EXPECT_EQ(result.val, -1.0) << c.name;
        }
    }
    // Asked by asset and not by voice, this covers all the play rows together, since each of them
    // named sound 0 or failed before reaching a sound.
    EXPECT_EQ(Call("audio_is_playing", {Sound(0)}).val, 0.0);
}

// Queues and buffer sounds read the buffer's memory while they play, so each counts itself in
// m_RefCount. The test follows the count through its whole course: queued 1, played 0, buffer
// sound created 1, freed 0.
TEST_F(AudioBuiltinsTest, PlayQueuesAndBufferSoundsKeepTheirBuffersInUse)
{
    Start();
    // The buffer built-ins are needed for buffer_resize and buffer_delete below, which have to
    // refuse while the count is above zero.
    Buffer_RegisterBuiltins();
    const int32_t index = Buffer_Create(1600, eBuffer_Fixed, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    // Nothing is written to the buffer, so its used size is set by hand. The audio side measures
    // against the used size and not the allocated one, and would otherwise find the buffer empty.
    buffer->m_UsedSize = 1600;

    const int32_t queue = Call("audio_create_play_queue", {Num(eBuffer_S16), Num(8000), Num(0)}).v32;
    ASSERT_GE(queue, 200000);
    // 800 bytes are 400 samples of 16 bits, which is 50 ms of one channel at 8000 Hz, so the wait
    // for the end below is short.
    const int32_t voice = Call("audio_queue_sound", {Num(queue), Num(index), Num(0), Num(800)}).v32;
    ASSERT_GE(voice, 400001);
    // The use is counted from the moment of queueing, before the queue is played at all.
    EXPECT_EQ(buffer->m_RefCount.load(), 1);
    // Queued buffers play once the queue is played.
    EXPECT_GE(Call("audio_play_sound", {Num(queue), Num(0), Num(0)}).val, 400001.0);
    // The buffer's block may not move or go while the queue reads it.
    EXPECT_EQ(Error("buffer_resize", {Num(index), Num(10)}), "Cannot resize buffer, it's in use by 1 others");
    // The number in the message is the use count, and the same refusal guards both built-ins.
    // After a failed delete the buffer is still whole, and the test goes on using it.
    EXPECT_EQ(Error("buffer_delete", {Num(index)}), "Cannot delete buffer, it's in use by 1 others");
    // The buffer is released by way of the frames: once event 74 has told the game that the queue
    // is done with it, the count is back at 0 and the game may reuse or delete it.
    ASSERT_TRUE(Frames([&] { return FindEvent(74) != nullptr; }));
    const SoundEvent* played = FindEvent(74);
    EXPECT_EQ(played->entries.at("queue_id"), std::to_string(queue));
    EXPECT_EQ(played->entries.at("buffer_id"), std::to_string(index));
    // The queue still exists at this point and is freed only at the end of the test, so the event
    // does not report a shutdown.
    EXPECT_EQ(played->entries.at("queue_shutdown"), "0");
    EXPECT_EQ(buffer->m_RefCount.load(), 0);

    // A buffer sound holds its buffer until it is freed.
    Call("audio_create_buffer_sound", {Num(index), Num(eBuffer_S16), Num(8000), Num(0), Num(1600), Num(0)});
    ASSERT_EQ(result_.Kind(), KIND_REF);
    // The reference packs its index into the low 32 bits of v64; the bits above must be masked off
    // before the index is used as a number.
    const auto sound = static_cast<int32_t>(result_.v64 & 0xFFFFFFFF);
    EXPECT_GE(sound, 100000);
    EXPECT_EQ(buffer->m_RefCount.load(), 1);
    EXPECT_EQ(Call("audio_free_buffer_sound", {Num(sound)}).val, 1.0);
    EXPECT_EQ(buffer->m_RefCount.load(), 0);
    // A second free has to fail before it touches the buffer. If it let go once more, the count
    // would fall to -1 and a later real use would look like none.
    EXPECT_EQ(Error("audio_free_buffer_sound", {Num(sound)}), "Index did not map to an existing buffer sound");
    EXPECT_EQ(buffer->m_RefCount.load(), 0);
    EXPECT_EQ(Call("audio_free_play_queue", {Num(queue)}).val, 1.0);
}

// Each refused row breaks one rule and leaves the other arguments valid, so its text shows which
// check answered. The empty buffer would also fail the length check, as 0 + 8 is more than its 0
// used bytes; its row shows that emptiness is looked at first.
TEST_F(AudioBuiltinsTest, BufferSoundArgumentsAreCheckedInOrder)
{
    Start();
    const int32_t fixed = Buffer_Create(64, eBuffer_Fixed, 1);
    Buffer_GetByIndex(fixed)->m_UsedSize = 64;
    const int32_t grow = Buffer_Create(64, eBuffer_Grow, 1);
    Buffer_GetByIndex(grow)->m_UsedSize = 64;
    // The used size is left alone here and so stays 0. The expected text names index 2, which
    // holds only while this is the third buffer created in the test.
    const int32_t empty = Buffer_Create(64, eBuffer_Fixed, 1);
    struct Case {
        int32_t buffer, format, rate, offset, length, channels;
        const char* text; // null: accepted
    };
    // The buffers hold 64 used bytes, so offset 60 with length 8 asks for 68 and fails. Offset 8
    // with length 2147483647 makes 2147483655, which as a 32-bit int would be -2147483641 and seem
    // to fit. The rates 7999 and 48001 lie one outside the range, and the accepted rows use both
    // of its ends and both supported formats.
    const Case cases[] = {
        {99, 4, 8000, 0, 8, 0, "audio_create_buffer_sound: invalid buffer id: 99\n"},
        {grow, 4, 8000, 0, 8, 0, "audio_create_buffer_sound: unsupported buffer type (buffer_grow)\n"},
        {empty, 4, 8000, 0, 8, 0, "audio_create_buffer_sound: buffer with index 2 is empty\n"},
        {fixed, 6, 8000, 0, 8, 0, "audio_create_buffer_sound: unsupported format (use buffer_u8 or buffer_s16)\n"},
        {fixed, 4, 7999, 0, 8, 0,
         "audio_create_buffer_sound: unsupported sample rate (use a value between 8kHz and 48kHz)\n"},
        {fixed, 4, 48001, 0, 8, 0,
         "audio_create_buffer_sound: unsupported sample rate (use a value between 8kHz and 48kHz)\n"},
        {fixed, 4, 8000, -2, 8, 0, "audio_create_buffer_sound: offset cannot be a negative value\n"},
        {fixed, 4, 8000, 60, 8, 0,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 60 length 8\n"},
        // In 32 bits this sum wraps below the used size and passes.
        {fixed, 4, 8000, 8, 2147483647, 0,
         "audio_create_buffer_sound: not enough data in buffer to create sound with offset 8 length 2147483647\n"},
        {fixed, 4, 8000, 0, 8, 3,
         "audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d\n"},
        {fixed, 4, 8000, 0, 0, 0, "audio_create_buffer_sound: length must be greater than zero\n"},
        {fixed, 4, 8000, 0, 8, 0, nullptr},
        {fixed, 1, 48000, 0, 8, 1, nullptr},
    };
    for (const Case& c : cases) {
        const std::string error = Error("audio_create_buffer_sound", {Num(c.buffer), Num(c.format), Num(c.rate),
                                                                      Num(c.offset), Num(c.length), Num(c.channels)});
        // Error gives "<not thrown>" when the call raised nothing, which is what a null text
        // stands for. The newline at the end of each message is part of it.
        EXPECT_EQ(error, c.text != nullptr ? c.text : "<not thrown>");
    }
    // Queues wrap in the same way.
    const int32_t queue = Audio_QueueCreate(eBuffer_S16, 8000, 0, 1);
    // INT32_MAX - 4 is 2147483643; with the offset of 16 the sum is 2147483659, or -2147483637 in
    // 32 bits. The sum has to be taken in a wider type, or the queue would read far past the 64
    // bytes.
    EXPECT_EQ(RuntimeTest::ErrorOf([&] { Audio_QueueBuffer(queue, fixed, 16, INT32_MAX - 4); }),
              "audio_queue_sound: not enough data in buffer to queue sound with offset 16 and length 2147483643\n");
}

TEST_F(AudioBuiltinsTest, TheErrorPolicyRaisesOrWarns)
{
    Start();
    // Codes 4, 5 and 7 raise while throw-on-error is on.
    EXPECT_EQ(Error("audio_emitter_free", {Num(77)}), "Index did not map to an existing audio emitter");
    // No call has switched throwing on, so raising is the state that audio starts in.
    EXPECT_EQ(Error("audio_falloff_set_model", {Num(9)}), "Value does not map to an audio falloff model");
    // The number decides which error it is: 123 lies in the range of assets and raises, while
    // 400999 below lies in the range of voices and only warns. A voice may end between two frames,
    // so a script can hold a stale handle without having done anything wrong.
    const std::string caught = RuntimeTest::ErrorOf([&] { Call("audio_pause_sound", {Num(123)}); });
    EXPECT_EQ(caught, "Index did not map to an existing audio asset");
    // Code 6 only warns.
    RuntimeTest::Logged.clear();
    EXPECT_EQ(Error("audio_pause_sound", {Num(400999)}), "<not thrown>");
    EXPECT_NE(RuntimeTest::Logged.find("Error: Index did not map to an existing sound instance"), std::string::npos);

    // Off: warnings only.
    Call("audio_throw_on_error", {Num(0)});
    RuntimeTest::Logged.clear();
    // The same call raised at the top of this test; now it returns, and the same message is found
    // in the log with "Error: " before it.
    EXPECT_EQ(Error("audio_emitter_free", {Num(77)}), "<not thrown>");
    EXPECT_NE(RuntimeTest::Logged.find("Error: Index did not map to an existing audio emitter"), std::string::npos)
        << RuntimeTest::Logged;

    // A missing streamed file is the interface's own error, each time.
    std::filesystem::remove(areas_.bundle.File("snd_stream.wav"));
    // The file was removed after audio had started and the project was loaded, so it is the play
    // call that looks for it on disk and has to answer -1.
    RuntimeTest::Logged.clear();
    EXPECT_EQ(Call("audio_play_sound", {Sound(3), Num(0), Num(0)}).val, -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("Failed to find streamed sound with path"), std::string::npos);
}

// The built-ins can be called before the library runs and after it has quit. They must then answer
// a default and leave one warning that names the library function which was refused.
TEST_F(AudioBuiltinsTest, BeforeStartAndAfterQuitCallsArePrevented)
{
    EXPECT_EQ(Call("audio_play_sound", {Sound(0), Num(0), Num(0)}).val, -1.0);
    EXPECT_NE(RuntimeTest::Logged.find("Warning: Prevented call into an uninitialised zqal from Audio_SoundPlay"),
              std::string::npos)
        << RuntimeTest::Logged;
    Start();
    Audio_Quit();
    RuntimeTest::Logged.clear();
    // The log was cleared after the quit, so the warning checked next belongs to this call and not
    // to the play before the start.
    EXPECT_EQ(Call("audio_emitter_exists", {Num(0)}).val, 0.0);
    EXPECT_NE(RuntimeTest::Logged.find("from Audio_EmitterExists"), std::string::npos);
    RuntimeTest::Logged.clear();
    // These two are silent exceptions. Destroying a bus or quitting again after the quit is
    // ordinary clean-up, as bus structs may be collected later than audio ends, so neither may log
    // a warning.
    Audio_BusDestroy(3);
    Audio_Quit();
    EXPECT_EQ(RuntimeTest::Logged, "");
    // The answer stays 1 although the library has quit, so scripts cannot use it to learn whether
    // audio is running now.
    EXPECT_EQ(Call("audio_system_is_initialised", {}).val, 1.0);
    EXPECT_EQ(Call("audio_system", {}).Kind(), KIND_INT32);
}

TEST_F(AudioBuiltinsTest, WithoutAudioEverythingAnswersItsDefaultSilently)
{
    // Has to be set before Audio_Init, which then leaves the audio state at 0.
    Runner_SetNoAudio(true);
    std::string error;
    ASSERT_TRUE(Load(SoundProject(), &error)) << error;
    Audio_Init();
    EXPECT_EQ(Audio_GetState(), 0);
    EXPECT_EQ(Call("audio_play_sound", {Sound(0), Num(0), Num(0)}).val, -1.0);
    EXPECT_EQ(Call("audio_emitter_create", {}).v32, -1);
    EXPECT_EQ(Call("audio_system_is_initialised", {}).val, 1.0);
    // Unlike a library that has not been started yet, one that is switched off must not warn about
    // refused calls. The tick is included because it runs every frame and would fill the log.
    Audio_Tick();
    // Posting only queues the event; ProcessHTTPResults performs it, and only then can FindEvent
    // see it.
    Audio_PostSystemStatusEvent();
    ProcessHTTPResults();
    const SoundEvent* status = FindEvent(75);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->entries.at("event_type"), "audio_system_status");
    EXPECT_EQ(status->entries.at("status"), "unavailable");
    Audio_Quit();
    // The log is not cleared anywhere in this test, so this covers every call in it, from loading
    // the project to the quit.
    EXPECT_EQ(RuntimeTest::Logged, "");
}

TEST_F(AudioBuiltinsTest, EmittersListenersAndTheRest)
{
    Start();
    Audio_PostSystemStatusEvent();
    ProcessHTTPResults();
    ASSERT_NE(FindEvent(75), nullptr);
    EXPECT_EQ(FindEvent(75)->entries.at("status"), "available");

    const int32_t emitter = Call("audio_emitter_create", {}).v32;
    ASSERT_GE(emitter, 0);
    Call("audio_emitter_position", {Num(emitter), Num(1), Num(2), Num(3)});
    EXPECT_EQ(Call("audio_emitter_get_y", {Num(emitter)}).val, 2.0);
    Call("audio_emitter_gain", {Num(emitter), Num(0.25)});
    EXPECT_EQ(Call("audio_emitter_get_gain", {Num(emitter)}).val, 0.25);
    // The mask is set before the sound is played: the new voice takes its listener mask from the
    // emitter, which the check on the voice below reads back as 4.
    Call("audio_emitter_set_listener_mask", {Num(emitter), Num(4)});
    const double onEmitter = Call("audio_play_sound_on", {Num(emitter), Sound(0), Num(1), Num(0)}).val;
    ASSERT_GE(onEmitter, 400001.0);
    EXPECT_EQ(Call("audio_sound_get_listener_mask", {Num(onEmitter)}).v32, 4);
    ASSERT_EQ(Call("audio_emitter_get_bus", {Num(emitter)}).Kind(), KIND_STRUCT);
    // The emitter was never given a bus, so it must report the main one. The pointer is compared,
    // since scripts must get the same struct each time and not a copy.
    EXPECT_EQ(result_.pObj, AudioBus_GetMain());

    Call("audio_listener_get_data", {Num(0)});
    EXPECT_EQ(result_.Kind(), KIND_INT32);
    EXPECT_GE(result_.v32, 0);
    EXPECT_EQ(Call("audio_get_listener_count", {}).val, 1.0);
    // There is one listener, so index 0 is valid and 3 is not.
    EXPECT_EQ(Error("audio_get_listener_info", {Num(3)}), "Index did not map to an existing audio listener");
    Call("audio_get_listener_info", {Num(0)});
    EXPECT_GE(result_.val, 0.0);

    // 1e9 still fits in an int32, so it is the limit on channels that applies here and not the
    // conversion. The library's own count is read back and must be Audio_MaxVoices.
    Call("audio_channel_num", {Num(1e9)});
    int32_t sources = 0;
    ZQAL_EngineGetNumSources(&sources);
    EXPECT_EQ(sources, Audio_MaxVoices);
    // The two are inverse to each other: -20 dB is 10 to the power of -20/20, or 0.1, and 20 times
    // the base 10 logarithm of 0.1 is -20 again.
    EXPECT_NEAR(Call("db_to_lin", {Num(-20)}).val, 0.1, 1e-6);
    EXPECT_NEAR(Call("lin_to_db", {Num(0.1)}).val, -20.0, 1e-4);

    RuntimeTest::Logged.clear();
    EXPECT_EQ(Call("audio_music_is_playing", {}).val, 0.0);
    Call("audio_play_music", {Num(0), Num(0)});
    // Comparing the whole log shows that each deprecated call wrote its one line, in order, and
    // nothing else.
    EXPECT_EQ(RuntimeTest::Logged,
              "audio_music_is_playing :: deprecated function\naudio_play_music :: deprecated function\n");
    // SDL's dummy driver may offer its one capture device; past the list is an error.
    const int32_t recorders = Call("audio_get_recorder_count", {}).v32;
    EXPECT_GE(recorders, 0);
    // Valid indices run from 0 to the count less one, so the count itself is the first one past
    // the end, even on a machine with no recorder.
    EXPECT_EQ(Error("audio_get_recorder_info", {Num(recorders)}), "Index did not map to an existing audio input device");
}

} // namespace

namespace {

TEST_F(AudioBuiltinsTest, LibraryWarningsBecomeErrorsOnlyOnTheMainThread)
{
    Audio_InstallHostHooks();
    // This is a global switch. It is put back to false further down, because later tests in the
    // process would otherwise raise on warnings they expect to find in the log.
    ErrorOnWarning = true;
    // A script error thrown on one of the library's threads would end the process.
    std::thread([] { Audio_Log(AudioLog_Error, "%s", "Error: from the mixer\n"); }).join();
    // The thread was joined before the log is read, so the message is complete and nothing else is
    // writing. An exception leaving a std::thread's function calls std::terminate, so on that
    // thread the message may only be logged.
    EXPECT_NE(RuntimeTest::Logged.find("Error: from the mixer"), std::string::npos) << RuntimeTest::Logged;
    EXPECT_NE(RuntimeTest::ErrorOf([] { Audio_Log(AudioLog_Warning, "%s", "Warning: on the main thread\n"); }),
              "<not thrown>");
    ErrorOnWarning = false;
    RuntimeTest::Logged.clear();
    Audio_Log(AudioLog_Info, "%s", "Setting audio channel count to 4\n");
    EXPECT_EQ(RuntimeTest::Logged, "Setting audio channel count to 4\n");
}

} // namespace
