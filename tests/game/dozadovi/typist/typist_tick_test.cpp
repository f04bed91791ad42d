// The typist's per-frame update against a python3 model of it written from
// the typewriter's rules: the reveal windows, the positions handled, the
// per-character and completion calls, the typing sounds and the progress,
// frame by frame, for a table of texts, speeds, frame lengths, delays,
// pauses, skips and sound set-ups. The frame lengths and clock readings the
// game shows are the model's input, as are the page's codes and events.

#include <json-c/json.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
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


// Runs the same scenario through the game's typist and through a python3 model, then compares the
// two frame by frame. Check sets up the typist, writes its page out as JSON, ticks it once per
// frame and stores an Observed for each. The frame lengths and clock readings collected on the way
// complete the input, so the model runs only after the last frame. RunModel returns one JSON
// object per frame, which Check compares and then releases. Scenario holds the input of one run;
// its defaults are one position per frame at about 60 frames a second.
struct Scenario {
    const char* what;
    const char* text;
    double speed = 1;
    double smoothness = 0;
    int64_t frame_micros = 16666;
    int frames = 12;
    // per-character sounds ("per_char"), back to back ("overlap"), or none
    std::string sound = "per_char";
    // A null pointer means no exceptions at all, and the field counts only with per-character
    // sounds.
    const char* exceptions = nullptr;
    double overlap = 0;
    std::map<std::string, double> delays = {}; // a character or pair, in milliseconds
    // Frames count from 0 and each can have one action, which is applied before that frame's tick.
    std::map<int, std::string> actions = {};   // frame -> "pause" | "unpause" | "skip"
};

// 17 significant digits bring a double back unchanged, so the model computes with exactly the
// game's numbers and rounding in the text cannot cause a difference.
std::string Num(double d)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", d);
    return text;
}

// What one tick left behind: the window values and progress after it, and the callbacks and sounds
// it set off.
struct Observed {
    std::vector<double> windows;
    double index = 0, last_character = 0, state = 0;
    std::vector<std::string> calls;
    int sounds = 0;
};

