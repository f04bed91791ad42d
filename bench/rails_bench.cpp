// Arc rails in a level: 200 arc rails (straight and curved) laid in and
// around the view, one of them ridden by the player, stepped 600 times as
// the game steps them (each one's Begin Step hands its due phases to the
// game manager, whose Step runs them: the view test in the always phase and
// the catch-and-ride update in the main phase of those not culled), against
// 200 root updateables at the same places with one empty always component
// and one empty main component, stepped the same way, in the same run, on
// the sample game started headless in a playing room (target within 2x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/BestOf.h"
#include "bench/GameCode.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

constexpr int kRails = 200, kSteps = 600, kPasses = 5;
// The rails' grid: 20 columns by 10 rows over three view widths and three
// view heights, the view in the middle, so that about a third lie in or
// near the view and the rest are culled.
constexpr int kColumns = 20, kRows = 10;
// The ridden rail: the one in the middle of the grid, inside the view.
constexpr int kRidden = kRows / 2 * kColumns + kColumns / 2;

kit::Var mask_index{"mask_index"}, state{"state"}, x{"x"}, y{"y"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"},
    cam_h{"cam_h"}, image_angle{"image_angle"}, image_xscale{"image_xscale"}, sweep{"sweep"}, radius{"radius"},
    torv_rail{"torv_rail"}, rail_t{"rail_t"}, rail_dir{"rail_dir"}, rail_spd{"rail_spd"}, rail_od{"rail_od"},
    rail_prev{"rail_prev"}, loop_me{"loop_me"}, iangle{"iangle"}, ignore_cull_test{"ignore_cull_test"}, AddToAlwaysUpdateEvents{"AddToAlwaysUpdateEvents"},
    AddToUpdateEvents{"AddToUpdateEvents"};
kit::Builtin instance_create_layer{"instance_create_layer"}, room_goto{"room_goto"},
    sprite_get_bbox_bottom{"sprite_get_bbox_bottom"}, sprite_get_yoffset{"sprite_get_yoffset"},
    layer_create{"layer_create"};

// Game code run with the global scope as self.
template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    bench_game::AsGlobal("rails_bench", unit, body);
}

CInstance* FindManager()
{
    for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next; link != &CurrentRoom->m_Active.sentinel;
         link = link->next) {
        if (link->instance->i_objectindex == game::QV.index && link->instance->IsLive()) return link->instance;
    }
    std::fprintf(stderr, "no game manager\n");
    std::exit(1);
}

