#pragma once
// What the draw pass asks of particle systems, in the least form until they
// are built: the systems hold no particles, so a particle-system element
// draws nothing and a sequence's system records what it was asked to draw
// with. Main thread only.

#include <cstdint>

// Draws a system that draws automatically, under its own world matrix, with
// the element's blend colour and alpha.
void ParticleSystem_DrawElement(int32_t system, uint32_t colour, float alpha);
// Draws a system under its own transform with a blend colour (0xBBGGRR)
// and alpha, whether it draws automatically or not (a sequence draws the
// systems it made).
void ParticleSystem_Draw(int32_t system, uint32_t colour, float alpha);
