// The typist at the events of its text: the registry of user events and its
// warnings, the order events are applied in around a pause, the warnings for
// a pause at the end and an unknown event, arguments that are not numbers
// or too few, the sounds named by events, the completion at whole-number
// speeds and after a skip, and the wait for a synchronised sound.

#include <chrono>
#include <string>
#include <vector>

#include "tests/game/dozadovi/typist/TypistGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;
using namespace game::dz::ty;
using namespace dozadovi_test;
using namespace typist_test;


// Checks how a typist applies the events in its text. Some tests run whole frames through
// TypedFrame, while others put hand-made records on __event_stack and call __process_event_stack
// directly. The recorder callbacks log their calls in Seen().calls, so the expected strings fix
// both the arguments and the order of the calls. Warnings are read back from Output(), which is
// cleared before a step whose warnings must stand alone. Script code runs inside Run, or inside
// ErrorOf where the text of an error, or its absence, is the result.
const Builtin audio_pause_sound{"audio_pause_sound"}, audio_resume_sound{"audio_resume_sound"};

class TypistEvents : public TypistGame {
protected:
    // A typist on the element with recorders for both callbacks.
    static Value Typist(const Value& element, double speed = 1)
    {
        Value t = Keep(game::dozadovi_typist(undefined));
        // With smoothness 0 a window's tail starts level with its head, so no soft edge delays the
        // completion.
        t[in](speed, 0);
        t[function_per_char](Native(Recorder<kPerChar>));
        t[function_on_complete](Native(Recorder<kComplete>));
        t[__associate](element);
        return t;
    }
    // An event record as the generator makes them.
    static Value MakeEvent(const char* event_name, const Value& arguments)
    {
        return New(game::__dozadovi_class_event, Value::String(event_name), arguments);
    }
    // The calls recorded so far, joined.
    static std::string Calls()
    {
        // Each call is followed by a space, the last one too, which is why the expected strings
        // end in one.
        std::string out;
        for (const std::string& c : Seen().calls) out += c + " ";
        return out;
    }
    // Applies the events as the update does on reaching a position.
    bool Apply(const Value& typist, const Value& element, const Value& events)
    {
        bool ok = false;
        Run([&] {
            // Replaces whatever was waiting on the stack, so the result speaks for these events
            // alone.
            typist[__event_stack] = events;
            // True means that the stack was worked through to its end, dropped events included; a
            // pause that stops it gives false.
            ok = Value(typist[__process_event_stack](10, element, self)).Truth();
        });
        return ok;
    }
};

