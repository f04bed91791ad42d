// The typist itself: its queries before and after it is attached, the
// direction changes that restart it and those that do not, the windows a
// resume opens, the progress it reports, the delay keys, the sound set-ups,
// the synchronisation errors and the attachment to elements and pages.

#include <cmath>
#include <string>
#include <vector>

#include "tests/game/dozadovi/typist/TypistGame.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;
using namespace dozadovi_test;
using namespace typist_test;

// Tests the typist mostly by setting its fields by hand and reading them back, with few real
// frames. The reveal is held in six numbers, three windows of a head and a tail each, and
// __window_index points at the head of the active one. Windows reads these numbers and SetWindows
// puts a chosen progress in place, so a test can tell a restart, which brings the starting values
// back, from a call that keeps the progress. Attaching to a new element or page resets the
// windows, so a progress has to be set after __associate.
std::vector<double> Windows(const Value& typist)
{
    std::vector<double> out;
    const Value w = typist[__window_array];
    for (int32_t i = 0; i < w.ArrayLength(); ++i) out.push_back(Value(w[Value(i)]).Real());
    return out;
}

// Needs six values, since the loop reads that many whatever the vector holds. The index should be
// even (0, 2 or 4) to point at a head; the value after it is the tail.
void SetWindows(const Value& typist, std::vector<double> values, int32_t index)
{
    Value w = array_create(6, 0);
    for (int32_t i = 0; i < 6; ++i) w[Value(i)] = values[static_cast<size_t>(i)];
    typist[__window_array] = w;
    typist[__window_index] = index;
}

class TypistObject : public TypistGame {};

TEST_F(TypistObject, ANewTypistAndAnAttachedOneThatWasNeverStarted)
{
    Run([] {
        Value t = Keep(game::dozadovi_typist(undefined));
        // Without an element the state is 0. Once attached it is 1 even though neither in nor out
        // was called: such a typist shows the whole text, while its position stays 0.
        EXPECT_EQ(Value(t[get_state]()).Real(), 0);
        EXPECT_EQ(Value(t[get_position]()).Real(), 0);
        EXPECT_TRUE(Value(t[get_text_element]()).IsUndefined());
        EXPECT_FALSE(Value(t[get_paused]()).Truth());
        EXPECT_FALSE(Value(t[get_skip]()).Truth());
        EXPECT_FALSE(Value(t[__per_line]).Truth()) << "per-line mode is off unless asked for";
        // The kind is checked because the default ease is held as a 64-bit integer, not as a real
        // or a function.
        EXPECT_EQ(Value(t[__ease_method]).Kind(), static_cast<uint32_t>(KIND_INT64));

        Value e = Element("Hello");
        t[__associate](e);
        EXPECT_EQ(Value(t[get_state]()).Real(), 1);
        EXPECT_EQ(Value(t[get_position]()).Real(), 0);
        EXPECT_TRUE(Value(t[get_text_element]()) == e);
    });
}

TEST_F(TypistObject, OnlyAStartOrAChangeOfDirectionRestarts)
{
    Run([] {
        Value t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 3);
        // A start puts the first head at 0 and fills the other five values with minus the
        // smoothness, here -3, so the tail trails the head by the width of the soft edge.
        EXPECT_EQ(Windows(t), (std::vector<double>{0, -3, -3, -3, -3, -3}));
        EXPECT_EQ(Value(t[__window_index]).Real(), 0);

        // A made-up progress, with the head at 4 and the tail at 2, which a restart would wipe
        // out.
        SetWindows(t, {4, 2, -3, -3, -3, -3}, 0);
        t[__last_character] = 5;
        // The same direction again: the new speed and smoothness are taken over, but the windows
        // and the last character stay.
        t[in](2, 1);
        EXPECT_EQ(Windows(t)[0], 4) << "in while revealing keeps the progress";
        EXPECT_EQ(Value(t[__last_character]).Real(), 5);
        EXPECT_EQ(Value(t[__speed]).Real(), 2);
        EXPECT_EQ(Value(t[__smoothness]).Real(), 1);

        // The third argument asks for hiding from the end. The change of direction restarts, and
        // the fill is now -2 from the new smoothness.
        t[out](1, 2, true);
        EXPECT_EQ(Windows(t), (std::vector<double>{0, -2, -2, -2, -2, -2})) << "out after in restarts";
        EXPECT_TRUE(Value(t[__backwards]).Truth());
        SetWindows(t, {3, 1, -2, -2, -2, -2}, 0);
        // Leaving out the third argument turns backwards off even though this call does not
        // restart, so the flag follows the latest call and not the latest start.
        t[out](1, 2);
        EXPECT_EQ(Windows(t)[0], 3) << "out while hiding keeps the progress";
        EXPECT_FALSE(Value(t[__backwards]).Truth());
        t[in](1, 0);
        EXPECT_EQ(Windows(t)[0], 0) << "in after out restarts";
    });
}

