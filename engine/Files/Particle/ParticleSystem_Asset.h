#pragma once
// Particle-system assets and their emitter templates: read from the game
// data's "PSYS" and "PSEM" chunks or made by particle_add. Both lists are
// indexed by id and may hold empty entries; a freed asset leaves its slot
// empty for good. Main thread only.
//
// PSYS payload: u32 (unused), u32 count N, N x u32 image offsets of entries
// (0: an empty asset slot). Entry: u32 name offset (0: none), i32 xorigin,
// i32 yorigin, i32 newtoold, u32 global space, u32 count M, M x i32
// emitter-template ids (PSEM entry indices).
//
// PSEM payload: the same header; each entry is 236 bytes and defines one
// emitter template and the particle type it emits (the layout is
// ParticleEmitterEntry_* below).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Particle/Particle_Emitter.h"

struct FormChunk;

struct ParticleSystemAsset {
    std::optional<std::string> name;
    int32_t xorigin = 0, yorigin = 0;
    uint32_t newtoold = 0;
    bool global_space = false;
    std::vector<int32_t> owned_emitters;
    std::vector<int32_t> owned_types;
    int32_t index = -1;
    std::vector<int32_t> emitters;
};

constexpr uint32_t ParticleEmitterEntry_Bytes = 236;

ParticleSystemAsset* ParticleSystemAsset_Get(int32_t index);
bool ParticleSystemAsset_IsValid(int32_t index);
int32_t ParticleSystemAsset_Count();
// Appends an asset (its index is set); the list owns it.
int32_t ParticleSystemAsset_Append(ParticleSystemAsset asset);
// An empty slot at the end: an index taken by an asset that was not made.
void ParticleSystemAsset_AppendEmpty();
// Frees the asset, the templates and types it owns; its slot stays empty.
void ParticleSystemAsset_Free(int32_t index);
// Every asset and template gone (start-up and tests).
void ParticleSystemAsset_FreeAll();

const ParticleEmitter* ParticleEmitterTemplate_Get(int32_t id);
int32_t ParticleEmitterTemplate_Count();
// Into the first empty slot, else appended; its id.
int32_t ParticleEmitterTemplate_Add(const ParticleEmitter& record);
void ParticleEmitterTemplate_Free(int32_t id);

bool ParticleSystemAsset_LoadChunk(const FormChunk& chunk, std::string* error);
bool ParticleEmitterAsset_LoadChunk(const FormChunk& chunk, std::string* error);
// Registers both readers with the chunk table, the embedded images' reader
// followed by the binding of the shape pictures, and the asset table of kind
// 11 with the asset registry.
void Particle_RegisterChunkReaders();
