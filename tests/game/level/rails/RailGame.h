#pragma once
// The grind rails' fixture: the sample game booted once for the program,
// with a layer of its own far above the title room's instances, where a
// test places rails and a player and calls the player's state one call a
// frame, as its main update would. Each test's instances, boxes and dust
// are removed at its end.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/rails/RailNames.h"
#include "tests/game/core/ManagerGame.h"

namespace rails_test {

using Before = std::vector<std::pair<const kit::Var*, kit::Value>>;

class RailGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();
    static constexpr double kSky = -3000;

    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();

    // Removes what the test placed so far, the boxes and the dust.
    void Clear();
    // A player at (px, py).
    CInstance* MakePlayer(double px, double py);
    // An instance of object at (px, py), with the variables set before its
    // Create runs, as a room's creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py, const Before& before = {});
    // An arc rail: its heading, sweep, radius and image x scale, and the
    // parameters a room would give it.
    CInstance* Arc(double px, double py, double angle, double sweep, double radius = 48, double xscale = 1,
                   const Before& before = {});

    // Body as game code with self the instance; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    double Get(CInstance* instance, const kit::Var& var);
    // The player's state function, called once as its main update would.
    void Step(CInstance* player);
    // The name of the player's state among those the rails lead to, or
    // "other".
    std::string StateName(CInstance* player);

    // The ids of instances a test placed, removed at its end.
    std::vector<int32_t> placed_;

};

// The output lines of the rails model (or another model beside it) for a scene.
std::vector<std::string> ModelLines(const std::string& scene, int frames,
                                    const std::string& model = "../level/rails/rails_model.py");

} // namespace rails_test
