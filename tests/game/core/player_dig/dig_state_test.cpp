// The manual dig against the python3 model, frame by frame: the steering
// order, the shuttle against a wall, the flattening while invulnerable, the
// trail and debris counters, a directional hole moved against and a plain
// hole that ends the dig; and the dig hitbox's rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/player_dig/DigGame.h"

namespace dig_test {

namespace {

using namespace kit;
using namespace game::player_dig;
using game::core::hits::flags;

using DigStateTest = DigGame;


TEST_F(DigStateTest, TheDigMovesSteersAndLeavesAsTheModelDoes)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    const double Y = kSkyY;
    // Six frames of single and mixed keys, then 28 to the right and 70 to the left, make 104
    // frames. The entries du and rl hold opposite keys in one frame, so which of the two wins is
    // compared as well.
    std::string long_run = "-,-,-,du,ur,rl";
    for (int i = 0; i < 28; ++i) long_run += ",r";
    for (int i = 0; i < 70; ++i) long_run += ",l";
    struct Case {
        const char* name;
        std::string start; // x y hspd vspd timr timr2 invul
        std::string scene;
        std::string frames;
    };
    // The second case starts with hspd 2, vspd 2, timr 2, timr2 29 and invul 1. Its scene is
    // empty, so there is no hole to leave through and the check for the dash is skipped.
    const Case cases[] = {
        {"steering, the wall shuttle, a hole moved against, a plain hole",
         Pos(200, Y + 100) + " 0 2 0 0 0",
         "S," + At(268, Y + 100) + ",1,4;D," + At(150, Y + 100) + ",1,0;H," + At(110, Y + 100), long_run},
        {"flattened while invulnerable, then on with the speed kept",
         Pos(200, Y + 100) + " 2 2 2 29 1", "", "-,-,-,-"},
        {"standing still in a directional hole leaves through it",
         Pos(300, Y + 100) + " 0 0 0 0 0", "D," + At(300, Y + 100) + ",0,-1", "-"},
    };
    for (const Case& c : cases) {
        PlaceScene(c.scene);
        const std::vector<std::string> want = ModelLines({"manual", MaskOf(p), c.start, c.scene, c.frames});
        std::vector<std::string> held;
        // Cuts the list at its commas, so n commas give n + 1 entries: "-,-,-,-" gives four. For
        // the last entry next becomes the length, which puts at one past it and ends the loop.
        for (size_t at = 0, next; at <= c.frames.size(); at = next + 1) {
            next = c.frames.find(',', at);
            if (next == std::string::npos) next = c.frames.size();
            held.push_back(c.frames.substr(at, next - at));
        }
        StartAt(p, c.start, false, game::actor_state_dig);
        // The callback counts frames from 1, hence i - 1. All four keys are written in each frame,
        // so a key is released as soon as its letter is missing, and "-" holds none.
        const std::vector<std::string> got = Trace(p, static_cast<int>(held.size()), [&](int i) {
            const std::string& h = held[i - 1];
            j_down = h.find('d') != std::string::npos;
            j_up = h.find('u') != std::string::npos;
            j_right = h.find('r') != std::string::npos;
            j_left = h.find('l') != std::string::npos;
        });
        EXPECT_EQ(Compared(got, want), want) << c.name;
        // A dig that leaves ends in the dash.
        if (!c.scene.empty()) { EXPECT_EQ(StateName(p), "dash") << c.name; }
        Clear();
    }
}

TEST_F(DigStateTest, TheDigCarriesAHitboxAimedWithLastFramesSpeedsUntilFullyInvulnerable)
{
    CInstance* p = MakePlayer(200);
    ASSERT_NE(p, nullptr);
    // 99 and 100 sit on either side of the limit: the first still gets a hitbox, the second none.
    for (const double inv : {0.0, 99.0, 100.0}) {
        std::string got;
        ASSERT_EQ(RunOn(p, [&] {
                      // Without this, a hitbox left by the pass before could be taken for one made
                      // by this call.
                      game::destroy_hitbox();
                      hspd = 0;
                      // The speeds point straight up while the right key is held, so 90 in the
                      // result shows that the aim came from these speeds and not from the key.
                      vspd = -2;
                      invul = inv;
                      j_down = false;
                      j_up = false;
                      j_left = false;
                      j_right = true;
                      state = Value(game::actor_state_dig);
                      game::actor_state_dig();
                      if (!game::hitbox_exists().Truth()) {
                          got = "none";
                          return;
                      }
                      const Value b = my_hitbox;
                      got = std::to_string(Value(b[flags]).Int()) + " " +
                            Short(Value(b[game::core::hits::hit_dir]).Real()) +
                            (b[game::core::hits::destroy_on_hit].get().Truth() ? " destroyed" : " kept");
                  }),
                  "");
        EXPECT_EQ(got, inv < 100 ? "2 90 kept" : "none") << inv;
    }
}

} // namespace

} // namespace dig_test
