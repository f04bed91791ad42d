// The particle-type table and its setters.

#include "engine/Files/Particle/Particle_Types.h"

#include <memory>
#include <vector>

#include "engine/Files/Particle/Particle_Effects.h"

namespace {

std::vector<std::unique_ptr<ParticleType>>& Types()
{
    // The index in the vector is the type's id, and a null entry is a free slot. Since each type
    // is allocated separately, growing the vector does not move it: a pointer from
    // ParticleType_Get holds until that type is destroyed.
    static std::vector<std::unique_ptr<ParticleType>> types;
    return types;
}

// Indexed by shape number, so the order must not change: 0 is the pixel and 13 the snow.
constexpr const char* kShapeNames[ParticleShape_Count] = {
    "pt_shape_pixel", "pt_shape_disk",  "pt_shape_square", "pt_shape_line",      "pt_shape_star",
    "pt_shape_circle", "pt_shape_ring", "pt_shape_sphere", "pt_shape_flare",     "pt_shape_spark",
    "pt_shape_explosion", "pt_shape_cloud", "pt_shape_smoke", "pt_shape_snow",
};

} // namespace

const char* ParticleShape_Name(int32_t shape)
{
    return shape >= 0 && shape < ParticleShape_Count ? kShapeNames[shape] : nullptr;
}

ParticleType* ParticleType_Get(int32_t id)
{
    auto& types = Types();
    // The sign is tested before the cast, as a negative id would turn into a huge size_t. Null
    // covers both an id out of range and an empty slot.
    return id >= 0 && static_cast<size_t>(id) < types.size() ? types[static_cast<size_t>(id)].get() : nullptr;
}

int32_t ParticleType_Create()
{
    auto& types = Types();
    // The lowest free slot is reused: with 0, 1 and 2 created and 1 destroyed, the next type is 1
    // again. An id held past its destroy can therefore come to name a different type.
    size_t slot = 0;
    while (slot < types.size() && types[slot] != nullptr) ++slot;
    if (slot == types.size()) types.emplace_back();
    types[slot] = std::make_unique<ParticleType>();
    return static_cast<int32_t>(slot);
}

void ParticleType_Destroy(int32_t id)
{
    // Empties the slot but keeps it in the vector, so the other ids stay valid. Destroying an id
    // twice does nothing the second time.
    if (ParticleType_Get(id) != nullptr) Types()[static_cast<size_t>(id)].reset();
}

bool ParticleType_Exists(int32_t id)
{
    return ParticleType_Get(id) != nullptr;
}

void ParticleType_DestroyAll()
{
    // Drops the slots as well, so ids start again at 0. The effects are told at once, because type
    // ids from before this point no longer hold.
    Types().clear();
    ParticleEffect_ForgetTypes();
}

int32_t ParticleType_SlotCount()
{
    // Counts free slots too, so it is the upper bound for walking ids and not the number of live
    // types.
    return static_cast<int32_t>(Types().size());
}

ParticleTypeStats ParticleType_Stats()
{
    // With slots 0 and 2 live and 1 destroyed, this gives live 2, highest 2, slots 3. With no live
    // type, highest stays -1.
    ParticleTypeStats stats{0, -1, ParticleType_SlotCount()};
    for (int32_t i = 0; i < stats.slots; ++i) {
        if (ParticleType_Get(i) == nullptr) continue;
        ++stats.live;
        stats.highest = i;
    }
    return stats;
}

void ParticleType_Clear(int32_t id)
{
    ParticleType* t = ParticleType_Get(id);
    if (t == nullptr) return;
    // Copied before the reset wipes the fields. The blend flag and the last three colour entries
    // survive; after ParticleType_SetColourRGB those are gmax, bmin and bmax. The colour mode
    // returns to its default.
    const ParticleType kept = *t;
    *t = ParticleType{};
    t->additive = kept.additive;
    for (int i = 3; i < 6; ++i) t->color[i] = kept.color[i];
}

// Declares t and leaves the calling function when the id has no type, so a setter on an unknown id
// does nothing. Usable once per scope, in void functions.
#define LH_WITH_TYPE(id) \
    ParticleType* t = ParticleType_Get(id); \
    if (t == nullptr) return

void ParticleType_SetShape(int32_t id, int32_t shape)
{
    LH_WITH_TYPE(id);
    t->shape = shape;
    // Choosing a shape drops the sprite. The reverse does not hold: ParticleType_SetSprite leaves
    // the shape number in place.
    t->sprite = -1;
}

void ParticleType_SetSprite(int32_t id, int32_t sprite, bool animate, bool stretch, bool random)
{
    LH_WITH_TYPE(id);
    t->sprite = sprite;
    t->animate = animate;
    t->stretch = stretch;
    t->random = random;
}

void ParticleType_SetSubimage(int32_t id, int32_t frame)
{
    LH_WITH_TYPE(id);
    t->frame = frame;
}

void ParticleType_SetSize(int32_t id, float min, float max, float incr, float wiggle)
{
    // Both axes get the same range; the axis setters look the id up themselves, so no check is
    // needed here.
    ParticleType_SetSizeX(id, min, max, incr, wiggle);
    ParticleType_SetSizeY(id, min, max, incr, wiggle);
}

