#pragma once
// The sample game booted through its title room, made into a room with
// holes: the surface and underground tile layers, the vignette, the
// underground instance layer and a layer of the player's own (so that the
// view switch leaves it running). Things are placed far above the room's
// own instances, so only what a test places meets the player; the player's
// states are called directly, one call a frame, as its main update would.

#include <string>
#include <vector>

#include "game/core/player_states/DigNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace dig_test {

class DigGame : public manager_test::ManagerGame {
protected:
    static constexpr double kSkyY = -3000;

    void SetUp() override;

    // A player at (px, py) on its own layer.
    CInstance* MakePlayer(double px, double py = kSkyY);
    // An instance of object at (px, py) on a layer ("Instances",
    // "UndergroundInstances" or the player's), with the variables set
    // before its Create runs, as a room's creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py,
                     const std::vector<std::pair<const kit::Var*, kit::Value>>& before = {},
                     const char* layer = "Instances");
    // Removes every instance the test placed, the player's boxes and the
    // effects the digs left, so the next case starts alone; the surface
    // view is shown again.
    void Clear();

    // The name of the player's state among those digging leads to, or
    // "other".
    std::string StateName(CInstance* p);
    // The output lines of the dig model for one case.
    static std::vector<std::string> ModelLines(const std::vector<std::string>& arguments);

private:
    std::vector<int32_t> placed_;
};

// A number as the model prints it (%g, no negative zero).
std::string Short(double v);

} // namespace dig_test
