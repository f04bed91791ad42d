// The particle built-ins. Each names itself in its message when the room has
// no physics world.
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Physics/PhysicsWorld_Class.h"
#include "engine/Files/Physics/Physics_FunctionSupport.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Data_Structures/DS_List.h"

using namespace physics_builtins;

namespace {

// Gives scripts access to the particles of the current physics world: creating, deleting and
// drawing them, building and reading groups, copying particle data into buffers, and changing
// system-wide settings. Each built-in first asks ParticleWorld for the world and does nothing more
// when there is none; those that return a value have already stored -1 by then. Apart from the
// settings, which are fields of the world's particle system read and written here, the work is
// passed on to methods of the world. A group is built over several calls that carry no group id,
// so the world holds the unfinished group between them. RegisterParticles binds it all to script
// names.
constexpr float kParticleFunctionsPi = 3.1415927f;
constexpr int32_t RefType_Sprite = 0x1000001;

// The world, or the built-in's own message (name is what it calls itself).
CPhysicsWorld* ParticleWorld(const char* name)
{
    CPhysicsWorld* world = PhysicsWorld_Current();
    if (world == nullptr) ReportRuntimeError("%s() %s", name, kNoWorld);
    return world;
}

// Reports a bad index itself and returns null; callers then skip the write without a second
// message.
IBuffer* BufferArg(const RValue* args, int i)
{
    const int32_t index = Arg_GetInt32(args, i);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) ReportRuntimeError("Illegal Buffer Index %d", index);
    return buffer;
}

CSprite* SpriteArg(const RValue* args, int i)
{
    // The check for an existing sprite is passed in as a function, so Arg_GetRefChecked can apply
    // it to the index together with the expected reference type. The lambda captures nothing and
    // merely forwards to Sprite_Exists.
    const int32_t index = Arg_GetRefChecked(args, i, RefType_Sprite, [](int32_t s) { return Sprite_Exists(s); }, false, false);
    return Sprite_Get(index);
}

void F_Create(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1.0);
    CPhysicsWorld* world = ParticleWorld("physics_particle_create");
    if (world == nullptr) return;
    // Positions and speeds are not multiplied by m_Scale here, unlike the points in the joint
    // built-ins; the world receives the script's own numbers.
    SetNumber(result, world->CreateParticle(Arg_GetUInt32(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                            Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetInt32(args, 5),
                                            Arg_GetFloat(args, 6), Arg_GetInt32(args, 7)));
}

void F_ParticleDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete")) world->DeleteParticle(Arg_GetInt32(args, 0));
}

void F_DeleteRegionCircle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_circle")) {
        // Three plain numbers with no scaling at this level, as with the box below.
        world->DeleteParticlesInCircle(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2));
    }
}

void F_DeleteRegionBox(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_box")) {
        world->DeleteParticlesInBox(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1), Arg_GetFloat(args, 2),
                                    Arg_GetFloat(args, 3));
    }
}

// Takes its outline from a script list holding x and y in turn, and copies it into a flat float
// array for the world. The list is only read, so the script keeps it and may use it again.
void F_DeleteRegionPoly(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_poly");
    if (world == nullptr) return;
    CDS_List* list = DsList_Get(Arg_GetInt32(args, 0));
    // A missing list and an empty one both end the call quietly, with no error and nothing
    // deleted.
    if (list == nullptr || list->Size() == 0) return;
    std::vector<float> points;
    // Read in pairs; a last value without its partner is left out.
    for (int32_t i = 0; i + 1 < list->Size(); i += 2) {
        // List entries are converted to real numbers first and then narrowed to float, so very
        // large coordinates lose precision here.
        points.push_back(static_cast<float>(RValue_ToReal(list->Get(i))));
        points.push_back(static_cast<float>(RValue_ToReal(list->Get(i + 1))));
    }
    // The count is in points, not floats. A list of five values such as 0, 0, 10, 0, 5 gives four
    // floats and so a count of 2. The array lives only until this function returns.
    world->DeleteParticlesInPolygon(points.data(), static_cast<int32_t>(points.size() / 2));
}

void F_SetFlags(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_delete")) {
        world->SetParticleFlags(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1));
    }
}

void F_SetCategoryFlags(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_delete")) {
        world->SetParticleCategoryFlags(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1));
    }
}

void F_Draw(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = ParticleWorld("physics_particles_draw");
    if (world == nullptr) return;
    // The arguments are read in separate statements because C++ leaves the order of evaluation
    // inside one call open; this way the mask and category are converted before the sprite is
    // checked.
    const uint32_t mask = Arg_GetUInt32(args, 0);
    const int32_t category = Arg_GetInt32(args, 1);
    CSprite* sprite = SpriteArg(args, 2);
    // The null pointer stands for no custom look; F_DrawExt passes a filled ParticleLook in the
    // same place.
    world->DrawParticlesWith(mask, category, sprite, Arg_GetInt32(args, 3), nullptr);
}

