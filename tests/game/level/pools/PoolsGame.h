#pragma once
// The sample game booted to its title room, emptied, as the stage of the
// liquid pieces' tests: pools, adjusters, blowers, bubbles and coconuts
// placed as a room places them (their variables set before Create), solids
// and a player beside them, and the game's frames run where a test needs
// the manager's phases. The stage lies at the camera, as bubbles made far
// from it are dropped.
//
// The suite shares one booted game (the boot is most of its time): what a
// test made goes at its end, and the manager's pause and shake are put back
// to rest.

#include <utility>
#include <vector>

#include "game/level/pools/PoolNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace pools_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class PoolsGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // The middle of the camera's view, where the tests build.
    double StageX() const { return stageX_; }
    double StageY() const { return stageY_; }

    // An object at (px, py) with the variables set before its Create.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // A solid w x h cells (16 pixels each) whose top-left corner is (left, top).
    CInstance* Solid(double left, double top, double w, double h);
    // A pool of the object w x h cells whose top-left corner is (left, top),
    // with the solid sprite as its body.
    CInstance* Pool(const kit::Value& object, double left, double top, double w, double h);
    // A player at (px, py) in its normal state, at rest.
    CInstance* Player(double px, double py);
    // Runs the actor's reset as the room start runs it.
    void Reset(CInstance* actor);
    // Runs n frames of the suite's shared game; whether it still runs.
    bool RunFrames(int n);
    // Removes what the test made and puts the manager's pause and shake
    // back to rest.
    void Clear();

    // A variable of an instance, read or written as game code does.
    bool Flag(CInstance* instance, const kit::Var& variable);
    // Calls a method member of the instance with self the instance.
    void Call(CInstance* instance, const kit::Var& method);
    // Whether the instance of the id is still live.
    bool Exists(int32_t id);
    // The signal system's evaluation, as the manager's Step runs it.
    void EvaluateSignals();
    // The status of a test on an instance's own bus.
    bool BusStatus(CInstance* owner, const char* test = "pressed");
    // How many instances of the object there are.
    double Count(const kit::Value& object);

private:
    std::vector<int32_t> made_;
    double stageX_ = 0, stageY_ = 0;
};

} // namespace pools_test