TEST_F(TypistEvents, RegistrationWarnsAndRefusesClashes)
{
    EXPECT_NE(ErrorOf([] { game::dozadovi_typists_add_event(5, Native(Recorder<kMark>)); })
                  .find("Event names should be strings.\n(Input to script was \"5\")"),
              std::string::npos);
    // The name is valid here, so the error can only come from the second argument, a number where
    // a function belongs.
    EXPECT_NE(ErrorOf([] { game::dozadovi_typists_add_event("x"_s, -1); })
                  .find("Invalid function provided\n(Input datatype was \"number\")"),
              std::string::npos);
    // The macro has to exist before the table runs, or the my_macro row would find nothing to
    // clash with.
    Run([] { game::dozadovi_add_macro("my_macro"_s, Native(Recorder<kMark>)); });
    struct Case {
        const char* event_name;
        const char* warning; // nullptr: registered without one
        // Whether the registry holds a function under the name afterwards. It is true for the
        // overwriting row as well, since that warning does not refuse the event.
        bool registered;
    };
    // The order of the rows matters: the first mark registers silently, and only because of it
    // does the second one meet an existing entry and warn.
    const std::vector<Case> cases = {
        {"c_aqua", "Warning! Event name \"c_aqua\" has already been defined as a colour", false},
        {"wave", "Warning! Event name \"wave\" has already been defined as an effect", false},
        {"my_macro", "Warning! Macro name \"my_macro\" has already been defined as a macro", false},
        {"pause", nullptr, true},
        {"mark", nullptr, true},
        {"mark", "Warning! Overwriting event [mark] tied to \"", true},
    };
    for (const Case& c : cases) {
        // Cleared for each row, so that a warning from the row before cannot satisfy this one or
        // spoil a row that expects none.
        ClearOutput();
        Run([&] {
            game::dozadovi_typists_add_event(Value::String(c.event_name), Native(Recorder<kMark>));
            const Value registry = game::__dozadovi_system()[__typewriter_events_map];
            // A refused name must leave nothing callable in the map, so this checks the effect and
            // not only the warning.
            EXPECT_EQ(kit::is_method(ds_map_find_value(registry, Value::String(c.event_name))), c.registered)
                << c.event_name;
        });
        if (c.warning != nullptr) {
            EXPECT_NE(Output().find(c.warning), std::string::npos) << c.event_name << ": " << Output();
        } else {
            EXPECT_EQ(Output().find("Warning!"), std::string::npos) << c.event_name << ": " << Output();
        }
    }
    // A registered command name still pauses.
    Run([&] {
        Value e = Element("abcdef");
        Value t = Typist(e);
        // The loop above tied pause to a recorder. The built-in command still has to win:
        // processing stops with false and the typist is paused.
        t[__event_stack] = Array(MakeEvent("pause", ConstArray()));
        EXPECT_FALSE(Value(t[__process_event_stack](10, e, self)).Truth());
        EXPECT_TRUE(Value(t[get_paused]()).Truth());
    });
}

TEST_F(TypistEvents, APauseHoldsTheEventsBehindItUntilUnpaused)
{
    Run([] { game::dozadovi_typists_add_event("mark"_s, Native(Recorder<kMark>)); });
    Value e, t;
    Run([&] {
        e = Element("a[pause][mark,1]bc");
        t = Typist(e);
    });
    for (int f = 0; f < 4; ++f) TypedFrame(t, e);
    EXPECT_EQ(Calls(), "per_char(struct,1,struct) ") << "held at the pause, the mark waiting";
    // The pause has been taken off the stack and only the mark is left, so the pause cannot hold
    // the typist a second time.
    Run([&] { EXPECT_EQ(Value(t[__event_stack]).ArrayLength(), 1); });
    // Emptied so that the next comparison sees only what follows the unpause.
    Seen().calls.clear();
    Run([&] { t[unpause](); });
    TypedFrame(t, e);
    // The mark's last argument is still 1, the position where it stands in the text, although the
    // next character reported is 2.
    EXPECT_EQ(Calls(), "mark(struct,[1],1) per_char(struct,2,struct) ") << "the mark first, then typing on";
}

TEST_F(TypistEvents, APauseAtTheEndAndAnUnknownEventAreWarnedAndDropped)
{
    Value e, t;
    Run([&] {
        e = Element("ab[pause]");
        t = Typist(e);
    });
    for (int f = 0; f < 4; ++f) TypedFrame(t, e);
    EXPECT_NE(Output().find("Warning! Ignoring [pause] command before the end of a page"), std::string::npos);
    EXPECT_NE(Calls().find("complete"), std::string::npos);
    Run([&] { EXPECT_FALSE(Value(t[get_paused]()).Truth()); });

    ClearOutput();
    // An unknown event does not stop the stack: it is dropped with a warning and the result is
    // true, unlike the false of a pause.
    EXPECT_TRUE(Apply(t, e, Array(MakeEvent("nosuch", ConstArray()))));
    EXPECT_NE(Output().find("Warning! Event [nosuch] not recognised"), std::string::npos) << Output();
}

