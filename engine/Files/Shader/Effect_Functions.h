#pragma once
// The layer-effect built-ins: fx_* on the FX structs effects are held in,
// and the layer_*fx* built-ins that give layers their effects. Registered
// with the "Misc.." group. Main thread only.

void Function_Effect_Register();
