#pragma once
// Writers of the particle chunks "PSEM" (emitter templates, each with the
// particle type it emits) and "PSYS" (particle-system assets listing their
// templates), in exactly the layout their readers expect
// (engine/Files/Particle/ParticleSystem_Asset.h). An empty entry (nullopt)
// is written as offset 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct ParticleEmitterChunkEntry {
    std::string name;
    bool enabled = true;
    int32_t mode = 0;
    float number = 1;
    bool relative = false;
    float delayMin = 0, delayMax = 0;
    int32_t delayUnit = 1;
    float intervalMin = 0, intervalMax = 0;
    int32_t intervalUnit = 1;
    int32_t distribution = 0;
    int32_t regionShape = 0;
    float centreX = 0, centreY = 0, width = 0, height = 0;
    int32_t sprite = -1;
    int32_t shape = 0;
    float frame = 0;
    bool animate = true, stretch = false, randomFrame = false;
    uint32_t colours[3] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF}; // 0xAABBGGRR
    bool additive = false;
    float lifeMin = 100, lifeMax = 100;
    float xscale = 1, yscale = 1;
    // x min, x max, y min, y max, x incr, y incr, x wiggle, y wiggle
    float size[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    float speed[4] = {0, 0, 0, 0};     // min, max, incr, wiggle
    float gravityAmount = 0, gravityDirection = 270;
    float direction[4] = {0, 0, 0, 0}; // min, max, incr, wiggle
    float angle[4] = {0, 0, 0, 0};     // min, max, incr, wiggle
    bool angleRelative = false;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
};

struct ParticleSystemChunkEntry {
    std::optional<std::string> name;
    int32_t xorigin = 0, yorigin = 0;
    int32_t newToOld = 0;
    bool globalSpace = false;
    std::vector<int32_t> emitters; // PSEM entry indices
};

void ParticleEmitterChunk_Write(ChunkWriter& out, const std::vector<std::optional<ParticleEmitterChunkEntry>>& entries,
                                StringTable& strings);
void ParticleSystemChunk_Write(ChunkWriter& out, const std::vector<std::optional<ParticleSystemChunkEntry>>& entries,
                               StringTable& strings);
