// The sound library's frame update with 256 voices whose local gains ramp
// and which a ducker ducks (its duck ramps run too), against a plain C++
// loop that makes the same ramps and the same audio_sound_gain calls on the
// same engine sound instances. "vs_plain" is the update's time over the
// loop's, measured in the same run (target: within 3x).
//
// And the update with 100 blend voices of three members each ramping its
// local gain, against the update with 300 sound voices ramping theirs the
// same way: the same number of engine sounds get a gain each frame.
// "vs_sounds" is the blend update's time over the sound one's, measured in
// the same run (target: within 1.5x).
//
// And a play: PlatterPlay("jump") (the game's shuffle of sound 72) against
// audio_play_sound of sound 72 at the same gain and pitch, in batches with
// every voice stopped between them. "vs_engine" is the library's time over
// the engine's, measured in the same run (target: within 3x).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/BestOf.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "gen/AssetIds.h"
#include "tests/game/platter/PlatterFixture.h"

namespace {

using kit::operator""_s;

constexpr int kVoices = 256;
constexpr int kPasses = 201;
constexpr double kDelta = 1.0 / 60.0;

constexpr int kPlays = 64;

constexpr int kBlends = 100;
constexpr int kSoundVoices = 300;

kit::Builtin audio_channel_num{"audio_channel_num"};
kit::Builtin audio_play_sound{"audio_play_sound"};
kit::Builtin audio_stop_all{"audio_stop_all"};
kit::Builtin array_resize{"array_resize"};
kit::Builtin variable_struct_set{"variable_struct_set"};

// The game with the library, its sounds and the voices, started once.
class BenchGame : public platter_test::PlatterTest {
public:
    void TestBody() override {}

    bool Begin()
    {
        AddGameSounds();
        if (!StartPlatter()) return false;
        return Run([this] {
                   audio_channel_num(kVoices + 3 * kBlends + kSoundVoices + 16);
                   game::PlatterSetupDucker("bench"_s, 0.5, 0.001, false);
                   // The ducker's top comes last: its push ducks every voice before
                   // it, whose duck ramps then run every frame.
                   for (int i = 0; i < kVoices; ++i) {
                       const bool top = i == kVoices - 1;
                       const int sound = top ? 130 : 60 + i % 60;
                       game::PlatterSetupSound(kit::SoundAsset{sound}, 1, 1, true, kit::undefined, "bench"_s,
                                               top ? 1 : 0);
                       const kit::Value reference = PlayOf(SoundPattern(sound));
                       VoiceOf(reference)[platter_test::names::SetLocalGain](0.25, 0.001);
                       instances.push_back(reference.Real());
                   }
                   // The lists the comparison puts in the system's update list in
                   // turn, kept on the system struct where the collector sees them.
                   const kit::Value list = System()[platter_test::names::voiceUpdateArray];
                   variable_struct_set(System(), "__benchDucked"_s, Copy(list));
                   game::PlatterSetupBlend("bench_blend"_s,
                                           kit::Array(kit::SoundAsset{20}, kit::SoundAsset{21}, kit::SoundAsset{22}),
                                           true);
                   array_resize(list, 0);
                   for (int i = 0; i < kBlends; ++i) {
                       const kit::Value reference = game::PlatterPlay("bench_blend"_s);
                       game::PlatterSetBlendFactor(reference, 0.25);
                       VoiceOf(reference)[platter_test::names::SetLocalGain](0.25, 0.001);
                   }
                   variable_struct_set(System(), "__benchBlends"_s, Copy(list));
                   array_resize(list, 0);
                   for (int i = 0; i < kSoundVoices; ++i) {
                       const kit::Value reference = PlayOf(SoundPattern(23 + i % 3), true);
                       VoiceOf(reference)[platter_test::names::SetLocalGain](0.25, 0.001);
                   }
                   variable_struct_set(System(), "__benchSounds"_s, Copy(list));
                   Use("__benchDucked");
               }) == "";
    }

    static kit::Value Copy(const kit::Value& list)
    {
        const kit::Value copy = kit::Array();
        for (int i = 0; i < platter_test::calls::array_length(list).Int(); ++i) {
            platter_test::calls::array_push(copy, list[i]);
        }
        return copy;
    }

    // The system's update list holds the voices of that list alone.
    static void Use(const char* name)
    {
        const kit::Value list = System()[platter_test::names::voiceUpdateArray];
        const kit::Value voices = platter_test::calls::variable_struct_get(System(), kit::Value::String(name));
        array_resize(list, 0);
        for (int i = 0; i < platter_test::calls::array_length(voices).Int(); ++i) {
            platter_test::calls::array_push(list, voices[i]);
        }
    }
    void UseList(const char* name)
    {
        Run([name] { Use(name); });
    }

    // One update of the system, as its time source runs it.
    void Update()
    {
        Run([] {
            MainLoop_SetFrameRates(60, 16667);
            kit::method(System(), game::anon_40_1_40_qvl_Script___PlatterSystem)();
        });
    }

    // A batch of plays of "jump", then, untimed, every voice stopped.
    void PlayJumps()
    {
        Run([] {
            for (int i = 0; i < kPlays; ++i) game::PlatterPlay("jump"_s);
        });
    }
    // The same number of the engine's plays of its sound at the gain the
    // library hands the engine and a pitch of the jump's range.
    void PlaySounds()
    {
        Run([] {
            for (int i = 0; i < kPlays; ++i) audio_play_sound(game::snd_jump, 0, false, 0.5, 0, 1.05);
        });
    }
    // Every voice stopped and a frame run, as a game between its plays: the
    // engine collects its ended sounds once a frame. The ended voices leave
    // their mix's list at once, which a frame would clean one entry of.
    void StopAll()
    {
        Run([] {
            game::PlatterStopAll();
            game::PlatterMixGetVoiceCount("sfx"_s, true);
        });
        Frames(1);
    }

