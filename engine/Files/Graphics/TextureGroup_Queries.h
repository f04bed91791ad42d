#pragma once
// The texture residency and texture-group query built-ins that scripts find
// among the asset queries ("Resource.." group): texture_prefetch,
// texture_is_ready, texturegroup_get_names, texturegroup_get_fonts and
// texturegroup_get_status. Main thread only.

// Registers them with Function_Add (an addition of the "Resource.." group).
void TextureGroup_RegisterQueryBuiltins();
