// Sprite data bindings: a state function bound to its actor under its own
// name, carrying the state's sprite, frame speed, hurtbox mask and combo
// flag; the switch to a state's sprite and the actor's own frame advance.

#include "game/core/UpdateNames.h"

namespace game {

namespace core::sprite_data_bindings {

using namespace core::update;

Var sprite{"sprite"}, hurtmask{"hurtmask"};

Builtin sprite_get_speed{"sprite_get_speed"}, show_error{"show_error"};

// The binding stored under name, made when the instance has none. The
// game's script functions are the global function values of their names
// (their files bind them at start-up; an asset lookup by the name would
// find the file). A name that names no script function is an error that
// says so, rather than a method of -1.
Value BindingNamed(const Value& name)
{
    Value binding = struct_get(self, name);
    if (!binding.IsUndefined()) return binding;
    const Value function = struct_get(global, name);
    if (!core::update::is_callable(function).Truth()) {
        show_error(Value::String(std::string("generate_binding: no script function is named \"") + name.Text() + "\""),
                   true);
        return Value();
    }
    binding = method_builtin(self, function);
    core::manager::variable_struct_set(self, name, binding);
    return binding;
}

} // namespace core::sprite_data_bindings

// bind_sprite_data_to_state(binding, sprite).
kit::Value Script_bind_sprite_data_to_state(kit::Args args)
{
    using namespace core::sprite_data_bindings;
    const Value binding = args[0], s = args[1];
    line(1);
    binding[sprite] = s;
    binding[ispeed] = sprite_get_speed(s);
    return Value();
}

// generate_binding(name): a new binding of the script function, stored
// under its name in place of whatever was there.
kit::Value Script_generate_binding(kit::Args args)
{
    using namespace core::sprite_data_bindings;
    const Value name = args[0];
    line(1);
    core::manager::variable_struct_set(self, name, undefined);
    return BindingNamed(name);
}

// generate_binding_with_sdata(name, sprite, starts_combo, hurtmask).
kit::Value Script_generate_binding_with_sdata(kit::Args args)
{
    using namespace core::sprite_data_bindings;
    const Value name = args[0], s = args[1];
    line(1);
    const Value combo_start = args.opt(2, can_start_combo);
    line(2);
    const Value binding = BindingNamed(name);
    line(3);
    binding[starts_combo] = combo_start;
    binding[sprite] = s;
    binding[hurtmask] = nullish(args[3], s);
    binding[ispeed] = sprite_get_speed(s);
    line(4);
    return binding;
}

// set_sprite_data(): the state's sprite shown, once, when it changes.
kit::Value Script_set_sprite_data(kit::Args)
{
    using namespace core::sprite_data_bindings;
    line(1);
    const Value current = state;
    if (current[sprite] == Value(sprite_index)) return Value();
    line(2);
    iindex = 0;
    starts_combo = current[starts_combo];
    sprite_index = current[sprite];
    ispeed = current[ispeed];
    return Value();
}

// animate_actor(rate): iindex advanced and wrapped; whether it wrapped.
kit::Value Script_animate_actor(kit::Args args)
{
    using namespace core::sprite_data_bindings;
    line(1);
    const Value rate = args.opt(0, 1.0);
    line(2);
    const Value frames = image_number;
    if (frames == 0) return false;
    line(3);
    // The advanced index is kept here: a script variable reads back what
    // was stored in it, so it is not read back after each store.
    const Value advanced = iindex + Value(ispeed) * rate;
    iindex = advanced;
    line(4);
    old_iindex = advanced;
    line(5);
    if (advanced >= 0) {
        Value wrapped = advanced;
        wrapped %= frames;
        iindex = wrapped;
        return advanced > wrapped;
    }
    line(6);
    iindex = frames + advanced;
    return true;
}

} // namespace game
