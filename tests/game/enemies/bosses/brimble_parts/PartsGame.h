#pragma once
// The Brimble fight's pieces on the breakable blocks' stage (the sample
// game booted once per suite): a least boss whose fields the pieces read
// (the ring, the muzzle, the blaster), held out of play so that only what a
// test does moves it, and the pieces, players and planes a test places.
// Each test's instances and what they left are removed at its end.

#include <functional>
#include <string>
#include <vector>

#include "game/enemies/bosses/brimble/BrimblePartsNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace brimble_parts_test {

using destructibles_test::Sx;
using destructibles_test::Sy;
// A stage inside the sample's first room's height, for players who must
// not fall out of the room to their death.
inline constexpr double Px = 128, Py = 60;

class PartsGame : public destructibles_test::DestructiblesGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // The least boss at (px, py): ring of `pieces` slots, radius 74 at
    // 0.707, angle 0, muzzle (-4, 12), blaster 0.4, puff 6; its squash queue
    // (AddGummy) and rocking speed ready for a breaking piece; out of play
    // (death_state 4) so its own updates, where it has any, stand still.
    CInstance* Boss(double px = Sx, double py = Sy, double pieces = 2);
    // A shield piece as the boss makes one: created with its number, then
    // its ini run.
    CInstance* Piece(double number, double px = Sx, double py = Sy);
    // A still player at (px, py) in the given state, its box the 16 x 16
    // square.
    CInstance* Player(double px, double py, const kit::Value& state);
    // The pieces' circling once, as the enemy's main update runs it.
    void Circle(CInstance* piece);
    // The instance a value names (null when none lives).
    CInstance* Ref(const kit::Value& v);
    // The sounds body plays, by asset index.
    std::vector<double> SoundsOf(const std::function<void()>& body);
    // Runs n of the shared game's frames with the camera held over the
    // stage (centre_), so the view the pieces read stays put.
    bool Frames(int n);
    void Hold();
    double centre_[2] = {Sx, Sy};
};

// A number printed as the model prints it (%.6f).
std::string Fixed(double v);

} // namespace brimble_parts_test
