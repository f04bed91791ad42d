// The vine chomper on the sample game (the plant its base grows and the
// numbers of its chain, reach, reel-in and regrowth are in the large
// enemies' table): the head's hop, wind-up, lunge, rest and reel-in through the game's own
// frames against a python3 model (head_model.py); the seek's circle and
// clock, the lunge's ends, the leash and the mouse drag; the defeat that
// flings the chain, the regrowth and the revival; the links' reach, easing
// and taut line; and a head placed without a base.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/vinechomp/VinechompNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"
#include "tests/support/ConsoleCapture.h"

namespace vinechomp_test {

namespace {

using namespace kit;
using namespace game::enemies::vinechomp;
using destructibles_test::Sx;

// The stage: clear of the title room's own things and above its bottom,
// below which a player out of view falls to its death.
constexpr double Ky = -2000;

Var image_xscale_v{"image_xscale"}, current_val_v{"current_val"};
Builtin exception_unhandled_handler{"exception_unhandled_handler"},
    sprite_get_bbox_bottom_b{"sprite_get_bbox_bottom"}, sprite_get_yoffset_b{"sprite_get_yoffset"};

std::string Six(double v)
{
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
}

class ChomperTest : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override
    {
        DestructiblesGame::SetUp();
        // A script error escaping a frame would end the process through the
        // game's crash handler, which answers "success".
        On(Manager(), [] { exception_unhandled_handler(undefined); });
        Hold();
    }

    void TearDown() override
    {
        if (Manager() != nullptr) Wipe();
        DestructiblesGame::TearDown();
    }

    // Removes the plants and what the test placed or left.
    void Wipe()
    {
        On(Manager(), [] {
            for (const Value& kind : {Value(game::obj_vinechomp), Value(game::obj_vinechomp_head),
                                      Value(game::obj_vinechomp_link), Value(game::obj_dust),
                                      Value(game::obj_tumbo)}) {
                instance_destroy(kind);
            }
        });
        Clear();
    }

    // The camera held still over the stage (or another point), so nothing
    // placed there is culled.
    void Hold()
    {
        const double cx = centre_[0], cy = centre_[1];
        On(Manager(), [&] {
            cam_x = cx - Value(cam_w) / 2;
            cam_y = cy - Value(cam_h) / 2;
            cam_xtar = cam_x;
            cam_ytar = cam_y;
            camera_set_view_pos(view_get_camera(0), cam_x, cam_y);
        });
    }
    // Where Hold puts the camera.
    double centre_[2] = {Sx, Ky};

    bool Frame()
    {
        Hold();
        return Frames(1);
    }

    // A plant as a room start leaves it: the base placed (it grows the head
    // and the links), then every part's room start in creation order.
    CInstance* Plant(double px, double py)
    {
        CInstance* b = Place(game::obj_vinechomp, px, py);
        if (b == nullptr) return nullptr;
        On(b, [] { RoomIni(); });
        On(Head(b), [] { RoomIni(); });
        for (CInstance* l : Links(b)) On(l, [] { RoomIni(); });
        return b;
    }
    CInstance* Head(CInstance* base) { return Ref(Get(base, head)); }
    // The links in a part's chain (the base's or the head's), in order.
    std::vector<CInstance*> Links(CInstance* part)
    {
        std::vector<Value> refs;
        On(part, [&] {
            const Value chain = links;
            for (int32_t i = 0; i < array_length(chain).Int(); ++i) refs.push_back(chain[i]);
        });
        std::vector<CInstance*> out;
        for (const Value& r : refs) out.push_back(Ref(r));
        return out;
    }
    CInstance* Ref(const Value& v)
    {
        CInstance* found = nullptr;
        On(Manager(), [&] {
            if (instance_exists(v).Truth()) found = InstanceById(Value(v[id]).Int());
        });
        return found;
    }

    // A floor of 16 x 16 solids, n cells wide about cx, its top edge at top.
    void Floor(double cx, double top, int n)
    {
        Place(game::obj_solid, cx, top + 8, {{&image_xscale_v, static_cast<double>(n)}});
    }
    // A still player: its updates held, its box the 16 x 16 square.
    CInstance* Player(double px, double py)
    {
        CInstance* p = MakePlayer(px, py, Value());
        if (p != nullptr) On(p, [] {
                state = NoOpFunction;
                pause_frames = 1e9;
            });
        return p;
    }
    void MoveTo(CInstance* inst, double px, double py)
    {
        On(inst, [&] {
            x = px;
            y = py;
        });
    }

