// The grind sounds through a recording stand-in of the sound library: which
// loop a piece hums, the swap of loops between an arc rail and a powerline,
// and what the catches and every way off a piece stop and play.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/game/level/rails/RailGame.h"

namespace rails_test {
namespace grind_sounds {

using namespace kit;
namespace R = game::level::rails;

// Hears every play and stop; a loop plays from its play to its stop.
class Recorder : public R::GrindSoundSink {
public:
    std::vector<std::string> heard;
    std::set<std::string> playing;

    static std::string Name(const Value& sound)
    {
        if (sound.IsString()) return sound.Text();
        if (sound == Value(game::snd_grind_arc)) return "arc";
        if (sound == Value(game::snd_grind_line)) return "line";
        return "sound " + std::to_string(sound.Real());
    }
    void Play(const Value& sound) override
    {
        heard.push_back("play " + Name(sound));
        playing.insert(Name(sound));
    }
    void Stop(const Value& sound) override
    {
        heard.push_back("stop " + Name(sound));
        playing.erase(Name(sound));
    }
    bool IsPlaying(const Value& sound) override { return playing.count(Name(sound)) > 0; }
};

class GrindSoundsTest : public RailGame {
protected:
    void SetUp() override
    {
        RailGame::SetUp();
        R::GrindSounds() = &rec;
    }
    std::string Loop(const Value& rail)
    {
        std::string name;
        OnManager([&] { name = Recorder::Name(game::grind_torv_snd(rail)); });
        return name;
    }
    CInstance* Ride(CInstance* rail, double t)
    {
        CInstance* p = MakePlayer(0, 0);
        On(p, [&] {
            R::torv_rail = integer(rail->m_ID);
            R::rail_t = t;
            R::rail_dir = 1;
            R::rail_spd = 1;
            R::rail_od = 0;
            R::rail_prev = noone;
            R::loop_me = true;
            R::iindex = 5;
            R::state = Value(game::actor_state_grind_torv);
        });
        return p;
    }
    Recorder rec;
};

TEST_F(GrindSoundsTest, ThePieceKindAloneChoosesTheLoop)
{
    CInstance* arc = Arc(100, kSky, 0, 90, 48, 1, {{&R::look, 7}, {&R::top_speed, 9}});
    CInstance* line = Place(game::obj_rail_powerline, 300, kSky);
    CInstance* straight = Place(game::obj_rail, 500, kSky);
    EXPECT_EQ(Loop(integer(arc->m_ID)), "arc");
    EXPECT_EQ(Loop(integer(line->m_ID)), "line");
    EXPECT_EQ(Loop(integer(straight->m_ID)), "arc") << "a straight rail is no arc piece";
    EXPECT_EQ(Loop(noone), "arc");
    EXPECT_EQ(Loop(Value()), "arc");
    const int32_t gone = arc->m_ID;
    OnManager([&] { R::instance_destroy(integer(gone)); });
    EXPECT_EQ(Loop(integer(gone)), "arc");
}

TEST_F(GrindSoundsTest, RidingFromAPowerlineOntoAnArcRailSwapsTheLoopOnlyWhenOneIsPlaying)
{
    CInstance* arc = Arc(100, kSky, 0, 0, 48, 8);
    CInstance* p = Ride(arc, 10);
    rec.playing = {"line"};
    Step(p);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop line", "play arc"}));
    // Already playing: stopped the other, started nothing.
    rec.heard.clear();
    rec.playing = {"line", "arc"};
    Step(p);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop line"}));
    // Neither plays: nothing starts.
    rec.heard.clear();
    rec.playing.clear();
    Step(p);
    EXPECT_TRUE(rec.heard.empty());
}

TEST_F(GrindSoundsTest, CatchesStartTheLoopAndEveryWayOffStopsIt)
{
    Arc(100, kSky, 0, 0, 48, 8);
    // A ground pound onto the rail.
    CInstance* p = MakePlayer(120, kSky - 22);
    On(p, [] {
        R::state = Value(game::actor_state_ground_pound);
        R::vspd = 0;
        R::hspd = 1;
        R::rail_gp = true;
        R::rail_qx = Value(R::x);
        R::rail_qy = Value(R::y);
        game::grind_torv_gp();
    });
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"play grind_mount", "stop line", "play arc"}));
    // The jump off it.
    rec.heard.clear();
    On(p, [] { R::j_jump_pressed = true; });
    Step(p);
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop arc", "play grind_mount", "play jump"}));
    // Off a powerline both loops stop.
    CInstance* line = Place(game::obj_rail_powerline, 300, kSky + 100, {{&R::sweep, 30}});
    CInstance* q = Ride(line, 10);
    rec.heard.clear();
    On(q, [] { game::grind_torv_off(); });
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop arc", "stop line", "play grind_mount", "play jump"}));
    // Dropped onto a straight rail just below the end: the straight loop.
    // The arc turns from heading up to heading east, so its own box (at its
    // start) is far from the end.
    Place(game::obj_rail, 550, kSky + 1);
    CInstance* end = Arc(500, kSky + 48, 90, -90, 48);
    const double len = Get(end, R::len);
    CInstance* r = Ride(end, len - 0.3);
    On(r, [] {
        R::rail_spd = 0.2;
        R::hspd = 2;
    });
    rec.heard.clear();
    Step(r);
    EXPECT_EQ(StateName(r), "grind");
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"stop arc", "stop line", "play line"}));
    EXPECT_EQ(Get(r, R::y), kSky + 1 - 22) << "22 px above the straight rail's top";
}

} // namespace grind_sounds
} // namespace rails_test