TEST_F(TypistEvents, ArgumentsThatAreNoNumbersOrTooFewDropTheEvent)
{
    struct Case {
        const char* what;
        const char* event_name;
        std::vector<const char*> arguments;
        // Ties the typist to a playing sound first, so that a sync event is dropped for its
        // argument and not for want of a sound to follow.
        bool synchronised;
    };
    const std::vector<Case> cases = {
        {"a delay with a typo", "delay", {"four"}, false},
        {"a speed with a typo", "speed", {"fast"}, false},
        {"a sync with a typo", "sync", {"soon"}, true},
        {"a sync without its time", "sync", {}, true},
        {"a typist sound with a typo", "__dozadovi_typist_sound__",
         {"typistSound", "snd_typist_tick", "lots", "1", "1"}, false},
        {"a typist sound cut short", "__dozadovi_typist_sound__", {"typistSound", "snd_typist_tick"}, false},
        {"a per-character sound with a typo", "__dozadovi_typist_sound_per_char__",
         {"typistSoundPerChar", "snd_typist_tick", "l", "1"}, false},
    };
    for (const Case& c : cases) {
        ClearOutput();
        Value e, t;
        // Stays at -1 in rows without a sound, and the clean-up at the end of the loop stops a
        // voice only if it is 0 or more.
        double voice = -1;
        Run([&] {
            e = Element("abc");
            t = Typist(e);
            if (c.synchronised) {
                voice = audio_play_sound(Sound(kLong), 1, false).Real();
                t[sync_to_sound](voice);
            }
        });
        Value arguments;
        Run([&] {
            // Built by pushing because the number of arguments differs by row; the sync without
            // its time gets an empty array.
            arguments = ConstArray();
            for (const char* a : c.arguments) array_push(arguments, Value::String(a));
        });
        std::string error = ErrorOf([&] {
            // A valid speed event stands behind the bad one. An inline speed of 2 afterwards shows
            // that the stack ran on, and in the row where the bad event is itself a speed, that
            // the typo left no value behind.
            t[__event_stack] = Array(MakeEvent(c.event_name, arguments), MakeEvent("speed", ConstArray("2"_s)));
            EXPECT_TRUE(Value(t[__process_event_stack](10, e, self)).Truth()) << c.what;
        });
        EXPECT_EQ(error, "<no error>") << c.what;
        // Only the start of the warning is matched, since the name in the brackets changes with
        // the row.
        EXPECT_NE(Output().find("Warning! Event ["), std::string::npos) << c.what << ": " << Output();
        Run([&] {
            EXPECT_FALSE(Value(t[__delay_paused]).Truth()) << c.what;
            EXPECT_FALSE(Value(t[__sync_paused]).Truth()) << c.what;
            EXPECT_EQ(Value(t[__inline_speed]).Real(), 2) << c.what << ": the next event still applies";
            // Still undefined in each row, so a sound event with bad or missing arguments is
            // dropped whole and sets none of its parts.
            EXPECT_TRUE(Value(t[__sound_array]).IsUndefined()) << c.what;
            if (voice >= 0) audio_stop_sound(voice);
        });
    }
}

