// The Brimble arena's drawing: 300 frames of the boss's Draw (shield trail,
// zap bolts to a thrown player, the blaster and its puff, the body), six
// shield pieces' Draw and a firing slime laser's Draw (its float data
// surface and the shader pass), against the same instances drawn by the
// actor's own Draw (each one's sprite and its shadow) for the same 300
// frames, in the same run, headless on the sample game (its offscreen
// device), in a playing room, through the room view's camera so that the
// arena is in view for both. Each pass ends by reading a pixel back, so the
// GPU's share is in both, and starts on a finished frame: what the pass
// before drew is drawn and waited for untimed, so neither side pays for the
// other's drawing. Before timing, one frame of each is drawn over a marked
// application surface and read back: a side that reaches no pixel of the
// view ends the bench, since its time would not be a drawing's. Target: at
// most 3x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BestOf.h"
#include "bench/GameCamera.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "host/gfx/GfxDevice.h"

namespace {

using namespace kit;

constexpr int kFrames = 300;
constexpr int kPieces = 6;
constexpr int kPasses = 9;
// The colour the check clears the application surface to: no arena piece
// has it.
constexpr double kMark = 0xFF00FF;

const Var x{"x"}, y{"y"}, layer{"layer"}, ini{"ini"}, shield_start{"shield_start"}, zap_t{"zap_t"},
    zap_hold{"zap_hold"}, puff_i{"puff_i"}, curr_width{"curr_width"}, curr_height{"curr_height"},
    max_width{"max_width"}, max_height{"max_height"}, circle_state{"circle_state"}, mask_index{"mask_index"};
const GlobalVar application_surface{"application_surface"};
const Builtin room_goto{"room_goto"}, instance_create_layer{"instance_create_layer"},
    instance_exists{"instance_exists"}, instance_number{"instance_number"}, instance_find{"instance_find"},
    surface_set_target{"surface_set_target"}, surface_reset_target{"surface_reset_target"},
    surface_getpixel{"surface_getpixel"}, string_of{"string"}, layer_create{"layer_create"},
    draw_clear_alpha{"draw_clear_alpha"}, camera_apply{"camera_apply"}, camera_set_view_size{"camera_set_view_size"},
    view_get_camera{"view_get_camera"};

CInstance* FindManager()
{
    for (const InstanceLink* link = CurrentRoom->m_Active.sentinel.next; link != &CurrentRoom->m_Active.sentinel;
         link = link->next) {
        if (link->instance->i_objectindex == game::QV.index && link->instance->IsLive()) return link->instance;
    }
    return nullptr;
}

// Runs body as game code with the given instance (the global scope when
// null) as self; a script error ends the bench with its message.
template <class Body>
void On(CInstance* instance, const Body& body)
{
    CInstance* self = instance != nullptr ? instance : Object_AsInstance(GlobalObject);
    StackTraceFrameGuard frame("qvl_Object_brimble_arena_bench_0", 1);
    ScopeGuard scope(self, self, &frame.frame, nullptr);
    try_catch(body, [](const Value& e) {
        const Value text = e.IsStruct() ? struct_get(e, Value::String("longMessage")) : e;
        std::fprintf(stderr, "script error in the bench: %s\n", string_of(text).Text());
        std::exit(1);
    });
}

CInstance* Instance(const Value& id)
{
    CInstance* found = FindInstanceById(id.Int());
    if (found == nullptr) {
        std::fprintf(stderr, "an arena instance is missing\n");
        std::exit(1);
    }
    return found;
}

struct Game {
    Game()
    {
        folder = StartSampleGame("brimble_arena_bench", LH_GAME_DATA, 60);
        On(nullptr, [] { room_goto(game::rm_w1_l1_00); });
        for (int i = 0; i < 30; ++i) MainLoop_Tick();
        manager = FindManager();
        if (manager == nullptr) {
            std::fprintf(stderr, "no game manager\n");
            std::exit(1);
        }
        Build();
    }
    ~Game() { std::filesystem::remove_all(folder); }

