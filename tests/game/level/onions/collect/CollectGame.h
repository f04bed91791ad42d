#pragma once
// The waiting onions' fixture: the sample game booted once for the program to its
// emptied title room (sounds on SDL's dummy output, a "decals" layer as a
// level has), and a stage far from the room's own instances, in view, where
// a test places onions, helpers, stacks, HUD elements and a player that
// stands still (its state does nothing) with the hurtbox its update makes.
//
// What a test placed, and the effects, boxes and onions it left, are
// removed at its end, so the next test starts alone on the same game.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/level/onions/CollectibleOnionNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace collect_test {

// The stage's middle, far from the title room's own instances.
inline constexpr double Sx = 5000, Sy = 3000;
inline constexpr double kTile = 16;

using Before = std::vector<std::pair<const kit::Var*, kit::Value>>;

// Variables and built-ins the tests share.
inline kit::Var image_xscale_v{"image_xscale"}, image_yscale_v{"image_yscale"}, is_swole_v{"is_swole"},
    bbox_left_v{"bbox_left"}, bbox_top_v{"bbox_top"}, bbox_right_v{"bbox_right"}, bbox_bottom_v{"bbox_bottom"};

// A reveal-delay case of the triggered onion helper: its mode and source,
// the plain onions under its mask and the delays the onions made of them get.
struct HelperDelayCase {
    const char* what;
    double mode;
    // The source point about the stage's middle.
    double sx, sy;
    // The onions about the stage's middle, and the delays they get.
    std::vector<std::pair<double, double>> onions;
    std::vector<double> delays;
};

class CollectGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // An instance of object at (px, py) on the stage's layer, with
    // variables set before its Create runs, as room creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py, const Before& before = {});
    // An actor as a room start leaves it: placed, then its RoomIni run (its
    // ini joins the room start and the respawns, and runs).
    CInstance* PlaceActor(const kit::Value& object, double px, double py, const Before& before = {});
    // An actor made during play: create_actor_instance (its ini runs once).
    CInstance* Spawn(const kit::Value& object, double px, double py, const Before& before = {});
    // The player standing still at (px, py), with a hurtbox of the 16 x 16
    // square.
    CInstance* MakePlayer(double px, double py);

    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        EXPECT_EQ(RunOn(instance, body), "");
    }
    static kit::Value Id(CInstance* instance);
    // Whether the instance exists (and is active).
    bool Exists(CInstance* instance);
    int Count(const kit::Value& object);
    // The instances of object, in instance order.
    std::vector<CInstance*> All(const kit::Value& object);

    // The triggered onion's state by name: hidden, poof, normal, or other.
    std::string StateName(CInstance* onion);
    // The level's onion counters: held, level onions, spawned, cashed out;
    // and what they gained since an earlier reading, as "held level spawned
    // cashed".
    std::vector<double> Tally();
    std::string Since(const std::vector<double>& before);
    // The sounds body played, by asset index.
    std::vector<double> SoundsOf(const std::function<void()>& body);
    // The helper's Room Start event, as a room start runs it.
    void RoomStartOf(CInstance* helper);
    // Each case: plain onions under a helper's mask on the stage (and one
    // beside it), the helper's room start, then the triggered onions in
    // their places with the case's delays, the helper's signals and time out,
    // hidden; all removed again after.
    void ExpectHelperDelays(const std::vector<HelperDelayCase>& cases);
    // One player respawn: the player's life state at 3 for one frame.
    void Respawn(CInstance* player);

    // Runs n of the shared game's frames; whether it still runs.
    bool Frames(int n);
    // The manager's camera centred on the stage, so effects there are made.
    void LookAtStage();
    // Removes what the test placed and the effects, boxes and onions it left.
    void Clear();

private:
    bool Boot();
    class Stage;

    std::vector<int32_t> placed_;
};

} // namespace collect_test
