#pragma once
// Drawing particle systems, and the 14 built-in shape pictures. Main thread only.

#include <cstdint>
#include <string>

struct FormChunk;

// The layer draw pass's entry for a particle-system element: a system that
// exists and draws automatically is drawn under its own matrix (replacing
// the world matrix) with the element's blend colour and alpha.
void ParticleSystem_DrawElement(int32_t system, uint32_t colour, float alpha);
// Draws a system under the current world matrix (identity in global space)
// with a blend colour (0xBBGGRR) and alpha, whatever its automatic draw.
void ParticleSystem_Draw(int32_t system, uint32_t colour, float alpha);
// part_system_drawit: the system's matrix times the current world matrix,
// white, alpha 1.
void ParticleSystem_DrawIt(int32_t system);
// One emitter's particles from first towards end (exclusive) by step.
void Particle_DrawEmitter(int32_t system, int32_t emitter, int32_t first, int32_t end, int32_t step,
                          uint32_t colour, float alpha);

// The six vertices (two triangles: top-left, top-right, bottom-right,
// bottom-right, bottom-left, top-left) of a built-in shape drawn at a
// position (whole pixels), scale and angle (degrees) with four corner
// colours (top-left, top-right, bottom-right, bottom-left).
struct ParticleQuadVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};
struct ParticleQuad {
    ParticleQuadVertex v[6];
};
ParticleQuad Particle_ShapeQuad(float px, float py, float sx, float sy, float angle, float z,
                                const uint32_t colours[4]);

// Start-up phase "Part Create Textures": the built-in textures from entries
// 1-14 of the built-in image set.
void Particle_CreateShapeTextures();
void Particle_FreeShapeTextures();
// The texture id of a built-in shape, -1 when not made.
int32_t Particle_ShapeTexture(int32_t shape);
// After the embedded images are read: each shape takes the first embedded
// image whose name contains the shape's name.
void Particle_BindShapeImages();
// The embedded-image chunk's reader followed by the binding.
bool Particle_ReadEmbeddedImages(const FormChunk& chunk, std::string* error);