    std::string StateName(CInstance* h)
    {
        std::string name = "other";
        On(h, [&] {
            const Value s = state;
            if (s == Value(game::vinechomp_idle_state)) name = "idle";
            if (s == Value(game::vinechomp_prepare_chomp_state)) name = "prepare";
            if (s == Value(game::vinechomp_chomp_state)) name = "chomp";
            if (s == Value(game::vinechomp_chomp_cooldown_state)) name = "cooldown";
            if (s == Value(game::vinechomp_return_home_state)) name = "home";
            if (s == Value(game::vinechomp_hurt_state)) name = "hurt";
        });
        return name;
    }
    std::string BaseState(CInstance* b)
    {
        std::string name = "other";
        On(b, [&] {
            const Value s = state;
            if (s == Value(base_state)) name = "base";
            if (s == Value(regrow_state)) name = "regrow";
            if (s == Value(waitout_state)) name = "waitout";
        });
        return name;
    }
    std::string LinkState(CInstance* l)
    {
        std::string name = "other";
        On(l, [&] {
            const Value s = state;
            if (s == Value(idle_state)) name = "idle";
            if (s == Value(damage_state)) name = "damage";
        });
        return name;
    }
    bool HasBoxes(CInstance* h)
    {
        bool both = false;
        On(h, [&] { both = game::hitbox_exists().Truth() && game::hurtbox_exists().Truth(); });
        return both;
    }
    // How far below its origin the head's idle mask reaches, in whole rows.
    double LowestRow()
    {
        double v = 0;
        On(Manager(), [&] {
            v = (sprite_get_bbox_bottom_b(game::spr_vinechomp_head_idle) -
                 sprite_get_yoffset_b(game::spr_vinechomp_head_idle))
                    .Real();
        });
        return v;
    }
    double ClockAt(CInstance* h, const Var& clock)
    {
        double v = -1;
        On(h, [&] { v = Value(clock)[current_val_v].get().Real(); });
        return v;
    }
};

// ---- the head against its model --------------------------------------------------------------------

struct HeadRun {
    std::string what;
    // Where the player stands from which frame on (far away before).
    std::vector<std::vector<double>> player;
    int frames;
    int lunges;
};

TEST_F(ChomperTest, HopWindUpLungeRestAndReelInAgreeWithTheModelFrameByFrame)
{
    const std::vector<HeadRun> runs = {
        {"the player comes up to the right", {{60, 40, -40}}, 215, 1},
        {"the player comes up to the left and above", {{30, -35, -60}}, 175, 1},
        // There from the start: a lunge at once, then 60 idle frames back
        // home before the next.
        {"the player waits above, a second lunge after the cool-down", {{1, 20, -55}}, 250, 2},
    };
    for (const HeadRun& r : runs) {
        SCOPED_TRACE(r.what);
        Floor(Sx, Ky + 8, 40);
        CInstance* p = Player(Sx + 2000, Ky);
        CInstance* b = Plant(Sx, Ky);
        ASSERT_NE(b, nullptr);
        CInstance* h = Head(b);
        std::vector<std::string> args = {"base=" + Six(Sx) + "," + Six(Ky), "floor=" + Six(Ky + 8),
                                         "bottom=" + Six(LowestRow()),
                                         "frames=" + std::to_string(r.frames)};
        for (const auto& m : r.player) {
            args.push_back("player=" + std::to_string(int(m[0])) + ":" + Six(Sx + m[1]) + ":" + Six(Ky + m[2]));
        }
        std::string call;
        for (const std::string& a : args) call += " " + a;
        SCOPED_TRACE("head_model.py" + call);
        args.insert(args.begin(), LH_VINECHOMP_MODEL);
        std::istringstream model(config_test::RunPython(args));
        int lunges = 0;
        std::string was;
        for (int f = 1; f <= r.frames; ++f) {
            for (const auto& m : r.player) {
                if (int(m[0]) == f) MoveTo(p, Sx + m[1], Ky + m[2]);
            }
            ASSERT_TRUE(Frame());
            int frame = 0, timr_m = 0;
            std::string st, sprite;
            double mx, my, mh, mv, ma, mi;
            ASSERT_TRUE(model >> frame >> st >> sprite >> mx >> my >> mh >> mv >> ma >> mi >> timr_m) << "frame " << f;
            SCOPED_TRACE("frame " + std::to_string(f));
            ASSERT_EQ(StateName(h), st);
            const auto shown = sprite == "chomp"      ? game::spr_vinechomp_head_chomp
                               : sprite == "cooldown" ? game::spr_vinechomp_head_cooldown
                                                      : game::spr_vinechomp_head_idle;
            ASSERT_EQ(Num(h, sprite_index), shown.index);
            ASSERT_NEAR(Num(h, x), mx, 1e-3);
            ASSERT_NEAR(Num(h, y), my, 1e-3);
            ASSERT_NEAR(Num(h, hspd), mh, 1e-4);
            ASSERT_NEAR(Num(h, vspd), mv, 1e-4);
            ASSERT_NEAR(Num(h, iangle), ma, 1e-3);
            ASSERT_NEAR(Num(h, iindex), mi, 1e-6);
            ASSERT_EQ(Num(h, timr), timr_m);
            if (st == "chomp" && was != "chomp") ++lunges;
            was = st;
        }
        EXPECT_EQ(lunges, r.lunges) << "a run that never lunges proves nothing";
        Wipe();
    }
}

// ---- the seek, the lunge's ends, the leash and the mouse ---------------------------------------------

TEST_F(ChomperTest, TheSeekSeesAPlayerTouchingItsCircleOnlyWhileItsClockStandsAtZero)
{
    CInstance* b = Plant(Sx, Ky);
    CInstance* h = Head(b);
    ASSERT_NE(h, nullptr);
    const double hx = Sx + 10, hy = Ky - 30;
    // The player's 16-pixel box, its near edge this far right of the head.
    const struct {
        double edge;
        bool seen;
    } cases[] = {{20, true}, {47, true}, {53, false}, {120, false}};
    CInstance* p = Player(Sx + 2000, Ky);
    for (const auto& c : cases) {
        SCOPED_TRACE("edge " + Six(c.edge));
        MoveTo(h, hx, hy);
        MoveTo(p, hx + c.edge + 8, hy);
        On(h, [] {
            state = game::vinechomp_idle_state;
            const Value clock = seek_cooldown;
            clock[current_val_v] = 0;
            game::vinechomp_seek_target();
        });
        EXPECT_EQ(StateName(h), c.seen ? "prepare" : "idle");
        EXPECT_EQ(ClockAt(h, seek_cooldown), c.seen ? 1 : 0) << "the clock stays at 0 without a player";
        EXPECT_EQ(Ref(Get(h, aiming_at)), c.seen ? p : nullptr);
    }
    // Off zero the clock only ticks, the player in plain reach: 59 more
    // seeks bring it round, the 60th after the attack fires.
    MoveTo(p, hx + 20, hy);
    On(h, [] {
        state = game::vinechomp_idle_state;
        const Value clock = seek_cooldown;
        clock[current_val_v] = 1;
    });
    int seeks = 0;
    while (StateName(h) == "idle" && seeks < 200) {
        On(h, [] { game::vinechomp_seek_target(); });
        ++seeks;
    }
    EXPECT_EQ(seeks, 60);
    // However close the player, the bite aims at the point of full reach.
    EXPECT_NEAR(Num(h, chomp_x), Sx + 84, 1e-3);
    EXPECT_NEAR(Num(h, chomp_y), Ky, 1e-3);
}

TEST_F(ChomperTest, ALungeEndsAtAWallAtItsEndPointOrBeyondItsReach)
{
    CInstance* b = Plant(Sx, Ky);
    CInstance* h = Head(b);
    ASSERT_NE(h, nullptr);
    CInstance* p = Player(Sx + 2000, Ky);
    // A lunge from (hx, hy) aimed the player's way from there.
    auto aim = [&](double hx, double hy, double px, double py) {
        MoveTo(h, hx, hy);
        MoveTo(p, px, py);
        On(h, [] {
            state = game::vinechomp_idle_state;
            const Value clock = seek_cooldown;
            clock[current_val_v] = 0;
            game::vinechomp_seek_target();
            state = game::vinechomp_chomp_state;
        });
    };
    auto lunge = [&](int* frames) {
        *frames = 0;
        while (StateName(h) == "chomp" && *frames < 50) {
            On(h, [] { state(); });
            ++*frames;
        }
    };
    // Straight along the base's height: the end point's x is snapped onto.
    int frames = 0;
    aim(Sx, Ky, Sx + 30, Ky);
    lunge(&frames);
    EXPECT_EQ(StateName(h), "cooldown");
    EXPECT_EQ(frames, 10);
    EXPECT_EQ(Num(h, x), Sx + 84);
    EXPECT_EQ(Num(h, hspd), 0);
    // The bite's frame: 1 near the end (within the extra 48), snapped to 3.
    EXPECT_EQ(Num(h, iindex), 3);
    // The same to the left: the snap compares the gap with the step's size,
    // so a lunge with a negative step lands on its end point too.
    aim(Sx - 3, Ky, Sx - 40, Ky);
    lunge(&frames);
    EXPECT_EQ(frames, 9);
    EXPECT_EQ(Num(h, x), Sx - 84);

    // A wall in the way: stopped at it that frame, short of the end point.
    // (Left standing: it is clear of the lunges below.)
    Place(game::obj_solid, Sx + 48, Ky - 30, {{&image_xscale_v, 1.0}});
    aim(Sx, Ky - 30, Sx + 30, Ky - 30);
    lunge(&frames);
    EXPECT_EQ(StateName(h), "cooldown");
    EXPECT_LT(frames, 10);
    EXPECT_LE(Num(h, x) + 8, Sx + 40 + 1e-3) << "against the wall's left side";
    EXPECT_EQ(Num(h, iindex), 2) << "frame 0 while still far from the end, snapped to 2";

    // Beyond the reach: a head lunging outward, far from its end point,
    // passes 84 pixels from the base with its first move, which ends the
    // lunge while it still moves.
    aim(Sx - 60, Ky - 58, Sx - 100, Ky - 58);
    lunge(&frames);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(StateName(h), "cooldown");
    EXPECT_NE(Num(h, hspd), 0);
    EXPECT_GT(std::hypot(Num(h, x) - Sx, Num(h, y) - Ky), 84);

    // The rest sprite is shown on the lunge's last frame only on every
    // sixth finished lunge (four have ended above).
    for (int n = 5; n <= 9; ++n) {
        aim(Sx, Ky, Sx + 30, Ky);
        lunge(&frames);
        const bool sixth = n % 6 == 0;
        EXPECT_EQ(Num(h, sprite_index), sixth ? game::spr_vinechomp_head_cooldown.index
                                             : game::spr_vinechomp_head_chomp.index)
            << "lunge " << n;
    }
}

TEST_F(ChomperTest, TheLeashPullsTheHeadHomeExceptAtRestAndTheMouseDragsIt)
{
    CInstance* b = Plant(Sx, Ky);
    CInstance* h = Head(b);
    ASSERT_NE(h, nullptr);
    // Beyond 84 pixels in the hop or the wind-up: reeled in from the next
    // frame; at rest after a lunge: left there.
    for (const std::string from : {"idle", "prepare", "cooldown"}) {
        SCOPED_TRACE(from);
        On(h, [&] {
            state = from == "idle"      ? game::vinechomp_idle_state
                    : from == "prepare" ? game::vinechomp_prepare_chomp_state
                                        : game::vinechomp_chomp_cooldown_state;
            x = Sx - 70;
            y = Ky - 70;
        });
        ASSERT_TRUE(Frame());
        EXPECT_EQ(StateName(h), from == "cooldown" ? "cooldown" : "home");
    }

    // The drag: held over the head, the left button brings the head to the
    // cursor each frame; dragged past the reach, it is reeled in. (The
    // camera stays within the room, so the mouse is used on a plant in it.)
    double mid[2] = {0, 0};
    On(Manager(), [&] {
        mid[0] = Value(room_width).Real() / 2;
        mid[1] = Value(room_height).Real() / 2;
    });
    centre_[0] = mid[0];
    centre_[1] = mid[1];
    for (int f = 0; f < 3; ++f) ASSERT_TRUE(Frame());
    b = Plant(mid[0], mid[1]);
    h = Head(b);
    ASSERT_NE(h, nullptr);
    On(h, [] { state = game::vinechomp_hurt_state; });
    ASSERT_TRUE(Frame());
    double cx = Num(h, x), cy = Num(h, y);
    MoveMouseToRoom(cx, cy);
    ASSERT_TRUE(Frame());
    PressMouse(1);
    ASSERT_TRUE(Frame());
    for (int f = 0; f < 30; ++f) {
        cx -= 4;
        MoveMouseToRoom(cx, cy);
        ASSERT_TRUE(Frame());
    }
    double mx = 0, my = 0;
    On(Manager(), [&] {
        mx = Value(mouse_x).Real();
        my = Value(mouse_y).Real();
    });
    EXPECT_NEAR(Num(h, x), mx, 1e-3);
    EXPECT_NEAR(Num(h, y), my, 1e-3);
    EXPECT_LT(Num(h, x), mid[0] - 100) << "dragged along";
    EXPECT_EQ(StateName(h), "hurt") << "the hurt state is left out of the leash";
    On(h, [] { state = game::vinechomp_idle_state; });
    ASSERT_TRUE(Frame());
    EXPECT_EQ(StateName(h), "home");
    ReleaseMouse(1);
    ASSERT_TRUE(Frame());
}

// ---- defeat, regrowth and revival ----------------------------------------------------------------------

TEST_F(ChomperTest, ADefeatFlingsTheChainAndTheBaseRegrowsAndRevivesTheHead)
{
    Floor(Sx, Ky + 8, 40);
    CInstance* b = Plant(Sx, Ky);
    CInstance* h = Head(b);
    ASSERT_NE(h, nullptr);
    const std::vector<CInstance*> chain = Links(b);
    for (int f = 0; f < 10; ++f) ASSERT_TRUE(Frame());

    // The hit on the living head: each link flung, frame 0, a burst of
    // [-3, 3] across and [-6, -5] up.
    Hit(h, Value(noone), 1, 0, 0);
    EXPECT_EQ(Num(h, death_state), 1);
    std::vector<std::pair<double, double>> burst;
    for (CInstance* l : chain) {
        EXPECT_EQ(LinkState(l), "damage");
        EXPECT_EQ(Num(l, iindex), 0);
        const double hs = Num(l, hspd), vs = Num(l, vspd);
        EXPECT_GE(hs, -3);
        EXPECT_LE(hs, 3);
        EXPECT_GE(vs, -6);
        EXPECT_LE(vs, -5);
        burst.emplace_back(hs, vs);
    }
    // Another hit while it dies leaves the chain as it flies.
    On(h, [] { hit_cooldown = 0; });
    Hit(h, Value(noone), 1, 0, 0);
    for (size_t i = 0; i < chain.size(); ++i) EXPECT_EQ(Num(chain[i], vspd), burst[i].second);

    // The first fall step already holds the rise to 4 a frame.
    const double lx = Num(chain[3], x), ly = Num(chain[3], y);
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Num(chain[3], vspd), -4);
    EXPECT_NEAR(Num(chain[3], x), lx + burst[3].first, 1e-3);
    EXPECT_NEAR(Num(chain[3], y), ly - 4, 1e-3);

