#pragma once
// What the draw pass asks of layer effects (EffectsManager.cpp): the
// layer_begin and layer_end methods of the effect a layer holds. Main
// thread only.

#include <cstdint>

struct RValue;

// Calls the method of that name of the effect a layer holds, with the layer
// id as its one argument; nothing when there is no such method.
void Effect_CallLayerMethod(const RValue& effect, const char* method, int32_t layerId);