    // The arena in a corner of the room of its own, the view on it: the boss
    // with a ring of six pieces placed on their arcs, the zap running to a
    // player beside it, and a laser at half its length and thickness with the
    // blaster's puff showing. Nothing is stepped after this: only Draw runs.
    void Build()
    {
        Value boss;
        On(manager, [&] {
            MoveGameCamera(kAway - 128, kAway - 72, 256, 144);
            camera_set_view_size(view_get_camera(0), 256, 144);
            const Value own = layer_create(0, "brimble_arena_bench"_s);
            boss = game::create_actor_instance(kAway, kAway, own, game::obj_boss_brimble, undefined);
            boss[shield_start] = kPieces;
        });
        CInstance* b = Instance(boss);
        On(b, [] { ini(); });
        On(b, [&] {
            zap_t = zap_hold;
            puff_i = 0;
            if (!instance_exists(game::obj_tumbo).Truth()) {
                instance_create_layer(x, y, layer, game::obj_tumbo);
            }
            const Value player = instance_find(game::obj_tumbo, 0);
            player[x] = Value(x) + 70;
            player[y] = Value(y) - 30;
            const Value laser =
                game::create_actor_instance(Value(x) - 4, Value(y) + 12, layer, game::obj_brimble_slime_laser, undefined);
            laser[curr_width] = Value(laser[max_width]) * 0.5;
            laser[curr_height] = Value(laser[max_height]) * 0.5;
            arena.push_back(b);
            arena.push_back(Instance(laser));
            if (instance_number(game::obj_brimble_wall).Int() != kPieces) {
                std::fprintf(stderr, "the ring has not six pieces\n");
                std::exit(1);
            }
            for (int i = 0; i < kPieces; ++i) arena.push_back(Instance(instance_find(game::obj_brimble_wall, i)));
        });
        for (size_t i = 2; i < arena.size(); ++i) On(arena[i], [] { circle_state(); });
    }

