// Least form of the debris generators until the debris pieces are built:
// the ten kinds exist as DebrisTypes' shared members, so callers can already
// ask a kind for a burst; a burst makes no pieces and gives an empty list.

#include "game/fx/DebrisNames.h"
#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

// qvl_GlobalScript_DebrisConstructors
kit::Value GlobalScript_DebrisConstructors(kit::Args)
{
    using namespace kit;
    line(1);
    New(DebrisTypes);
    return Value();
}

// qvl_Script_DebrisGenerator(obj, sound, angles, spd, damping)
kit::Value Script_DebrisGenerator(kit::Args)
{
    using namespace kit;
    using namespace fx::debris;
    CreateAt = method(anon_40_1_40_qvl_Script_DebrisGenerator);
    CreateSilentAt = method(anon_40_2_40_qvl_Script_DebrisGenerator);
    CreateSilentWithSpeedOverride = method(anon_40_3_40_qvl_Script_DebrisGenerator);
    return Value();
}

kit::Value Script_anon_40_1_40_qvl_Script_DebrisGenerator(kit::Args)
{
    return kit::Array();
}

kit::Value Script_anon_40_2_40_qvl_Script_DebrisGenerator(kit::Args)
{
    return kit::Array();
}

kit::Value Script_anon_40_3_40_qvl_Script_DebrisGenerator(kit::Args)
{
    return kit::Array();
}

// qvl_Script_createCone(width, count, center)
kit::Value Script_createCone(kit::Args)
{
    return kit::Array();
}

// qvl_Script_DebrisTypes(): the kinds, made once as shared members.
kit::Value Script_DebrisTypes(kit::Args)
{
    using namespace kit;
    using namespace fx::debris;
    statics([](const Value& s) {
        for (const Var* kind : {&PlantDebris, &ImpactDebris, &RockDebris, &DigDebris, &MetalDebris, &SlimeDebris,
                 &WaterDebris1, &WaterDebris2, &SlimeLiquidDebris, &WoodDebris})
            s[*kind] = New(DebrisGenerator);
    });
    return Value();
}

} // namespace game