    // The head's dying and death run out; the base waits for the end.
    int f = 0;
    while (Num(h, death_state) != 4 && f < 200) {
        EXPECT_EQ(BaseState(b), "base");
        ASSERT_TRUE(Frame());
        ++f;
    }
    ASSERT_EQ(Num(h, death_state), 4);
    EXPECT_FALSE(Truth(h, visible));
    EXPECT_FALSE(HasBoxes(h));
    // The regrowth from the next update, 24 updates long, then the head
    // shown above the base; it stays inactive through the 16-update wait.
    ASSERT_TRUE(Frame());
    EXPECT_EQ(BaseState(b), "regrow");
    for (int g = 0; g < 24; ++g) ASSERT_TRUE(Frame());
    EXPECT_EQ(BaseState(b), "waitout");
    EXPECT_TRUE(Truth(h, visible));
    EXPECT_EQ(Num(h, y), Ky - 7);
    for (int g = 0; g < 15; ++g) {
        ASSERT_TRUE(Frame());
        EXPECT_EQ(Num(h, death_state), 4);
        EXPECT_FALSE(HasBoxes(h));
    }
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Num(h, death_state), 0);
    EXPECT_EQ(Num(h, hits), 0);
    EXPECT_EQ(BaseState(b), "base");
    for (CInstance* l : chain) EXPECT_EQ(LinkState(l), "idle");
    // Flown home, with its boxes renewed, it hops again.
    EXPECT_EQ(StateName(h), "home");
    f = 0;
    while (StateName(h) == "home" && f < 100) {
        ASSERT_TRUE(Frame());
        ++f;
    }
    EXPECT_EQ(StateName(h), "idle");
    EXPECT_TRUE(HasBoxes(h));
    EXPECT_LE(std::hypot(Num(h, x) - Sx, Num(h, y) - (Ky - 24)), 3 + 2.1);

    // A second defeat starts the same cycle; the player's resurrection in
    // the middle of it puts the whole plant back as the room started it.
    for (int g = 0; g < 10; ++g) ASSERT_TRUE(Frame());
    Hit(h, Value(noone), 1, 0, 0);
    f = 0;
    while (BaseState(b) != "regrow" && f < 200) {
        ASSERT_TRUE(Frame());
        ++f;
    }
    ASSERT_EQ(BaseState(b), "regrow");
    for (int g = 0; g < 5; ++g) ASSERT_TRUE(Frame());
    On(b, [] { ini(); });
    On(h, [] { ini(); });
    for (CInstance* l : chain) On(l, [] { ini(); });
    EXPECT_EQ(BaseState(b), "base");
    EXPECT_EQ(StateName(h), "idle");
    EXPECT_EQ(Num(h, death_state), 0);
    EXPECT_TRUE(Truth(h, visible));
    EXPECT_TRUE(HasBoxes(h));
    EXPECT_EQ(Num(h, y), Ky - 24);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(LinkState(chain[i]), "idle");
        EXPECT_EQ(Num(chain[i], y), Ky - 4.0 * static_cast<double>(i + 1));
    }
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Num(h, death_state), 0);
}

