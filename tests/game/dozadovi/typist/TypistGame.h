#pragma once
// The typewriter tests' fixture: the library started on the shared data with
// three sounds of known lengths on SDL's dummy audio output, an array of the
// probe for what a test keeps across frames, native functions that record
// the calls a typist makes, and the steps of a typed frame: a game frame (the
// library's frame counter and the stepped clock move on) and then the
// typist's tick through the element, as a draw makes it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "game/dozadovi/DozadoviTypistNames.h"
#include "tests/game/dozadovi/DozadoviGame.h"
#include "tests/support/ZqalLibrary.h"

namespace typist_test {

using namespace kit;

// The sounds of the data: their indices and lengths.
inline constexpr int32_t kTick = 0;  // 0.5 s
inline constexpr int32_t kTock = 1;  // 0.1 s
inline constexpr int32_t kLong = 2;  // 3 s, to synchronise to

inline const Builtin game_set_speed{"game_set_speed"};
inline const Builtin audio_play_sound{"audio_play_sound"};
inline const kit::GlobalVar delta_time_now{"delta_time"};

// What the recording functions saw, in call order.
struct Recorded {
    std::vector<std::string> calls;
};
inline Recorded& Seen()
{
    static Recorded seen;
    return seen;
}

inline std::string Text(RValue* v)
{
    const Value copy = Value::Copy(*v);
    if (copy.IsString()) return copy.Text();
    if (copy.IsArray()) return "[" + std::to_string(copy.ArrayLength()) + "]";
    if (copy.Kind() == KIND_UNDEFINED) return "undefined";
    if (copy.IsStruct()) return "struct";
    const double d = copy.Real();
    return d == static_cast<int64_t>(d) ? std::to_string(static_cast<int64_t>(d)) : std::to_string(d);
}

// The names the recorders give the typist's calls.
inline constexpr char kPerChar[] = "per_char";
inline constexpr char kComplete[] = "complete";
inline constexpr char kMark[] = "mark";

// A native function that records its name and its arguments' texts.
template <const char* Tag>
RValue* Recorder(CInstance*, CInstance*, RValue* result, int argc, RValue** args)
{
    std::string call = Tag;
    for (int i = 0; i < argc; ++i) call += (i ? "," : "(") + Text(args[i]);
    Seen().calls.push_back(call + (argc ? ")" : "()"));
    result->flags = 0;
    result->InitReal(0);
    return result;
}

inline Value Native(CompiledScriptFunction f)
{
    Value out;
    MakeMethod(&out.v, f, nullptr);
    return out;
}

inline std::vector<uint8_t> Tone(double seconds)
{
    return Zqal_WavImage(std::vector<int16_t>(static_cast<size_t>(seconds * 8000), 1200), 1, 8000);
}

class TypistGame : public dozadovi_test::DozadoviGame {
protected:
    void SetUp() override
    {
        GameDataProject& project = Project();
        project.audioGroups = std::vector<AudioGroupChunkGroup>{{true, "audiogroup_default", ""}};
        project.sounds = std::vector<SoundChunkSound>{{true, "snd_typist_tick", 101, "", 1.0f, 0, 0, 0.5f},
                                                      {true, "snd_typist_tock", 101, "", 1.0f, 0, 1, 0.1f},
                                                      {true, "snd_typist_long", 101, "", 1.0f, 0, 2, 3.0f}};
        project.audioData = std::vector<AudioDataEntry>{Tone(0.5), Tone(0.1), Tone(3.0)};
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EnableAudio();
        ASSERT_TRUE(StartLibrary());
        Run([] { dozadovi_test::kept = ConstArray(); });
        Seen().calls.clear();
        ClearOutput();
    }
    static Value Keep(const Value& value)
    {
        game::dz::array_push(dozadovi_test::kept, value);
        return value;
    }
    // An element of the text whose glyph data the typist reads.
    static Value Element(const char* text)
    {
        using namespace game::dz;
        Value e = Keep(game::dozadovi(Value::String(text)));
        e[allow_glyph_data_getter]();
        return e;
    }
    static Value Sound(int32_t index) { return Value(kit::SoundAsset{index}); }
    // Every frame of the game from now on lasts this many microseconds.
    void FrameLength(int64_t micros)
    {
        Run([&] { game_set_speed(static_cast<double>(micros), 1); });
        ASSERT_TRUE(RunFrames(1));
    }
    // One typed frame: the game frame, then the typist's tick.
    void TypedFrame(const Value& typist, const Value& element)
    {
        ASSERT_TRUE(RunFrames(1));
        Run([&] { typist[game::dz::el::__tick](element, self); });
    }
};

} // namespace typist_test
