// One table of the numbers the large enemies' movements and timings come
// to, on one booted game: the surface mole's buried rest ending in its 61st
// frame and its time above ground in its 120th, with its ranges and
// leashes in pixels; the homing missile's speed cap of 0.6 + 0.03 an update
// up to 1.8, its runner's cull half a view beyond each side, its runner not
// waiting for the boot and its 10-frame rest after explode; the coop's
// launches on frames 0, 76, 152 and 228 and its 200-frame reload, the
// general's strict 12-tile adoption and its perch pulses of an eighth, the
// egg's shake redrawn on updates 14, 28 and 42 and its fall (0.1 a frame up
// to 3, turning up to 12 degrees a frame); and the vine chomper's chain
// (link targets 4 to 74 pixels from the base, links placed 4 to 32 pixels
// above it), its reach of 84 pixels at 8.4 a frame, its reel-in of 20, 16,
// 12.8 and its revival 16 frames after the regrowth.
//
// Each enemy's state or update is called as its update calls it, one alive
// frame a call; the mole's frame is its perception, then its state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/enemies/mole/MoleNames.h"
#include "game/enemies/pigeon/CoopNames.h"
#include "game/enemies/pigeon/MissileNames.h"
#include "game/enemies/vinechomp/VinechompNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/enemies/pigeon/PigeonGame.h"

namespace large_numbers_test {

namespace {

using kit::Builtin;
using kit::Value;
using kit::Var;
using pigeon_test::F32;
using pigeon_test::Sx;
using pigeon_test::Sy;

Var NoOpFunction_v{"NoOpFunction"}, current_val_v{"current_val"};
Builtin exception_unhandled_handler_b{"exception_unhandled_handler"}, layer_exists_b{"layer_exists"},
    layer_create_b{"layer_create"}, layer_set_visible_b{"layer_set_visible"},
    instance_activate_layer_b{"instance_activate_layer"}, layer_get_id_b{"layer_get_id"},
    distance_to_object_b{"distance_to_object"}, array_length_b{"array_length"}, array_resize_b{"array_resize"},
    game_get_speed_b{"game_get_speed"}, camera_set_view_pos_b{"camera_set_view_pos"},
    view_get_camera_b{"view_get_camera"};

const kit::Script& MolePerception = game::anon_40_4_40_qvl_Object_obj_nonty_mole_surface_Create_0;

// The room is widened to hold the stage, so a missile there is inside it.
constexpr double kRoomW = 12000, kRoomH = 8000;
// The chomper's stage: clear of the title room's own things.
constexpr double Ky = -2000;

std::string Shown(double v)
{
    std::ostringstream o;
    o.precision(17);
    o << v;
    return o.str();
}

struct Row {
    std::string what;
    double expected, measured, tolerance;
};

class LargeEnemyNumbers : public pigeon_test::PigeonGame {
protected:
    void SetUp() override
    {
        PigeonGame::SetUp();
        On(Manager(), [&] {
            using namespace game::enemies::missile;
            exception_unhandled_handler_b(undefined);
            roomW_ = Value(room_width).Real();
            roomH_ = Value(room_height).Real();
            room_width = kRoomW;
            room_height = kRoomH;
            // The title room has neither world's layers of a two-world level.
            if (!layer_exists_b("front_layer"_s).Truth()) layer_create_b(-100, "front_layer"_s);
            if (!layer_exists_b("UndergroundInstances"_s).Truth()) layer_create_b(0, "UndergroundInstances"_s);
            if (!layer_exists_b("TilesUnderground"_s).Truth()) layer_create_b(100, "TilesUnderground"_s);
            layer_set_visible_b("TilesUnderground"_s, false);
            fps_ = game_get_speed_b(0).Real();
        });
    }

    void TearDown() override
    {
        On(Manager(), [&] {
            using namespace game::enemies::missile;
            // What a measure's own runner calls queued would run on the gone
            // missiles in the next frame.
            const Value q = Value(game::QV);
            for (const Var* queue : {&always_update_cbs, &on_wake_cbs, &player_respawn_cbs, &player_dying_cbs,
                                     &player_dead_cbs, &respawn_cbs, &premain_update_cbs, &main_update_cbs,
                                     &movement_update_cbs, &forced_movement_update_cbs, &post_move_update_cbs,
                                     &dying_cbs, &death_cbs, &first_update_cbs}) {
                array_resize_b(q[*queue], 0);
            }
            instance_activate_layer_b(layer_get_id_b("UndergroundInstances"_s));
            for (const Value& kind :
                 {Value(game::obj_nonty_mole_surface), Value(game::obj_nonty_mole_underground), Value(game::obj_hole),
                  Value(game::obj_light), Value(game::obj_squabber_missile), Value(game::obj_squabber_lockon),
                  Value(game::obj_vinechomp), Value(game::obj_vinechomp_head), Value(game::obj_vinechomp_link)}) {
                instance_destroy(kind);
            }
            room_width = roomW_;
            room_height = roomH_;
        });
        PigeonGame::TearDown();
    }