// ---- the links ---------------------------------------------------------------------------------------------

TEST_F(ChomperTest, LinksKeepToTheirReachEaseTowardTheirTargetsAndLieOnTheTautLine)
{
    CInstance* b = Plant(Sx, Ky);
    CInstance* h = Head(b);
    ASSERT_NE(h, nullptr);
    const std::vector<CInstance*> chain = Links(b);
    // set_position: a target beyond the link's reach is moved in onto it,
    // toward the asked point; one at the reach or within it is kept.
    const struct {
        size_t link;
        double dx, dy, tx, ty;
    } targets[] = {
        {7, 60, -80, 44.4, -59.2}, {7, 0, -74, 0, -74}, {7, -20, -10, -20, -10},
        {0, 30, -40, 2.4, -3.2},   {0, -4, 0, -4, 0},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE("link " + std::to_string(t.link) + " toward " + Six(t.dx) + "," + Six(t.dy));
        On(chain[t.link], [&] { set_position(PositionRecord(Sx + t.dx, Ky + t.dy)); });
        EXPECT_NEAR(Num(chain[t.link], to_x), Sx + t.tx, 1e-9);
        EXPECT_NEAR(Num(chain[t.link], to_y), Ky + t.ty, 1e-9);
    }
    // Without a position the link's own place is asked for.
    MoveTo(chain[2], Sx + 3, Ky - 10);
    On(chain[2], [] { set_position(); });
    EXPECT_EQ(Num(chain[2], to_x), Sx + 3);
    EXPECT_EQ(Num(chain[2], to_y), Ky - 10);

    // Easing: a fifth of the gap each update, about 11 % left after 10.
    On(chain[5], [] {
        to_x = Value(x) + 50;
        to_y = Value(y) - 100;
    });
    const double gx = Num(chain[5], to_x), gy = Num(chain[5], to_y);
    for (int i = 0; i < 10; ++i) On(chain[5], [] { state(); });
    EXPECT_NEAR((gx - Num(chain[5], x)) / 50, std::pow(0.8, 10), 1e-4);
    EXPECT_NEAR((Num(chain[5], y) - gy) / 100, std::pow(0.8, 10), 1e-4);

    // Taut: link i at (i + 1) ninths of the way from the base to the head,
    // the targets left alone; at rest the head lays them so in every frame,
    // after the links' own easing.
    On(h, [] {
        x = Sx + 45;
        y = Ky - 63;
        state = game::vinechomp_chomp_cooldown_state;
    });
    for (const bool framed : {false, true}) {
        SCOPED_TRACE(framed ? "through a frame" : "called");
        std::vector<double> kept;
        for (CInstance* l : chain) kept.push_back(Num(l, to_x));
        if (framed) {
            ASSERT_TRUE(Frame());
        } else {
            On(h, [] { move_chains_taut(); });
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            const double k = static_cast<double>(i + 1) / 9;
            EXPECT_NEAR(Num(chain[i], x), Sx + 45 * k, 1e-3) << i;
            EXPECT_NEAR(Num(chain[i], y), Ky - 63 * k, 1e-3) << i;
            EXPECT_EQ(Num(chain[i], to_x), kept[i]) << i;
        }
    }

    // Loose: the links take the head's path, the oldest place nearest the
    // base, each within its reach.
    On(h, [] { ini(); });
    const double hx = Num(h, x), hy = Num(h, y);
    for (int i = 1; i <= 8; ++i) {
        MoveTo(h, hx + 2 * i, hy);
        On(h, [] { move_chains_loose(); });
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        SCOPED_TRACE("link " + std::to_string(i));
        const double px = hx + 2.0 * static_cast<double>(i + 1);
        const double d = std::hypot(px - Sx, hy - Ky), reach = 10.0 * static_cast<double>(i) + 4;
        const double k = d > reach ? reach / d : 1;
        EXPECT_NEAR(Num(chain[i], to_x), Sx + (px - Sx) * k, 1e-3);
        EXPECT_NEAR(Num(chain[i], to_y), Ky + (hy - Ky) * k, 1e-3);
    }

    // A flung link falls on while the camera has stopped the head and base.
    On(chain[0], [] {
        state = damage_state;
        hspd = 0;
        vspd = 0;
    });
    // (The camera culls only in a level.)
    On(Manager(), [] {
        in_level = true;
        cam_x = Sx + 20000;
        cam_xtar = cam_x;
    });
    const double before = Num(chain[0], y), head_before = Num(h, y);
    ASSERT_TRUE(Frames(1));
    On(Manager(), [] { in_level = false; });
    EXPECT_NEAR(Num(chain[0], y), before + 0.3, 1e-3);
    EXPECT_EQ(Num(h, y), head_before);
}

// ---- a head without a base -----------------------------------------------------------------------------

TEST_F(ChomperTest, AHeadPlacedWithoutABaseIsRemovedWithADebugLineAndTheRoomRunsOn)
{
    ConsoleCapture console;
    CInstance* alone = Place(game::obj_vinechomp_head, Sx, Ky - 40);
    EXPECT_EQ(alone, nullptr);
    EXPECT_TRUE(ConsoleCapture::Contains("obj_vinechomp_head")) << ConsoleCapture::Text();
    EXPECT_TRUE(ConsoleCapture::Contains("without a base")) << ConsoleCapture::Text();
    EXPECT_EQ(Count(game::obj_vinechomp_head), 0);
    // A plant beside it grows and runs as ever.
    CInstance* b = Plant(Sx, Ky);
    for (int f = 0; f < 5; ++f) ASSERT_TRUE(Frame());
    EXPECT_EQ(Count(game::obj_vinechomp_head), 1);
    EXPECT_EQ(StateName(Head(b)), "idle");
}

} // namespace

} // namespace vinechomp_test
