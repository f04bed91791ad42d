#pragma once
// The names the debris sources share: the debris kinds and the generator's
// methods, each declared once.

#include "game/kit/Kit.h"

namespace game::fx::debris {

inline kit::Var PlantDebris{"PlantDebris"}, ImpactDebris{"ImpactDebris"}, RockDebris{"RockDebris"},
    DigDebris{"DigDebris"}, MetalDebris{"MetalDebris"}, SlimeDebris{"SlimeDebris"}, WaterDebris1{"WaterDebris1"},
    WaterDebris2{"WaterDebris2"}, SlimeLiquidDebris{"SlimeLiquidDebris"}, WoodDebris{"WoodDebris"};

inline kit::Var CreateAt{"CreateAt"}, CreateSilentAt{"CreateSilentAt"},
    CreateSilentWithSpeedOverride{"CreateSilentWithSpeedOverride"};

} // namespace game::fx::debris
