#pragma once
// The sea and sky hunters' fixture: the sample game booted once for the
// whole suite through its title room, emptied into a stage; each test's
// placed things (liquids, floors, players, the enemies and what they made)
// are removed at its end. Enemies run through the game's own frames, so
// their squashes, phases and boxes advance as in a level.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/enemies/SeaEnemyNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace sea_test {

class SeaGame : public manager_test::ManagerGame {
protected:
    // Far above the title room's own floor and figures, where only what a
    // test places meets the enemies.
    static constexpr double kSky = -3000;

    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();
    // Removes what the test placed and what its enemies made.
    void Clear();

    // An instance of object at (px, py) on the room's instance layer, the
    // variables set before its Create runs as a room's creation code sets
    // them; with ini run after, as the room start runs it.
    CInstance* Place(const kit::Value& object, double px, double py,
                     const std::vector<std::pair<const kit::Var*, kit::Value>>& before = {}, bool run_ini = true);
    // A block of solids (16 x 16 cells) w cells wide and h high whose top
    // left corner is at (left, top).
    CInstance* Solid(double left, double top, double w, double h);
    // A liquid of object with the solid's mask, w x h cells, top left at
    // (left, top).
    CInstance* Liquid(const kit::Value& object, double left, double top, double w, double h);
    // A player at (px, py) held there: its updates paused, so only the
    // enemies move.
    CInstance* Player(double px, double py);

    // A variable of the instance as a number (a built-in one too).
    double Get(CInstance* c, const kit::Var& v);
    void Put(CInstance* c, const kit::Var& v, const kit::Value& value);
    // Whether the instance's state holds the method the variable holds.
    bool StateIs(CInstance* c, const kit::Var& method);
    // Runs body as self; fails the test on a script error.
    template <class Body>
    void On(CInstance* c, const Body& body)
    {
        ASSERT_EQ(RunOn(c, body), "");
    }
    // How many live instances of the object there are.
    double Count(const kit::Value& object);
    // One frame of the game; false on a script error or a failed frame.
    bool Frame();

    // Debian's python3 on a model of this folder; its output's lines.
    static std::vector<std::string> Model(const std::string& model, const std::vector<std::string>& arguments);

private:
    bool Boot();
    class Stage;
    std::vector<int32_t> placed_;
};

// A number as the models print it.
std::string ShownNumber(double v);

} // namespace sea_test
