/*
 * Builds door and manhole scenes on the gates' stage, drives their script methods directly, and
 * turns what they did into text or numbers a test can compare. Pieces are placed and then
 * initialised, hits are delivered by hand with a chosen owner, and Call steps a method without
 * running whole frames. Script errors surface as failed expectations, since RunOn returns an empty
 * string on success. Six and ModelLines put the game's numbers and the Python model's output in
 * the same form, so a flight can be checked line by line.
 */
#include "tests/game/level/destructibles/door_manhole/DoorGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace door_test {

using namespace kit;
using namespace game::level::door;

void DoorGame::TearDown()
{
    // The covers registered themselves with the water renderers.
    if (Manager() != nullptr) {
        EXPECT_EQ(RunOn(Manager(), [] {
                      water_controls[ClearMasks]();
                      slime_controls[ClearMasks]();
                      pause_frames = 0;
                  }),
                  "");
    }
    GatesGame::TearDown();
}

CInstance* DoorGame::MakePiece(const Value& object, double px, double py, const Vars& before)
{
    CInstance* made = Place(object, px, py, before);
    if (made != nullptr) Call(made, ini);
    return made;
}

// Place takes the centre and a scale, so a 16 x 200 wall with its corner at (40, -100) is placed
// at (48, 0) with scales 1 and 12.5.
CInstance* DoorGame::MakeSolid(double left, double top, double w, double h)
{
    // The solid's mask is the 16 x 16 square about its origin.
    return Place(game::obj_solid, left + w / 2, top + h / 2,
                 {{&gates_test::image_xscale_v, w / 16}, {&gates_test::image_yscale_v, h / 16}});
}

CInstance* DoorGame::MakePlayerIn(double px, double py, const kit::Script& in_state)
{
    CInstance* p = MakePlayer(px, py);
    if (p != nullptr) {
        EXPECT_EQ(RunOn(p, [&] { state = Value(in_state); }), "");
    }
    return p;
}

CInstance* DoorGame::MakeExplosion(double px, double py)
{
    CInstance* e = Place(game::obj_explosion, px, py);
    if (e != nullptr) {
        EXPECT_EQ(RunOn(e, [] { game::destroy_hitbox(); }), "");
    }
    return e;
}

std::string DoorGame::Hit(CInstance* piece, double dir, CInstance* by)
{
    // Stays "?" if the script fails before answering, which matches none of the real outcomes.
    std::string answer = "?";
    EXPECT_EQ(RunOn(piece, [&] {
                  hit_owner = by != nullptr ? integer(by->m_ID) : Value(noone);
                  const Value r = on_hit(dir);
                  if (r.IsUndefined()) {
                      answer = "none";
                  } else {
                      answer = r[skip_hit].get().Truth() ? "skip" : "count";
                  }
              }),
              "");
    return answer;
}

void DoorGame::Call(CInstance* piece, const Var& method, int n)
{
    for (int i = 0; i < n; ++i) EXPECT_EQ(RunOn(piece, [&] { method(); }), "") << method.name();
}

std::string DoorGame::SpringTargets(CInstance* piece)
{
    std::string targets;
    EXPECT_EQ(RunOn(piece, [&] {
                  const Value springs = gummies;
                  // Without this return an empty list would be indexed at -1; the caller gets ""
                  // instead.
                  if (game::core::manager::array_length(springs).Int() == 0) return;
                  const Value last = springs[game::core::manager::array_length(springs) - 1];
                  targets = gates_test::Fixed(last[xgum_target_v].get().Real()) + " " +
                            gates_test::Fixed(last[ygum_target_v].get().Real());
              }),
              "");
    return targets;
}

void DoorGame::Unpause()
{
    EXPECT_EQ(RunOn(Manager(), [] { pause_frames = 0; }), "");
}

std::vector<double> DoorGame::SoundsOf(const std::function<void()>& body)
{
    // The recorder has to exist before body runs, or the sounds it starts would be missed.
    game_test::ShaderRecorder sounds({"audio_play_sound", "audio_play_sound_on"});
    body();
    std::vector<double> played;
    for (const game_test::ShaderRecorder::Call& call : sounds.Calls()) {
        // On an emitter, the sound comes second.
        const size_t at = call.builtin == "audio_play_sound_on" ? 1 : 0;
        if (call.values.size() > at) played.push_back(call.values[at]);
    }
    return played;
}

std::vector<std::string> ModelLines(const std::vector<std::string>& arguments)
{
    std::vector<std::string> all = {LH_DOOR_MODEL};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::istringstream out(config_test::RunPython(all));
    std::vector<std::string> lines;
    // getline drops each newline and adds no empty line after the last, so the vector's size is
    // the number of lines printed.
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

std::string Six(double v)
{
    char text[64];
    // Adding 0.0 turns negative zero into plain zero, so a speed of -0.0 prints as 0.000000 and
    // not -0.000000, which would fail a text comparison.
    std::snprintf(text, sizeof text, "%.6f", v + 0.0);
    return text;
}

} // namespace door_test
