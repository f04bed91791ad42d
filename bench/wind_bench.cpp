// The windblown-particles layer effect as a room runs it: the default
// effect (100 particles, about a fifth of them with trails) stepped and
// drawn at its layer's end once a frame, against the engine's particle
// system stepping and drawing 100 sprite particles of one emitter, the same
// frames in the same run, on the sample game started headless (target
// within 4x). Each pass starts on a finished frame: what the one before drew
// is drawn and waited for untimed, so neither side pays for the other's
// vertices.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/BestOf.h"
#include "bench/RunAs.h"
#include "bench/SampleGame.h"
#include "engine/Files/Code/Error/StackTrace.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "host/gfx/GfxDevice.h"

namespace {

constexpr int kFrames = 200, kPasses = 3, kParticles = 100;

kit::Var step{"step"}, layer_end{"layer_end"}, num_particles{"num_particles"}, num_trails{"num_trails"},
    view_enabled{"view_enabled"}, view_visible{"view_visible"}, view_camera{"view_camera"};
kit::Builtin fx_create{"fx_create"}, camera_set_view_pos{"camera_set_view_pos"},
    camera_set_view_size{"camera_set_view_size"}, part_system_create{"part_system_create"},
    part_system_automatic_update{"part_system_automatic_update"},
    part_system_automatic_draw{"part_system_automatic_draw"}, part_system_update{"part_system_update"},
    part_system_drawit{"part_system_drawit"}, part_particles_clear{"part_particles_clear"},
    part_type_create{"part_type_create"}, part_type_sprite{"part_type_sprite"}, part_type_life{"part_type_life"},
    part_type_speed{"part_type_speed"}, part_type_direction{"part_type_direction"},
    part_type_orientation{"part_type_orientation"}, part_type_size{"part_type_size"},
    part_type_colour_mix{"part_type_colour_mix"}, part_type_alpha3{"part_type_alpha3"},
    part_type_gravity{"part_type_gravity"}, part_emitter_create{"part_emitter_create"},
    part_emitter_region{"part_emitter_region"}, part_emitter_burst{"part_emitter_burst"},
    part_particles_count{"part_particles_count"};

// The end of a frame, run between passes: the batch drawn, the device waited
// for and the batch's ring buffers free again for the next pass.
void EndFrame()
{
    GR_Batch_Flush();
    GR_D3D_Device->Finish();
    GR_Batch_EndFrame();
}

// The draw pass the layer-end call runs in.
struct DrawPass {
    DrawPass() : type(EventContext.event_type), number(EventContext.event_number)
    {
        EventContext.event_type = 8;
        EventContext.event_number = 0;
    }
    ~DrawPass()
    {
        EventContext.event_type = type;
        EventContext.event_number = number;
    }
    int32_t type, number;
};

struct World {
    World()
    {
        folder = StartSampleGame("wind_bench", LH_GAME_DATA, 10);
        Build();
    }
    ~World() { std::filesystem::remove_all(folder); }

    template <class Body>
    void OnGlobal(const Body& body)
    {
        RunAs(Object_AsInstance(GlobalObject), "qvl_Object_wind_bench_0", body);
    }

    void Build()
    {
        OnGlobal([&] {
            using namespace kit;
            // One 320 x 180 view over the field.
            view_enabled = true;
            view_visible[0] = true;
            const Value cam = view_camera[0];
            camera_set_view_pos(cam, 0, 0);
            camera_set_view_size(cam, 320, 180);
            const Value handle = fx_create("_effect_windblown_particles"_s);
            effect = Value::Copy(Effect_GetInstance(handle.v)->m_Effect);
            system = part_system_create();
            part_system_automatic_update(system, false);
            part_system_automatic_draw(system, false);
            type = part_type_create();
            part_type_sprite(type, game::spr_particle, true, true, false);
            part_type_life(type, 1000000, 1000000);
            // Slow enough, from far enough inside, that every particle
            // stays in the view for a whole pass: a sprite outside the view
            // is culled, not drawn.
            part_type_speed(type, 0.05, 0.2, 0, 0.1);
            part_type_direction(type, 0, 360, 1, 0);
            part_type_orientation(type, 0, 360, 2, 0, true);
            part_type_size(type, 0.2, 0.3, 0, 0);
            part_type_colour_mix(type, 0xFFFFFF, 0xC0E0FF);
            part_type_alpha3(type, 1, 0.5, 0);
            part_type_gravity(type, 0.0005, 270);
            emitter = part_emitter_create(system);
            part_emitter_region(system, emitter, 48, 272, 48, 120, 0, 0);
        });
        NewParticles();
        // The field's warm-up: every particle in, the trails near their
        // share of them.
        Effect(kFrames);
        EndFrame();
    }

    void Effect(int frames)
    {
        OnGlobal([&] {
            const kit::Value s = effect[step], e = effect[layer_end];
            DrawPass pass;
            for (int f = 0; f < frames; ++f) {
                s();
                e(0);
            }
        });
    }

    // The particle system's field made again, untimed, before each of its
    // passes.
    void NewParticles()
    {
        OnGlobal([&] {
            part_particles_clear(system);
            part_emitter_burst(system, emitter, type, kParticles);
        });
    }

    void Particles(int frames)
    {
        OnGlobal([&] {
            for (int f = 0; f < frames; ++f) {
                part_system_update(system);
                part_system_drawit(system);
            }
        });
    }

    std::string folder;
    kit::Value effect, system, type, emitter;
};

World& TheWorld()
{
    static World world;
    return world;
}

// The end of a particle system's pass: the frame ended, a new field.
void EndParticlesPass()
{
    EndFrame();
    TheWorld().NewParticles();
}

void BM_WindEffect(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Effect(kFrames); }, EndFrame));
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_WindEffect)->Iterations(3)->UseManualTime();

void BM_ParticleSystem(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) st.SetIterationTime(BestSeconds(1, [&] { w.Particles(kFrames); }, EndParticlesPass));
    st.SetItemsProcessed(st.iterations() * kFrames);
}
BENCHMARK(BM_ParticleSystem)->Iterations(3)->UseManualTime();

// The shortest of several passes of each, taken in turn.
void BM_WindEffectRatio(benchmark::State& st)
{
    World& w = TheWorld();
    for (auto _ : st) {
        double wind = 1e30, particles = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            wind = std::min(wind, BestSeconds(1, [&] { w.Effect(kFrames); }, EndFrame));
            particles = std::min(particles, BestSeconds(1, [&] { w.Particles(kFrames); }, EndParticlesPass));
        }
        st.counters["vs_particle_system"] = wind / particles;
        int live = 0, trails = 0, shown = 0;
        w.OnGlobal([&] {
            live = kit::Value(w.effect[num_particles]).Int();
            trails = kit::Value(w.effect[num_trails]).Int();
            shown = part_particles_count(w.system).Int();
        });
        std::printf("the effect holds %d particles and %d trails; the particle system %d particles\n", live, trails,
                    shown);
        std::printf("wind effect step and layer_end over %d frames: %.2fx of the particle system updating and drawing "
                    "%d particles (target 4x)\n",
                    kFrames, wind / particles, kParticles);
    }
}
BENCHMARK(BM_WindEffectRatio)->Iterations(1);

} // namespace
