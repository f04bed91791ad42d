// The player state swumbo_state_transform: the change between the two forms,
// either way. is_swole holds the form being changed into; after 60 frames
// the player goes on in the target form's twin of the state it left, found
// by rewriting the first word of that state's name.

#include "game/core/player_states/SwoleNames.h"

namespace game {

namespace player_swole::transform {

// The transformation lasts until its counter passes this.
constexpr double kFrames = 60;
// Becoming swole, the animation stops on this frame.
constexpr double kHoldFrame = 6;

// The state's name without its first word, keeping the underscore after it:
// "_state_ground_pound" for actor_state_ground_pound.
inline Value NameSuffix(const Value& fn)
{
    const Value pieces = string_split(script_get_name(fn), "_"_s);
    pieces[0] = ""_s;
    return string_join_ext("_"_s, pieces);
}

// The state function of that name, or fallback when there is none. The
// asset of the name is the state's script file, whose body binds the state
// function under the same name: that function, not the file, is what the
// player runs and what other code compares its state with.
inline Value StateNamed(const Value& name, const Value& fallback)
{
    if (asset_get_index(name) == -1) return fallback;
    const Value fn = function_named(name);
    return fn.IsUndefined() ? fallback : fn;
}

inline void CreateSwoleHitbox()
{
    create_hitbox(x, y, spr_swumbo_float, kSwoleHitFlags, 0, 0, false);
}

// The end in water: the target form's swim state with a fresh swim.
inline void EndInWater()
{
    swmdash = false;
    stimr = 0;
    swmspd = 2;
    destroy_hitbox();
    ispeed = 0.4;
    if (is_swole) {
        CreateSwoleHitbox();
        sprite_index = spr_swumbo_swim;
        state = Value(swumbo_state_swim);
    } else {
        sprite_index = spr_tumbo_swim;
        state = Value(actor_state_swim);
    }
}

// The end on land: the twin of the state the change began in.
inline void EndMapped()
{
    const Value suffix = NameSuffix(pre_transform_state);
    if (is_swole) {
        CreateSwoleHitbox();
        state = StateNamed("swumbo"_s + suffix, swumbo_state_normal);
    } else {
        state = StateNamed("tumbo"_s + suffix, StateNamed("actor"_s + suffix, actor_state_normal));
    }
}

} // namespace player_swole::transform

// swumbo_state_transform(): one frame of the change.
kit::Value Script_swumbo_state_transform(kit::Args)
{
    using namespace player_swole;
    using namespace player_swole::transform;
    line(1);
    sprite_index = spr_swumbo_transform;
    line(2);
    if (!is_swole) PlatterStop(snd_motor_loop);
    line(3);
    timr += 1;
    line(4);
    if (is_swole && iindex >= kHoldFrame) iindex = kHoldFrame;
    line(5);
    if (timr > kFrames) {
        if (is_swimming().Truth()) {
            EndInWater();
        } else if (Value(pre_transform_state) != Value(actor_state_dig)) {
            EndMapped();
        } else {
            state = pre_transform_state;
        }
        timr = 0;
    }
    line(6);
    animate_actor(is_swole ? 1 : -1);
    return Value();
}

} // namespace game
