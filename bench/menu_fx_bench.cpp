// One frame of an open menu page's text drawing against drawing its six
// labels with their shadows straight through the text library, in the same
// run, on the sample game started headless in its emptied title room
// (target within 2x).
//
// The page is a stand-in built here for the first pause page: a struct
// holding what flattening its sequence leaves (four row tracks, the two
// prompt tracks with their icon instances), owned by a sequence element of
// the sample on the pause menu's layer. Its frame is the work a page's step asks of the drawing:
// the prompt row placed, the pointer tested against the rows and prompts,
// the last device, the text effects published with the icons attached,
// then the effect layer's Draw script. The peer draws the same six labels
// with a black shadow, as dozadovi(text).draw does.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Object/EventContext.h"
#include "engine/Files/Run/MainLoop.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "game/ui/menus/MenuDrawNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace {

using namespace kit;
using namespace game::menu_draw;

constexpr int kFrames = 20, kPasses = 15;
constexpr double kSeqX = 160, kSeqY = 40;

// The first pause page's rows and their labels in English, then its prompts.
const char* const kRows[] = {"seqid_restart", "seqid_return_to_stage", "seqid_settings", "seqid_exit"};
const char* const kLabels[] = {"Restart", "Return to stage", "Settings", "Main menu"};

GlobalVar bench_menu{"__menu_fx_bench_menu"};
Builtin layer_create_b{"layer_create"}, layer_sequence_create{"layer_sequence_create"},
    layer_sequence_pause{"layer_sequence_pause"},
    variable_struct_set{"variable_struct_set"}, instance_create_depth{"instance_create_depth"},
    instance_destroy{"instance_destroy"}, layer_destroy{"layer_destroy"};

Var message{"message"};

// Game code run with the global scope as self; a script error ends the
// benchmark with its message.
template <class Body>
void AsGlobal(const char* unit, const Body& body)
{
    StackTraceFrameGuard frame(unit, 1);
    CInstance* global = Object_AsInstance(GlobalObject);
    ScopeGuard scope(global, global, &frame.frame, nullptr);
    try_catch(body, [](const Value& e) {
        std::fprintf(stderr, "%s: %s\n", "menu_fx_bench", Value(e[message]).Text());
        std::exit(1);
    });
}

// The draw scripts act in the ordinary Draw event only.
struct InDrawEvent {
    InDrawEvent() : type(EventContext.event_type), number(EventContext.event_number)
    {
        EventContext.event_type = 8;
        EventContext.event_number = 0;
    }
    ~InDrawEvent()
    {
        EventContext.event_type = type;
        EventContext.event_number = number;
    }
    int32_t type, number;
};

struct World {
    World()
    {
        folder = StartSampleGame("menu_fx_bench", LH_GAME_DATA, 40);
        AsGlobal("qvl_Object_menu_fx_bench_0", [] {
            instance_destroy(game::MAIN_MENU);
            instance_destroy(game::obj_tumbo_title);
            instance_destroy(game::obj_screen_splat);
            instance_destroy(game::obj_shape_spawner);
        });
        MainLoop_Tick();
        Build();
        MainLoop_Tick();
    }
    ~World() { std::filesystem::remove_all(folder); }

    void Build()
    {
        AsGlobal("qvl_Object_menu_fx_bench_1", [] {
            // Set at start-up by the menu script file's body where it runs.
            menu_mouse_last = false;
            const Value layer = layer_create_b(-12000, "menu_fx_bench"_s);
            const Value qv = game::QV;
            qv[pause_menu_layer] = layer;
            const Value names = Array(), labels = Array();
            // The sample's first pause page runs its own step; paused, its
            // element only stands for the stand-in page's.
            const Value element = layer_sequence_create(layer, kSeqX, kSeqY, game::seq_pause_first_page);
            layer_sequence_pause(element);
            const Value menu =
                Struct({{elementID, element},
                        {menu_text_names, names},
                        {menu_labels, labels}});
            for (int32_t i = 0; i < 4; ++i) {
                array_push(names, Value::String(kRows[i]));
                array_push(labels, Value::String(kLabels[i]));
                variable_struct_set(menu, Value::String(kRows[i]),
                                    Struct({{posx, 0}, {posy, 18 * i}, {frameSizeY, 16}}));
            }
            array_push(names, "seqid_keybinds_cancel"_s);
            array_push(labels, "Back"_s);
            array_push(names, "seqid_keybinds_accept"_s);
            array_push(labels, "Accept"_s);
            const Value accept_icon = instance_create_depth(0, 0, 0, game::obj_placeholder_225);
            const Value cancel_icon = instance_create_depth(0, 0, 0, game::obj_placeholder_225);
            accept_icon[sprite_index] = game::spr_control_icon_700;
            cancel_icon[sprite_index] = game::spr_control_icon_701;
            menu[seqid_keybinds_accept] =
                Struct({{posx, 0}, {posy, 0}, {frameSizeY, 16}, {accept_ui, Struct({{instanceID, accept_icon}})}});
            menu[seqid_keybinds_cancel] =
                Struct({{posx, 0}, {posy, 0}, {frameSizeY, 16}, {cancel_ui, Struct({{instanceID, cancel_icon}})}});
            bench_menu = menu;
            with(menu, [] { game::seq_menu_fx_init(); });
            // The init leaves no labels: the stand-in's stand where the
            // page's looked-up labels would.
            menu[menu_labels] = labels;
        });
    }

