// The rail room's recorded run, keys only: a ground pound onto the straight
// rail on its one-way platform, ground along and off its end; the button
// punched, which sends the moving rail out to its far end; a ground pound
// onto the moving rail there, ground along it and handed over onto the
// straight arc rail level with it; that rail's end leads into the loop,
// ridden round until the arc rail laid across it takes the rider off
// downwards, and flung off that rail's end; a ground pound onto the half
// circle, ridden over and down and flung off its foot; a ground pound onto
// the powerline. Played back headless three times, each run gives the
// committed per-frame checksum (over the player, the rail it rides and where
// along it, the button and every rail's travel) and end state; the
// committed trace shows each of those things happen.
//
// To make the recording again (after a change the run should show, never to
// hide a drift):
//   tests/game/replays/record_run.sh rails_run [build folder, default build-asan]

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

namespace rails_run {

constexpr const char* kRun = "rails_run";
constexpr const char* kRoom = "rm_run_rails";

constexpr int32_t kButton = 123011;

// The instance a reference or an id number names (-4, noone, for neither).
int32_t Named(const kit::Value& v)
{
    if (v.Kind() == KIND_REF) return static_cast<int32_t>(static_cast<uint32_t>(v.v.v64));
    const uint32_t k = v.Kind();
    if (k == KIND_NUMBER || k == KIND_INT32 || k == KIND_INT64) return v.Int();
    return -4;
}

class RailsRunReplay : public ReplayGame {
protected:
    void SetUp() override
    {
        ReplayGame::SetUp();
        WatchAlso([this](const char* between) { return Rails(between); });
    }

    // "rails", then the player's rail by its name ("none" off every arc
    // rail) and rail_t, the button's phase, and each rail's travel as
    // "rail<k> <percent>": rails are named in the order the run first shows
    // them, so that nothing here follows instance numbers.
    std::string Rails(const char* between)
    {
        std::string text = "rails";
        const auto add = [&](const std::string& name, const std::string& value) {
            text += std::string(between) + name + " " + value;
        };
        const std::vector<CInstance*> rails = Instances("obj_rail");
        for (CInstance* rail : rails) names_.try_emplace(rail->m_ID, names_.size());
        if (CInstance* player = InstanceOf("obj_tumbo")) {
            std::string riding = "none";
            double t = 0;
            RunOn(player, [&] {
                const kit::Value r = kit::Value::Adopt(Variable(player, "torv_rail"));
                const auto it = names_.find(Named(r));
                if (it != names_.end()) riding = "rail" + std::to_string(it->second);
                const kit::Value at = kit::Value::Adopt(Variable(player, "rail_t"));
                if (!at.IsUndefined()) t = at.Real();
            });
            add("on", riding);
            add("rail_t", replay_run::ShownReal(t));
        }
        if (CInstance* button = InstanceById(kButton)) add("button", replay_run::ShownReal(Number(button, "death_state")));
        for (CInstance* rail : rails) {
            add("rail" + std::to_string(names_[rail->m_ID]), replay_run::ShownReal(Number(rail, "percent")));
        }
        return text;
    }

private:
    // The watch runs in the playback's own process: each counts from 0.
    std::map<int32_t, size_t> names_;
};

TEST_F(RailsRunReplay, ThreePlaybacksGiveTheCommittedChecksumsAndEndState)
{
    ExpectCommittedRun(kRun, kRoom, RunWatch::Player);
}

TEST(RailsRunRecording, HoldsTheKeyScriptsKeysAndNothingElse)
{
    ExpectRecordingHoldsItsKeyScript(kRun);
}

// Makes the recording (see the top of this file); run on request only.
TEST_F(RailsRunReplay, DISABLED_Record)
{
    RecordCommittedRun(kRun, kRoom, RunWatch::Player);
}

// A look at the room for whoever lays it out, run on request only: the
// run's keys up to the frame LANTERNHOP_RAILS_FRAME names (the whole run
// when unset), its last frame written as a binary PPM to the file
// LANTERNHOP_RAILS_PICTURE names.
TEST_F(RailsRunReplay, DISABLED_Picture)
{
    const char* to = std::getenv("LANTERNHOP_RAILS_PICTURE");
    ASSERT_NE(to, nullptr) << "LANTERNHOP_RAILS_PICTURE names the picture's file";
    KeyScript keys;
    std::string error;
    ASSERT_TRUE(KeyScript_Parse(ReadText(CommittedRunFile(kRun, ".keys")), &keys, &error)) << error;
    if (const char* at = std::getenv("LANTERNHOP_RAILS_FRAME")) {
        keys.end = std::atoll(at);
        std::erase_if(keys.changes, [&](const KeyChange& c) { return c.frame >= keys.end; });
    }
    KeepLastFrame();
    const RunResult run = Record(kRoom, keys, Folder().File("picture.rec"));
    ASSERT_EQ(run.failure, "") << run.output;
    ASSERT_EQ(run.screen.size(), static_cast<size_t>(run.screenW) * run.screenH * 4);
    std::ofstream out(to, std::ios::binary);
    out << "P6\n" << run.screenW << " " << run.screenH << "\n255\n";
    for (size_t i = 0; i < run.screen.size(); i += 4) out.write(run.screen.data() + i, 3);
}

} // namespace rails_run

} // namespace replay_test