    void Remove(CInstance* inst)
    {
        if (inst != nullptr) On(Manager(), [&] { game::enemies::instance_destroy(Id(inst)); });
    }
    void MoveTo(CInstance* inst, double px, double py)
    {
        On(inst, [&] {
            using namespace game::enemies::mole;
            x = px;
            y = py;
        });
    }

    // ---- the moles
    CInstance* SurfaceMole(double px, double py);
    CInstance* UndergroundMole(double px, double py);
    void MoleFrame(CInstance* m);
    bool MoleStateIs(CInstance* m, const Var& method);

    // ---- the missile
    CInstance* Missile(double px, double py);
    CInstance* Fired(double px, double py, double tx, double ty);
    void Update(CInstance* m, int n);
    void Runner(CInstance* m);

    // ---- the chomper
    CInstance* Plant(double px, double py);
    CInstance* Head(CInstance* base);
    std::vector<CInstance*> Links(CInstance* part);
    CInstance* Named(const Value& v);
    CInstance* HeldPlayer(double px, double py);
    std::string HeadState(CInstance* h);
    std::string BaseState(CInstance* b);
    std::string LinkState(CInstance* l);
    void HoldCameraOver(double cx, double cy);

    void Moles(std::vector<Row>& rows);
    void MissileFlight(std::vector<Row>& rows);
    void MissileRunner(std::vector<Row>& rows);
    void Coop(std::vector<Row>& rows);
    void General(std::vector<Row>& rows);
    void Egg(std::vector<Row>& rows);
    void Chomper(std::vector<Row>& rows);

    double fps_ = 0, roomW_ = 0, roomH_ = 0;
};

// ---- the moles --------------------------------------------------------------------------------

CInstance* LargeEnemyNumbers::SurfaceMole(double px, double py)
{
    using namespace game::enemies::mole;
    CInstance* m = Place(game::obj_nonty_mole_surface, px, py);
    if (m != nullptr) On(m, [] { ini(); });
    return m;
}

CInstance* LargeEnemyNumbers::UndergroundMole(double px, double py)
{
    using namespace game::enemies::mole;
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value i = instance_create_layer(px, py, "UndergroundInstances"_s, game::obj_nonty_mole_underground);
        made = InstanceById(i.Int());
    });
    if (made != nullptr) On(made, [] { ini(); });
    return made;
}

void LargeEnemyNumbers::MoleFrame(CInstance* m)
{
    using namespace game::enemies::mole;
    On(m, [] {
        MolePerception();
        state();
    });
}

bool LargeEnemyNumbers::MoleStateIs(CInstance* m, const Var& method)
{
    using namespace game::enemies::mole;
    bool same = false;
    On(m, [&] { same = Value(state) == Value(method); });
    return same;
}

// The buried rest and the time above ground, counted from their first
// frames (the tests are above 60 and at least 120 at 60 frames a second),
// and the ranges and leashes turned into pixels.
void LargeEnemyNumbers::Moles(std::vector<Row>& rows)
{
    using namespace game::enemies::mole;
    rows.push_back({"game speed (frames a second)", 60, fps_, 0});
    {
        CInstance* m = SurfaceMole(Sx, Sy);
        ASSERT_NE(m, nullptr);
        On(m, [] {
            state = mole_state_idle_below_ground;
            timr = 0;
        });
        int frames = 0;
        while (MoleStateIs(m, mole_state_idle_below_ground) && frames < 200) {
            MoleFrame(m);
            ++frames;
        }
        rows.push_back({"mole: the buried rest ends in frame", 61, double(frames), 0});
        rows.push_back({"mole: digging after the rest", 1, double(MoleStateIs(m, mole_state_dig_surface)), 0});
        rows.push_back({"mole: hearing range (px)", 6 * tile_, Num(m, hearing_range), 0});
        rows.push_back({"mole: vision range (px)", 2 * tile_, Num(m, vision_range), 0});
        rows.push_back({"mole: surface leash (px)", 8 * tile_, Num(m, leash_dist), 0});
        rows.push_back({"mole: far end of the surface leash", Sx + 8 * tile_, Num(m, leash_x_max), 0});
        Remove(m);
    }
    {
        CInstance* m = SurfaceMole(Sx, Sy);
        ASSERT_NE(m, nullptr);
        On(m, [] {
            is_digging = false;
            state = mole_state_idle_above_ground;
            timr = 0;
        });
        int frames = 0;
        while (MoleStateIs(m, mole_state_idle_above_ground) && frames < 300) {
            MoleFrame(m);
            ++frames;
        }
        rows.push_back({"mole: the time above ground ends in frame", 120, double(frames), 0});
        rows.push_back({"mole: diving in after its time above ground", 1, double(MoleStateIs(m, mole_state_popin)),
                        0});
        Remove(m);
    }
    {
        CInstance* u = UndergroundMole(Sx, Sy);
        ASSERT_NE(u, nullptr);
        rows.push_back({"underground mole: leash (px)", 5 * tile_, Num(u, leash_dist), 0});
        rows.push_back({"underground mole: hit limit", 1, Num(u, max_hits), 0});
        Remove(u);
    }
}

