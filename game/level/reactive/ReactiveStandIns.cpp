// Least forms of the reactive tile layer's island tables, colour look-up
// table and assembled mesh (bake, lut_put, lut_up, asm_uv, asm_mk, asm_q,
// asm_up), until their own sources land: each does nothing, so the layer
// runs without island tables (isl stays empty), without a look-up table and
// without a mesh (vbuf stays -1).

#include "game/level/reactive/BlockReactNames.h"

namespace game {

// bake(): least form, builds no island tables.
kit::Value Script_anon_40_7731_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

// lut_put(g): least form, writes no look-up entry.
kit::Value Script_anon_40_9518_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

// lut_up(): least form, uploads nothing.
kit::Value Script_anon_40_10186_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

// asm_uv(td): least form, leaves cu and cv as they are.
kit::Value Script_anon_40_11517_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

// asm_mk(): least form, builds no mesh.
kit::Value Script_anon_40_12056_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

// asm_q(c): least form, rewrites nothing.
kit::Value Script_anon_40_13863_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

// asm_up(): least form, rebuilds nothing.
kit::Value Script_anon_40_14302_40_qvl_Object_obj_block_react_Create_0(kit::Args)
{
    return kit::undefined;
}

} // namespace game
