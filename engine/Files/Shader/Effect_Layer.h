#pragma once
// What the draw pass asks of layer effects, in the least form until they are
// built: an effect value names no effect object yet, so its layer_begin and
// layer_end methods are never found. Main thread only.

#include <cstdint>

struct RValue;

// Calls the method of that name of the effect a layer holds, with the layer
// id as its one argument; nothing when there is no such method.
void Effect_CallLayerMethod(const RValue& effect, const char* method, int32_t layerId);