void F_DrawExt(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = ParticleWorld("physics_particles_draw");
    if (world == nullptr) return;
    const uint32_t mask = Arg_GetUInt32(args, 0);
    const int32_t category = Arg_GetInt32(args, 1);
    CSprite* sprite = SpriteArg(args, 2);
    const int32_t frame = Arg_GetInt32(args, 3);
    ParticleLook look;
    look.xscale = Arg_GetFloat(args, 4);
    look.yscale = Arg_GetFloat(args, 5);
    // Scripts give degrees and the look holds radians: 45 becomes about 0.7854. The scales, colour
    // and alpha are stored unchanged.
    look.angle = Arg_GetFloat(args, 6) * kParticleFunctionsPi / 180.0f;
    look.colour = Arg_GetUInt32(args, 7);
    look.alpha = Arg_GetFloat(args, 8);
    // The look is a local variable, so its address is good for the length of this call and must
    // not be kept by the world.
    world->DrawParticlesWith(mask, category, sprite, frame, &look);
}

void F_Count(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(result, -1.0);
    // With a world present but no particles the answer comes from ParticleCount, so -1 is set here
    // just for the missing world.
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_count")) SetNumber(result, world->ParticleCount());
}

void F_GetData(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1.0);
    CPhysicsWorld* world = ParticleWorld("physics_particle_data");
    if (world == nullptr) return;
    IBuffer* buffer = BufferArg(args, 0);
    // Covers the range from 0 up to but not including the particle count: with 10 particles,
    // indices 0 to 9. The data travels through the buffer, and the result stays -1 even after a
    // write.
    if (buffer != nullptr) world->WriteParticleData(buffer, Arg_GetUInt32(args, 1), 0, world->ParticleCount());
}

void F_GetDataParticle(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1.0);
    CPhysicsWorld* world = ParticleWorld("physics_particle_get_data_particle");
    if (world == nullptr) return;
    const int32_t index = Arg_GetInt32(args, 0);
    IBuffer* buffer = BufferArg(args, 1);
    // One particle is written as a range of length one, so index 4 becomes 4 to 5. The largest
    // int32_t is turned away because index + 1 would overflow, which is undefined for signed
    // integers.
    if (buffer != nullptr && index < INT32_MAX) world->WriteParticleData(buffer, Arg_GetUInt32(args, 2), index, index + 1);
}

// First step in building a group. It supplies the settings shared by the whole group; the shape
// follows through the circle, box or polygon built-ins, and F_GroupEnd finishes it.
void F_GroupBegin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_begin");
    if (world == nullptr) return;
    world->BeginParticleGroup(Arg_GetUInt32(args, 0), Arg_GetUInt32(args, 1), Arg_GetFloat(args, 2),
                              Arg_GetFloat(args, 3), Arg_GetFloat(args, 4), Arg_GetFloat(args, 5),
                              Arg_GetFloat(args, 6), Arg_GetFloat(args, 7), Arg_GetInt32(args, 8),
                              Arg_GetFloat(args, 9), Arg_GetFloat(args, 10), Arg_GetInt32(args, 11));
}

// Sets the shape of the group under construction. No group id is passed, so it acts on whatever
// group the world is currently building.
void F_GroupCircle(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_circle")) {
        world->SetParticleGroupCircle(Arg_GetFloat(args, 0));
    }
}

void F_GroupBox(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_box")) {
        world->SetParticleGroupBox(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
    }
}

// Chooses a polygon shape without giving any corners; those arrive one at a time through
// F_GroupAddPoint, and the order of the calls is the order in which the world receives them.
void F_GroupPolygon(RValue&, CInstance*, CInstance*, int, RValue*)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_polygon")) world->SetParticleGroupPolygon();
}

void F_GroupAddPoint(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_add_point")) {
        world->AddParticleGroupPoint(Arg_GetFloat(args, 0), Arg_GetFloat(args, 1));
    }
}

// Closes the sequence started by F_GroupBegin. The number returned is what the script has to keep,
// since the later group built-ins take a group number as their argument.
void F_GroupEnd(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetNumber(result, -1.0);
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_end")) SetNumber(result, world->EndParticleGroup());
}

void F_GroupJoin(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_join")) {
        // The two group numbers are passed in the order the script gave them; swapping them would
        // exchange their roles in the world's method.
        world->JoinParticleGroups(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
    }
}

