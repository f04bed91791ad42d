// Queue voices and templates: the order in which each behaviour plays a
// list, with and without queue looping, the handles, stop, fades and
// fade-ins, a template's refresh, destruction, the list functions and the
// template's import and exports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/platter/PlatterFixture.h"

namespace platter_queue_test {

using namespace kit;
using namespace platter_test;

// Plays queues of short sounds frame by frame and checks which sound is current, what is left in
// the list and how the handle answers the general voice functions. Make creates a queue and gives
// it a list, the frames that follow start and change its sounds, and Sequence reads the current
// sound after each frame. Templates are set up again while a queue made from them plays, to see
// how it adapts. A queue needs one frame after Make before it has a current sound to stop, fade or
// pause.
Builtin buffer_write{"buffer_write"}, buffer_seek{"buffer_seek"}, buffer_read{"buffer_read"};
Var soundCurrent{"__soundCurrent"}, voiceCurrentVar{"__voiceCurrent"}, gainLocalVar{"__gainLocal"};
Var queueTemplateKey{"queueTemplate"}, soundsKey{"sounds"}, soundKey{"sound"}, behaviourKey{"behaviour"};
Var behaviorKey{"behavior"}, loopQueueKey{"loopQueue"}, pitchKey{"pitch"};
Var queueTemplateDict{"__queueTemplateDict"};

constexpr double buffer_grow = 1, buffer_u8 = 1, buffer_string = 11;

// A = 0, B = 1, ...: every sound lasts 0.1 s.
enum { A, B, C, D, E };

// Turns plain indices into an array of sound references in the same order. Each call builds a new
// array, so a test can change one without touching another.
Value List(const std::vector<int>& sounds)
{
    const Value list = Array();
    for (const int sound : sounds) calls::array_push(list, SoundAsset{sound});
    return list;
}

// Unlike a fixture that only adds its sounds, this one also starts the library, so the tests begin
// with their first queue.
class PlatterQueueTest : public PlatterTest {
protected:
    void SetUp() override
    {
        // Gives indices 0 to 152, each sound 0.1 s long, which is six frames at 60 a second. The
        // frame counts in the tests are chosen from that length.
        AddNumberedSounds(153, 0.1);
        // A failed ASSERT in SetUp keeps the test body from running at all.
        ASSERT_TRUE(StartPlatter());
    }

    // The sounds the queue turns to over that many frames, in order (-1:
    // idle), each change once.
    std::vector<int> Sequence(const Value& queue, int frames)
    {
        std::vector<int> seen;
        for (int f = 0; f < frames; ++f) {
            // The frame comes before the reading, so the first entry is the state after one update
            // and not the state the caller left.
            Frames(1);
            // Neither a sound's index nor the idle mark of -1, so a reading that failed shows up
            // as -2 in the result.
            int current = -2;
            EXPECT_EQ(Run([&] {
                          const Value sound = VoiceOf(queue)[soundCurrent];
                          current = sound == undefined ? -1 : static_cast<int>(sound.Real());
                      }),
                      "");
            // Only changes are kept. A sound that loops or follows itself directly appears once,
            // so {A} stands for A playing on as well as for A starting again.
            if (seen.empty() || seen.back() != current) seen.push_back(current);
        }
        return seen;
    }

