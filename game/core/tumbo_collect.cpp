// The script asset tumbo_collect: the collect state, which holds the pose
// with a collected game cart for two running frames after the pick-up's
// pause and then gives the player back the state it was in
// (tumbo_collect), and the end of that sequence, which undoes the pick-up's
// presentation (tumbo_collect_end).

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::collect {

// The pose ends when the counter passes this.
constexpr double kPoseFrames = 1;

} // namespace player_swole::collect

// tumbo_collect(): one frame of the collect pose.
kit::Value Script_tumbo_collect(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::collect;
    line(1);
    timr += 1;
    line(2);
    sprite_index = spr_tumbo_collect;
    line(3);
    PlatterStop(snd_float_loop);
    line(4);
    if (timr > kPoseFrames) {
        timr = 0;
        state = last_state;
        tumbo_collect_end();
    }
    line(5);
    animate_actor();
    return Value();
}

// tumbo_collect_end(): the music, the filter, the backdrop, the camera and
// the water masks as they were before the pick-up. Three callers may end
// one sequence (the pose, the kill and the backdrop itself); the backdrop
// the pick-up made is what tells that its presentation is still up, so the
// camera state it pushed is popped once.
kit::Value Script_tumbo_collect_end(kit::Args)
{
    using namespace player_swole;
    line(1);
    if (!instance_exists(obj_behind_collect).Truth()) return Value();
    line(2);
    static_get(SoundPlayer)[UnpauseLevelTrack]();
    line(3);
    disable_grayscale();
    line(4);
    instance_destroy(obj_behind_collect);
    line(5);
    const Value qv = QV;
    qv[PopCameraState]();
    line(6);
    qv[water_controls][ClearMasks](Array(obj_manhole));
    return Value();
}

} // namespace game
