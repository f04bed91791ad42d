// 100,000 particles (speed, direction, gravity, a size increment, the
// three-colour blend over life and three alphas) updated 100 steps by
// ParticleSystem_Update, against a plain structure-of-arrays loop in this file
// doing the same arithmetic on the same values. Target: within 1.5x. The
// ratio is printed on its own line at the end.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/TimesReporter.h"
#include "engine/Files/Base/Random.h"
#include "engine/Files/Graphics/Graphics_Support/Colour.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Particle/Particle_Update.h"

namespace {

// Runs the same seeded particles through the engine's update and through PeerStep, and prints the
// ratio of their CPU times. MakeSystem builds a fresh system for each pass with the clock paused,
// because stepping changes the particles. The peer copies that system's first emitter into arrays
// and copies the type, so its timed loop works on its own data. main runs both benchmarks through
// one reporter and looks their times up by name.
constexpr int32_t kParticles = 100000;
constexpr int kSteps = 100;
constexpr float kDegToRad = 3.1415927f / 180.0f;

// A system holding the particles, made afresh for each measured pass.
int32_t MakeSystem()
{
    // The reset and the fixed seed come before anything is created, so both benchmarks start from
    // the same particles.
    Particle_Init();
    Random_Seed(7);
    const int32_t type = ParticleType_Create();
    // Life is 1000 for all particles and a pass runs 100 steps, so none reaches the end of its
    // life while timed.
    ParticleType_SetLife(type, 1000, 1000);
    ParticleType_SetSpeed(type, 1, 3, -0.01f, 0);
    ParticleType_SetDirection(type, 0, 360, 0.5f, 0);
    ParticleType_SetGravity(type, 0.1f, 270);
    ParticleType_SetSize(type, 0.5f, 1, 0.01f, 0);
    ParticleType_SetColour3(type, 0x0000FF, 0x00FF00, 0xFF0000);
    ParticleType_SetAlpha3(type, 1, 0.6f, 0);
    const int32_t system = ParticleSystem_CreateOnLayer(-1, true);
    const int32_t emitter = ParticleEmitter_Create(system);
    ParticleEmitter_SetRegion(system, emitter, 0, 640, 0, 480, 0, 0);
    ParticleEmitter_Burst(system, emitter, type, kParticles);
    return system;
}

// The peer: the same particles as arrays.
struct Arrays {
    std::vector<int32_t> age, life, colour, seed;
    std::vector<float> x, y, speed, dir, xs, ys, alpha;

