#pragma once
// Registrar of the particle and effect built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Particle.." group.
void Function_Particle_Register();