TEST_F(TypistObject, UnpauseOpensTheNextWindowOnlyWhenPaused)
{
    Run([] {
        Value t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 2);
        // The second window is active, with its head at 7.5 and its tail at 6.
        SetWindows(t, {1, 0, 7.5, 6, -2, -2}, 2);
        t[skip]();
        t[unpause]();
        EXPECT_EQ(Windows(t), (std::vector<double>{1, 0, 7.5, 6, -2, -2})) << "not paused: no window";
        EXPECT_FALSE(Value(t[get_skip]()).Truth()) << "but the skip is cleared";

        std::vector<double> indices;
        // Each resume moves the index on by two and wraps after the third window: from 2 to 4,
        // then 0, then 2. The first new window takes over the head of 7.5 and starts its tail at
        // 7.5 - 2 = 5.5, while the older windows keep their values and so the glyphs they
        // revealed.
        for (int i = 0; i < 3; ++i) {
            t[ty::pause]();
            t[unpause]();
            indices.push_back(Value(t[__window_index]).Real());
            if (i == 0) {
                EXPECT_EQ(Windows(t), (std::vector<double>{1, 0, 7.5, 6, 7.5, 5.5}));
            }
        }
        EXPECT_EQ(indices, (std::vector<double>{4, 0, 2}));
        EXPECT_FALSE(Value(t[get_paused]()).Truth());
    });
}

TEST_F(TypistObject, TheStateRunsFromZeroToTwo)
{
    struct Case {
        const char* what;
        bool revealing;
        double smoothness, head, tail; // head and tail from the count back
        bool delay_running;
        double expected;
    };
    // A page of ten counted positions.
    const std::vector<Case> cases = {
        {"head at the count, tail behind", true, 2, 0, 2, false, 10.0 / 12},
        {"tail at the count", true, 2, 0, 0, false, 1},
        {"part way", true, 2, 6, 8, false, 4.0 / 12},
        {"half, no smoothness", true, 0, 5, 5, false, 0.5},
        {"half hidden", false, 0, 5, 5, false, 1.5},
        {"all shown but a delay runs", true, 2, 0, 0, true, 1 - 2 * 0.00001},
    };
    Run([&] {
        Value e = Element("012345678");
        const Value model = e[__get_model](true);
        // Nine characters give a count of ten because the closing position is included. The
        // numbers in the table rest on this.
        ASSERT_EQ(Value(At(model[__get_page_array](), 0)[__character_count]).Real(), 10);
        // A copy of each row, because the distances from the count are turned into positions in
        // place: a head of 6 becomes 10 - 6 = 4.
        for (Case c : cases) {
            c.head = 10 - c.head;
            c.tail = 10 - c.tail;
            Value t = Keep(game::dozadovi_typist(undefined));
            if (c.revealing) {
                t[in](1, c.smoothness);
            } else {
                t[out](1, c.smoothness);
            }
            // Has to come before SetWindows, since attaching to a new element would reset the
            // windows just set.
            t[__associate](e);
            SetWindows(t, {c.head, c.tail, 0, 0, 0, 0}, 0);
            t[__delay_paused] = c.delay_running;
            EXPECT_NEAR(Value(t[get_state]()).Real(), c.expected, 1e-9) << c.what;
        }
        Value t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 0);
        t[__associate](e);
        t[__last_page] = 3;
        EXPECT_EQ(Value(t[get_state]()).Real(), 1) << "a page beyond the element's";
    });
}

