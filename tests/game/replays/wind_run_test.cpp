// The wind room's recorded run, keys only: the player walks right under the
// windblown-particles layer (its stored counts, colours and sprite), jumps
// and walks back, so the view and with it the field's region and force grid
// move. Played back headless three times from one seed, each run gives the
// committed per-frame checksum, which covers the layer effect's frame
// counter, particle and trail arrays (the effect draws from the engine's
// generator, so the room's field is part of the run's random stream), and
// the committed end state.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh wind_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/Files/Shader/EffectsManager.h"
#include "engine/Files/Support/Hash_Murmur3.h"
#include "game/fx/wind/WindNames.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace wind_run {

using namespace kit;
using namespace game::fx::wind;

constexpr const char* kRun = "wind_run";
constexpr const char* kRoom = "rm_run_wind";
constexpr const char* kForestRun = "forest_run";
constexpr const char* kForestRoom = "rm_run_forest";

Builtin layer_get_fx_b{"layer_get_fx"};

void Add(std::string* text, const Value& v)
{
    char number[40];
    std::snprintf(number, sizeof number, " %.17g", v.Real());
    *text += number;
}

// A run whose state line shows one effect layer's field.
class WindLayerReplay : public ReplayGame {
protected:
    explicit WindLayerReplay(const char* layer) : layer_(layer) {}

    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Field(between); });
    }

    // The layer's effect: its frame, counts and a hash of every live
    // particle's and trail's numbers.
    std::string Field(const char* between)
    {
        std::string shown = "wind";
        CInstance* manager = Manager();
        if (manager == nullptr) return shown;
        RunOn(manager, [&] {
            const Value fx = layer_get_fx_b(Value::String(layer_));
            const EffectInstance* instance = Effect_GetInstance(fx.v);
            if (instance == nullptr) return;
            const Value e = Value::Copy(instance->m_Effect);
            std::string numbers;
            const Value ps = e[particles], ts = e[trails];
            for (int32_t i = 0; i < Value(e[num_particles]).Real(); ++i) {
                const Value p = ps[i];
                for (const Var* m : {&posx, &posy, &velx, &vely, &rot, &mass, &lifetime, &spawnframe}) {
                    Add(&numbers, p[*m]);
                }
            }
            for (int32_t i = 0; i < Value(e[num_trails]).Real(); ++i) {
                const Value t = ts[i];
                for (const Var* m : {&tail_segment, &head_segment, &num_segs, &halfwidth}) Add(&numbers, t[*m]);
                for (const Var* m : {&posx, &posy, &pt1_posx, &pt1_posy, &pt2_posx, &pt2_posy, &frame}) {
                    const Value a = t[*m];
                    for (int32_t k = 0; k < a.ArrayLength(); ++k) Add(&numbers, a[k]);
                }
            }
            char hash[16];
            std::snprintf(hash, sizeof hash, "%08x", Hash_Murmur3(numbers.data(), numbers.size(), 0));
            shown += std::string(between) + "frame " + std::to_string(static_cast<int64_t>(Value(e[frame]).Real())) +
                     between + "particles " + std::to_string(static_cast<int64_t>(Value(e[num_particles]).Real())) +
                     between + "trails " + std::to_string(static_cast<int64_t>(Value(e[num_trails]).Real())) +
                     between + "field " + hash;
        });
        return shown;
    }

private:
    const char* layer_;
};

class WindRunReplay : public WindLayerReplay {
protected:
    WindRunReplay() : WindLayerReplay("Windblown") {}
};

// The forest room's run: the player walks right under the "Leaves" layer
// (stored counts, colours, sprite and a 30-frame warm-up), restarts the
// level from the pause page, which leaves the room and enters it again, and
// walks on from the start. The room's end resets the field and the new
// entry warms it up again, so the checksums cover both entries' fields.
class ForestRunReplay : public WindLayerReplay {
protected:
    ForestRunReplay() : WindLayerReplay("Leaves") {}
};

TEST_F(WindRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(WindRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(WindRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST_F(ForestRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kForestRun, kForestRoom, RunWatch::Player);
}

// The committed run enters the room twice: each entry starts from an empty
// field (frame 0) and its first step runs the warm-up's 31 passes at once.
TEST(ForestRunRecording, EachEntryStartsAnEmptyFieldAndWarmsItUp)
{
    ExpectRecordingHoldsItsKeyScript(kForestRun);
    const std::vector<TraceLine> trace = CommittedTrace(kForestRun);
    ASSERT_FALSE(trace.empty());
    int entries = 0;
    double last = -1;
    for (const TraceLine& line : trace) {
        const std::map<std::string, double> field = line.Listed("wind");
        const auto found = field.find("frame");
        if (found == field.end()) continue;
        const double shown = found->second;
        if (last == 0 && shown != 0) {
            ++entries;
            EXPECT_EQ(shown, 31) << "frame " << line.frame;
        } else if (last > 0 && shown < last) {
            // Only a room's end takes the counter back, and to 0.
            EXPECT_EQ(shown, 0) << "frame " << line.frame;
        }
        last = shown;
    }
    EXPECT_EQ(entries, 2);
}

// Makes the forest run's recording (as above); run on request only.
TEST_F(ForestRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kForestRun, kForestRoom, RunWatch::Player);
}

} // namespace wind_run

} // namespace replay_test