void ParticleType_SetSizeX(int32_t id, float min, float max, float incr, float wiggle)
{
    LH_WITH_TYPE(id);
    t->size_xmin = min;
    t->size_xmax = max;
    t->size_xincr = incr;
    t->size_xwiggle = wiggle;
}

void ParticleType_SetSizeY(int32_t id, float min, float max, float incr, float wiggle)
{
    LH_WITH_TYPE(id);
    t->size_ymin = min;
    t->size_ymax = max;
    t->size_yincr = incr;
    t->size_ywiggle = wiggle;
}

void ParticleType_SetScale(int32_t id, float xscale, float yscale)
{
    LH_WITH_TYPE(id);
    t->xscale = xscale;
    t->yscale = yscale;
}

void ParticleType_SetLife(int32_t id, int32_t min, int32_t max)
{
    LH_WITH_TYPE(id);
    t->life_min = min;
    t->life_max = max;
}

void ParticleType_SetStep(int32_t id, int32_t number, int32_t type)
{
    LH_WITH_TYPE(id);
    // The type is stored as a bare id without a lookup, so it need not exist yet and may be this
    // same type.
    t->step_number = number;
    t->step_type = type;
}

void ParticleType_SetDeath(int32_t id, int32_t number, int32_t type)
{
    LH_WITH_TYPE(id);
    t->death_number = number;
    t->death_type = type;
}

void ParticleType_SetSpeed(int32_t id, float min, float max, float incr, float wiggle)
{
    LH_WITH_TYPE(id);
    t->speed_min = min;
    t->speed_max = max;
    t->speed_incr = incr;
    t->speed_wiggle = wiggle;
}

void ParticleType_SetDirection(int32_t id, float min, float max, float incr, float wiggle)
{
    LH_WITH_TYPE(id);
    t->dir_min = min;
    t->dir_max = max;
    t->dir_incr = incr;
    t->dir_wiggle = wiggle;
}

void ParticleType_SetOrientation(int32_t id, float min, float max, float incr, float wiggle, bool relative)
{
    LH_WITH_TYPE(id);
    t->ang_min = min;
    t->ang_max = max;
    t->ang_incr = incr;
    t->ang_wiggle = wiggle;
    t->ang_relative = relative;
}

void ParticleType_SetGravity(int32_t id, float amount, float direction)
{
    LH_WITH_TYPE(id);
    t->grav_amount = amount;
    t->grav_dir = direction;
}

void ParticleType_SetColour1(int32_t id, int32_t c1)
{
    LH_WITH_TYPE(id);
    // The setters below pair each mode with its entries: 0 uses one colour, 1 two, 2 three, 3 and
    // 4 all six, 5 two. Entries a mode does not use keep their old values.
    t->color_mode = 0;
    t->color[0] = c1;
}

void ParticleType_SetColour2(int32_t id, int32_t c1, int32_t c2)
{
    LH_WITH_TYPE(id);
    t->color_mode = 1;
    t->color[0] = c1;
    t->color[1] = c2;
}

void ParticleType_SetColour3(int32_t id, int32_t c1, int32_t c2, int32_t c3)
{
    LH_WITH_TYPE(id);
    t->color_mode = 2;
    t->color[0] = c1;
    t->color[1] = c2;
    t->color[2] = c3;
}

namespace {

// The array reference fixes the length at six, so a longer list does not compile. The order is
// minimum then maximum for each channel.
void SetSixColours(ParticleType* t, int32_t mode, const int32_t (&values)[6])
{
    t->color_mode = mode;
    for (int i = 0; i < 6; ++i) t->color[i] = values[i];
}

} // namespace

void ParticleType_SetColourRGB(int32_t id, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax, int32_t bmin,
                               int32_t bmax)
{
    LH_WITH_TYPE(id);
    SetSixColours(t, 3, {rmin, rmax, gmin, gmax, bmin, bmax});
}

void ParticleType_SetColourHSV(int32_t id, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax, int32_t vmin,
                               int32_t vmax)
{
    LH_WITH_TYPE(id);
    SetSixColours(t, 4, {hmin, hmax, smin, smax, vmin, vmax});
}

void ParticleType_SetColourMix(int32_t id, int32_t c1, int32_t c2)
{
    LH_WITH_TYPE(id);
    // Fills the same two entries as ParticleType_SetColour2; the mode alone tells them apart.
    t->color_mode = 5;
    t->color[0] = c1;
    t->color[1] = c2;
}

void ParticleType_SetAlpha1(int32_t id, float a)
{
    ParticleType_SetAlpha3(id, a, a, a);
}

void ParticleType_SetAlpha2(int32_t id, float a1, float a2)
{
    // Two alphas are stored as three with the midpoint between: 1 and 0 give 1, 0.5, 0.
    ParticleType_SetAlpha3(id, a1, (a1 + a2) * 0.5f, a2);
}

void ParticleType_SetAlpha3(int32_t id, float a1, float a2, float a3)
{
    LH_WITH_TYPE(id);
    t->alpha1 = a1;
    t->alpha2 = a2;
    t->alpha3 = a3;
}

void ParticleType_SetBlend(int32_t id, bool additive)
{
    LH_WITH_TYPE(id);
    // ParticleType_Clear does not reset this flag, so turning it off takes a call here.
    t->additive = additive;
}

#undef LH_WITH_TYPE