TEST_F(TypistObject, ACollectedElementReadsAsGone)
{
    Run([] {
        Value t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 0);
        // Not passed to Keep, so that nothing in the test holds the element once this block ends.
        // The typist is kept, and the last block finds it again through kept.
        Value e = game::dozadovi("gone"_s);
        t[__associate](e);
        // Undrawn for long enough that the element cache lets it go.
        e[__last_drawn] = Value(game::__dozadovi_system()[__state][__frames]) - 20;
    });
    ASSERT_TRUE(RunFrames(3));
    // The order matters: the frames before let the element cache drop its reference, only then can
    // the collection free the element, and the frames after it come before the typist is asked.
    Run([] { gc_collect(); });
    ASSERT_TRUE(RunFrames(2));
    Run([] {
        Value t = At(kept, 0);
        // A typist whose element is gone reports 2, the end of the range, and not the 0 of one
        // that was never attached.
        EXPECT_EQ(Value(t[get_state]()).Real(), 2);
        EXPECT_TRUE(Value(t[get_text_element]()).IsUndefined());
        Value e = Element("back");
        t[__associate](e);
        EXPECT_TRUE(Value(t[get_text_element]()) == e) << "the next element attaches it again";
    });
}

TEST_F(TypistObject, DelayKeysNameCharactersAndPairs)
{
    Run([] {
        Value t = Keep(game::dozadovi_typist(undefined));
        t[character_delay_add]("a"_s, 50);
        t[character_delay_add]("ab"_s, 100);
        // Only the first two characters make the key, so this overwrites the delay of "ab" with
        // 120. That is why three keys are left after four calls.
        t[character_delay_add]("abc"_s, 120);
        // A number is taken as the character code itself, so the key is "65".
        t[character_delay_add](65, 10);
        const Value dict = t[__character_delay_dict];
        EXPECT_TRUE(Value(t[__character_delay]).Truth());
        EXPECT_EQ(Value(variable_struct_get(dict, "97"_s)).Real(), 50);
        // The key of a pair holds the first code in the low 32 bits and the second above them: 98
        // * 4294967296 + 97 = 420906795105 for "ab".
        EXPECT_EQ(Value(variable_struct_get(dict, "420906795105"_s)).Real(), 120) << "the third character is ignored";
        EXPECT_EQ(Value(variable_struct_get(dict, "65"_s)).Real(), 10);
        EXPECT_EQ(Value(variable_struct_get_names(dict)).ArrayLength(), 3);
        t[character_delay_remove]("ab"_s);
        EXPECT_FALSE(variable_struct_exists(dict, "420906795105"_s).Truth());
        EXPECT_TRUE(variable_struct_exists(dict, "97"_s).Truth()) << "only the pair goes";
        // Other delays remain, so the switch stays on; the clear below turns it off and empties
        // the set.
        EXPECT_TRUE(Value(t[__character_delay]).Truth());
        t[character_delay_clear]();
        EXPECT_FALSE(Value(t[__character_delay]).Truth());
        EXPECT_EQ(Value(variable_struct_get_names(t[__character_delay_dict])).ArrayLength(), 0);
    });
}

TEST_F(TypistObject, SoundSetUps)
{
    Run([&] {
        Value t = Keep(game::dozadovi_typist(undefined));
        // The excepted characters are stored under their codes as text: 32 for the space, 46 for
        // the full stop and 44 for the comma.
        t[sound_per_char](Sound(kTick), 1, 2, " .,"_s);
        EXPECT_TRUE(Value(t[__sound_per_char]).Truth());
        EXPECT_TRUE(Value(t[__sound_per_char_exception]).Truth());
        const Value dict = t[__sound_per_char_exception_dict];
        for (const char* code : {"32", "46", "44"}) {
            EXPECT_TRUE(variable_struct_exists(dict, Value::String(code)).Truth()) << code;
        }
        EXPECT_EQ(Value(variable_struct_get_names(dict)).ArrayLength(), 3);
        // Without the last argument the exceptions are only switched off. The old set survives, so
        // code that reads it has to look at the flag first.
        t[sound_per_char](Array(Sound(kTick), Sound(kTock)), 1, 1);
        EXPECT_FALSE(Value(t[__sound_per_char_exception]).Truth());
        EXPECT_TRUE(Value(t[__sound_per_char_exception_dict]) == dict) << "the old set stays in place";
        EXPECT_EQ(Value(t[__sound_array]).ArrayLength(), 2);

        // A single sound is wrapped into an array like a list of them, and the call takes the
        // typist out of per-character mode.
        t[sound](Sound(kTick), 100, 1, 1);
        EXPECT_EQ(Value(t[__sound_array]).ArrayLength(), 1);
        EXPECT_TRUE(Value(At(t[__sound_array], 0)) == Sound(kTick));
        EXPECT_EQ(Value(t[__sound_gain]).Real(), 1);
        EXPECT_FALSE(Value(t[__sound_per_char]).Truth());
    });
}