// ---- the missile ------------------------------------------------------------------------------

CInstance* LargeEnemyNumbers::Missile(double px, double py)
{
    using namespace game::enemies::missile;
    CInstance* m = Place(game::obj_squabber_missile, px, py);
    if (m != nullptr) On(m, [] { ini(); });
    return m;
}

CInstance* LargeEnemyNumbers::Fired(double px, double py, double tx, double ty)
{
    CInstance* m = Missile(px, py);
    if (m != nullptr) On(m, [&] { game::enemies::missile::FireAtTarget(kit::noone, tx, ty); });
    return m;
}

void LargeEnemyNumbers::Update(CInstance* m, int n)
{
    for (int i = 0; i < n; ++i) On(m, [] { game::enemies::missile::main_update(); });
}

void LargeEnemyNumbers::Runner(CInstance* m)
{
    On(m, [] { game::Object_obj_squabber_missile_Step_1(); });
}

// The speed cap: 0.6 + 0.03 per update since the launch, 1.8 from the
// 40th. Fired straight right from rest, the speed is the thrust of 0.3 an
// update up to the cap, then the cap.
void LargeEnemyNumbers::MissileFlight(std::vector<Row>& rows)
{
    using namespace game::enemies::missile;
    CInstance* m = Fired(Sx, Sy, Sx + 4000, Sy);
    ASSERT_NE(m, nullptr);
    struct CapRow {
        int update;
        double hspd;
    };
    int done = 0;
    for (const CapRow& r : {CapRow{1, 0.3}, CapRow{2, 0.6}, CapRow{3, 0.69}, CapRow{10, 0.9}, CapRow{39, 1.77},
                            CapRow{40, 1.8}, CapRow{70, 1.8}}) {
        Update(m, r.update - done);
        done = r.update;
        const std::string at = "missile: update " + std::to_string(r.update) + ": ";
        rows.push_back({at + "hspd", r.hspd, Num(m, hspd), 1e-6});
        rows.push_back({at + "vspd", 0, Num(m, vspd), 0});
        rows.push_back({at + "launch_timr", double(r.update), Num(m, launch_timr), 0});
    }
    Remove(m);
}