void F_GroupDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_delete")) {
        world->DeleteParticleGroup(Arg_GetInt32(args, 0));
    }
}

void F_GroupGetData(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    SetNumber(result, -1.0);
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_get_data");
    if (world == nullptr) return;
    const int32_t slot = Arg_GetInt32(args, 0);
    // Read before the group is looked up, so a bad buffer index is reported even when the group
    // number is bad too.
    IBuffer* buffer = BufferArg(args, 1);
    int32_t first = 0;
    int32_t last = 0;
    // ParticleGroupRange fills in first and last and tells whether the group was found. Both must
    // be set before the write, which is why the test comes first; a failed lookup writes nothing
    // and is not reported here.
    if (buffer != nullptr && world->ParticleGroupRange(slot, &first, &last)) {
        world->WriteParticleData(buffer, Arg_GetUInt32(args, 2), first, last);
    }
}

// A group reader: the world's message under its own name, -1 without a world.
template <ParticleGroupReading Reading>
void F_GroupRead(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Indexed by the numeric value of Reading, so the table depends on the order of the
    // ParticleGroupReading enumerators. A new reading needs an entry at its own position,
    // otherwise the index could run past the end.
    static constexpr const char* kNames[] = {
        "physics_particle_group_count",     "physics_particle_create",          "physics_particle_group_get_mass",
        "physics_particle_group_get_inertia", "physics_particle_group_get_centre_x", "physics_particle_group_get_centre_y",
        "physics_particle_group_get_vel_x", "physics_particle_group_get_vel_y", "physics_particle_group_get_x",
        "physics_particle_group_get_x",     "physics_particle_group_get_y",     "physics_particle_group_get_angle",
    };
    SetNumber(result, -1.0);
    CPhysicsWorld* world = ParticleWorld(kNames[static_cast<int>(Reading)]);
    // The template parameter also selects the value to fetch, so one body serves every reading and
    // each instantiation has the plain signature that Add needs.
    if (world != nullptr) SetNumber(result, world->ParticleGroupValue(Arg_GetInt32(args, 0), Reading));
}

void F_SetGroupFlags(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_delete")) {
        world->SetParticleGroupFlags(Arg_GetInt32(args, 0), Arg_GetUInt32(args, 1));
    }
}

// ---- system settings ---------------------------------------------------------------------------------

enum class Setting { MaxCount, Radius, Density, Damping, GravityScale };

// Returns a reference so that the same switch serves both reading and assigning. MaxCount has no
// case and would land on the gravity scale through the default, so callers must deal with it
// first, as F_GetSetting and F_SetSetting do.
float& SettingOf(CParticleSystem& system, Setting setting)
{
    switch (setting) {
    case Setting::Radius: return system.m_Radius;
    case Setting::Density: return system.m_Density;
    case Setting::Damping: return system.m_Damping;
    default: return system.m_GravityScale;
    }
}

template <Setting Which>
void F_GetSetting(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The entries follow the order of the Setting enumerators, whose values serve as the index.
    static constexpr const char* kNames[] = {"physics_particle_max_count", "physics_particle_radius",
                                             "physics_particle_density", "physics_particle_damping",
                                             "physics_particle_gravity_scale"};
    SetNumber(result, -1.0);
    CPhysicsWorld* world = ParticleWorld(kNames[static_cast<int>(Which)]);
    if (world == nullptr) return;
    CParticleSystem& system = world->Particles();
    // These are ordinary if statements, so all branches are compiled for every Which. That is why
    // SettingOf has to accept MaxCount as well, although this branch keeps it from being called
    // with it.
    if (Which == Setting::MaxCount) {
        SetNumber(result, system.m_MaxCount);
    } else if (Which == Setting::Radius) {
        // The radius is stored in scaled units and is divided back for the script: with a scale of
        // 0.1, a stored 0.5 reads as 5.
        SetNumber(result, system.m_Radius / world->m_Scale);
    } else {
        SetNumber(result, SettingOf(system, Which));
    }
}

template <Setting Which>
void F_SetSetting(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    static constexpr const char* kNames[] = {"physics_particle_set_max_count", "physics_particle_set_radius",
                                             "physics_particle_set_radius", "physics_particle_set_damping",
                                             "physics_particle_set_gravity_scale"};
    CPhysicsWorld* world = ParticleWorld(kNames[static_cast<int>(Which)]);
    if (world == nullptr) return;
    CParticleSystem& system = world->Particles();
    if (Which == Setting::MaxCount) {
        // Kept apart from the float settings because it is a whole number and is read with the
        // integer accessor.
        system.m_MaxCount = Arg_GetInt32(args, 0);
    } else if (Which == Setting::Radius) {
        // The inverse of the division in F_GetSetting: 5 with a scale of 0.1 is stored as 0.5. The
        // two must change together, or a value read back would differ from the one set.
        system.m_Radius = Arg_GetFloat(args, 0) * world->m_Scale;
    } else {
        // Assigns through the returned reference, straight into the particle system, so the
        // density, damping or gravity scale is stored with no conversion.
        SettingOf(system, Which) = Arg_GetFloat(args, 0);
    }
}

} // namespace