TEST_F(TypistObject, SynchronisingNeedsAPlayingInstance)
{
    std::string asset = ErrorOf([&] { game::dozadovi_typist(undefined)[sync_to_sound](3); });
    EXPECT_NE(asset.find("Cannot synchronise to a sound asset. Please provide a sound instance (as returned by "
                         "audio_play_sound())"),
              std::string::npos)
        << asset;
    double stopped = -1;
    // Played and stopped at once, which leaves a real instance number whose sound no longer plays.
    Run([&] {
        const Value voice = audio_play_sound(Sound(kTock), 1, false);
        stopped = voice.Real();
        audio_stop_sound(voice);
    });
    // Makes sure that the number lies in the range of instances, so that the error below is about
    // a stopped sound and not about an asset.
    ASSERT_GE(stopped, 400000);
    const std::string named = ErrorOf([&] { game::dozadovi_typist(undefined)[sync_to_sound](stopped); });
    // Converted to an integer because std::to_string would write a double with six decimals, which
    // the message does not have.
    EXPECT_NE(named.find("Sound instance " + std::to_string(static_cast<int64_t>(stopped)) +
                         " is not playing\n"),
              std::string::npos)
        << named;
    EXPECT_NE(named.find("Cannot sync to a stopped sound instance"), std::string::npos) << named;
    Run([&] {
        Value t = Keep(game::dozadovi_typist(undefined));
        // Both kinds of hold are set first, since synchronising has to release the typist from
        // either.
        t[ty::pause]();
        t[__delay_paused] = true;
        const Value voice = audio_play_sound(Sound(kLong), 1, false);
        t[sync_to_sound](voice);
        EXPECT_FALSE(Value(t[__paused]).Truth());
        EXPECT_FALSE(Value(t[__delay_paused]).Truth());
        EXPECT_TRUE(Value(t[__sync_started]).Truth());
        EXPECT_TRUE(Value(t[__sync_instance]) == voice);
        audio_stop_sound(voice);
    });
}

TEST_F(TypistObject, AttachingToAnotherElementOrPageRestarts)
{
    Run([] {
        Value e = Element("one two three four five six");
        // Narrow and low enough to split the text over pages; the assertion below makes sure that
        // page 1 exists.
        e[wrap](40, 18);
        ASSERT_GE(Value(e[get_page_count]()).Real(), 2);
        Value other = Element("other");
        Value t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 0);
        t[__associate](e);
        // Kept to tell by identity whether attaching made a new reference or left the old one
        // alone.
        const Value weak = t[__last_element];
        SetWindows(t, {3, 3, 0, 0, 0, 0}, 0);
        t[__associate](e);
        EXPECT_EQ(Windows(t)[0], 3) << "same element and page: nothing resets";
        EXPECT_TRUE(Value(t[__last_element]) == weak);

        // Changes the element only. The typist learns of the new page at the next __associate,
        // which compares it with the page it remembers.
        e[page](1);
        t[__associate](e);
        EXPECT_EQ(Windows(t)[0], 0) << "another page resets";
        EXPECT_EQ(Value(t[__last_page]).Real(), 1);

        SetWindows(t, {3, 3, 0, 0, 0, 0}, 0);
        t[__associate](other);
        EXPECT_EQ(Windows(t)[0], 0) << "another element resets";
        EXPECT_FALSE(Value(t[__last_element]) == weak) << "with a new weak reference";
        EXPECT_EQ(Value(t[__last_page]).Real(), 0);
    });
}

TEST_F(TypistObject, ASkipBeforeTheFirstTickSurvivesTheRestartButNotLater)
{
    Run([] {
        Value e = Element("abc");
        Value t = Keep(game::dozadovi_typist(undefined));
        t[in](1, 0);
        t[skip]();
        // Attaching to a first element restarts the typist, yet the skip has not been applied to
        // anything so far and must not be lost.
        t[__associate](e);
        EXPECT_TRUE(Value(t[get_skip]()).Truth()) << "requested before any tick";
        // The tick applies the skip and sets __drawn_since_skip. From then on the request counts
        // as used, and the next change of element clears it.
        t[__tick](e, self);
        EXPECT_TRUE(Value(t[__drawn_since_skip]).Truth());
        t[__associate](Element("xyz"));
        EXPECT_FALSE(Value(t[get_skip]()).Truth()) << "applied to a drawn element, then moved";
    });
}

} // namespace
