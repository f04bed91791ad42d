#pragma once
// Ready-made one-shot effects: twelve kinds in three sizes, made of particle
// types the engine keeps and emitted into two shared systems (below the
// instances at depth 50, above them at -15000) or into a layer's own effect
// system. Main thread only.

#include <cstdint>

struct CLayer;

// Effect kinds.
constexpr int32_t ParticleEffect_Explosion = 0;
constexpr int32_t ParticleEffect_Ring = 1;
constexpr int32_t ParticleEffect_Ellipse = 2;
constexpr int32_t ParticleEffect_Firework = 3;
constexpr int32_t ParticleEffect_Smoke = 4;
constexpr int32_t ParticleEffect_SmokeUp = 5;
constexpr int32_t ParticleEffect_Star = 6;
constexpr int32_t ParticleEffect_Spark = 7;
constexpr int32_t ParticleEffect_Flare = 8;
constexpr int32_t ParticleEffect_Cloud = 9;
constexpr int32_t ParticleEffect_Rain = 10;
constexpr int32_t ParticleEffect_Snow = 11;

constexpr int32_t ParticleEffect_TypeCount = 35;

// Makes the shared systems that are missing, then the types when they are not made.
void ParticleEffect_Prepare();
// Runs an effect kind (0..11; others do nothing) in a system; size 0 small,
// 2 large, anything else medium; colour 0xBBGGRR.
void ParticleEffect_Create(int32_t system, int32_t kind, float x, float y, int32_t size, int32_t colour);
// The shared systems lose their particles (effect_clear, every room start).
void ParticleEffect_Clear();
// Speeds are multiplied and lives divided by it, so effects keep their look
// at game speeds above 30.
float ParticleEffect_SpeedFactor();
// The shared systems' ids, -1 before their first use.
int32_t ParticleEffect_BelowSystem();
int32_t ParticleEffect_AboveSystem();
// The layer's own effect system, made (not persistent) when it has none.
int32_t ParticleEffect_LayerSystem(CLayer* layer);
// The types were freed with every other type: they are made again on next use.
void ParticleEffect_ForgetTypes();
// Type of slot k (0..34) of the effect types, -1 before they are made.
int32_t ParticleEffect_Type(int32_t k);
