#pragma once
// What the recorded runs of the world 1 race room show beside the player
// and the camera: the race's own variables, read between frames. The room;
// the rival's place on its take, its finish and its airborne episodes; the
// finish line's result and after-race clock; the trophy's state and place;
// the podium's rise and the crowd's; the course's crabs; the race camera;
// the results screen's menu and saxophone; the manager's end of level and
// cartridges. A value the room does not hold (the results screen before the
// finish, the race objects after the room) shows as "-".

#include <string>
#include <vector>

#include "tests/game/replays/ReplayRun.h"

namespace replay_test {

// The race room the runs play in.
constexpr const char* kRaceRoom = "rm_w1_b1_00";

class RaceRunGame : public ReplayGame {
protected:
    // Watches the race, hands the run's game the room's rival manifest and
    // take as shipped, and turns the Steam stand-in's test mode on, so that
    // the run's output logs the achievements granted.
    void SetUp() override;

    std::string Race(const char* between);
    // The word a variable shows as: numbers in 17 digits, strings as they are
    // ("-" when empty), true or false, "undefined", "-" when the instance
    // is missing.
    std::string Word(CInstance* instance, const char* name) const;
};

// A word of a committed race run's trace line: the value after name within
// the race section's group ("rival", "finish", "trophy", "podium", "crowd",
// "crabs", "cam", "clear", "level"), "" when the line has none; the room
// the line was in.
std::string RaceWord(const TraceLine& line, const std::string& group, const std::string& name);
std::string RaceRoomOf(const TraceLine& line);
// The crowd members' rise ticks on a line, in instance order.
std::vector<double> CrowdRise(const TraceLine& line);

// Whether a run's output logs that the Steam stand-in was asked to set the
// achievement.
bool LogsAchievement(const std::string& output, const std::string& id);

} // namespace replay_test
