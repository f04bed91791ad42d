// dozadovi_typist(): a typewriter a text element can be drawn through. This
// one reveals the whole text at once: its per-character sound and its
// reveal speed are taken and change nothing.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace dozadovi_typist_standin {

// Named here in full: the folder's other sources declare these names too.

using namespace kit;

inline Var sound_per_char{"sound_per_char"}, in{"in"}, __tick{"__tick"},
    __set_shader_uniforms{"__set_shader_uniforms"};
inline Builtin shader_current{"shader_current"}, shader_get_uniform{"shader_get_uniform"},
    shader_set_uniform_i{"shader_set_uniform_i"};

} // namespace dozadovi_typist_standin

// qvl_Script_dozadovi_typist(per_line)
kit::Value Script_dozadovi_typist(kit::Args)
{
    namespace t = dozadovi_typist_standin;
    using kit::Value, kit::Struct, kit::method, kit::undefined, kit::line;
    line(1);
    Value typist = Struct({{t::sound_per_char, undefined}, {t::in, undefined}, {t::__tick, undefined},
                           {t::__set_shader_uniforms, undefined}});
    typist[t::sound_per_char] = method(typist, anon_40_1_40_qvl_Script_dozadovi_typist);
    typist[t::in] = method(typist, anon_40_2_40_qvl_Script_dozadovi_typist);
    typist[t::__tick] = method(typist, anon_40_3_40_qvl_Script_dozadovi_typist);
    typist[t::__set_shader_uniforms] = method(typist, anon_40_4_40_qvl_Script_dozadovi_typist);
    return typist;
}

// sound_per_char(sound, pitch_min, pitch_max, exceptions, gain)
kit::Value Script_anon_40_1_40_qvl_Script_dozadovi_typist(kit::Args)
{
    return kit::Value(kit::self);
}

// in(speed, smoothness)
kit::Value Script_anon_40_2_40_qvl_Script_dozadovi_typist(kit::Args)
{
    return kit::Value(kit::self);
}

// __tick(element, caller_scope): nothing to advance.
kit::Value Script_anon_40_3_40_qvl_Script_dozadovi_typist(kit::Args)
{
    return kit::Value();
}

// __set_shader_uniforms(): the text shader told to show every glyph.
kit::Value Script_anon_40_4_40_qvl_Script_dozadovi_typist(kit::Args)
{
    namespace t = dozadovi_typist_standin;
    using namespace kit;
    line(1);
    t::shader_set_uniform_i(t::shader_get_uniform(t::shader_current(), "u_iTypewriterMethod"_s), 0);
    return Value();
}

} // namespace game
