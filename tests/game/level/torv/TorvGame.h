#pragma once
// The torv water surfaces' fixture: the sample game booted once for the
// program, with a layer of its own far from the title room's instances,
// where a test places surfaces, pool bodies and actors directly and calls
// the torv water functions on them. Each test's instances, the pieces its
// bends made and the drops its splashes threw are removed at its end.

#include <string>
#include <utility>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "game/level/torv/TorvNames.h"
#include "tests/game/core/ManagerGame.h"

namespace torv_test {

using Before = std::vector<std::pair<const kit::Var*, kit::Value>>;

class TorvGame : public manager_test::ManagerGame {
protected:
    // Starts and stages the suite's shared game.
    bool Boot();
    void SetUp() override;
    void TearDown() override;

    // Removes what the test placed so far, with every torv surface, pool
    // body and drop.
    void Clear();
    // An instance of object at (px, py), with the variables set before its
    // Create runs, as a room's creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py, const Before& before = {});
    // A torv water surface.
    CInstance* Surface(double px, double py, double angle, double xscale, double yscale,
                       const Before& before = {});
    // A pool body of the given size in pixels about (px, py), colliding over
    // its whole box.
    CInstance* Pool(double px, double py, double w, double h);
    // The player at (px, py).
    CInstance* Actor(double px, double py);

    // Body as game code with self the instance; a script error fails the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    double Get(CInstance* instance, const kit::Var& var);
    // A value as the reals of an array (nested arrays flattened in order).
    static std::vector<double> Reals(const kit::Value& v);
    static kit::Value Ref(CInstance* instance);

    std::vector<int32_t> placed_;

};

} // namespace torv_test
