/*
 * Fills the table of GL entry points by expanding the header's two lists into lookups: required
 * names first, stopping at the first one not found, then the optional ones, which may stay null.
 */
#include "host/gfx/GlFunctions.h"

#include <SDL.h>

bool GlFunctions::Load(const char** missing)
{
// The name handed back is a string literal, so the caller may keep the pointer without copying it.
#define LH_GL_LOAD(type, name)                                                                           \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                         \
    if (name == nullptr) {                                                                               \
        if (missing != nullptr) *missing = #name;                                                        \
        return false;                                                                                    \
    }
    GL_REQUIRED(LH_GL_LOAD)
#undef LH_GL_LOAD
#define LH_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));
    GL_OPTIONAL(LH_GL_LOAD_OPTIONAL)
#undef LH_GL_LOAD_OPTIONAL
    return true;
}
