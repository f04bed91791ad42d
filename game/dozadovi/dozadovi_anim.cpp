// The library-wide animation settings: the 21 numbers the text shader
// animates with, the blink timings, the master switch, the reset to the
// defaults, and the flags that send the settings to the shader only after a
// change. Values are stored as given: no type test, conversion or clamping.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

// The values dozadovi_anim_reset writes to indices 0 to 20.
constexpr double kAnimationDefaults[21] = {4,   50,   0.2, 2,   0.4, 0.5, 0.01, 40,  0.15, 0.4, 0.1,
                                           1,   0.5,  0.2, 0.5, 180, 255, 0.7,  1.2, 0.4,  0.25};

// The statics each function here keeps: the state struct, and the array.
Value AnimationStatics()
{
    return statics([](const Value& s) {
        s[_dozadovi_state] = __dozadovi_system()[__state];
        s[_array] = __dozadovi_system()[__anim_properties];
    });
}

// A setter of the run of entries from first: it compares its arguments with
// the stored entries, and only when one differs writes them all and asks
// for a send (cleared again while animation is disabled).
template <int first, int count>
Value SetAnimationRun(const Args& args)
{
    Value s = AnimationStatics();
    Value array = s[_array];
    bool equal = true;
    for (int i = 0; i < count && equal; ++i) equal = args[i] == array[Value(first + i)].get();
    if (equal) return undefined;
    for (int i = 0; i < count; ++i) array[Value(first + i)] = args[i];
    Value state = s[_dozadovi_state];
    state[__shader_anim_desync] = !state[__shader_anim_disabled];
    state[__shader_anim_desync_to_default] = false;
    return undefined;
}

} // namespace

Value Script_dozadovi_anim_wave(Args args)
{
    line(1);
    return SetAnimationRun<0, 3>(args);
}

Value Script_dozadovi_anim_shake(Args args)
{
    line(1);
    return SetAnimationRun<3, 2>(args);
}

Value Script_dozadovi_anim_rainbow(Args args)
{
    line(1);
    return SetAnimationRun<5, 2>(args);
}

Value Script_dozadovi_anim_wobble(Args args)
{
    line(1);
    return SetAnimationRun<7, 2>(args);
}

Value Script_dozadovi_anim_pulse(Args args)
{
    line(1);
    return SetAnimationRun<9, 2>(args);
}

Value Script_dozadovi_anim_wheel(Args args)
{
    line(1);
    return SetAnimationRun<11, 3>(args);
}

Value Script_dozadovi_anim_cycle(Args args)
{
    line(1);
    return SetAnimationRun<14, 3>(args);
}

Value Script_dozadovi_anim_jitter(Args args)
{
    line(1);
    return SetAnimationRun<17, 3>(args);
}

// dozadovi_anim_blink(on, off, offset): stored unconditionally; elements read
// the three every time they draw.
Value Script_dozadovi_anim_blink(Args args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(1);
    Value state = s[_dozadovi_state];
    state[__blink_on_duration] = args[0];
    state[__blink_off_duration] = args[1];
    state[__blink_time_offset] = args[2];
    return undefined;
}

// dozadovi_anim_disabled(state): the master switch, stored as given.
Value Script_dozadovi_anim_disabled(Args args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(1);
    Value state = s[_dozadovi_state];
    if (args[0] != state[__shader_anim_disabled]) {
        state[__shader_anim_disabled] = args[0];
        state[__shader_anim_desync] = true;
    }
    return undefined;
}

Value Script_dozadovi_anim_get_disabled(Args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(1);
    return s[_dozadovi_state][__shader_anim_disabled];
}

// dozadovi_anim_reset(): the defaults, unless they were the last send; and a
// send of them, unless one is pending already.
Value Script_dozadovi_anim_reset(Args)
{
    Value s = AnimationStatics();
    line(1);
    Value state = s[_dozadovi_state];
    Value array = s[_array];
    if (!state[__shader_anim_default]) {
        for (int i = 0; i < 21; ++i) array[Value(i)] = kAnimationDefaults[i];
        state[__blink_on_duration] = 50;
        state[__blink_off_duration] = 50;
        state[__blink_time_offset] = 0;
    }
    line(2);
    if (!state[__shader_anim_desync]) {
        state[__shader_anim_desync] = !state[__shader_anim_disabled];
        state[__shader_anim_desync_to_default] = true;
    }
    return undefined;
}

} // namespace game