    std::vector<double> instances;
};

BenchGame& Game()
{
    static BenchGame* game = [] {
        auto* made = new BenchGame();
        if (!made->Begin()) std::fprintf(stderr, "the game did not start\n");
        return made;
    }();
    return *game;
}

// The peer: the same two ramps per voice and one audio_sound_gain call each.
struct Plain {
    std::vector<double> local, localTarget, duck, duckTarget;
    int32_t gainBuiltin = -1;

    explicit Plain(size_t count)
        : local(count, 1.0), localTarget(count, 0.25), duck(count, 1.0), duckTarget(count, 0.5)
    {
        Function_Find("audio_sound_gain", &gainBuiltin);
    }

    static double Step(double value, double target, double bound)
    {
        double x = target - value;
        if (-bound > x) x = -bound;
        if (bound < x) x = bound;
        return value + x;
    }

    void Update(const std::vector<double>& instances)
    {
        for (size_t i = 0; i < instances.size(); ++i) {
            local[i] = Step(local[i], localTarget[i], kDelta * 0.001);
            duck[i] = Step(duck[i], duckTarget[i], kDelta * 0.001);
            RValue args[3];
            args[0].flags = args[1].flags = args[2].flags = 0;
            args[0].InitReal(instances[i]);
            args[1].InitReal(local[i] * duck[i] / 2);
            args[2].InitReal(50);
            RValue* pointers[3] = {&args[0], &args[1], &args[2]};
            RValue result;
            result.flags = 0;
            result.kind = KIND_UNDEFINED;
            CallBuiltin(nullptr, nullptr, &result, 3, gainBuiltin, pointers);
            result.Free();
        }
    }
};

void BM_PlatterUpdate(benchmark::State& state)
{
    BenchGame& game = Game();
    for (auto _ : state) game.Update();
    state.SetItemsProcessed(state.iterations() * kVoices);
}
BENCHMARK(BM_PlatterUpdate);

void BM_PlainRamps(benchmark::State& state)
{
    BenchGame& game = Game();
    Plain plain(game.instances.size());
    for (auto _ : state) plain.Update(game.instances);
    state.SetItemsProcessed(state.iterations() * kVoices);
}
BENCHMARK(BM_PlainRamps);

// The ratio, measured once: the shortest of many passes of each, in turn.
void BM_PlatterUpdateRatio(benchmark::State& state)
{
    BenchGame& game = Game();
    Plain plain(game.instances.size());
    for (auto _ : state) {
        double best = 1e30, bestPlain = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            bestPlain = std::min(bestPlain, BestSeconds(1, [&] { plain.Update(game.instances); }));
            best = std::min(best, BestSeconds(1, [&] { game.Update(); }));
        }
        state.counters["vs_plain"] = best / bestPlain;
        std::printf("Platter update of %d ramping, ducked voices: %.2fx of the plain loop (target within 3x)\n",
                    kVoices, best / bestPlain);
    }
}
BENCHMARK(BM_PlatterUpdateRatio)->Iterations(1);

// The ratio of the blend update to the sound update, each the shortest of
// many passes, in turn.
void BM_PlatterBlendUpdateRatio(benchmark::State& state)
{
    BenchGame& game = Game();
    for (auto _ : state) {
        double bestBlends = 1e30, bestSounds = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            game.UseList("__benchSounds");
            bestSounds = std::min(bestSounds, BestSeconds(1, [&] { game.Update(); }));
            game.UseList("__benchBlends");
            bestBlends = std::min(bestBlends, BestSeconds(1, [&] { game.Update(); }));
        }
        game.UseList("__benchDucked");
        state.counters["vs_sounds"] = bestBlends / bestSounds;
        std::printf("Platter update of %d ramping blend voices of 3 members: %.2fx of %d ramping sound voices "
                    "(target within 1.5x)\n",
                    kBlends, bestBlends / bestSounds, kSoundVoices);
    }
}
BENCHMARK(BM_PlatterBlendUpdateRatio)->Iterations(1);

void BM_PlatterPlay(benchmark::State& state)
{
    BenchGame& game = Game();
    for (auto _ : state) {
        game.PlayJumps();
        state.PauseTiming();
        game.StopAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlays);
}
BENCHMARK(BM_PlatterPlay);

void BM_EnginePlay(benchmark::State& state)
{
    BenchGame& game = Game();
    for (auto _ : state) {
        game.PlaySounds();
        state.PauseTiming();
        game.StopAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPlays);
}
BENCHMARK(BM_EnginePlay);

void BM_PlatterPlayRatio(benchmark::State& state)
{
    BenchGame& game = Game();
    const auto stop = [&] { game.StopAll(); };
    for (auto _ : state) {
        double best = 1e30, bestEngine = 1e30;
        for (int pass = 0; pass < kPasses; ++pass) {
            bestEngine = std::min(bestEngine, BestSeconds(1, [&] { game.PlaySounds(); }, stop));
            best = std::min(best, BestSeconds(1, [&] { game.PlayJumps(); }, stop));
        }
        state.counters["vs_engine"] = best / bestEngine;
        std::printf("PlatterPlay(\"jump\"): %.2fx of audio_play_sound of its sound (target within 3x)\n",
                    best / bestEngine);
    }
}
BENCHMARK(BM_PlatterPlayRatio)->Iterations(1);

} // namespace