    Value Make(double behaviour, bool loop, const std::vector<int>& sounds, const Value& fadeIn = undefined)
    {
        Value queue;
        EXPECT_EQ(Run([&] {
                      queue = game::PlatterQueueCreate(behaviour, loop, undefined, undefined, fadeIn);
                      // The list is set after creation and the queue takes its first sound from it
                      // at the next update, not here.
                      game::PlatterQueueSetArray(queue, List(sounds));
                  }),
                  "");
        return queue;
    }
};

// One row for each pairing of behaviour and queue looping. A trailing -1 in the expected list
// means the queue ran out and went idle; a row without it ends on a sound that goes on playing or
// in a cycle.
TEST_F(PlatterQueueTest, EachBehaviourPlaysTheListInItsOrder)
{
    struct Case {
        double behaviour;
        bool loop;
        std::vector<int> sounds, expected;
    };
    const std::vector<Case> cases = {
        {0, false, {A, B, C}, {A, B, C, -1}},
        {0, true, {A, B, C}, {A, B, C, A, B, C, A}},
        // The last sound loops.
        {2, false, {A, B, C}, {A, B, C}},
        {2, true, {A, B}, {A, B}},
        {2, true, {A, B, C}, {A, B, C, A, B, C, A}},
        // One sound that goes back to the list plays once: the list is
        // empty when it ends.
        {0, true, {A}, {A, -1}},
        {1, false, {A, B}, {A}},
        // Any other behaviour plays each sound once.
        {7, false, {A, B}, {A, B, -1}},
    };
    for (const Case& c : cases) {
        const Value queue = Make(c.behaviour, c.loop, c.sounds);
        // Fifty frames leave room for the seven turns the cycling rows list. Sequences of up to
        // six entries are compared whole, so a sound too many in a short row is still noticed.
        std::vector<int> seen = Sequence(queue, 50);
        // A queue that cycles is compared over its first turns.
        if (seen.size() > 6) seen.resize(c.expected.size());
        EXPECT_EQ(seen, c.expected) << "behaviour " << c.behaviour << " loop " << c.loop;
        // Ends the row's queue, with a frame for that to take effect, so that no queue plays on
        // beside the next row's.
        EXPECT_EQ(Run([&] { game::PlatterQueueDestroy(queue); }), "");
        Frames(1);
    }
}

TEST_F(PlatterQueueTest, AnIdleQueueStartsWhatIsPushedAndBehavioursChangeTheLoopFlag)
{
    // With nothing in its list the queue stays idle but alive, and a sound pushed later starts it
    // without any further call.
    const Value queue = Make(0, false, {});
    EXPECT_EQ(Sequence(queue, 5), std::vector<int>{-1});
    EXPECT_EQ(Run([&] { game::PlatterQueuePushBottom(queue, SoundAsset{D}); }), "");
    // Twelve frames hold D's six and some of the idle time after it, so both the start and the
    // return to idle are seen.
    EXPECT_EQ(Sequence(queue, 12), (std::vector<int>{D, -1}));

    const Value looping = Make(1, false, {A, B});
    // Twenty frames are more than three lengths of A, so seeing nothing else shows that behaviour
    // 1 loops the first sound and holds B back.
    EXPECT_EQ(Sequence(looping, 20), std::vector<int>{A});
    EXPECT_EQ(Run([&] {
                  EXPECT_TRUE(game::PlatterGetLoop(looping).Truth());
                  // Changing to behaviour 0 also takes the loop flag off the sound already
                  // playing. A then ends after its current pass and B follows, as the next
                  // sequence shows.
                  game::PlatterQueueSetBehaviour(looping, 0);
                  EXPECT_FALSE(game::PlatterGetLoop(looping).Truth());
              }),
              "");
    EXPECT_EQ(Sequence(looping, 12), (std::vector<int>{A, B, -1}));
    // The queue is idle by now and reports no looping.
    EXPECT_EQ(Run([&] { EXPECT_FALSE(game::PlatterGetLoop(looping).Truth()); }), "");

    // Set without applying, the playing sound keeps its flag.
    const Value kept = Make(1, false, {A, B});
    // Lets A start under behaviour 1, so that there is a playing sound with its loop flag set.
    Frames(1);
    EXPECT_EQ(Run([&] {
                  // Behaviour 2 loops only the last sound and B is still waiting, so applying it
                  // would have cleared A's flag. The false leaves the change to later sounds.
                  game::PlatterQueueSetBehaviour(kept, 2, false);
                  EXPECT_TRUE(game::PlatterGetLoop(kept).Truth());
              }),
              "");
}

// A handle is a fixed upper part plus a count from zero. The exact values hold only because the
// library has just been started and no queue was made before these two.
TEST_F(PlatterQueueTest, QueueHandlesAreTaggedSerialNumbers)
{
    EXPECT_EQ(Run([] {
                  const Value first = game::PlatterQueueCreate(0, false);
                  const Value second = game::PlatterQueueCreate(0, false);
                  EXPECT_EQ(first.Int64(), 0x6660666000000000);
                  EXPECT_EQ(second.Int64(), 0x6660666000000001);
                  EXPECT_EQ(Text(calls::instanceof(VoiceOf(first))), "__PlatterClassVoiceQueue");
                  EXPECT_EQ(Text(calls::instanceof(VoiceOf(second))), "__PlatterClassVoiceQueue");
                  // A queue is updated from its creation on, even with an empty list; otherwise a
                  // later push would never be noticed.
                  EXPECT_TRUE(Updating(VoiceOf(first)));
                  // At full gain a voice reports 0.5, the same halving that shows in the engine's
                  // gain of the sound it plays.
                  EXPECT_DOUBLE_EQ(game::PlatterGetFinalGain(first).Real(), 0.5);
              }),
              "");
}

// Behaviour 1 loops A, so a move to B can only come from the stop or the fade and not from A
// running out.
TEST_F(PlatterQueueTest, StopAndFadesEndOnlyTheCurrentSound)
{
    const Value stopped = Make(1, false, {A, B});
    Frames(1);
    EXPECT_EQ(Run([&] { game::PlatterStop(stopped); }), "");
    // B is current after the very next frame, with no idle frame between the two.
    EXPECT_EQ(Sequence(stopped, 3), (std::vector<int>{B}));

    const Value fading = Make(1, false, {A, B});
    Frames(1);
    // The last argument decides how the fade ends: false stops the sound, which lets the queue
    // move on, and true pauses it, which holds the queue where it is.
    EXPECT_EQ(Run([&] { game::PlatterFadeOut(fading, 4, false); }), "");
    EXPECT_EQ(Sequence(fading, 20), (std::vector<int>{A, B}));
    EXPECT_EQ(Run([&] {
                  // The fade-out factor must be back at 1 for the new sound. Left at the 0 that
                  // ended A, it would keep B silent.
                  EXPECT_EQ(VoiceOf(fading)[names::gainFadeOut].get().Real(), 1);
                  EXPECT_NEAR(calls::audio_sound_get_gain(VoiceOf(fading)[voiceCurrentVar]).Real(), 0.5, 1e-6);
              }),
              "");

    const Value pausing = Make(1, false, {A, B});
    Frames(1);
    EXPECT_EQ(Run([&] { game::PlatterFadeOut(pausing, 4, true); }), "");
    // The faded sound stays current while paused, so B does not get its turn.
    EXPECT_EQ(Sequence(pausing, 20), (std::vector<int>{A}));
    EXPECT_EQ(Run([&] {
                  EXPECT_TRUE(game::PlatterIsPaused(pausing).Truth());
                  // Resuming goes through the queue's handle; the caller needs no handle of the
                  // sound inside it.
                  game::PlatterResume(pausing);
                  EXPECT_FALSE(game::PlatterIsPaused(pausing).Truth());
              }),
              "");
}

// The fade-in is a rate of gain per second and applies to the sounds the queue starts. At 2 a
// second, full gain takes half a second.
TEST_F(PlatterQueueTest, FadeInsRiseFromSilenceAndAQuickOneIsHeardAtOnce)
{
    const Value slow = Make(1, false, {A}, 2);
    // The first update starts the sound silent, the next ones raise it.
    Frames(2);
    EXPECT_EQ(Run([&] {
                  // One frame to start silent and one to rise gives about 2 / 60, or 0.033. The
                  // tolerance of 0.01 allows for a frame of uneven length.
                  EXPECT_NEAR(VoiceOf(slow)[gainLocalVar].get().Real(), 2.0 / 60, 0.01);
                  EXPECT_EQ(game::PlatterQueueGetFadeIn(slow).Real(), 2);
              }),
              "");
    // With the two frames before, that is 37, past the 30 the rise needs, so the gain must have
    // stopped at exactly 1.
    Frames(35);
    EXPECT_EQ(Run([&] { EXPECT_EQ(VoiceOf(slow)[gainLocalVar].get().Real(), 1); }), "");

    // A rate above 100 gives the new sound its gain at once.
    const Value quick = Make(1, false, {B}, 150);
    Frames(6);
    EXPECT_EQ(Run([&] {
                  const Value voice = VoiceOf(quick);
                  EXPECT_EQ(voice[gainLocalVar].get().Real(), 1);
                  EXPECT_NEAR(calls::audio_sound_get_gain(voice[voiceCurrentVar]).Real(), 0.5, 1e-6);
              }),
              "");
}

// Setting up a template again reaches the queues made from it at once. What happens depends on
// whether the new list still has the sound that is playing.
TEST_F(PlatterQueueTest, ATemplateRefreshTurnsTheListOrStopsASoundItNoLongerHas)
{
    Value queue;
    EXPECT_EQ(Run([&] {
                  game::PlatterSetupQueueTemplate("t"_s, List({A, B, C, D}), 0, true);
                  queue = game::PlatterQueueCreateFromTemplate("t"_s);
              }),
              "");
    // Eight frames take the queue through A's six and into B, so B is current when the template is
    // set again.
    EXPECT_EQ(Sequence(queue, 8), (std::vector<int>{A, B}));
    EXPECT_EQ(Run([&] {
                  // The same list again leaves B playing and turns the list to start behind it: A,
                  // B, C, D becomes C, D, A, B, so the order goes on where it was.
                  game::PlatterSetupQueueTemplate("t"_s, List({A, B, C, D}), 0, true);
                  EXPECT_EQ(Text(game::PlatterQueueGetArray(queue)), Text(List({C, D, A, B})));
                  // Pushed to the top, E comes next, ahead of C, and the playing B is not cut
                  // short.
                  game::PlatterQueuePushTop(queue, SoundAsset{E});
              }),
              "");
    std::vector<int> seen;
    // Goes one frame at a time and stops as soon as E is seen, so E has only just begun when the
    // template is refreshed below. Twenty frames is the limit should E never come.
    for (int f = 0; f < 20 && (seen.empty() || seen.back() != E); ++f) {
        const std::vector<int> step = Sequence(queue, 1);
        if (seen.empty() || seen.back() != step.back()) seen.push_back(step.back());
    }
    EXPECT_EQ(seen, (std::vector<int>{B, E}));
    // The call with the unknown name comes last because its error ends the script; the checks
    // before it have to be done by then.
    EXPECT_EQ(Run([&] {
                  // E plays; a list without it stops it and starts the list's first.
                  game::PlatterSetupQueueTemplate("t"_s, List({A, B, C, D}), 0, true);
                  // The change to A shows without a frame in between, and A has left the list it
                  // was taken from.
                  EXPECT_EQ(VoiceOf(queue)[soundCurrent].get().Real(), A);
                  EXPECT_EQ(Text(game::PlatterQueueGetArray(queue)), Text(List({B, C, D})));
                  // A queue of another template is left alone.
                  EXPECT_EQ(Text(game::PlatterQueueCreateFromTemplate("nope"_s)), "");
              }),
              "Platter:\nQueue template with name \"nope\" not found\n ");
}

TEST_F(PlatterQueueTest, TheListFunctionsAndDestruction)
{
    EXPECT_EQ(Run([] {
                  const Value queue = game::PlatterQueueCreate(0, false);
                  // Setting the bottom of an empty list adds the sound. Further down, with A and B
                  // in the list, it replaces the last one and gives A, C.
                  game::PlatterQueueSetBottom(queue, SoundAsset{A});
                  game::PlatterQueuePushBottom(queue, SoundAsset{B});
                  game::PlatterQueueSetBottom(queue, SoundAsset{C});
                  EXPECT_EQ(Text(game::PlatterQueueGetArray(queue)), Text(List({A, C})));
                  const Value copy = game::PlatterQueueGetArray(queue);
                  calls::array_push(copy, SoundAsset{D});
                  const Value given = List({B});
                  game::PlatterQueueSetArray(queue, given);
                  // Pushed after the array was handed over, E must not appear in the queue, which
                  // keeps a list of its own.
                  calls::array_push(given, SoundAsset{E});
                  EXPECT_EQ(Text(game::PlatterQueueGetArray(queue)), Text(List({B})));
                  EXPECT_TRUE(game::PlatterQueueContains(queue, SoundAsset{B}) == true);
                  EXPECT_TRUE(game::PlatterQueueContains(queue, SoundAsset{A}) == false);
                  game::PlatterQueueClear(queue);
                  EXPECT_TRUE(game::PlatterQueueContains(queue, SoundAsset{B}) == false);
                  game::PlatterQueueSetLoop(queue, true);
                  EXPECT_TRUE(game::PlatterQueueGetLoop(queue) == true);
                  // Called without a rate, it sets the default of 1.
                  game::PlatterQueueSetFadeIn(queue);
                  EXPECT_EQ(game::PlatterQueueGetFadeIn(queue).Real(), 1);
                  EXPECT_EQ(game::PlatterQueueGetBehaviour(queue).Real(), 0);
                  EXPECT_TRUE(game::PlatterWillStop(queue) == true);
                  // Handles of no queue.
                  const Value sound = game::PlatterPlay(SoundAsset{A});
                  // A plain sound's voice, an empty value, and a number with the upper part of a
                  // queue handle but a serial not given out. The queries answer undefined and the
                  // push does nothing, without raising an error.
                  for (const Value& other : {sound, Value(), Value(integer(0x6660666000000099))}) {
                      EXPECT_TRUE(game::PlatterQueueContains(other, SoundAsset{A}) == undefined);
                      EXPECT_TRUE(game::PlatterQueueGetArray(other) == undefined);
                      EXPECT_TRUE(game::PlatterQueueGetBehaviour(other) == undefined);
                      game::PlatterQueuePushBottom(other, SoundAsset{A});
                  }
              }),
              "");
    const Value queue = Make(0, false, {A, B});
    Frames(1);
    EXPECT_EQ(Run([&] {
                  // A is playing and no longer waits in the list, yet it counts as contained: the
                  // current sound is looked at as well.
                  EXPECT_TRUE(game::PlatterQueueContains(queue, SoundAsset{A}) == true);
                  game::PlatterQueueDestroy(queue);
                  EXPECT_FALSE(game::PlatterIsPlaying(queue).Truth());
              }),
              "");
    // Destruction silences the queue at once, but its updates are only checked for having ended
    // after two frames.
    Frames(2);
    EXPECT_EQ(Run([&] {
                  EXPECT_FALSE(Updating(VoiceOf(queue)));
                  // The list can still be read through the old handle, and B is still in it, so
                  // the destroyed queue did not go on to its next sound.
                  EXPECT_EQ(Text(game::PlatterQueueGetArray(queue)), Text(List({B})));
              }),
              "");
}

// A template's text export.
std::string TextOf(const Value& entry)
{
    const Value buffer = calls::buffer_create(64, buffer_grow, 1);
    entry[names::ExportQVL](buffer, ""_s, false);
    // The zero byte ends the string, so the read below stops there. The seek then goes back to the
    // start, as reading begins at the buffer's current position.
    buffer_write(buffer, buffer_u8, 0);
    buffer_seek(buffer, 0, 0);
    const std::string text = Text(buffer_read(buffer, buffer_string));
    calls::buffer_delete(buffer);
    return text;
}

// First the two errors, then three templates whose exports show how the keys were read and which
// settings are left out.
TEST_F(PlatterQueueTest, TheTemplateImportReadsItsKeysAndTheExportsWriteWhatDiffersFromTheDefaults)
{
    // The sounds are missing here too, but the unsupported key is the error reported.
    EXPECT_EQ(Run([] { game::__PlatterImportQueueTemplateJSON(Struct({{queueTemplateKey, "x"_s}, {pitchKey, 1}})); }),
              "Platter:\nQueue template property .pitch not supported\n ");
    EXPECT_EQ(Run([] { game::__PlatterImportQueueTemplateJSON(Struct({{queueTemplateKey, "x"_s}})); }),
              "Platter:\nQueue template \"x\" property .sounds must be defined\n ");
    // Template "a" gives its sounds as undefined and a single name under the other key, which ends
    // up as a list of one. It also gives both spellings of the behaviour, and the export's 2 shows
    // that behaviorKey wins over behaviourKey.
    EXPECT_EQ(Run([] {
                  game::__PlatterImportQueueTemplateJSON(Struct({{queueTemplateKey, "a"_s},
                                                                 {soundsKey, undefined},
                                                                 {soundKey, "snd_001"_s},
                                                                 {behaviorKey, 2},
                                                                 {behaviourKey, 1},
                                                                 {loopQueueKey, true}}));
                  game::__PlatterImportQueueTemplateJSON(
                      Struct({{queueTemplateKey, "w"_s}, {soundsKey, "snd_00*"_s}}));
                  game::PlatterSetupQueueTemplate("e"_s, Array(), 0, false);
                  const Value dict = System()[queueTemplateDict];
                  const Value a = calls::variable_struct_get(dict, "a"_s), w = calls::variable_struct_get(dict, "w"_s);
                  EXPECT_EQ(TextOf(a), "{\n    queueTemplate: \"a\",\n    sounds: [snd_001],\n    behavior: 2,\n"
                                       "    loopQueue: true,\n},\n");
                  // The pattern is written back as the text it was given, not as the sounds it
                  // matched, and the behaviour and looping are left out because they are at their
                  // defaults.
                  EXPECT_EQ(TextOf(w), "{\n    queueTemplate: \"w\",\n    sounds: \"snd_00*\",\n},\n");
                  EXPECT_EQ(TextOf(calls::variable_struct_get(dict, "e"_s)),
                            "{\n    queueTemplate: \"e\",\n    sounds: [snd_152],\n},\n");
                  // Inside the template the pattern has been resolved: snd_00* matches snd_000 to
                  // snd_009, ten sounds.
                  EXPECT_EQ(calls::array_length(calls::variable_struct_get(w, "__soundArray"_s)).Real(), 10);
                  const Value json = w[names::ExportJSON]();
                  EXPECT_EQ(Text(calls::variable_struct_get(json, "sounds"_s)), "snd_00*");
                  // Two names, so the struct export leaves out the defaults just as the text does.
                  EXPECT_EQ(calls::array_length(calls::struct_get_names(json)).Real(), 2);
              }),
              "");
}

} // namespace platter_queue_test
