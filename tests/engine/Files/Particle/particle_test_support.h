#pragma once
// A world with a current room and the particle tables emptied around each
// test, and helpers that make assets and read systems.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "tests/support/WorldFixture.h"

namespace particle_test {

class ParticleWorldTest : public world_test::WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Particle_Init();
        MainLoop_SetFrameRates(60, 16667);
    }
    void TearDown() override
    {
        Particle_Init();
        MainLoop_SetFrameRates(0, 0);
        WorldTest::TearDown();
    }

    // A template named after its letter, bursting `number` particles of a
    // type in a 10 x 10 box at the origin.
    static ParticleEmitter Template(const char* name, int32_t type, float number, int32_t mode = 1)
    {
        ParticleEmitter e;
        e.name = name;
        e.mode = mode;
        e.number = number;
        e.xmax = 10;
        e.ymax = 10;
        e.parttype = type;
        return e;
    }

    // An asset listing the templates in order; its index.
    static int32_t Asset(const std::vector<ParticleEmitter>& templates)
    {
        ParticleSystemAsset asset;
        for (const ParticleEmitter& t : templates) asset.emitters.push_back(ParticleEmitterTemplate_Add(t));
        return ParticleSystemAsset_Append(std::move(asset));
    }

    static std::vector<std::string> EmitterNames(int32_t system)
    {
        std::vector<std::string> names;
        for (const ParticleEmitter& e : ParticleSystem_Get(system)->emitters) names.push_back(e.name.value_or("-"));
        return names;
    }

    static int32_t Count(int32_t system) { return ParticleSystem_CountParticles(system); }

    // The layer the system's element stands on in the current room, or null.
    static CLayer* LayerOf(int32_t system)
    {
        CLayer* layer = nullptr;
        const ParticleSystem* s = ParticleSystem_Get(system);
        if (s == nullptr || Layer_FindElement(CurrentRoom, s->element, &layer) == nullptr) return nullptr;
        return layer;
    }
};

} // namespace particle_test
