/*
 * Hangs wrecking balls from a mount, writes instance variables inside the instance's own scope,
 * and steps frames with the camera put back on the stage.
 */
#include "tests/game/level/movers/wreck/WreckGame.h"

#include <gtest/gtest.h>

namespace wreck_test {

using namespace kit;
namespace W = game::level::wreck;

CInstance* WreckGame::MakeBall(double px, double py, double mx, double my, bool small)
{
    Before vars{{&W::mount_x, mx}, {&W::mount_y, my}};
    if (small) vars.push_back({&W::sprite_index, Value(game::spr_dust_small)});
    return MakeBlock(game::obj_wrecking_ball, px, py, vars);
}

void WreckGame::Set(CInstance* instance, const Var& var, const Value& v)
{
    On(instance, [&] { var = v; });
}

void WreckGame::FrameOnStage(double cx, double cy)
{
    LookAt(cx, cy);
    // A failure here returns from this helper alone, so callers check HasFatalFailure.
    ASSERT_TRUE(Frames(1));
}

void WreckGame::Reset()
{
    Clear();
    LookAt(Sx, Sy);
}

} // namespace wreck_test
