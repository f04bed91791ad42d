// Macros (named functions markup calls as tags) and preprocessors (functions
// a text passes through before it is parsed): registration with its
// refusals, and the library's default preprocessor.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

// dozadovi_add_macro(name, func)
Value Script_dozadovi_add_macro(Args args)
{
    Value s = statics([](const Value& s) {
        s[_system] = __dozadovi_system();
        Value system = s[_system];
        s[_effects_map] = system[__effects_map];
        s[_macros_map] = system[__macros_map];
        s[_typewriter_events_map] = system[__typewriter_events_map];
    });
    Value name = args[0];
    Value func = args[1];
    const Value quote = "\""_s;

    line(1);
    // This test comes first because the steps below join name into messages and use it as a struct
    // member name and a map key.
    if (!is_string(name)) {
        __dozadovi_error("Macro names should be strings.\n(Input to script was "_s + quote + string(name) + quote +
                         ")"_s);
        return undefined;
    }
    line(2);
    // An undefined func is caught before script_exists is called. What passes is a method, or a
    // value that script_exists accepts.
    if (is_undefined(func) || !(is_method(func) || script_exists(func))) {
        __dozadovi_error("Invalid function provided\n(Input datatype was "_s + quote + typeof_(func) + quote + ")"_s);
        return undefined;
    }
    line(3);
    // A name taken by a colour, an effect or a typist event is refused with a trace, not an error,
    // and the earlier meaning stands. The first match decides the message: a name that is both a
    // colour and an effect is reported as a colour.
    if (variable_struct_exists(__dozadovi_config_colours(), name)) {
        __dozadovi_trace("Warning! Macro name "_s, quote + name + quote, " has already been defined as a colour"_s);
        return undefined;
    }
    line(4);
    if (ds_map_exists(s[_effects_map], name)) {
        __dozadovi_trace("Warning! Macro name "_s, quote + name + quote, " has already been defined as an effect"_s);
        return undefined;
    }
    line(5);
    if (ds_map_exists(s[_typewriter_events_map], name)) {
        __dozadovi_trace("Warning! Macro name "_s, quote + name + quote,
                         " has already been defined as a typist event"_s);
        return undefined;
    }
    line(6);
    // Looked up only once all refusals are past. A missing key gives undefined, so anything else
    // is an earlier macro, which is replaced after a warning.
    Value old = ds_map_find_value(s[_macros_map], name);
    if (!is_undefined(old)) {
        // script_get_name expects a script, so a method is described through string instead.
        Value described = is_method(old) ? string(old) : script_get_name(old);
        __dozadovi_trace("Warning! Overwriting event ["_s, name, "] tied to "_s, quote + described + quote);
    }
    line(7);
    // Adds or replaces, so a name has one function at most. Success returns undefined just as the
    // refusals do, so a caller cannot tell them apart by the result.
    ds_map_set(s[_macros_map], name, func);
    return undefined;
}

Value Script_dozadovi_default_preprocessor_get(Args)
{
    Value s = statics([](const Value& s) { s[_system] = __dozadovi_system(); });
    line(1);
    // Read from the system struct on each call, so a function stored by the setter is what the
    // next get returns.
    return s[_system][__defaultPreprocessorFunc];
}

// dozadovi_default_preprocessor_set(func): stored with no test of any kind.
Value Script_dozadovi_default_preprocessor_set(Args args)
{
    Value s = statics([](const Value& s) { s[_system] = __dozadovi_system(); });
    line(1);
    s[_system][__defaultPreprocessorFunc] = args[0];
    return undefined;
}

// __dozadovi_no_preprocessing(text): the text as it is.
Value Script___dozadovi_no_preprocessing(Args args)
{
    line(1);
    return args[0];
}

} // namespace game