// The runner's cull: half a view beyond each side of the view is still in
// view, edges included, only while a level runs and for a missile that was
// never fired; its queueing without the boot; and its rest after explode.
void LargeEnemyNumbers::MissileRunner(std::vector<Row>& rows)
{
    using namespace game::enemies::missile;
    {
        double cx = 0, cy = 0, cw = 0, ch = 0;
        On(Manager(), [&] {
            const Value q = Value(game::QV);
            cx = q[cam_x].get().Real();
            cy = q[cam_y].get().Real();
            cw = q[cam_w].get().Real();
            ch = q[cam_h].get().Real();
        });
        ASSERT_GT(cw, 0);
        struct CullRow {
            const char* where;
            double px, py;
            bool culled;
        };
        const std::vector<CullRow> cases = {
            {"half a view left", cx - cw / 2, cy, false},
            {"a pixel beyond half a view left", cx - cw / 2 - 1, cy, true},
            {"half a view right", cx + 1.5 * cw, cy, false},
            {"a pixel beyond half a view right", cx + 1.5 * cw + 1, cy, true},
            {"half a view above", cx, cy - ch / 2, false},
            {"a pixel beyond half a view above", cx, cy - ch / 2 - 1, true},
            {"half a view below", cx, cy + 1.5 * ch, false},
            {"a pixel beyond half a view below", cx, cy + 1.5 * ch + 1, true},
            {"in view", cx + cw / 2, cy + ch / 2, false},
        };
        CInstance* m = Missile(Sx, Sy);
        ASSERT_NE(m, nullptr);
        On(Manager(), [] { in_level = true; });
        for (const CullRow& r : cases) {
            MoveTo(m, r.px, r.py);
            Runner(m);
            rows.push_back({std::string("runner cull: ") + r.where, double(r.culled), double(Truth(m, skip_update)),
                            0});
        }
        // Fired, a missile is never culled; nor is any while the level is
        // complete or no level runs.
        MoveTo(m, cx - cw, cy);
        On(Manager(), [] { level_complete = true; });
        Runner(m);
        rows.push_back({"runner cull: out of view, the level complete", 0, double(Truth(m, skip_update)), 0});
        On(Manager(), [] {
            level_complete = false;
            in_level = false;
        });
        Runner(m);
        rows.push_back({"runner cull: out of view, no level running", 0, double(Truth(m, skip_update)), 0});
        On(Manager(), [] { in_level = true; });
        On(m, [] { FireAtTarget(kit::noone); });
        Runner(m);
        rows.push_back({"runner cull: out of view, fired", 0, double(Truth(m, skip_update)), 0});
        On(Manager(), [] { in_level = false; });
        Remove(m);
    }
    // No wait for the boot: with the global flag down the runner still
    // queues the main phases, which the root's Begin Step would not.
    {
        CInstance* m = Missile(Sx, Sy);
        ASSERT_NE(m, nullptr);
        double before = 0, after = 0;
        On(Manager(), [&] {
            before = array_length_b(Value(game::QV)[main_update_cbs]).Real();
            booted = false;
        });
        Runner(m);
        On(Manager(), [&] {
            booted = true;
            const Value queue = Value(game::QV)[main_update_cbs];
            after = array_length_b(queue).Real();
            array_resize_b(queue, before);
        });
        rows.push_back({"runner: main phases queued with the boot flag down", 1, after - before, 0});
        Remove(m);
    }
    // The rest after explode: the runner's pause counts down 10 frames; its
    // last position follows the missile again only in the 10th.
    {
        CInstance* m = Fired(Sx, Sy, Sx + 400, Sy);
        ASSERT_NE(m, nullptr);
        On(m, [] { explode(); });
        rows.push_back({"runner: rest after explode", 10, Num(m, pause_frames), 0});
        for (int f = 1; f <= 10; ++f) {
            MoveTo(m, Sx + f, Sy);
            Runner(m);
            const std::string at = "runner: rest frame " + std::to_string(f) + ": ";
            rows.push_back({at + "pause left", double(10 - f), Num(m, pause_frames), 0});
            rows.push_back({at + "last x", f < 10 ? Sx : Sx + 10, Num(m, x_last), 0});
        }
        Remove(m);
    }
}

// ---- the pigeons ------------------------------------------------------------------------------

// The coop: a player staying in range draws a pigeon on frames 0, 76, 152
// and 228; the last launch's frame turns to awaiting the reload, which the
// coop alone completes in its 200th frame.
void LargeEnemyNumbers::Coop(std::vector<Row>& rows)
{
    using namespace game::enemies::pigeon;
    CInstance* c = Enemy(game::obj_pigeonnier, Sx, Sy);
    ASSERT_NE(c, nullptr);
    CInstance* p = Player(Sx + 20, Sy - 60);
    std::vector<int> launches;
    double shots = 4;
    int awaiting_early = 0;
    for (int f = 0; f <= 228; ++f) {
        Call(c);
        const double now = Num(c, current_shots);
        if (now != shots) launches.push_back(f);
        shots = now;
        if (f < 228) awaiting_early += StateIs(c, await_reload_state);
    }
    const std::vector<int> expected = {0, 76, 152, 228};
    rows.push_back({"coop: launches", double(expected.size()), double(launches.size()), 0});
    for (size_t i = 0; i < std::min(launches.size(), expected.size()); ++i) {
        rows.push_back({"coop: frame of launch " + std::to_string(i + 1), double(expected[i]), double(launches[i]), 0});
    }
    rows.push_back({"coop: frames awaiting the reload before the last launch", 0, double(awaiting_early), 0});
    rows.push_back({"coop: awaiting the reload after the last launch", 1, double(StateIs(c, await_reload_state)), 0});
    // needs_reload reads true after each of the first 199 frames, and the
    // 200th completes the charge.
    int waited = 0, not_needing = 0;
    while (StateIs(c, await_reload_state) && waited < 400) {
        Call(c);
        ++waited;
        if (StateIs(c, await_reload_state)) not_needing += !Truth(c, needs_reload);
    }
    rows.push_back({"coop: frames of the reload", 200, double(waited), 0});
    rows.push_back({"coop: reload frames not asking for the reload", 0, double(not_needing), 0});
    rows.push_back({"coop: reloading after the charge", 1, double(StateIs(c, reload_state)), 0});
    rows.push_back({"coop: charge after the reload", 0, Num(c, charge_percent), 0});
    // A reload_time of 0 never charges by itself; a charge already full
    // completes in the first frame.
    On(c, [] {
        reload_time = 0;
        state = await_reload_state;
    });
    Call(c, 300);
    rows.push_back({"coop: still awaiting after 300 frames with reload_time 0", 1,
                    double(StateIs(c, await_reload_state)), 0});
    On(c, [] { charge_percent = 1; });
    Call(c);
    rows.push_back({"coop: a full charge completes in one frame", 1, double(StateIs(c, reload_state)), 0});
    On(Manager(), [&] {
        instance_destroy(Id(p));
        instance_destroy(Id(c));
        instance_destroy(game::obj_squabber_missile);
    });
}

