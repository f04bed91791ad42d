#pragma once
// The cage's, its fragments' and the game cart's fixture: the recorded runs'
// data booted once for the program's suites and sent on to the cage room, whose room code
// hands its cage to the paused cage sequence. Fragments and carts are placed
// in that room beside the room's own player; each test removes what it
// placed and puts the game manager's pause, shake and carts back, and a test
// that left the room (the cage's outro) comes back to a fresh one.

#include <string>
#include <utility>
#include <vector>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"

namespace cage_test {

// The room's cage, and where the room's sequence rests it.
inline constexpr int32_t kCageId = 115001;
inline constexpr double kCageX = 256, kCageY = 120;

using Before = std::vector<std::pair<const kit::Var*, kit::Value>>;

class CageGame : public manager_test::ManagerGame {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n of the shared game's frames; whether it still runs.
    bool Frames(int n);
    // Goes to a fresh cage room and waits for it; whether it came.
    bool EnterCageRoom();

    // The room's cage and the room's player.
    CInstance* Cage() const { return InstanceById(kCageId); }
    CInstance* Player() const { return InstanceOf("obj_tumbo"); }

    // An instance of object at (px, py) on "Instances", with the variables
    // set before its Create runs, as room creation code sets them.
    CInstance* Place(const kit::Value& object, double px, double py, const Before& before = {});

    // Runs body as game code with self the instance; a script error fails
    // the test.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(RunOn(instance, body), "");
    }
    kit::Value Get(CInstance* instance, const kit::Var& var);
    int Count(const kit::Value& object);

    // Removes what the test placed and puts the manager's pause, shake,
    // found carts and HUD back.
    void Clear();

private:
    bool Boot();
    class Stage;
    std::vector<int32_t> placed_;
};

} // namespace cage_test
