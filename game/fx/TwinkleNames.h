#pragma once
// The names the layer-script asset scr_twinkle's sources share: the glint
// and aura globals, the draw guard, the uniform setter and the built-ins
// several of its functions call. Declared once here, each one reference
// record.

#include "game/kit/Kit.h"
#include "game/kit/Shaders.h"
#include "gen/AssetIds.h"

namespace game::twinkle {

using namespace kit;

// ---- the glint map and the aura --------------------------------------------------------
inline GlobalVar glint_buf{"glint_buf"}, glint_surf{"glint_surf"}, glint_w{"glint_w"}, glint_h{"glint_h"};
inline GlobalVar aura_rad{"aura_rad"}, aura_x{"aura_x"}, aura_y{"aura_y"}, aura_steps{"aura_steps"},
    aura_amt{"aura_amt"}, aura_tint{"aura_tint"}, aura_col{"aura_col"}, aura_mode{"aura_mode"}, aura_cyc{"aura_cyc"};

// ---- built-in variables -----------------------------------------------------------------
inline const Var event_type{"event_type"}, event_number{"event_number"}, current_time{"current_time"};

// ---- built-ins ---------------------------------------------------------------------------
// shader_set, shader_reset and shader_set_uniform_f are the kit's (Shaders.h):
// every glint draw sets the shader and a dozen uniforms.
inline const Builtin shader_get_uniform{"shader_get_uniform"};
inline const Builtin layer_script_begin{"layer_script_begin"}, layer_script_end{"layer_script_end"};

// The engine's Draw event kind and the ordinary Draw's number.
inline constexpr int ev_draw = 8;
inline constexpr int ev_draw_normal = 0;

// The draw guard of every layer script here: the ordinary Draw event only.
inline bool in_ordinary_draw()
{
    return event_type == Value(ev_draw) && event_number == Value(ev_draw_normal);
}

// A uniform of a shader set from floats, looked up by name on every call as
// the layer scripts do: a shader's uniforms may differ from the default's.
template <class... A>
void set_uniform(const Value& shader, const ConstString& name, const A&... values)
{
    kit::shader_set_uniform_f(shader_get_uniform(shader, name), values...);
}

// The cloud and twinkle "u_time" wraps every hour; so does the glint's.
inline Value seconds_this_hour()
{
    return (Value(current_time) % Value(3600000)) * Value(0.001);
}

} // namespace game::twinkle
