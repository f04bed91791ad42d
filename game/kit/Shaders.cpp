#include "game/kit/Shaders.h"

#include "engine/Files/Graphics_API/ShaderDevice.h"

namespace kit {

void shader_use_form(const char* definitions)
{
    GR_Shader_SelectVariant(definitions);
}

} // namespace kit
