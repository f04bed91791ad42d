#pragma once
// Particle systems: the records, the table that hands out their ids, and
// their binding to a particle-system layer element (creation on a layer or
// at a depth, moves between layers, deferred depth changes, survival across
// rooms).
//
// Ids 0 .. 0x7FFFFF index a slot table (systems made by scripts, effects and
// sequences; the lowest empty slot is reused); room elements bring their own
// ids above 0x7FFFFF, kept in a list sorted by id. Every walk over all
// systems visits the slot table in index order, then the sorted list.
// Operations on an id that names no system do nothing. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Particle/Particle_Emitter.h"

// Ids above this are room-element ids.
constexpr int32_t ParticleSystem_MaxSlotId = 0x7FFFFF;

struct ParticleSystem {
    int32_t id = -1;
    int32_t asset = -1;
    std::vector<ParticleEmitter> emitters;
    bool oldtonew = true;
    float depth = 0;
    float xorigin = 0, yorigin = 0;
    float xdraw = 0, ydraw = 0;
    bool automatic_update = true;
    bool automatic_draw = true;
    int32_t color = 0xFFFFFF;
    float alpha = 1;
    float angle = 0;
    bool global_space = false;
    float matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    int32_t element = -1;
    bool persistent = false;
    // The named room layer a persistent system stood on when its room ended.
    std::optional<std::string> roomEndLayer;
};

ParticleSystem* ParticleSystem_Get(int32_t id);
bool ParticleSystem_Exists(int32_t id);
// Calls visit for every system, slot table first, then the sorted list. The
// walk takes the ids first, so visit may destroy systems.
void ParticleSystem_ForEach(void (*visit)(ParticleSystem* system, void* context), void* context);

// Script creation: on a layer of the room layer operations work on, or (-1)
// at depth 0 of the current room. -1 when the layer or room cannot be used.
int32_t ParticleSystem_CreateOnLayer(int32_t layer, bool persistent);
// A system made from an asset: on the given element (room elements, with its
// id) or placed as ParticleSystem_CreateOnLayer places it.
int32_t ParticleSystem_CreateFromAsset(int32_t asset, int32_t layer, bool persistent, int32_t element, int32_t id);
// Makes and registers the record for an element that exists; id -1 takes a
// slot-table id. -1 when the id is taken or no slot is left.
int32_t ParticleSystem_Create(int32_t layer, bool persistent, int32_t element, int32_t id);
// Particles and emitters freed, settings at their defaults, asset -1; with
// relayer the element moves to depth 0 of the current room when it is not
// there already.
void ParticleSystem_Reset(int32_t id, bool relayer);
void ParticleSystem_Destroy(int32_t id);
void ParticleSystem_DestroyAll();

// The depth is stored now and the element moves at the next flush.
void ParticleSystem_SetDepth(int32_t id, float depth);
void ParticleSystem_ApplyDepth(int32_t id);
void ParticleSystem_ApplyQueuedDepths();
int32_t ParticleSystem_PendingDepthCount();
void ParticleSystem_SetLayer(int32_t id, int32_t layer);
int32_t ParticleSystem_GetLayer(int32_t id);

void ParticleSystem_SetPosition(int32_t id, float x, float y);
void ParticleSystem_SetAngle(int32_t id, float degrees);
void ParticleSystem_SetColour(int32_t id, int32_t colour, float alpha);
void ParticleSystem_SetDrawOrder(int32_t id, bool oldtonew);
void ParticleSystem_SetGlobalSpace(int32_t id, bool on);
void ParticleSystem_SetAutomaticUpdate(int32_t id, bool on);
void ParticleSystem_SetAutomaticDraw(int32_t id, bool on);
// Kept until the next update rebuilds it.
void ParticleSystem_SetMatrix(int32_t id, const float matrix[16]);

void ParticleSystem_RoomEnd();
void ParticleSystem_RoomStart();

// Start-up: every type and system freed, the sorted list back to its
// initial room.
void Particle_Init();
void Particle_Shutdown();

int32_t ParticleSystem_SlotCount();
struct ParticleSystemStats {
    int32_t live;
    int32_t highest; // position counting the slot table first, -1 when none
    int32_t slots;
};
ParticleSystemStats ParticleSystem_Stats();
// The particle lines of the engine's resource statistics: systems, live
// emitters, types.
std::string Particle_StatisticsText();
// Room the sorted list has for ids above 0x7FFFFF (its growth and shrinking
// are observable by tests).
int32_t ParticleSystem_SortedRoom();