// The general's adoption, box to box, strictly less than 12 tiles; and a
// perch pulse on a real coop awaiting its reload: an eighth on top of the
// coop's own 1/200 a frame.
void LargeEnemyNumbers::General(std::vector<Row>& rows)
{
    using namespace game::enemies::pigeon;
    struct Case {
        double gap;
        bool adopted;
    };
    for (const Case k : {Case{12, false}, Case{11.9375, true}, Case{0, true}}) {
        CInstance* c = Enemy(game::obj_pigeonnier, Sx + 100, Sy);
        CInstance* g = Place(game::obj_pigeonnier_general, Sx - 300, Sy - 24);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(g, nullptr);
        // The coop moved right so that its box lies the gap from the
        // general's, as distance_to_object measures it.
        double d = 0;
        On(g, [&] { d = distance_to_object_b(Id(c)).Real(); });
        On(c, [&] {
            x = Value(x) + (k.gap * tile_ - d);
            xstart = x;
        });
        On(g, [&] { d = distance_to_object_b(Id(c)).Real(); });
        const std::string at = "general: a coop " + Shown(k.gap) + " tiles off: ";
        rows.push_back({at + "gap (px)", k.gap * tile_, d, 0});
        On(g, [] { ini(); });
        rows.push_back({at + "coops adopted", k.adopted ? 1.0 : 0.0, Num(g, roost_count), 0});
        On(Manager(), [&] {
            instance_destroy(Id(g));
            instance_destroy(Id(c));
            instance_destroy(game::obj_squabber_missile);
        });
    }
    CInstance* c = Enemy(game::obj_pigeonnier, Sx, Sy);
    ASSERT_NE(c, nullptr);
    On(c, [] {
        current_shots = 0;
        state = await_reload_state;
    });
    Call(c, 10);
    CInstance* g = Enemy(game::obj_pigeonnier_general, Sx, Sy - 48 + 12);
    ASSERT_NE(g, nullptr);
    On(g, [&] {
        roost_at = Id(c);
        state = roost_at_pigeonnier_state;
    });
    Call(g);
    rows.push_back({"general: charge after a perch pulse on 10 frames of reload", 10.0 / 200 + 0.125,
                    Num(c, charge_percent), 1e-9});
    Call(c);
    rows.push_back({"general: charge after the coop's next frame", 11.0 / 200 + 0.125, Num(c, charge_percent), 1e-9});
    On(Manager(), [&] {
        instance_destroy(Id(g));
        instance_destroy(Id(c));
        instance_destroy(game::obj_squabber_missile);
    });
}