TEST_F(TypistEvents, SoundEventsPlayAndSetTheTypingSound)
{
    Value e, t;
    Run([&] {
        e = Element("abc");
        t = Typist(e);
        t[set_sound_tag_gain](0.25);
    });
    {
        // The recorder lives in a block of its own and so watches only the playback event, not the
        // typing sounds set up below.
        game_test::ShaderRecorder plays({"audio_play_sound"});
        EXPECT_TRUE(Apply(t, e, Array(MakeEvent("__dozadovi_audio_playback__", ConstArray(Sound(kTock))))));
        ASSERT_EQ(plays.Calls().size(), 1u);
        // The arguments of audio_play_sound in order: sound, priority 1, no loop, gain 0.25,
        // offset 0 and pitch 1. The gain is the one given to set_sound_tag_gain above.
        EXPECT_EQ(plays.Calls()[0].values, (std::vector<double>{kTock, 1, 0, 0.25, 0, 1}));
    }
    Run([&] {
        // The second argument is one string that lists three names, of which two are sounds, hence
        // the array length of 2. The overlap and the lowest and highest pitch follow as strings
        // and are read as numbers.
        Value list = ConstArray("typistSound"_s, "[\"snd_typist_tock\", \"nothing\", \"snd_typist_tick\"]"_s,
                                "100"_s, "0.5"_s, "1.5"_s);
        t[__event_stack] = Array(MakeEvent("__dozadovi_typist_sound__", list));
        t[__process_event_stack](10, e, self);
        EXPECT_FALSE(Value(t[__sound_per_char]).Truth());
        EXPECT_EQ(Value(t[__sound_array]).ArrayLength(), 2) << "the name that is no sound is left out";
        EXPECT_EQ(Value(t[__sound_overlap]).Real(), 100);
        EXPECT_EQ(Value(t[__sound_pitch_max]).Real(), 1.5);

        // Applied to the same typist, so __sound_per_char has to turn from false to true. Here a
        // single name stands in place of a list and still ends up in an array, and the last
        // argument holds the excepted characters.
        t[__event_stack] = Array(MakeEvent("__dozadovi_typist_sound_per_char__",
                                           ConstArray("typistSoundPerChar"_s, "snd_typist_tock"_s, "1"_s, "2"_s,
                                                      " ."_s)));
        t[__process_event_stack](10, e, self);
        EXPECT_TRUE(Value(t[__sound_per_char]).Truth());
        EXPECT_TRUE(Value(At(t[__sound_array], 0)) == Sound(kTock));
        EXPECT_TRUE(Value(t[__sound_per_char_exception]).Truth());
    });
}

TEST_F(TypistEvents, WholeNumberSpeedsAndSkipsComplete)
{
    FrameLength(16666);
    Value e, t;
    Run([&] {
        e = Element("abc");
        t = Typist(e);
    });
    TypedFrame(t, e);
    EXPECT_EQ(Calls(), "per_char(struct,1,struct) ") << "the first character is called in the first frame";
    // Seven frames in all are more than the text needs, so a per-character call or a completion
    // made twice would show. The three letters give four per-character calls because the page's
    // closing position counts too.
    for (int f = 0; f < 6; ++f) TypedFrame(t, e);
    EXPECT_EQ(Calls(), "per_char(struct,1,struct) per_char(struct,2,struct) per_char(struct,3,struct) "
                       "per_char(struct,4,struct) complete(struct,struct) ");
    Run([&] { EXPECT_EQ(Value(t[get_state]()).Real(), 1); });

    Seen().calls.clear();
    Run([&] {
        e = Element("abcdefgh");
        t = Typist(e);
        // Requested after attaching but before any frame, so the single frame below has to do the
        // whole reveal and call the completion.
        t[skip]();
    });
    TypedFrame(t, e);
    EXPECT_NE(Calls().find("complete(struct,struct)"), std::string::npos) << "a skip completes at once: " << Calls();
    Run([&] { EXPECT_EQ(Value(t[get_position]()).Real(), Value(t[__last_character]).Real() - 1); });
}

TEST_F(TypistEvents, ADelayAtTheClosingPositionAndAPageTheElementLacks)
{
    Value e, t;
    Run([&] {
        // The mark stands behind the last letter, so it belongs to the closing position, and the
        // delay on b comes right before it. Neither the event nor the completion may get lost
        // there.
        e = Element("ab[mark,1]");
        t = Typist(e);
        game::dozadovi_typists_add_event("mark"_s, Native(Recorder<kMark>));
        t[character_delay_add]("b"_s, 50);
    });
    for (int f = 0; f < 8; ++f) TypedFrame(t, e);
    EXPECT_NE(Calls().find("mark("), std::string::npos) << Calls();
    EXPECT_NE(Calls().find("complete("), std::string::npos) << Calls();

    // A page index the element does not have: the tick stops there.
    Seen().calls.clear();
    Run([&] {
        t[reset]();
        t[__associate](e);
        // Both sides are set to page 3 by hand. If only one were, the difference would count as a
        // change of page and restart the typist instead of leading the tick to a page that is not
        // there.
        t[__last_page] = 3;
        e[__page] = 3;
    });
    std::string error = ErrorOf([&] {
        // Earlier than any frame, so the direct tick below cannot be taken for one already done.
        t[__last_tick_frame] = -infinity;
        t[__tick](e, self);
    });
    EXPECT_EQ(error, "<no error>");
    Run([&] {
        EXPECT_EQ(Value(t[get_position]()).Real(), 0);
        e[__page] = 0;
    });
    EXPECT_EQ(Calls(), "");
}

