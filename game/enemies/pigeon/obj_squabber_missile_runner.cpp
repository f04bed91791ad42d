// The missile's Begin Step, its own update runner in place of the root's:
// the same hand-over of the due phases to the game manager, but from the
// very first frame (no wait for the boot), culled only beyond half a view
// on every side, and without telling its hurtbox.

#include "game/core/PhaseQueue.h"
#include "game/enemies/pigeon/MissileNames.h"

namespace game {

namespace enemies::missile_runner {

using namespace missile;

// The view is widened by this share of its width and height on every side.
constexpr double kCullMargin = 0.5;

} // namespace enemies::missile_runner

void Object_obj_squabber_missile_Step_1()
{
    using namespace enemies::missile_runner;
    using namespace core::update;
    line(1);
    ForgetNoOpFamilies();
    line(2);
    QueuePlayerPhases();
    line(3);
    if (Value(NoDelayUpdate).Truth()) QueuePhase(always_updates);
    line(4);
    skip_update = false;
    line(5);
    if (!ignore_cull_test.get().Truth()) {
        const Value manager = Value(QV);
        if (!manager[level_complete].get().Truth() && manager[in_level].get().Truth()) {
            const Value w = manager[cam_w], h = manager[cam_h];
            const Value left = manager[cam_x] - w * kCullMargin, top = manager[cam_y] - h * kCullMargin;
            const Value right = manager[cam_x] + w * (1 + kCullMargin);
            const Value bottom = manager[cam_y] + h * (1 + kCullMargin);
            if (!point_in_rectangle(x, y, left, top, right, bottom).Truth()) skip_update = true;
        }
    }
    line(6);
    pause_frames -= 1;
    line(7);
    QueueDuePhases();
    line(8);
    if (pause_frames <= 0) {
        x_last = x;
        y_last = y;
    }
}

} // namespace game
