#pragma once
// The gates' stage (the sample game booted through its emptied title room,
// a layer far above the room's own things, one booted game per suite) with
// what the door's and the manhole's tests share: the pieces made and
// initialised as the room's start would, hits with a chosen owner, their
// methods called one update at a time, and the model of their motion.

#include <functional>
#include <string>
#include <vector>

#include "game/level/destructibles/DoorNames.h"
#include "tests/game/level/gates/GatesGame.h"

namespace door_test {

using gates_test::Vars;

class DoorGame : public gates_test::GatesGame {
protected:
    void TearDown() override;

    // A piece placed at (px, py) and initialised by its ini, as at room start.
    CInstance* MakePiece(const kit::Value& object, double px, double py, const Vars& before = {});
    // A solid of w x h pixels with its top-left corner at (left, top).
    CInstance* MakeSolid(double left, double top, double w, double h);
    // The player at (px, py) in the given state.
    CInstance* MakePlayerIn(double px, double py, const kit::Script& in_state);
    // An explosion at (px, py): the least form with its hitbox put away, so
    // only the hit a test delivers by hand reaches the piece.
    CInstance* MakeExplosion(double px, double py);
    // The piece's on_hit(dir) with hit_owner the given instance (or noone):
    // "none" for a plain successful hit, "skip" or "count" for a result
    // struct whose skip_hit is true or false.
    std::string Hit(CInstance* piece, double dir, CInstance* by = nullptr);
    // Calls the piece's method held in the variable, n times.
    void Call(CInstance* piece, const kit::Var& method, int n = 1);
    // The piece's squash spring's targets "x y", or "" without one.
    std::string SpringTargets(CInstance* piece);
    // Whether the instance the variable names exists.
    bool Holds(CInstance* piece, const kit::Var& var) { return Active(Ref(piece, var)); }
    // The game manager's frozen frames cleared, so every frame updates.
    void Unpause();
    // The sound assets body started.
    std::vector<double> SoundsOf(const std::function<void()>& body);
};

// The model's lines for one case.
std::vector<std::string> ModelLines(const std::vector<std::string>& arguments);
// A number as the model prints it.
std::string Six(double v);

// Names the suites read that the pieces do not.
inline kit::Var flags_v{"flags"}, xgum_target_v{"xgum_target"}, ygum_target_v{"ygum_target"},
    bbox_left_v{"bbox_left"}, bbox_right_v{"bbox_right"};

} // namespace door_test