TEST_F(TypistEvents, APausedSynchronisedSoundHoldsWithoutANewWindow)
{
    Value e, t;
    double voice = -1;
    Run([&] {
        e = Element("abcdefghij");
        t = Typist(e);
        voice = audio_play_sound(Sound(kLong), 1, false).Real();
        t[sync_to_sound](voice);
    });
    TypedFrame(t, e);
    double position = 0;
    Run([&] {
        // Read in the same block that pauses the sound, so no frame can move the typist between
        // the reading and the pause.
        position = Value(t[get_position]()).Real();
        audio_pause_sound(voice);
    });
    for (int f = 0; f < 3; ++f) TypedFrame(t, e);
    Run([&] {
        EXPECT_EQ(Value(t[get_position]()).Real(), position) << "held while the sound is paused";
        audio_resume_sound(voice);
    });
    TypedFrame(t, e);
    Run([&] {
        EXPECT_GT(Value(t[get_position]()).Real(), position) << "typing on once it plays again";
        // A resume from a pause or a sync event moves the index on by two; a sound that was merely
        // paused must not.
        EXPECT_EQ(Value(t[__window_index]).Real(), 0) << "in the same window";
        audio_stop_sound(voice);
    });
}

TEST_F(TypistEvents, ASyncWaitsForTheSoundAndDelaysAreIgnored)
{
    Value e, t;
    double voice = -1;
    Run([&] {
        // If the delay were honoured it would hold the typist for five seconds before the sync
        // event was reached, so finding the typist waiting at the sync after four frames shows
        // that the delay was passed over.
        e = Element("ab[delay,5000][sync,0.25]cd");
        t = Typist(e);
        voice = audio_play_sound(Sound(kLong), 1, false).Real();
        t[sync_to_sound](voice);
    });
    for (int f = 0; f < 4; ++f) TypedFrame(t, e);
    double position = 0;
    Run([&] {
        EXPECT_TRUE(Value(t[__sync_paused]).Truth());
        EXPECT_FALSE(Value(t[__delay_paused]).Truth()) << "a delay is ignored while synchronised";
        position = Value(t[get_position]()).Real();
    });
    // The dummy output plays in real time: wait for the track to pass the
    // sync point, with a deadline a busy machine can meet.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool resumed = false;
    while (!resumed && std::chrono::steady_clock::now() < deadline) {
        double track = 0;
        // Read before the frame, so the tick sees the sound at this point or later. A reading
        // beyond 0.25 s with the typist still held is therefore a failure, apart from 0.05 s of
        // slack.
        Run([&] { track = audio_sound_get_track_position(voice).Real(); });
        TypedFrame(t, e);
        Run([&] { resumed = Value(t[get_position]()).Real() > position; });
        if (!resumed) {
            EXPECT_LE(track, 0.25 + 0.05) << "still held after the track passed the sync point";
        }
    }
    EXPECT_TRUE(resumed);
    Run([&] {
        EXPECT_FALSE(Value(t[__sync_paused]).Truth());
        // The index counts values, not windows: each window is a pair of head and tail, so the
        // second one starts at 2.
        EXPECT_EQ(Value(t[__window_index]).Real(), 2) << "the resume opened a window";
        audio_stop_sound(voice);
    });
    // The typist notices the stopped sound only when it ticks, so one more frame is needed before
    // the check.
    TypedFrame(t, e);
    Run([&] { EXPECT_FALSE(Value(t[__sync_started]).Truth()) << "a stopped sound drops the synchronisation"; });
}

} // namespace
