#include "engine/Files/Particle/Particle_Functions.h"

void Function_Particle_Register()
{
    // The group's built-ins join here as they are written.
}