    // Splits the emitter's particles into one array per field, where index i is the same particle
    // in each.
    explicit Arrays(const ParticleEmitter& e)
    {
        for (int32_t i = 0; i < e.count; ++i) {
            const Particle& p = e.particles[static_cast<size_t>(i)];
            age.push_back(p.age);
            life.push_back(p.life);
            colour.push_back(p.color);
            seed.push_back(p.seed);
            x.push_back(p.x);
            y.push_back(p.y);
            speed.push_back(p.speed);
            dir.push_back(p.direction);
            xs.push_back(p.xsize);
            ys.push_back(p.ysize);
            alpha.push_back(p.alpha);
        }
    }
};

// Triangle wave from -1 to 1 that repeats every period. With period 20, k = 0 gives -1, k = 5
// gives 0, k = 10 gives 1 and k = 15 gives 0 again. k must not be negative, or the remainder falls
// outside the wave.
float Wave(int64_t k, int32_t period)
{
    const float q = static_cast<float>(k % period) * 4.0f / static_cast<float>(period);
    return (q > 2.0f ? 4.0f - q : q) - 1.0f;
}

void PeerStep(Arrays& a, const ParticleType& t)
{
    const size_t n = a.x.size();
    // Gravity is the same for all particles of the type, so it is worked out once per step. At 0.1
    // and 270 degrees gx is about 0 and gy about -0.1; subtracting gy below then adds 0.1 to vy,
    // which is downward on screen.
    const float gx = t.grav_amount * std::cos(t.grav_dir * kDegToRad);
    const float gy = t.grav_amount * std::sin(t.grav_dir * kDegToRad);
    for (size_t i = 0; i < n; ++i) {
        const int32_t age = ++a.age[i];
        float speed = std::max(0.0f, a.speed[i] + t.speed_incr);
        float dir = a.dir[i] + t.dir_incr;
        const float d = dir * kDegToRad;
        const float vx = speed * std::cos(d) + gx;
        const float vy = -speed * std::sin(d) - gy;
        // Turns the velocity, whose y grows downward, back into a counterclockwise angle. Straight
        // down gives deg = 90 and dir = 270; straight up gives deg = -90 and dir = 90.
        const float deg = std::atan2(vy, vx) * (180.0f / 3.1415927f);
        dir = deg > 0 ? 360 - deg : -deg;
        dir -= std::floor(dir / 360.0f) * 360.0f;
        speed = std::sqrt(vx * vx + vy * vy);
        a.speed[i] = speed;
        a.dir[i] = dir;
        // The wiggle affects only this step's movement: the speed and direction stored above stay
        // without it, so it does not build up. The 64-bit product keeps a large seed from
        // overflowing.
        const float sp = speed + Wave(age + 4 * int64_t{a.seed[i]}, 20) * t.speed_wiggle;
        const float dr = (dir + Wave(age + 3 * int64_t{a.seed[i]}, 24) * t.dir_wiggle) * kDegToRad;
        a.x[i] += std::cos(dr) * sp;
        a.y[i] -= std::sin(dr) * sp;
        a.xs[i] = std::max(0.0f, a.xs[i] + t.size_xincr);
        a.ys[i] = std::max(0.0f, a.ys[i] + t.size_yincr);
        // k runs from 0 at birth to 2 at the end of life: below 1 it blends the first two values,
        // from 1 on the last two. Age 100 of 1000 gives k = 0.2, so alphas 1, 0.6 and 0 give 0.8 *
        // 1 + 0.2 * 0.6 = 0.92. At k = 1 both branches give the middle value, so there is no jump.
        const float k = std::min(2.0f, 2.0f * static_cast<float>(age) / static_cast<float>(a.life[i]));
        a.colour[i] = static_cast<int32_t>(
            k < 1 ? Colour_Merge(static_cast<uint32_t>(t.color[0]), static_cast<uint32_t>(t.color[1]), k)
                  : Colour_Merge(static_cast<uint32_t>(t.color[1]), static_cast<uint32_t>(t.color[2]), k - 1));
        a.alpha[i] = k < 1 ? (1 - k) * t.alpha1 + k * t.alpha2 : (k - 1) * t.alpha3 + (2 - k) * t.alpha2;
    }
}

void BM_ParticleSystemUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t system = MakeSystem();
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) ParticleSystem_Update(system);
        benchmark::DoNotOptimize(ParticleSystem_Get(system)->emitters[0].particles.data());
    }
    Particle_Init();
}
BENCHMARK(BM_ParticleSystemUpdate)->Name("particles/engine_update")->Unit(benchmark::kMillisecond);

void BM_StructureOfArrays(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const int32_t system = MakeSystem();
        Arrays arrays(ParticleSystem_Get(system)->emitters[0]);
        // Relies on the type made by MakeSystem having id 0. It is a copy, so PeerStep reads no
        // engine table.
        const ParticleType type = *ParticleType_Get(0);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s) PeerStep(arrays, type);
        benchmark::DoNotOptimize(arrays.x.data());
    }
    Particle_Init();
}
// main looks up this name and the one above as exact strings, so a rename must be made in both
// places.
BENCHMARK(BM_StructureOfArrays)->Name("particles/plain_arrays")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter(TimesReporter::Clock::Cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double peer = reporter.Time("particles/plain_arrays");
    const double engine = reporter.Time("particles/engine_update");
    // Both times must be positive, which also rules out dividing by zero; otherwise no ratio is
    // printed.
    if (peer > 0 && engine > 0) {
        std::printf("ratio particles/engine_update: %.2fx of the plain arrays (CPU time; target 1.5x)\n", engine / peer);
    }
    benchmark::Shutdown();
    return 0;
}
