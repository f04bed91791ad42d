/*
 * The layer-method call with an empty body: it ignores its arguments.
 */
#include "engine/Files/Shader/Effect_Layer.h"

void Effect_CallLayerMethod(const RValue&, const char*, int32_t) {}