// The egg's shake: 0 for the first 13 updates, drawn anew on the 14th, 28th
// and 42nd within +-1 and +-3 whole pixels; then its fall from rest, 0.1
// more a frame up to 3, a turn of 4 degrees per unit of speed, so at most
// 12 a frame.
void LargeEnemyNumbers::Egg(std::vector<Row>& rows)
{
    using namespace game::enemies::pigeon;
    CInstance* e = Enemy(game::obj_squabber_bomba, Sx, Sy - 100);
    ASSERT_NE(e, nullptr);
    std::vector<int> redrawn;
    int shaken_early = 0, off_range = 0;
    for (int u = 1; u <= 50; ++u) {
        Call(e);
        if (Num(e, timr) == 0) redrawn.push_back(u);
        const double ox = Num(e, xoff), oy = Num(e, yoff);
        if (u < 14) shaken_early += ox != 0 || oy != 0;
        off_range += !(ox == -1 || ox == 0 || ox == 1) || !(oy >= -3 && oy <= 3 && oy == std::floor(oy));
    }
    const std::vector<int> expected = {14, 28, 42};
    rows.push_back({"egg: shakes drawn in 50 updates", double(expected.size()), double(redrawn.size()), 0});
    for (size_t i = 0; i < std::min(redrawn.size(), expected.size()); ++i) {
        rows.push_back({"egg: update of shake " + std::to_string(i + 1), double(expected[i]), double(redrawn[i]), 0});
    }
    rows.push_back({"egg: updates shaken before the 14th", 0, double(shaken_early), 0});
    rows.push_back({"egg: updates shaken beyond +-1, +-3 whole pixels", 0, double(off_range), 0});

    On(e, [] { drop(); });
    double v = 0, angle = 0, fy = Num(e, y);
    for (int u = 1; u <= 40; ++u) {
        Call(e);
        v = std::min(v + 0.1, 3.0);
        angle += 4 * v;
        fy = F32(fy + v);
        const std::string at = "egg: fall update " + std::to_string(u) + ": ";
        rows.push_back({at + "vspd", v, Num(e, vspd), 1e-9});
        rows.push_back({at + "angle", angle, Num(e, iangle), 1e-6});
        rows.push_back({at + "y", fy, Num(e, y), 1e-3});
    }
    rows.push_back({"egg: the fall's top speed", 3, Num(e, vspd), 0});
    Remove(e);
}

// ---- the vine chomper -------------------------------------------------------------------------

CInstance* LargeEnemyNumbers::Plant(double px, double py)
{
    using namespace game::enemies::vinechomp;
    CInstance* b = Place(game::obj_vinechomp, px, py);
    if (b == nullptr) return nullptr;
    On(b, [] { RoomIni(); });
    On(Head(b), [] { RoomIni(); });
    for (CInstance* l : Links(b)) On(l, [] { RoomIni(); });
    return b;
}

CInstance* LargeEnemyNumbers::Head(CInstance* base)
{
    return Named(Get(base, game::enemies::vinechomp::head));
}

std::vector<CInstance*> LargeEnemyNumbers::Links(CInstance* part)
{
    using namespace game::enemies::vinechomp;
    std::vector<Value> refs;
    On(part, [&] {
        const Value chain = links;
        for (int32_t i = 0; i < array_length(chain).Int(); ++i) refs.push_back(chain[i]);
    });
    std::vector<CInstance*> out;
    for (const Value& r : refs) out.push_back(Named(r));
    return out;
}

CInstance* LargeEnemyNumbers::Named(const Value& v)
{
    using namespace game::enemies::vinechomp;
    CInstance* found = nullptr;
    On(Manager(), [&] {
        if (instance_exists(v).Truth()) found = InstanceById(Value(v[id]).Int());
    });
    return found;
}

CInstance* LargeEnemyNumbers::HeldPlayer(double px, double py)
{
    using namespace game::enemies::vinechomp;
    CInstance* p = MakePlayer(px, py, Value());
    if (p != nullptr) On(p, [] {
            state = NoOpFunction_v;
            pause_frames = 1e9;
        });
    return p;
}

std::string LargeEnemyNumbers::HeadState(CInstance* h)
{
    using namespace game::enemies::vinechomp;
    std::string name = "other";
    On(h, [&] {
        const Value s = state;
        if (s == Value(game::vinechomp_idle_state)) name = "idle";
        if (s == Value(game::vinechomp_prepare_chomp_state)) name = "prepare";
        if (s == Value(game::vinechomp_return_home_state)) name = "home";
    });
    return name;
}

std::string LargeEnemyNumbers::BaseState(CInstance* b)
{
    using namespace game::enemies::vinechomp;
    std::string name = "other";
    On(b, [&] {
        const Value s = state;
        if (s == Value(base_state)) name = "base";
        if (s == Value(regrow_state)) name = "regrow";
    });
    return name;
}

std::string LargeEnemyNumbers::LinkState(CInstance* l)
{
    using namespace game::enemies::vinechomp;
    std::string name = "other";
    On(l, [&] {
        if (Value(state) == Value(idle_state)) name = "idle";
    });
    return name;
}

