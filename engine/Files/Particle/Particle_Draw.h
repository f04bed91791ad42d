#pragma once
// What the draw pass asks of particle systems, in the least form until they
// are built: no system exists, so a particle-system element draws nothing.
// Main thread only.

#include <cstdint>

// Draws a system that draws automatically, under its own world matrix, with
// the element's blend colour and alpha.
void ParticleSystem_DrawElement(int32_t system, uint32_t colour, float alpha);
