// The particle-system element built-ins: the placement of a particle system
// on a layer (kind 6) and the system and asset it holds.

#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Room_Layers.h"

using namespace layer_builtins;

namespace {

using ParticleElem = CLayerParticleElement;

// Type tags for the references returned below: the first goes with the system id an element holds,
// the second with the asset of that system. Swapping them would label an id as the wrong kind of
// thing.
constexpr int32_t RefType_ParticleSystem = 0x4000004;
constexpr int32_t RefType_ParticleAsset = 0x100000B;

// Finds a particle element by its name on one layer; an element of another kind with the same name
// does not match. A missing layer gives -1 without a warning here.
void F_LayerParticleGetId(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_particle_get_id")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    SetReal(result, ElementIdByName(layer, Arg_GetString(args, 1), LayerElement_ParticleSystem));
}

// Returns the asset the system was made from, not the system itself. It writes the result only
// when the element holds an id and that system still exists; otherwise the value the caller put
// there stands.
void GetSystem(ParticleElem* e, RValue& result)
{
    const ParticleSystem* system = ParticleSystem_Get(e->m_SystemID);
    if (e->m_SystemID != -1 && system != nullptr) Result_SetRef(result, RefType_ParticleAsset, system->asset);
}

// One row for each property accessor: the script name, the argument count, and near the end a
// getter and a setter, of which one is null. Setters take two arguments and read the new value
// from index 1, while getters take one. The blend is cast to unsigned before it is stored, so -1
// becomes 4294967295, and is returned as a real.
constexpr AccessorRow<ParticleElem> kParticleRows[] = {
    {"layer_particle_xscale", 2, true, -1, false, 0, nullptr, [](ParticleElem* e, Args a) { e->m_XScale = FloatArg(a, 1); }},
    {"layer_particle_yscale", 2, true, -1, false, 0, nullptr, [](ParticleElem* e, Args a) { e->m_YScale = FloatArg(a, 1); }},
    {"layer_particle_angle", 2, true, -1, false, 0, nullptr, [](ParticleElem* e, Args a) { e->m_Angle = FloatArg(a, 1); }},
    {"layer_particle_blend", 2, true, -1, false, 0, nullptr,
     [](ParticleElem* e, Args a) { e->m_Blend = static_cast<uint32_t>(IntArg(a, 1)); }},
    {"layer_particle_alpha", 2, true, -1, false, 0, nullptr, [](ParticleElem* e, Args a) { e->m_Alpha = FloatArg(a, 1); }},
    {"layer_particle_x", 2, true, -1, false, 0, nullptr, [](ParticleElem* e, Args a) { e->m_X = FloatArg(a, 1); }},
    {"layer_particle_y", 2, true, -1, false, 0, nullptr, [](ParticleElem* e, Args a) { e->m_Y = FloatArg(a, 1); }},
    // The reference of the id the element holds, also when that system is gone.
    {"layer_particle_get_instance", 1, true, -1, false, 0,
     [](ParticleElem* e, RValue& r) { Result_SetRef(r, RefType_ParticleSystem, e->m_SystemID); }, nullptr, nullptr,
     RefType_ParticleSystem},
    {"layer_particle_get_system", 1, true, -1, false, 0, GetSystem, nullptr, nullptr, RefType_ParticleAsset},
    {"layer_particle_get_xscale", 1, true, -1, false, 0, [](ParticleElem* e, RValue& r) { SetReal(r, e->m_XScale); }, nullptr},
    {"layer_particle_get_yscale", 1, true, -1, false, 0, [](ParticleElem* e, RValue& r) { SetReal(r, e->m_YScale); }, nullptr},
    {"layer_particle_get_angle", 1, true, -1, false, 0, [](ParticleElem* e, RValue& r) { SetReal(r, e->m_Angle); }, nullptr},
    {"layer_particle_get_blend", 1, true, -1, false, 0,
     [](ParticleElem* e, RValue& r) { SetReal(r, static_cast<double>(e->m_Blend)); }, nullptr},
    {"layer_particle_get_alpha", 1, true, -1, false, 0, [](ParticleElem* e, RValue& r) { SetReal(r, e->m_Alpha); }, nullptr},
    {"layer_particle_get_x", 1, true, -1, false, 0, [](ParticleElem* e, RValue& r) { SetReal(r, e->m_X); }, nullptr},
    {"layer_particle_get_y", 1, true, -1, false, 0, [](ParticleElem* e, RValue& r) { SetReal(r, e->m_Y); }, nullptr},
};

// Kept out of the accessor table because it starts from a layer and a name, while the accessors
// work on an element they are handed.
constexpr NamedRoutine kParticleOthers[] = {
    {"layer_particle_get_id", F_LayerParticleGetId},
};

} // namespace

// Tries the plain routines first and then the accessors; the two tables share no name, so the
// order does not change the outcome. The accessor table is passed as a template argument, which
// requires it to stay a constexpr object with static storage.
TRoutine LayerParticle_BuiltinRoutine(const char* name)
{
    if (TRoutine routine = FindRoutine(kParticleOthers, name)) return routine;
    return AccessorRoutine<ParticleElem, LayerElement_ParticleSystem, kParticleRows>(name);
}