void LargeEnemyNumbers::HoldCameraOver(double cx, double cy)
{
    On(Manager(), [&] {
        using namespace game::enemies::vinechomp;
        cam_x = cx - Value(cam_w) / 2;
        cam_y = cy - Value(cam_h) / 2;
        cam_xtar = cam_x;
        cam_ytar = cam_y;
        camera_set_view_pos_b(view_get_camera_b(0), cam_x, cam_y);
    });
}

// The chain, the head's place, the reach, the reel-in and the regrowth.
void LargeEnemyNumbers::Chomper(std::vector<Row>& rows)
{
    using namespace game::enemies::vinechomp;
    HoldCameraOver(Sx, Ky);
    CInstance* b = Plant(Sx, Ky);
    ASSERT_NE(b, nullptr);
    CInstance* h = Head(b);
    ASSERT_NE(h, nullptr);
    const std::vector<CInstance*> chain = Links(b);
    rows.push_back({"chomper: links", 8, double(chain.size()), 0});
    ASSERT_EQ(chain.size(), 8u);

    // Link i placed 4 (i + 1) pixels above the base, its target never
    // farther from it than 10 i + 4.
    for (size_t i = 0; i < chain.size(); ++i) {
        const double n = static_cast<double>(i);
        const std::string at = "chomper: link " + std::to_string(i) + ": ";
        rows.push_back({at + "index", n, Num(chain[i], link_idx), 0});
        rows.push_back({at + "farthest target from the base", 10 * n + 4, Num(chain[i], max_offset_dist), 0});
        rows.push_back({at + "x", Sx, Num(chain[i], x), 0});
        rows.push_back({at + "placed above the base", 4 * (n + 1), Ky - Num(chain[i], y), 0});
        rows.push_back({at + "target above the base", 4 * (n + 1), Ky - Num(chain[i], to_y), 0});
        rows.push_back({at + "idle", 1, double(LinkState(chain[i]) == "idle"), 0});
        rows.push_back({at + "held by the base", 1, double(Named(Get(chain[i], owning_base)) == b), 0});
    }
    rows.push_back({"chomper: the head holds the base's chain", 1, double(Links(h) == chain), 0});
    rows.push_back({"chomper: the head held by the base", 1, double(Named(Get(h, owning_base)) == b), 0});
    rows.push_back({"chomper: the head idle at the start", 1, double(HeadState(h) == "idle"), 0});
    rows.push_back({"chomper: the base in its state at the start", 1, double(BaseState(b) == "base"), 0});
    bool boxes = false;
    On(h, [&] { boxes = game::hitbox_exists().Truth() && game::hurtbox_exists().Truth(); });
    rows.push_back({"chomper: the head's attack and vulnerable areas", 1, double(boxes), 0});
    // The head: 24 pixels above the base, its leash 36 and its extra 48.
    rows.push_back({"chomper: head start above the base", 24, Ky - Num(h, ystart), 0});
    rows.push_back({"chomper: head above the base", 24, Ky - Num(h, y), 0});
    rows.push_back({"chomper: head start x", Sx, Num(h, xstart), 0});
    rows.push_back({"chomper: leash range", 36, Num(h, leash_range), 0});
    rows.push_back({"chomper: extra range", 48, Num(h, extra_range), 0});
    rows.push_back({"chomper: head's link count", 8, Num(h, lcount), 0});

    // The reach: whatever the player's direction, the bite ends 84 pixels
    // from the base and moves 8.4 pixels a frame; the leash lets go beyond
    // 84, not at it.
    CInstance* p = HeldPlayer(Sx, Ky);
    ASSERT_NE(p, nullptr);
    for (const double dir : {0.0, 37.0, 90.0, 150.0, 200.0, 300.0}) {
        const double hx = Sx + 5, hy = Ky - 30;
        MoveTo(h, hx, hy);
        MoveTo(p, hx + 30 * std::cos(dir * M_PI / 180), hy - 30 * std::sin(dir * M_PI / 180));
        On(h, [] {
            state = game::vinechomp_idle_state;
            game::vinechomp_seek_target();
        });
        const std::string at = "chomper: bite toward " + Shown(dir) + " degrees: ";
        rows.push_back({at + "winding up", 1, double(HeadState(h) == "prepare"), 0});
        const double cx = Num(h, chomp_x), cy = Num(h, chomp_y);
        rows.push_back({at + "reach", 84, std::hypot(cx - Sx, cy - Ky), 1e-3});
        rows.push_back({at + "speed", 8.4, std::hypot(Num(h, chomp_x_spd), Num(h, chomp_y_spd)), 1e-4});
        rows.push_back({at + "direction (rad)", std::atan2(hy - Num(p, y), Num(p, x) - hx), std::atan2(Ky - cy, cx - Sx),
                        1e-3});
        // The clock left 0 with the seek; wind it round for the next case.
        On(h, [] {
            const Value clock = seek_cooldown;
            clock[current_val_v] = 0;
        });
    }
    for (const auto& [apart, beyond] : std::vector<std::pair<double, bool>>{{84, false}, {84.5, true}, {60, false}}) {
        MoveTo(h, Sx, Ky - apart);
        bool out = false;
        On(h, [&] { out = exceeds_max_range().Truth(); });
        rows.push_back({"chomper: beyond its reach " + Shown(apart) + " px from the base", double(beyond),
                        double(out), 0});
    }

    // The reel-in from 100 pixels away: a fifth of the way, 20, 16, 12.8
    // ..., never under 2 a frame, home within 3 pixels.
    MoveTo(h, Sx + 100, Ky - 24);
    double gap = 100, last = 100;
    const double steps[] = {20, 16, 12.8};
    int frames = 0, slow = 0;
    while (HeadState(h) != "idle" && frames < 100) {
        On(h, [] { game::vinechomp_return_home_state(); });
        ++frames;
        gap = std::hypot(Num(h, x) - Sx, Num(h, y) - (Ky - 24));
        if (frames <= 3) {
            rows.push_back({"chomper: reel-in step " + std::to_string(frames), steps[frames - 1], last - gap, 1e-3});
        }
        if (gap > 3) slow += last - gap < 2 - 1e-4;
        last = gap;
    }
    rows.push_back({"chomper: reel-in steps under 2 px", 0, double(slow), 0});
    rows.push_back({"chomper: home after the reel-in", 1, double(HeadState(h) == "idle"), 0});
    rows.push_back({"chomper: at most 3 px from home", 1, double(gap <= 3), 0});
    rows.push_back({"chomper: bite point on the head once home", Num(h, x), Num(h, chomp_x), 0});
    rows.push_back({"chomper: hspd once home", 0, Num(h, hspd), 0});

    // The regrowth: the base reacts to a deactivated head on its next
    // update, plays its six frames at a quarter each (24 updates), shows the
    // head 7 pixels above itself facing up, and revives it 16 updates after.
    On(h, [] {
        death_state = kit::integer(game::core::update::DEACTIVATED);
        visible = false;
    });
    auto base_update = [&] { On(b, [] { state(); }); };
    base_update();
    rows.push_back({"chomper: regrowing on the next update", 1, double(BaseState(b) == "regrow"), 0});
    int regrow = 0;
    while (BaseState(b) == "regrow" && regrow < 100) {
        base_update();
        ++regrow;
    }
    rows.push_back({"chomper: regrowth updates", 24, double(regrow), 0});
    rows.push_back({"chomper: regrown head shown", 1, double(Truth(h, visible)), 0});
    rows.push_back({"chomper: regrown head above the base", 7, Ky - Num(h, y), 0});
    rows.push_back({"chomper: regrown head's x", Sx, Num(h, x), 0});
    rows.push_back({"chomper: regrown head's angle", 90, Num(h, iangle), 0});
    rows.push_back({"chomper: regrown head's sprite", double(game::spr_vinechomp_head_idle.index),
                    Num(h, sprite_index), 0});
    int revival = 0;
    while (Num(h, death_state) != 0 && revival < 100) {
        base_update();
        ++revival;
    }
    rows.push_back({"chomper: revival updates after the regrowth", 16, double(revival), 0});
    rows.push_back({"chomper: base back to its state", 1, double(BaseState(b) == "base"), 0});
    rows.push_back({"chomper: base's wait after the revival", -1, Num(b, game::core::update::wait), 0});
    rows.push_back({"chomper: revived head reeling home", 1, double(HeadState(h) == "home"), 0});
    Remove(p);
}

TEST_F(LargeEnemyNumbers, TheLargeEnemiesComeToTheirNumbers)
{
    std::vector<Row> rows;
    Moles(rows);
    MissileFlight(rows);
    MissileRunner(rows);
    Coop(rows);
    General(rows);
    Egg(rows);
    Chomper(rows);
    ASSERT_FALSE(HasFatalFailure());
    for (const Row& r : rows) EXPECT_NEAR(r.measured, r.expected, r.tolerance) << r.what;
}

} // namespace

} // namespace large_numbers_test
