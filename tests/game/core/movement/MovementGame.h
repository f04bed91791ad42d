#pragma once
// The movement kit's fixture: a small game whose objects stand at the
// indices the kit names (the game manager, the boxes, the one-way platform,
// the slime pool, the plain solid, the player), tagged as the game's data
// tags them, with test objects after them (a mover, a round collider, a wall
// that is also one-way). Solids are 16 x 16 boxes about their centre, movers
// 12 x 16 boxes about theirs. Tests make instances at run time and run kit
// code with self an instance.

#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "game/kit/Kit.h"
#include "tests/game/support/GameFixture.h"

namespace movement_test {

// The test objects' indices (after the game's fixed ones).
inline constexpr int32_t kMover = 240, kRound = 241, kWallOneWay = 242, kEventProbe = 243;

class MovementGame : public game_test::GameFixture {
protected:
    // Describes the data (with the events given to objects by index) and
    // starts the game; whether it started.
    bool StartGame(const std::vector<std::pair<int32_t, std::vector<game_test::EventCode>>>& events = {});

    // A new instance of the object at (x, y) on the room's layer.
    CInstance* Create(int32_t object, double x, double y);
    // Runs body as game code with self (and other) the instance, the global
    // object when null; the message of the script error it raised, "" when none.
    template <class Body>
    std::string RunOn(CInstance* instance, const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_movement_test_0", 1);
        CInstance* self = instance != nullptr ? instance : GlobalInstance();
        kit::ScopeGuard scope(self, self, &frame.frame, nullptr);
        std::string error;
        kit::try_catch(body, [&](const kit::Value& e) { error = ErrorText(e); });
        return error;
    }
    // A mover (or the player) at rest with the root update object's defaults
    // that the movers read: no speed, one-way platforms not ignored.
    CInstance* CreateMover(int32_t object, double x, double y);
    // Destroys the instance (its Destroy event runs).
    void Destroy(CInstance* instance);
    // A number variable of an instance, read as game code reads it.
    double Get(CInstance* instance, const kit::Var& variable);
    void Set(CInstance* instance, const kit::Var& variable, const kit::Value& value);

    static CInstance* GlobalInstance();
    static std::string ErrorText(const kit::Value& e);
};

// A model of this folder run by Debian's python3 with arguments: its output.
std::string RunModel(const std::string& model, const std::vector<std::string>& arguments);

} // namespace movement_test