class TypistTick : public TypistGame {
protected:
    // Runs the scenario in the game and in the model; compares every frame.
    void Check(const Scenario& sc)
    {
        SCOPED_TRACE(sc.what);
        FrameLength(sc.frame_micros);
        Value t, e;
        std::string page_json;
        Run([&] {
            // Registered before the element is made and before any tick, so the typist finds the
            // event when it reaches a mark in the text.
            game::dozadovi_typists_add_event("mark"_s, Native(Recorder<kMark>));
            e = Element(sc.text);
            t = Keep(game::dozadovi_typist(undefined));
            t[in](sc.speed, sc.smoothness);
            t[function_per_char](Native(Recorder<kPerChar>));
            t[function_on_complete](Native(Recorder<kComplete>));
            if (sc.sound == "per_char") {
                if (sc.exceptions != nullptr) {
                    t[sound_per_char](Sound(kTock), 1, 2, Value::String(sc.exceptions));
                } else {
                    t[sound_per_char](Sound(kTock), 1, 2);
                }
            } else if (sc.sound == "overlap") {
                t[sound](Sound(kTick), sc.overlap, 1, 1);
            }
            for (const auto& [key, ms] : sc.delays) t[character_delay_add](Value::String(key), ms);
            // The page as the model's input: its count, codes and events.
            const Value model = e[__get_model](true);
            const Value page_record = At(model[__get_page_array](), 0);
            // Includes the closing position, so it is one more than the number of characters in
            // the text.
            const int32_t n = Value(page_record[__character_count]).Int();
            const Value grid = page_record[__glyph_grid];
            std::string codes, events;
            for (int32_t c = 0; c < n; ++c) {
                // One column for each position, with the character code in row 0.
                codes += (c ? "," : "") + Num(Value(ds_grid_get(grid, c, 0)).Real());
            }
            // Runs up to and including n, one step further than the codes, so that events behind
            // the last position are not lost.
            for (int32_t p = 0; p <= n; ++p) {
                const Value list = e[get_events](p);
                std::string at;
                for (int32_t k = 0; k < list.ArrayLength(); ++k) {
                    const Value ev = At(list, k);
                    const Value d = ev[data];
                    std::string args;
                    for (int32_t a = 0; a < d.ArrayLength(); ++a) {
                        // Names and arguments go into the JSON without escaping, so the tags of a
                        // scenario must not contain quotes or backslashes.
                        args += std::string(a ? "," : "") + "\"" + Value(string(At(d, a))).Text() + "\"";
                    }
                    at += std::string(k ? "," : "") + "[\"" + Value(ev[name]).Text() + "\",[" + args + "]]";
                }
                // Positions without events get no key, which leaves an empty object for a plain
                // text.
                if (!at.empty()) events += std::string(events.empty() ? "" : ",") + "\"" + std::to_string(p) +
                                           "\":[" + at + "]";
            }
            page_json = "\"count\":" + std::to_string(n) + ",\"codes\":[" + codes + "],\"events\":{" + events + "}";
        });

        std::vector<Observed> seen;
        std::string frames_json;
        double start_time = 0;
        // Read before the first frame, as the point from which the model's clock starts.
        Run([&] { start_time = Value(current_time).Real(); });
        game_test::ShaderRecorder plays({"audio_play_sound"});
        for (int f = 0; f < sc.frames; ++f) {
            // A real frame passes first, to give the tick a fresh frame length. The records are
            // emptied after it, so they hold only what the direct tick below sets off.
            ASSERT_TRUE(RunFrames(1));
            Seen().calls.clear();
            plays.Calls().clear();
            double dt = 0, now = 0;
            const auto action = sc.actions.find(f);
            Run([&] {
                if (action != sc.actions.end()) {
                    // Any word other than pause and unpause ends up as a skip.
                    const Var& control = action->second == "pause"     ? ty::pause
                                         : action->second == "unpause" ? unpause
                                                                       : skip;
                    t[control]();
                }
                // Both are read in the same block as the tick, so the model gets the very values
                // that the tick sees.
                dt = Value(delta_time_now).Real();
                now = Value(current_time).Real();
                t[__tick](e, self);
                Observed o;
                const Value w = t[__window_array];
                for (int32_t i = 0; i < 6; ++i) o.windows.push_back(Value(At(w, i)).Real());
                o.index = Value(t[__window_index]).Real();
                o.last_character = Value(t[__last_character]).Real();
                // Asked for after the tick, so it belongs to the windows stored above and not to
                // the frame before.
                o.state = Value(t[get_state]()).Real();
                o.calls = Seen().calls;
                o.sounds = static_cast<int>(plays.Calls().size());
                seen.push_back(o);
            });
            frames_json += std::string(f ? "," : "") + "{\"dt\":" + Num(dt) + ",\"time\":" + Num(now) +
                           ",\"actions\":[" + (action != sc.actions.end() ? "\"" + action->second + "\"" : "") +
                           "]}";
        }
        // Stays null for a scenario without typing sounds, just as the set-up above then makes no
        // sound call.
        std::string sound_json = "null";
        if (sc.sound == "per_char") {
            std::string ex;
            // A null pointer ends the loop at once and gives an empty list; " ." becomes 32,46.
            for (const char* c = sc.exceptions; c != nullptr && *c != 0; ++c) {
                ex += (ex.empty() ? "" : ",") + std::to_string(static_cast<int>(*c));
            }
            sound_json = "{\"per_char\":true,\"exceptions\":[" + ex + "]}";
        } else if (sc.sound == "overlap") {
            // The length has to be that of the sound set up for back-to-back play above, because
            // the model works out from it when the next one is due.
            sound_json = "{\"per_char\":false,\"length_ms\":500,\"overlap\":" + Num(sc.overlap) + "}";
        }
        std::string delays_json;
        for (const auto& [key, ms] : sc.delays) {
            // Builds the key as the typist does: the first byte in the low 32 bits, a second one
            // above them. Bytes are taken as they are, so the keys of a scenario have to be plain
            // ASCII, and the casts to unsigned keep a byte from being extended with its sign.
            const uint64_t k = static_cast<uint64_t>(static_cast<unsigned char>(key[0])) |
                               (key.size() > 1 ? static_cast<uint64_t>(static_cast<unsigned char>(key[1])) << 32 : 0);
            delays_json += (delays_json.empty() ? "" : ",") + std::string("\"") + std::to_string(k) + "\":" + Num(ms);
        }
        const std::string input = "{" + page_json + ",\"speed\":" + Num(sc.speed) + ",\"smoothness\":" +
                                  Num(sc.smoothness) + ",\"start_time\":" + Num(start_time) + ",\"sound\":" +
                                  sound_json + ",\"delays\":{" + delays_json + "},\"frames\":[" + frames_json + "]}";
        const std::vector<json_object*> expected = RunModel(input);
        // Stops here on a difference, because the loop below uses one index for both lists. A
        // model that failed to run also ends here, with its input printed.
        ASSERT_EQ(expected.size(), seen.size()) << input;
        for (size_t f = 0; f < seen.size(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            json_object* m = expected[f];
            // A key that the model left out reads as 0, since json-c turns a null object into 0.0.
            auto number = [&](const char* key) { return json_object_get_double(json_object_object_get(m, key)); };
            json_object* windows = json_object_object_get(m, "windows");
            for (size_t i = 0; i < 6; ++i) {
                // The windows grow by fractions, so tiny rounding differences are allowed; the
                // index and the last character are whole numbers and must match exactly.
                EXPECT_NEAR(seen[f].windows[i], json_object_get_double(json_object_array_get_idx(windows, i)), 1e-9)
                    << "window value " << i;
            }
            EXPECT_EQ(seen[f].index, number("index"));
            EXPECT_EQ(seen[f].last_character, number("last_character"));
            EXPECT_NEAR(seen[f].state, number("state"), 1e-9);
            // The model lists user events and per-character calls apart; the
            // game's order within a frame is checked by the event tests.
            std::vector<std::string> per_char, user;
            int complete = 0;
            for (const std::string& c : seen[f].calls) {
                // A search from the back limited to position 0 tests whether the text starts with
                // the prefix.
                if (c.rfind("per_char(", 0) == 0) {
                    // Cuts out what lies between the first and the last comma:
                    // "per_char(struct,2,struct)" gives "2".
                    per_char.push_back(c.substr(c.find(',') + 1, c.rfind(',') - c.find(',') - 1));
                } else if (c.rfind("complete", 0) == 0) {
                    ++complete;
                } else if (c.rfind("mark(", 0) == 0) {
                    user.push_back(c);
                }
            }
            std::vector<std::string> model_per_char;
            json_object* pc = json_object_object_get(m, "per_char");
            for (size_t i = 0; i < json_object_array_length(pc); ++i) {
                model_per_char.push_back(std::to_string(json_object_get_int(json_object_array_get_idx(pc, i))));
            }
            EXPECT_EQ(per_char, model_per_char);
            EXPECT_EQ(complete, number("complete"));
            // Only the number of user events is compared, not their arguments.
            EXPECT_EQ(user.size(), json_object_array_length(json_object_object_get(m, "user")));
            EXPECT_EQ(seen[f].sounds, static_cast<int>(json_object_array_length(json_object_object_get(m, "sounds"))));
            // Releases the frame's object. The windows and lists read above are borrowed from it,
            // so this has to come last.
            json_object_put(m);
        }
    }

    // Feeds the input to the model through a file and splits what it prints into one object per
    // line. The caller owns the objects and has to release each. If the pipe cannot be opened the
    // result is empty, which the size check in Check reports.
    std::vector<json_object*> RunModel(const std::string& input)
    {
        const std::string path = Folder().Path() + "/typist_scenario.json";
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, before the model opens it.
        std::ofstream(path) << input;
        const std::string command = std::string(LH_PYTHON3) + " " + LH_TYPIST_MODEL + " < " + path;
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char chunk[4096];
            size_t n;
            while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
            EXPECT_EQ(pclose(pipe), 0) << command;
        }
        std::vector<json_object*> lines;
        size_t start = 0;
        // A line break at the very end brings start to the size and adds no empty entry; a last
        // line without one is still taken before the break.
        while (start < output.size()) {
            const size_t end = output.find('\n', start);
            lines.push_back(json_tokener_parse(output.substr(start, end - start).c_str()));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }
};

TEST_F(TypistTick, SpeedsAndFrameLengths)
{
    Check({.what = "one a frame", .text = "abcdef", .smoothness = 0.35});
    // At half a position a frame, 14 frames cover 7 positions, beyond the 5 of the page and the
    // soft edge of 1.
    Check({.what = "one every second frame", .text = "abcd", .speed = 0.5, .smoothness = 1, .frames = 14});
    // The frame is twice as long, so speed 1 covers two positions in it: the speed is tied to time
    // and not to the number of frames.
    Check({.what = "two a frame at 30 frames a second", .text = "abcdefg", .frame_micros = 33332, .frames = 6});
    Check({.what = "half speed at 30 frames a second", .text = "abc", .speed = 0.5, .frame_micros = 33332,
           .frames = 6});
}

TEST_F(TypistTick, DelaysPausesAndSkips)
{
    Check({.what = "a [delay] without a length", .text = "ab[delay]cd", .frames = 40});
    // The delay takes about six of the 16 frames, which leaves enough for the four letters and the
    // closing position.
    Check({.what = "a [delay] of 100 ms", .text = "ab[delay,100]cd", .frames = 16});
    // The first a is followed by x and has only its own delay; the second is half of the pair
    // "ab", so both keys come into play.
    Check({.what = "a character and a pair delay", .text = "xaxab yz", .frames = 40,
           .delays = {{"a", 50}, {"ab", 120}}});
    // The head has long been waiting at the pause by frame 6. The resume then opens a second
    // window while the smoothness of 2 gives both a soft edge.
    Check({.what = "a pause resumed", .text = "ab[pause]cd", .smoothness = 2, .frames = 12,
           .actions = {{6, "unpause"}}});
    // The skip comes with a pause still ahead in the text, so the two meet.
    Check({.what = "a skip", .text = "abcdefgh[pause]ij", .frames = 6, .actions = {{2, "skip"}}});
    // Covers an event before the first character and two at one position, where a single tick has
    // to run both.
    Check({.what = "user events at the start and in the text", .text = "[mark,0]a[mark,1][mark,2]b", .frames = 5});
}

TEST_F(TypistTick, TypingSounds)
{
    Check({.what = "exceptions", .text = "a b.c", .frames = 8, .exceptions = " ."});
    // A sound of 500 ms with 100 ms of overlap is due again after 400 ms. The 52 letters take
    // about 870 ms, long enough for it to start more than once.
    Check({.what = "back to back, 100 ms overlap", .text = "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz",
           .frames = 56, .sound = "overlap", .overlap = 100});
}

} // namespace