// Pairs each script name with its function and argument count. The group readers and the settings
// are template instantiations, so a new one needs an enumerator, a name table entry and a line
// here, but no new function body.
void physics_builtins::RegisterParticles()
{
    using R = ParticleGroupReading;
    Add<F_Create, 8>("physics_particle_create");
    Add<F_ParticleDelete, 1>("physics_particle_delete");
    Add<F_DeleteRegionCircle, 3>("physics_particle_delete_region_circle");
    Add<F_DeleteRegionBox, 4>("physics_particle_delete_region_box");
    Add<F_DeleteRegionPoly, 1>("physics_particle_delete_region_poly");
    Add<F_SetFlags, 2>("physics_particle_set_flags");
    Add<F_SetCategoryFlags, 2>("physics_particle_set_category_flags");
    Add<F_Draw, 4>("physics_particle_draw");
    Add<F_DrawExt, 9>("physics_particle_draw_ext");
    Add<F_Count, 0>("physics_particle_count");
    Add<F_GetData, 2>("physics_particle_get_data");
    // It reads an index, a buffer and what to write: three arguments.
    Add<F_GetDataParticle, 3>("physics_particle_get_data_particle");
    Add<F_GroupBegin, 12>("physics_particle_group_begin");
    Add<F_GroupCircle, 1>("physics_particle_group_circle");
    Add<F_GroupBox, 2>("physics_particle_group_box");
    Add<F_GroupPolygon, 0>("physics_particle_group_polygon");
    Add<F_GroupAddPoint, 2>("physics_particle_group_add_point");
    Add<F_GroupEnd, 0>("physics_particle_group_end");
    Add<F_GroupJoin, 2>("physics_particle_group_join");
    Add<F_GroupDelete, 1>("physics_particle_group_delete");
    Add<F_GroupRead<R::Count>, 1>("physics_particle_group_count");
    Add<F_GroupGetData, 3>("physics_particle_group_get_data");
    Add<F_GroupRead<R::Mass>, 1>("physics_particle_group_get_mass");
    Add<F_GroupRead<R::Inertia>, 1>("physics_particle_group_get_inertia");
    Add<F_GroupRead<R::CentreX>, 1>("physics_particle_group_get_centre_x");
    Add<F_GroupRead<R::CentreY>, 1>("physics_particle_group_get_centre_y");
    Add<F_GroupRead<R::VelocityX>, 1>("physics_particle_group_get_vel_x");
    Add<F_GroupRead<R::VelocityY>, 1>("physics_particle_group_get_vel_y");
    Add<F_GroupRead<R::AngularVelocity>, 1>("physics_particle_group_get_ang_vel");
    Add<F_GroupRead<R::X>, 1>("physics_particle_group_get_x");
    Add<F_GroupRead<R::Y>, 1>("physics_particle_group_get_y");
    Add<F_GroupRead<R::Angle>, 1>("physics_particle_group_get_angle");
    Add<F_SetGroupFlags, 2>("physics_particle_set_group_flags");
    // Flags are one of the group readings and come back as a plain number like the mass or
    // position; writing them needs the separate F_SetGroupFlags.
    Add<F_GroupRead<R::Flags>, 1>("physics_particle_get_group_flags");
    Add<F_GetSetting<Setting::MaxCount>, 0>("physics_particle_get_max_count");
    Add<F_GetSetting<Setting::Radius>, 0>("physics_particle_get_radius");
    Add<F_GetSetting<Setting::Density>, 0>("physics_particle_get_density");
    Add<F_GetSetting<Setting::Damping>, 0>("physics_particle_get_damping");
    Add<F_GetSetting<Setting::GravityScale>, 0>("physics_particle_get_gravity_scale");
    Add<F_SetSetting<Setting::MaxCount>, 1>("physics_particle_set_max_count");
    Add<F_SetSetting<Setting::Radius>, 1>("physics_particle_set_radius");
    Add<F_SetSetting<Setting::Density>, 1>("physics_particle_set_density");
    Add<F_SetSetting<Setting::Damping>, 1>("physics_particle_set_damping");
    Add<F_SetSetting<Setting::GravityScale>, 1>("physics_particle_set_gravity_scale");
}
