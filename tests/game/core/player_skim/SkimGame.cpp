/*
 * Builds and clears the scene for the skim tests and reads back what they check. Helpers place
 * surfaces, pools and a player with their variables set, a test runs game code on them, and the
 * readers copy the resulting points, drops and shake into plain C++ values. Instance variables are
 * reached inside On or OnManager, which make one instance current. Tests also call ClearAll
 * between table rows, so a loop can place its scene afresh.
 */
#include "tests/game/core/player_skim/SkimGame.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace skim_test {

using namespace kit;
namespace R = game::level::rails;

namespace {
Var image_yscale{"image_yscale"}, image_xscale{"image_xscale"}, ss_t{"ss_t"}, ss_mag{"ss_mag"};
Builtin instance_destroy{"instance_destroy"};
} // namespace

// A sound given as text keeps that text, so "splash" is logged as "play splash"; an asset without
// a label here falls back to its number.
std::string Recorder::Name(const Value& sound)
{
    if (sound.IsString()) return sound.Text();
    if (sound == Value(game::snd_grind_arc)) return "arc";
    if (sound == Value(game::snd_grind_line)) return "line";
    if (sound == Value(game::snd_swim_loop)) return "swim";
    return "sound " + std::to_string(sound.Real());
}

void Recorder::Play(const Value& sound)
{
    heard.push_back("play " + Name(sound));
    playing.insert(Name(sound));
}

void Recorder::PlayGain(const Value& sound, const Value& loop, const Value& gain)
{
    // to_string writes six decimals, so the swim loop at gain 0.5 is logged as "play swim looping
    // at 0.500000".
    heard.push_back("play " + Name(sound) + (loop.Truth() ? " looping" : "") + " at " + std::to_string(gain.Real()));
}

void Recorder::Stop(const Value& sound)
{
    heard.push_back("stop " + Name(sound));
    playing.erase(Name(sound));
}

void SkimGame::SetUp()
{
    RailGame::SetUp();
    R::GrindSounds() = &rec;
}

void SkimGame::ClearAll()
{
    OnManager([] {
        instance_destroy(game::obj_water_torv);
        instance_destroy(game::obj_water);
        instance_destroy(game::obj_slime_pool);
        instance_destroy(game::obj_water_node);
        instance_destroy(game::obj_slime_node);
    });
    Clear();
    // The log is emptied last, so a sound logged during the removals above cannot turn up in the
    // next row's expectations.
    rec.heard.clear();
    rec.playing.clear();
}

void SkimGame::TearDown()
{
    // ClearAll works through the manager, so it is skipped when there is none.
    if (Manager() != nullptr) ClearAll();
    RailGame::TearDown();
}

CInstance* SkimGame::Surface(double px, double py, double angle, double xscale, double yscale, const Before& before)
{
    Before vars{{&R::image_angle, angle}, {&image_xscale, xscale}, {&image_yscale, yscale}};
    vars.insert(vars.end(), before.begin(), before.end());
    return Place(game::obj_water_torv, px, py, vars);
}

CInstance* SkimGame::Skimmable(double px, double py, double angle, double xscale, double yscale, const Before& before)
{
    Before vars{{&R::skim_top, true}};
    vars.insert(vars.end(), before.begin(), before.end());
    return Surface(px, py, angle, xscale, yscale, vars);
}

CInstance* SkimGame::Body(const Value& kind, double px, double py, double w, double h)
{
    CInstance* b = Place(kind, px, py);
    On(b, [&] {
        R::sprite_index = game::spr_solid;
        R::mask_index = game::spr_solid;
        // The sprite counts as 16 px a side: a 64 by 16 pool gets scales 4 and 1.
        image_xscale = w / 16;
        image_yscale = h / 16;
    });
    return b;
}

CInstance* SkimGame::Player(double px, double py)
{
    CInstance* p = MakePlayer(px, py);
    On(p, [] {
        R::sprite_index = game::spr_solid;
        R::mask_index = game::spr_solid;
        R::torv_rail = noone;
        R::rail_in_water = noone;
        R::hspd = 0;
        R::vspd = 0;
        R::xscale = 1;
        R::state = Value(game::actor_state_normal);
    });
    return p;
}

SkimGame::Point SkimGame::At(CInstance* piece, double t)
{
    Point p{};
    On(piece, [&] {
        // at() leaves its answer in the piece's px, py and pa, so asking for a point also moves
        // the piece's cursor.
        R::at(t);
        p = {Value(R::px).Real(), Value(R::py).Real(), Value(R::pa).Real()};
    });
    return p;
}

std::vector<SkimGame::Drop> SkimGame::Drops()
{
    std::vector<Drop> out;
    OnManager([&] {
        with(game::obj_water_node, [&] {
            out.push_back({Value(R::id).Int(), Value(R::x).Real(), Value(R::y).Real(), Value(R::fhspd).Real(),
                           Value(R::fvspd).Real(), Value(R::fdamping).Real(), Value(R::scaling_f).Real(),
                           Value(R::depth).Real(), Value(R::shrink).Truth()});
        });
    });
    // Sorting by id gives the order of creation whatever order the engine visits the drops in.
    std::sort(out.begin(), out.end(), [](const Drop& a, const Drop& b) { return a.id < b.id; });
    return out;
}

std::pair<double, double> SkimGame::Shake()
{
    std::pair<double, double> s;
    OnManager([&] { s = {Value(ss_t).Real(), Value(ss_mag).Real()}; });
    return s;
}

void SkimGame::ResetShake()
{
    OnManager([] {
        ss_t = 0;
        ss_mag = 0;
    });
}

} // namespace skim_test