struct World {
    World()
    {
        folder = StartSampleGame("rails_bench", LH_GAME_DATA, 10);
        AsGlobal("qvl_Object_rails_bench_0", [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        Build();
        manager = FindManager();
    }
    ~World() { std::filesystem::remove_all(folder); }

    // A player standing on the room's floor (its top at y 112) in the
    // view's dead zone, so that the view stays put; then the rails and
    // their peers at the same places, and the player set riding the first
    // rail.
    void Build()
    {
        AsGlobal("qvl_Object_rails_bench_1", [&] {
            using namespace kit;
            const Value p = instance_create_layer(128, 0, "Instances"_s, game::obj_tumbo);
            p[mask_index] = game::spr_idle;
            p[state] = Value(game::actor_state_normal);
            p[y] = 112 - (sprite_get_bbox_bottom(game::spr_idle) + 1 - sprite_get_yoffset(game::spr_idle));
            player = p;
        });
        for (int i = 0; i < 5; ++i) MainLoop_Tick();
        AsGlobal("qvl_Object_rails_bench_2", [&] {
            using namespace kit;
            const Value m = Value(game::QV);
            const double w = m[cam_w].get().Real(), h = m[cam_h].get().Real();
            const double left = m[cam_x].get().Real() - w, top = m[cam_y].get().Real() - h;
            const Value layer = layer_create(-50, "rails_bench"_s);
            const Value nothing = method(game::anon_40_7_40_qvl_Object_obj_rail_Create_0);
            for (int i = 0; i < kRails; ++i) {
                const double px = left + (i % kColumns) * (3 * w / kColumns);
                const double py = top + (i / kColumns) * (3 * h / kRows);
                // Every other rail curved: a quarter circle; the rest straight, four tiles long.
                const bool curved = i % 2 == 1;
                const Value vars = Struct({});
                vars[image_angle] = curved ? 0 : 15;
                vars[sweep] = curved ? 90 : 0;
                vars[radius] = 48;
                vars[image_xscale] = 4;
                const Value r = instance_create_layer(px, py, layer, game::obj_rail_torv, vars);
                rails.push_back(Object_AsInstance(TargetObject(r)));
                if (i == kRidden) ridden = r;
                const Value u = instance_create_layer(px, py, layer, game::ROOT_UPDATEABLE);
                with(u, [&] {
                    AddToAlwaysUpdateEvents(nothing);
                    AddToUpdateEvents(nothing);
                });
                peers.push_back(Object_AsInstance(TargetObject(u)));
            }
            // The ridden rail: the player on it, past its mount frames.
            const Value p = player;
            p[x] = ridden[x];
            p[y] = ridden[y] - 22;
            p[torv_rail] = ridden;
            p[rail_t] = 10;
            p[rail_dir] = 1;
            p[rail_spd] = 4;
            p[rail_od] = 0;
            p[rail_prev] = noone;
            p[loop_me] = true;
            p[state] = Value(game::actor_state_grind_torv);
        });
    }

    // Steps of one set: each instance's Begin Step, then the manager's Step.
    void Run(const std::vector<CInstance*>& set, int steps = kSteps) const
    {
        for (int s = 0; s < steps; ++s) {
            for (CInstance* i : set) qvl_Object_ROOT_UPDATEABLE_Step_1(i, i);
            qvl_Object_QV_Step_0(manager, manager);
        }
    }

    // How many rails ran their view test and how many their main update in
    // one step (each marks its iangle and its cull flag afresh).
    std::pair<int, int> Probe() const
    {
        StackTraceFrameGuard frame("qvl_Object_rails_bench_3", 1);
        for (CInstance* r : rails) {
            kit::ScopeGuard scope(r, r, &frame.frame, nullptr);
            iangle = -1;
            ignore_cull_test = -1;
        }
        Run(rails, 1);
        int tested = 0, updated = 0;
        for (CInstance* r : rails) {
            kit::ScopeGuard scope(r, r, &frame.frame, nullptr);
            tested += kit::Value(ignore_cull_test) != -1;
            updated += kit::Value(iangle) != -1;
        }
        return {tested, updated};
    }

    std::string folder;
    kit::Value player, ridden;
    std::vector<CInstance*> rails, peers;
    CInstance* manager = nullptr;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_ArcRails(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Run(w.rails);
    st.SetItemsProcessed(st.iterations() * kRails * kSteps);
}
BENCHMARK(BM_ArcRails)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_EmptyUpdateables(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) w.Run(w.peers);
    st.SetItemsProcessed(st.iterations() * kRails * kSteps);
}
BENCHMARK(BM_EmptyUpdateables)->Iterations(2)->Unit(benchmark::kMillisecond);

// The shortest of several passes of each, taken in turn.
void BM_ArcRailsRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double rails = 1e30, peers = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            rails = std::min(rails, BestSeconds(1, [&] { w.Run(w.rails); }));
            peers = std::min(peers, BestSeconds(1, [&] { w.Run(w.peers); }));
        }
        st.counters["vs_empty"] = rails / peers;
        const auto [tested, updated] = w.Probe();
        std::printf("a step: %d view tests, %d main updates of the rails (the rest culled)\n", tested, updated);
        std::printf("%d arc rails (one ridden) stepped %d times: %.2fx of %d updateables with empty always and main "
                    "components (%.1f ms against %.1f ms; target 2x)\n",
                    kRails, kSteps, rails / peers, kRails, rails * 1e3, peers * 1e3);
    }
}
BENCHMARK(BM_ArcRailsRatio)->Iterations(1);

} // namespace