    // One frame of the page: what its step asks of the drawing, then the
    // effect layer's Draw script.
    void PageFrame(int frame)
    {
        AsGlobal("qvl_Object_menu_fx_bench_2", [frame] {
            with(bench_menu, [frame] {
                const Value sx = layer_sequence_get_x(elementID), sy = layer_sequence_get_y(elementID);
                game::seq_menu_place_prompts(sx, sy);
                game::seq_menu_mouse_row(sx, sy, 4, undefined);
                game::seq_menu_mouse_prompt(sx, sy);
                game::seq_menu_mouse_last();
                game::seq_menu_prompt_at(sx, sy);
                // The selection moves twice a second, as a player stepping
                // through the rows would: the splat restarts and throws its
                // bits, which last 20 frames.
                game::seq_menu_fx(Value::String(kRows[(frame / 30) % 4]), false);
                const Value list = Array();
                game::seq_menu_icon_spr(Value(Value(seqid_keybinds_cancel)[cancel_ui])[instanceID], list);
                game::seq_menu_icon_spr(Value(Value(seqid_keybinds_accept)[accept_ui])[instanceID], list);
                seq_menu_draw[sprs] = list;
            });
            const InDrawEvent draw_event;
            game::seq_menu_fx_draw();
        });
    }

    // The peer: the page's six labels where the page has them, each drawn
    // with a black shadow.
    void LabelsOnly()
    {
        AsGlobal("qvl_Object_menu_fx_bench_3", [] {
            const Value menu = bench_menu;
            const Value names = menu[menu_text_names];
            const Value labels = menu[menu_labels];
            const InDrawEvent draw_event;
            for (int32_t i = 0; i < 6; ++i) {
                const Value text = string_of("[{0}][fa_center][fa_top]"_s, small_font) + labels[i];
                const Value trk = variable_struct_get(menu, names[i]);
                const Value px = Value(kSeqX) + trk[posx], py = Value(kSeqY) + trk[posy];
                const Value shadow = game::dozadovi(text, "sh"_s);
                shadow[blend](0, 0.5);
                shadow[draw](px + 2, py + 2);
                const Value body = game::dozadovi(text);
                body[blend](kWhite, 1);
                body[draw](px, py);
            }
        });
    }

    std::string folder;
    int frame = 0;
};

World& TheWorld()
{
    static World world;
    return world;
}

// A real frame between passes draws what the calls batched and lets the
// text library's clock move on.
void Flush()
{
    MainLoop_Tick();
}

void BM_PageFrame(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) w.PageFrame(w.frame++);
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_PageFrame);

void BM_SixShadowedLabels(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        for (int f = 0; f < kFrames; ++f) w.LabelsOnly();
        st.PauseTiming();
        Flush();
        st.ResumeTiming();
    }
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_SixShadowedLabels);

// The shortest of many passes of each, taken in turn.
void BM_MenuFxRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double page = 1e30, labels = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            page = std::min(page, BestSeconds(
                                      1, [&] {
                                          for (int f = 0; f < kFrames; ++f) w.PageFrame(w.frame++);
                                      },
                                      Flush));
            labels = std::min(labels, BestSeconds(
                                          1, [&] {
                                              for (int f = 0; f < kFrames; ++f) w.LabelsOnly();
                                          },
                                          Flush));
        }
        st.counters["vs_labels"] = page / labels;
        std::printf("one frame of a menu page's text drawing (stand-in first pause page, four rows and two prompts: prompt "
                    "row, pointer tests, effects, icons, the effect layer's Draw): %.2fx of drawing its six "
                    "shadowed labels with dozadovi(...).draw (target 2x)\n",
                    page / labels);
    }
}
BENCHMARK(BM_MenuFxRatio)->Iterations(1);

} // namespace
