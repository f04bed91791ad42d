#pragma once
// The reactive tile layer's drawing tests' fixture: a small game with the
// glint scripts and their start-up, the game manager at its index, the
// game's reactive-tile and glint shaders at 26 and 29, tile set 2 a
// 24 x 24 set of 16-pixel tiles (each tile its own colour) and a room with
// tile layers: "Tiles_1" holds the islands model's sample tilemap, "tiny"
// three cells (a tile, nothing, a mirrored and flipped tile), "bare" two
// empty cells. Instances of obj_block_react are made per test on a layer
// of its choice and removed at its end.
//
// The tests of a suite share one booted game; a fixture whose
// PlaceholderTiles is true boots its own, with tile set 2 a placeholder
// (no columns, no image).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/StackTrace.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"
#include "tests/game/support/GameFixture.h"

namespace reactive_draw_test {

class ReactiveDrawGame : public game_test::GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    static void TearDownTestSuite();
    virtual bool PlaceholderTiles() const { return false; }

    // Runs body as game code with self (and other) the instance (null: the
    // global object); the message of the script error it raised, or "".
    template <class Body>
    std::string RunOn(CInstance* instance, const Body& body)
    {
        StackTraceFrameGuard frame("qvl_Object_reactive_draw_test_0", 1);
        CInstance* self = instance != nullptr ? instance : GlobalInstance();
        kit::ScopeGuard scope(self, self, &frame.frame, nullptr);
        std::string error;
        kit::try_catch(body, [&](const kit::Value& e) { error = MessageOf(e); });
        return error;
    }
    // The instance's End Step, as the frame runs it.
    std::string EndStep(CInstance* instance)
    {
        return RunOn(instance, [] { game::Object_obj_block_react_Step_2(); });
    }
    // The same inside the ordinary Draw event's pass.
    template <class Body>
    std::string DrawOn(CInstance* instance, const Body& body)
    {
        EventPass pass(8, 0);
        return RunOn(instance, body);
    }

    // An obj_block_react on the tile layer, its room-editor variables set
    // as a room's creation code would; removed when the test ends.
    CInstance* MakeReactive(const std::string& layer, const std::vector<std::pair<const kit::Var*, kit::Value>>& vars = {});

    // The numbers of an array value, space-separated (%g).
    static std::string Numbers(const kit::Value& array);
    // The bytes of an engine buffer.
    static std::string BufferBytes(const kit::Value& buffer);


private:
    struct EventPass {
        EventPass(int32_t type, int32_t number);
        ~EventPass();
        int32_t type_, number_;
    };
    class Stage;
    bool Boot(bool placeholder);
    static CInstance* GlobalInstance();
    static std::string MessageOf(const kit::Value& exception);
    std::vector<int32_t> made_;
};

// A fixture that boots a game of its own with tile set 2 a placeholder.
class PlaceholderTileSet : public ReactiveDrawGame {
protected:
    bool PlaceholderTiles() const override { return true; }
};

// Debian's python3 run on the islands model with the arguments: its output.
std::string RunModel(const std::vector<std::string>& arguments);

} // namespace reactive_draw_test
