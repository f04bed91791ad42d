#pragma once
// The wrecking ball's, the chain's and the train's fixture: the breakable
// blocks' stage (one booted game per suite, far from the title room's own
// instances), with balls hung from a mount point, camera framing that keeps
// the stage in view, and the pieces a train test needs.

#include "game/level/movers/WreckNames.h"
#include "tests/game/level/destructibles/DestructiblesGame.h"

namespace wreck_test {

using destructibles_test::Before;
using destructibles_test::Sx;
using destructibles_test::Sy;

class WreckGame : public destructibles_test::DestructiblesGame {
protected:
    // A ball at (px, py) hung from the point (mx, my), after its room start;
    // small: an 8-pixel ball instead of the object's own 32-pixel one.
    CInstance* MakeBall(double px, double py, double mx, double my, bool small = false);
    void Set(CInstance* instance, const kit::Var& var, const kit::Value& v);
    // One frame with the camera on the stage (the game manager moves it
    // towards its own target in its Step).
    void FrameOnStage(double cx = Sx, double cy = Sy);
    // The test's instances gone and the camera back on the stage.
    void Reset();
};

} // namespace wreck_test
