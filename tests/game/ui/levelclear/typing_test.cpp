// The stage-clear banners typing in the level-complete room, the sample's
// sounds on SDL's dummy output so that the typist's character sounds reach
// the audio built-ins: a character a frame for each banner with one
// character sound (gain 0.5, pitch between 1 and 2), and the coin chime once
// each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Files/Sound/Audio_Interface.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace banner_typing_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

Var txt{"txt"}, typist{"typist"}, __window_array{"__window_array"}, __window_index{"__window_index"},
    __get_model{"__get_model"}, __get_page_array{"__get_page_array"}, __character_count{"__character_count"};
Builtin room_goto{"room_goto"}, variable_instance_exists{"variable_instance_exists"};

// The active head of an instance's typist.
double Head(const Value& instance)
{
    const Value t = instance[typist];
    return Value(Value(t[__window_array])[Value(t[__window_index])]).Real();
}

class BannerTypingTest : public ManagerGame {
protected:
    void SetUp() override
    {
        ManagerGame::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Audio_ResetForTest();
        EnableAudio();
        ASSERT_TRUE(BootSample());
    }

    template <class Body>
    void Run(const Body& body)
    {
        EXPECT_EQ(RunOn(Manager(), body), "");
    }
};

TEST_F(BannerTypingTest, EachBannerTypesACharacterAndASoundAFrame)
{
    // Per frame: the sounds started (coin chimes, character sounds) and each
    // banner's head after it.
    struct Frame {
        int chimes = 0, char_sounds = 0;
        std::vector<double> heads;
    };
    std::vector<Frame> frames;
    const std::vector<int32_t> banners = {100201, 100202};
    std::vector<double> counts(2, 0);
    {
        game_test::ShaderRecorder recorder({"audio_play_sound", "audio_play_sound_on", "audio_play_sound_at"});
        Run([] { room_goto(game::rm_lvl_clear); });
        for (int f = 0; f < 40; ++f) {
            recorder.Calls().clear();
            ASSERT_TRUE(RunFrames(1));
            Frame seen;
            for (const auto& call : recorder.Calls()) {
                const size_t sound = call.builtin == "audio_play_sound_on" ? 1 : 0;
                if (call.values.size() <= sound) continue;
                if (call.values[sound] == double(game::snd_coin.index)) ++seen.chimes;
                if (call.values[sound] != double(game::snd_banner_char.index)) continue;
                ++seen.char_sounds;
                ASSERT_EQ(call.values.size(), 6u);
                EXPECT_EQ(call.values[3], 0.5) << "gain";
                EXPECT_GE(call.values[5], 1) << "pitch";
                EXPECT_LE(call.values[5], 2) << "pitch";
            }
            if (CurrentRoomName() == "rm_lvl_clear") {
                Run([&] {
                    for (size_t b = 0; b < 2; ++b) {
                        // Not yet made, or not yet drawn (the text comes with the first draw).
                        if (InstanceById(banners[b]) == nullptr ||
                            !variable_instance_exists(banners[b], "txt"_s).Truth()) {
                            seen.heads.push_back(-1);
                            continue;
                        }
                        const Value banner = instance_ref(banners[b]);
                        seen.heads.push_back(Head(banner));
                        const Value pages = Value(Value(banner[txt])[__get_model](true))[__get_page_array]();
                        counts[b] = Value(Value(pages[Value(0)])[__character_count]).Real();
                    }
                });
            }
            frames.push_back(seen);
        }
    }
    int chimes = 0, char_sounds = 0;
    for (const Frame& f : frames) {
        chimes += f.chimes;
        char_sounds += f.char_sounds;
    }
    EXPECT_EQ(chimes, 2) << "coin once for each banner";
    EXPECT_EQ(char_sounds, static_cast<int>(counts[0] + counts[1]) - 2)
        << "a sound for every position but the last, which completes";
    // A frame of the stepped clock is 16667 microseconds (a 60th of a
    // second, rounded): a step of 16667 / 16666 positions.
    const double step = 16667.0 / 16666.0;
    bool typed = false;
    for (size_t f = 1; f < frames.size(); ++f) {
        if (frames[f].heads.size() != 2 || frames[f - 1].heads.size() != 2) continue;
        int typing = 0;
        for (size_t b = 0; b < 2; ++b) {
            const double before = frames[f - 1].heads[b], after = frames[f].heads[b];
            if (after < 0) continue;
            if (before < 0) {
                // The first draw: the first position typed.
                EXPECT_NEAR(after, step, 1e-6) << "banner " << b << " frame " << f;
                ++typing;
                continue;
            }
            typed = true;
            EXPECT_NEAR(after, std::min(before + step, counts[b]), 1e-6) << "banner " << b << " frame " << f;
            if (after > before && after < counts[b]) ++typing;
        }
        EXPECT_EQ(frames[f].char_sounds, typing) << "frame " << f;
    }
    EXPECT_TRUE(typed);
}

} // namespace

} // namespace banner_typing_test