    static constexpr double kAway = 30000;
    std::string folder;
    CInstance* manager = nullptr;
    // The boss, the laser, then the pieces.
    std::vector<CInstance*> arena;
};

Game& TheGame()
{
    static Game game;
    return game;
}

// kFrames frames of the arena into the application surface, as the draw
// pass runs them (in the Draw event, the laser just above the boss), then a
// pixel read back (which waits for the GPU).
void Frames(bool own, int frames = kFrames)
{
    Game& game = TheGame();
    const int32_t type = EventContext.event_type, number = EventContext.event_number;
    EventContext.event_type = 8;
    EventContext.event_number = 0;
    // The view's camera on the application surface, as the draw pass
    // applies it for the room's view: the arena is in its view.
    On(nullptr, [] {
        surface_set_target(application_surface);
        camera_apply(view_get_camera(0));
    });
    for (int f = 0; f < frames; ++f) {
        for (CInstance* i : game.arena) {
            if (!own) {
                qvl_Object_ACTOR_Draw_0(i, i);
            } else if (i->i_objectindex == game::obj_boss_brimble.index) {
                qvl_Object_obj_boss_brimble_Draw_0(i, i);
            } else if (i->i_objectindex == game::obj_brimble_slime_laser.index) {
                qvl_Object_obj_brimble_slime_laser_Draw_0(i, i);
            } else {
                qvl_Object_obj_brimble_wall_Draw_0(i, i);
            }
        }
    }
    On(nullptr, [] {
        surface_reset_target();
        surface_getpixel(application_surface, 1, 1);
    });
    EventContext.event_type = type;
    EventContext.event_number = number;
}

// The end of a frame, run untimed between passes: the batch drawn, the
// device waited for and the batch's ring buffers free again.
void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

struct Drawn {
    uint64_t calls = 0, vertices = 0, pixels = 0;
};

// One frame of a side over the application surface cleared to the mark:
// the device's draw calls and vertices, and the pixels it changed.
Drawn OneFrame(bool own)
{
    EndFrame();
    On(nullptr, [] {
        surface_set_target(application_surface);
        draw_clear_alpha(kMark, 1);
        surface_reset_target();
    });
    EndFrame();
    GR_D3D_Device->ResetStats();
    Frames(own, 1);
    EndFrame();
    Drawn drawn;
    drawn.calls = GR_D3D_Device->Stats().drawCalls;
    drawn.vertices = GR_D3D_Device->Stats().verticesDrawn;
    const int32_t app = GR_Surface_GetApplicationSurface();
    const int32_t w = GR_Surface_GetWidth(app), h = GR_Surface_GetHeight(app);
    NativeTexture* texture = GR_Texture_GetNative(GR_Surface_GetTexture(app));
    uint8_t* pixels = texture != nullptr ? NativeTexture::ReadPixels(texture, 0, 0, w, h) : nullptr;
    if (pixels == nullptr) {
        std::fprintf(stderr, "the application surface cannot be read back\n");
        std::exit(1);
    }
    for (int64_t i = 0; i < int64_t(w) * h; ++i) {
        const uint8_t* p = pixels + i * 4;
        if (p[0] != 0xFF || p[1] != 0x00 || p[2] != 0xFF) ++drawn.pixels;
    }
    MemoryManager_Free(pixels);
    return drawn;
}

void CheckBothDraw()
{
    static const bool checked = [] {
        TheGame();
        const Drawn own = OneFrame(true), actor = OneFrame(false);
        std::printf("One frame: the arena's Draw %llu draw calls, %llu vertices, "
                    "%llu pixels; the actor's Draw "
                    "%llu draw calls, %llu vertices, %llu pixels\n",
                    static_cast<unsigned long long>(own.calls), static_cast<unsigned long long>(own.vertices),
                    static_cast<unsigned long long>(own.pixels), static_cast<unsigned long long>(actor.calls),
                    static_cast<unsigned long long>(actor.vertices), static_cast<unsigned long long>(actor.pixels));
        if (own.pixels == 0 || actor.pixels == 0) {
            std::fprintf(stderr, "a side draws nothing in the view\n");
            std::exit(1);
        }
        return true;
    }();
    (void)checked;
}

void BM_BrimbleArenaDraw(benchmark::State& state)
{
    CheckBothDraw();
    for (auto _ : state)
        state.SetIterationTime(BestSeconds(
            1, [] { Frames(true); }, EndFrame));
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_BrimbleArenaDraw)->Iterations(3)->UseManualTime();

void BM_ActorDrawSameArena(benchmark::State& state)
{
    CheckBothDraw();
    for (auto _ : state)
        state.SetIterationTime(BestSeconds(
            1, [] { Frames(false); }, EndFrame));
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ActorDrawSameArena)->Iterations(3)->UseManualTime();

// The shortest of many passes of each, taken in turn.
void BM_BrimbleArenaRatio(benchmark::State& state)
{
    CheckBothDraw();
    for (auto _ : state) {
        double own = 1e30, actor = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            actor = std::min(actor,
                             BestSeconds(
                                 1, [] { Frames(false); }, EndFrame));
            own = std::min(own,
                           BestSeconds(
                               1, [] { Frames(true); }, EndFrame));
        }
        state.counters["vs_actor"] = own / actor;
        std::printf("Brimble arena Draw for %d frames (boss, %d shield pieces, "
                    "zap, laser): %.2fx of the actor's Draw "
                    "on the same instances, %.3f ms against %.3f ms a frame "
                    "(target at most 3x)\n",
                    kFrames, kPieces, own / actor, own * 1000.0 / kFrames, actor * 1000.0 / kFrames);
    }
}
BENCHMARK(BM_BrimbleArenaRatio)->Iterations(1);

} // namespace
