/*
 * Gives a sequence its own particle systems by creating one from an asset, taking it out of the
 * automatic draw and update, re-emitting its bursts and stepping it on request.
 */
#include "engine/Files/Particle/ParticleSystem_Sequence.h"

#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Update.h"

int32_t ParticleSystem_CreateForSequence(int32_t asset)
{
    const int32_t id = ParticleSystem_CreateFromAsset(asset, -1, true, -1, -1);
    // A failed creation gives -1, which both setters ignore.
    ParticleSystem_SetAutomaticDraw(id, false);
    ParticleSystem_SetAutomaticUpdate(id, false);
    return id;
}

void ParticleSystem_RestartBursts(int32_t id)
{
    ParticleSystem* s = ParticleSystem_Get(id);
    if (s == nullptr) return;
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        ParticleEmitter& e = s->emitters[i];
        // Rolled before the test below, which reads the new delay.
        ParticleEmitter_RollDelay(e);
        if (e.enabled && e.mode == 1 && !(e.delay_left > 0)) {
            ParticleEmitter_Burst(id, static_cast<int32_t>(i), e.parttype, e.number);
        }
    }
}

void ParticleSystem_Step(int32_t id)
{
    ParticleSystem_Update(id);
}
