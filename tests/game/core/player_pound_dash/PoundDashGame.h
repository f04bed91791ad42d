#pragma once
// The sample game booted through its title room, with a player made far
// above the room's own instances so that only what a test places meets it;
// the player's states are called directly, one call a frame, as its main
// update would call them.

#include <string>
#include <vector>

#include "game/core/player_states/PoundDashNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace pound_dash_test {

class PoundDashGame : public manager_test::ManagerGame {
protected:
    // Where the tests' players stand: no instance of the sample's rooms
    // is this high.
    static constexpr double kSkyY = -3000;

    void SetUp() override;

    // A player at (px, py), made by the manager on the instance layer.
    CInstance* MakePlayer(double px, double py = kSkyY);
    // An instance of object at (px, py) whose mask is spr_solid (16 x 16
    // about its centre) scaled by (sx, sy); objects without a sprite of
    // their own get one this way.
    CInstance* Place(const kit::Value& object, double px, double py, double sx = 1, double sy = 1);
    // Removes every instance the test placed and the player's boxes, so
    // the next case of a table starts alone.
    void Clear();

    // The name of the player's state among those the dash and the dive go
    // to, or "other".
    std::string StateName(CInstance* p);
    // The first output line of each case of the model, per line.
    static std::vector<std::string> ModelLines(const std::vector<std::string>& arguments);

private:
    std::vector<int32_t> placed_;
};

} // namespace pound_dash_test
