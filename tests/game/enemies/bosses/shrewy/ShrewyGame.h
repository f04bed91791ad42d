#pragma once
// The sample game booted to its title room, emptied, as the stage of the
// shrewy fight's tests: a one-way floor across the camera's view (ground
// the boss digs through), the boss, boulders, spawners and a player placed
// as a room places them, and the game's frames run where a test needs the
// update runner's phases.
//
// The suite shares one booted game (the boot is most of its time): what a
// test made goes at its end, and the manager's pause, shake, combo and
// fight flag are put back to rest.

#include <string>
#include <utility>
#include <vector>

#include "game/enemies/bosses/shrewy/ShrewyNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace shrewy_test {

using Vars = std::vector<std::pair<const kit::Var*, kit::Value>>;

class ShrewyGame : public manager_test::ManagerGame {
protected:
    bool Boot();
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // The camera's view, and the floor's top edge (the bottom row of the view).
    double ViewX() const { return viewX_; }
    double ViewY() const { return viewY_; }
    double ViewW() const { return viewW_; }
    double ViewH() const { return viewH_; }
    double FloorTop() const { return viewY_ + viewH_ - 16; }

    // An object at (px, py) with the variables set before its Create.
    CInstance* Place(const kit::Value& object, double px, double py, const Vars& before = {});
    // A boss standing on the floor at px, its fight started (ini).
    CInstance* Boss(double px);
    // A boulder made as the stomp makes one: on the view's top edge at px.
    CInstance* Boulder(double px, bool mega = false);
    // A player at (px, py), at rest.
    CInstance* Player(double px, double py);
    bool RunFrames(int n);
    void Clear();

    bool Flag(CInstance* instance, const kit::Var& variable);
    // Calls a method member of the instance with self the instance.
    void Call(CInstance* instance, const kit::Var& method);
    // The name of the boss's state method ("idle", "stomp", ...), or "other".
    std::string BossState(CInstance* boss);
    // The boulder's: "start", "falling", "player_hit" or "other".
    std::string BoulderState(CInstance* boulder);
    // Puts a method member of the instance into its state.
    void EnterState(CInstance* instance, const kit::Var& method);
    bool Exists(int32_t id);
    double Count(const kit::Value& object);
    int32_t IdOf(CInstance* instance) const;

private:
    std::vector<int32_t> made_;
    double viewX_ = 0, viewY_ = 0, viewW_ = 0, viewH_ = 0;
};

// The instance as game code holds it.
kit::Value Ref(CInstance* instance);
// A number as the models print it (%.4f, trailing zeros cut, no negative zero).
std::string Short(double v);
// The model's output for the arguments, one line an element.
std::vector<std::string> ModelLines(const std::string& model, const std::vector<std::string>& arguments);

} // namespace shrewy_test
