// particle_add, particle_get_info and their kin: particle-system assets to
// and from script structs.

#include "engine/Files/Particle/Particle_Info.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Arguments.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/Room/Layer_Arguments.h"

namespace {

using namespace particle_args;

// ---- reading a struct ------------------------------------------------------------------------

// The own member of a struct, null when absent or unset.
const RValue* Member(ZQObjectBase* object, const char* name)
{
    // A struct member explicitly holding undefined is still returned, because just a missing slot
    // or KIND_UNSET counts as absent here. The pointer leads to the value in its slot and is for
    // immediate reading.
    const RValue* v = ZQObjectBase_FindSlotByName(object, name);
    return v != nullptr && v->Kind() != KIND_UNSET ? v : nullptr;
}

// The member reader of one struct: each read checks the kind, names the
// member's path in its error and gives false after one.
class Reader {
public:
    // The object is borrowed and must outlive the reader; the path is the reader's own copy. An
    // empty path marks the top-level struct.
    Reader(ZQObjectBase* object, std::string path) : object_(object), path_(std::move(path)) {}

    // The result is false in every case, so a reader can end with "return Fail(...)" and stop the
    // && chain of its caller after one error.
    bool Fail(const char* name, const RValue& v, const char* expected) const
    {
        ReportRuntimeError("%s %s invalid type (%s) needs to be %s", Name(), Path(name).c_str(), RValue_KindName(&v),
                           expected);
        return false;
    }
    // At the top level the bare member name is enough, such as "xorigin". Nested readers give a
    // full path: path "emitters[2].parttype" with name "life_min" becomes
    // "emitters[2].parttype.life_min".
    std::string Path(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

    // An absent member counts as success and leaves *out alone, so whatever the caller put there
    // beforehand is the default. The other readers follow the same rule. T lets one body fill both
    // float and double fields.
    template <typename T>
    bool Number(const char* name, T* out) const
    {
        const RValue* v = Member(object_, name);
        if (v == nullptr) return true;
        // Strictly numbers: a bool is refused here, while Truth accepts both kinds.
        if (v->Kind() != KIND_NUMBER) return Fail(name, *v, "a number");
        *out = static_cast<T>(v->val);
        return true;
    }
    // A number cut toward zero (NaN gives 0, huge values the nearest bound).
    bool Whole(const char* name, int32_t* out) const
    {
        // Starting from the current value lets an absent member come back unchanged, since a
        // double holds each int32 exactly. With a member present, -2.7 gives -2 and 3e10 is
        // clamped to 2147483647.
        double d = *out;
        if (!Number(name, &d)) return false;
        *out = static_cast<int32_t>(std::clamp<int64_t>(Real_ToInt64Saturated(d), INT32_MIN, INT32_MAX));
        return true;
    }
    // A whole number that must be one of a list, else the value error.
    bool Choice(const char* name, int32_t* out, std::initializer_list<int32_t> allowed, const char* constant) const
    {
        // Works on a copy so that a refused value never reaches *out. The list is also checked
        // when the member is absent, so the default already in *out has to be one of the allowed
        // values. The cut comes first: 2.9 is tested as 2.
        int32_t v = *out;
        if (!Whole(name, &v)) return false;
        if (std::find(allowed.begin(), allowed.end(), v) == allowed.end()) {
            ReportRuntimeError("%s %s invalid value (%d) needs to be a valid %s constant", Name(), Path(name).c_str(), v,
                               constant);
            return false;
        }
        *out = v;
        return true;
    }
    bool Truth(const char* name, bool* out) const
    {
        // Any number other than zero is true, so 0.5 and -1 both count as true; there is no 0.5
        // threshold.
        const RValue* v = Member(object_, name);
        if (v == nullptr) return true;
        if (v->Kind() != KIND_BOOL && v->Kind() != KIND_NUMBER) return Fail(name, *v, "a bool");
        *out = v->val != 0;
        return true;
    }
    bool Text(const char* name, std::optional<std::string>* out) const
    {
        // An absent name leaves the optional empty, which differs from a name that is present but
        // has no characters. DescribeEmitter writes both as an empty string.
        const RValue* v = Member(object_, name);
        if (v == nullptr) return true;
        if (v->Kind() != KIND_STRING) return Fail(name, *v, "a string");
        *out = RValue_TextOf(v);
        return true;
    }
    // A reference value of the tag: its index.
    bool Handle(const char* name, int32_t type, const char* expected, int32_t* out) const
    {
        const RValue* v = Member(object_, name);
        if (v == nullptr) return true;
        // A reference packs its type tag in the high 32 bits and its index in the low 32. Tag 5
        // with index 3 is 0x0000000500000003. Both the kind and the tag must match, so a plain
        // number is refused even if it equals a valid index. Whether the index names something
        // that exists is not checked here.
        if (v->Kind() != KIND_REF || static_cast<int32_t>(v->v64 >> 32) != type) return Fail(name, *v, expected);
        *out = v->v32;
        return true;
    }
    // The colour word of a number: cut to 64 bits, the low 32 kept.
    bool Colour(const char* name, int32_t* out) const
    {
        // Number alone could not tell an absent member from a 0, so the member is looked up first
        // and *out keeps its default when there is none. The casts go through 64 bits to keep the
        // bit pattern: 4294967295 becomes 0xFFFFFFFF, stored as -1, and the describing side turns
        // it back into 4294967295.
        double d = 0;
        const RValue* v = Member(object_, name);
        if (v == nullptr) return true;
        if (!Number(name, &d)) return false;
        *out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Real_TruncToInt64(d))));
        return true;
    }

private:
    ZQObjectBase* object_;
    std::string path_;
};

// What particle_add has built so far: types are made as they are read and
// destroyed again unless the asset is kept.
struct Build {
    // Filled step by step and moved into the asset table as the last act of F_ParticleAdd.
    ParticleSystemAsset asset;
    // Emitters wait here until the whole struct has been read, so a failed call adds none to the
    // template table.
    std::vector<ParticleEmitter> templates;
    // Holds just the types created from inline structs. Types given by reference are not listed
    // and so are never destroyed by this cleanup.
    std::vector<int32_t> types;
    // Must be set before the asset is appended; otherwise the destructor would destroy types that
    // the new asset owns.
    bool kept = false;

    ~Build()
    {
        // Runs on each way out of F_ParticleAdd once the Build exists, which is why the early
        // returns there need no cleanup of their own.
        if (kept) return;
        for (int32_t t : types) ParticleType_Destroy(t);
        // The asset's index is taken all the same: the next asset gets the one after.
        ParticleSystemAsset_AppendEmpty();
    }
};

// Overwrites the fields of a freshly created type with the members present; absent ones keep the
// defaults of ParticleType. The first bad member ends the reading and leaves the type half filled,
// which is harmless because the caller then fails and Build destroys it.
bool ReadType(const Reader& r, ParticleType* t)
{
    // Mode 2 is the three-colour mode that ParticleType_SetColour3 also selects, matching color1
    // to color3 read below. The struct's own color_mode, color4, color5 and color6 are not read.
    t->color_mode = 2;
    // The current values seed the array, so a size missing from the struct is written back
    // unchanged. The order must match kSizes and the eight assignments below.
    float sizes[8] = {t->size_xmin, t->size_xmax, t->size_ymin, t->size_ymax,
                      t->size_xincr, t->size_yincr, t->size_xwiggle, t->size_ywiggle};
    static constexpr const char* kSizes[8] = {"size_xmin", "size_xmax", "size_ymin", "size_ymax",
                                              "size_xincr", "size_yincr", "size_xwiggle", "size_ywiggle"};
    // The && chain stops at the first failure, so a bad struct reports one error and not a series.
    // The shapes 0 to 13 are the indices of the names in kShapeNames.
    bool ok = r.Handle("sprite", RefType_Sprite, "a sprite ref", &t->sprite) && r.Whole("frame", &t->frame) &&
              r.Truth("animate", &t->animate) && r.Truth("stretch", &t->stretch) && r.Truth("random", &t->random) &&
              r.Choice("shape", &t->shape, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "particle shape");
    // ok is tested before each read, so no further size is read after a failure.
    for (int i = 0; ok && i < 8; ++i) ok = r.Number(kSizes[i], &sizes[i]);
    if (!ok) return false;
    t->size_xmin = sizes[0];
    t->size_xmax = sizes[1];
    t->size_ymin = sizes[2];
    t->size_ymax = sizes[3];
    t->size_xincr = sizes[4];
    t->size_yincr = sizes[5];
    t->size_xwiggle = sizes[6];
    t->size_ywiggle = sizes[7];
    return r.Number("xscale", &t->xscale) && r.Number("yscale", &t->yscale) && r.Whole("life_min", &t->life_min) &&
           r.Whole("life_max", &t->life_max) &&
           r.Handle("death_type", RefType_ParticleType, "a particle type ref", &t->death_type) &&
           r.Whole("death_number", &t->death_number) &&
           r.Handle("step_type", RefType_ParticleType, "a particle type ref", &t->step_type) &&
           r.Whole("step_number", &t->step_number) && r.Number("speed_min", &t->speed_min) &&
           r.Number("speed_max", &t->speed_max) && r.Number("speed_incr", &t->speed_incr) &&
           r.Number("speed_wiggle", &t->speed_wiggle) && r.Number("dir_min", &t->dir_min) &&
           r.Number("dir_max", &t->dir_max) && r.Number("dir_incr", &t->dir_incr) &&
           r.Number("dir_wiggle", &t->dir_wiggle) && r.Number("grav_amount", &t->grav_amount) &&
           r.Number("grav_dir", &t->grav_dir) && r.Number("ang_min", &t->ang_min) && r.Number("ang_max", &t->ang_max) &&
           r.Number("ang_incr", &t->ang_incr) && r.Number("ang_wiggle", &t->ang_wiggle) &&
           r.Truth("ang_relative", &t->ang_relative) && r.Colour("color1", &t->color[0]) &&
           r.Colour("color2", &t->color[1]) && r.Colour("color3", &t->color[2]) && r.Number("alpha1", &t->alpha1) &&
           r.Number("alpha2", &t->alpha2) && r.Number("alpha3", &t->alpha3) && r.Truth("additive", &t->additive);
}

// Fills e from the struct and resolves its particle type. The path is passed beside the reader to
// build the nested path of an inline type; build records any type created, so a later failure can
// undo it.
bool ReadEmitter(const Reader& r, const std::string& path, ZQObjectBase* object, Build* build, ParticleEmitter* e)
{
    // These begin at 0 and are copied into e afterwards, so a missing delay or interval becomes 0
    // whatever e held before. Given delay_min 5 alone, the result is 5 and 0. The other fields
    // keep the value e came with.
    double delay[2] = {0, 0}, interval[2] = {0, 0};
    bool ok = r.Text("name", &e->name) &&
              r.Choice("mode", &e->mode, {-1, 0, 1}, "particle emitter mode") && r.Number("number", &e->number) &&
              r.Truth("relative", &e->relative) && r.Number("delay_min", &delay[0]) &&
              r.Number("delay_max", &delay[1]) &&
              r.Choice("delay_unit", &e->delay_unit, {0, 1}, "time source unit") &&
              r.Number("interval_min", &interval[0]) && r.Number("interval_max", &interval[1]) &&
              r.Choice("interval_unit", &e->interval_unit, {0, 1}, "time source unit") &&
              r.Number("xmin", &e->xmin) && r.Number("xmax", &e->xmax) && r.Number("ymin", &e->ymin) &&
              r.Number("ymax", &e->ymax) &&
              r.Choice("distribution", &e->distribution, {0, 1, 2}, "particle emitter distribution") &&
              r.Choice("shape", &e->shape, {0, 1, 2, 3}, "particle emitter shape") && r.Truth("enabled", &e->enabled);
    if (!ok) return false;
    e->delay_min = delay[0];
    e->delay_max = delay[1];
    e->interval_min = interval[0];
    e->interval_max = interval[1];
    const RValue* type = Member(object, "parttype");
    // Without a parttype the emitter keeps the default index of ParticleEmitter, and the read
    // still succeeds.
    if (type == nullptr) return true;
    if (type->Kind() == KIND_REF) {
        if (static_cast<int32_t>(type->v64 >> 32) != RefType_ParticleType) {
            return r.Fail("parttype", *type, "a particle type ref");
        }
        // A referenced type is shared: the emitter stores its index, but the type is not entered
        // in build->types and so does not become the asset's property.
        e->parttype = type->v32;
        return true;
    }
    if (type->Kind() != KIND_STRUCT || type->pObj == nullptr) {
        return r.Fail("parttype", *type, "a particle type ref or a struct");
    }
    // Each inline struct makes a type of its own, even when two emitters hold the same struct.
    const int32_t id = ParticleType_Create();
    // Recorded before it is read: if ReadType fails, the destructor of Build must already know the
    // id to destroy it.
    build->types.push_back(id);
    if (!ReadType(Reader(type->pObj, path + ".parttype"), ParticleType_Get(id))) return false;
    e->parttype = id;
    return true;
}

// ---- describing -------------------------------------------------------------------------------

ZQObjectBase* NewStruct(RValue* holder)
{
    // The holder receives the object before ZQObjectBase_InitAsStruct, which works through the
    // holder and not the bare pointer. Callers clear the holder's flags themselves first. The
    // returned pointer is for adding members while the holder keeps the object.
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    holder->InitObject(object);
    ZQObjectBase_InitAsStruct(holder);
    return object;
}

void AddHandle(ZQObjectBase* object, const char* name, int32_t type, int32_t index)
{
    // Packs the form that Reader::Handle unpacks. The index passes through uint32_t because a
    // sign-extended -1 would set the high 32 bits and wipe out the tag; this way -1 fills the low
    // half alone and reads back as -1.
    object->AddRef(name, static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 |
                                              static_cast<uint32_t>(index)),
                   0);
}

// Uses the member names ReadType looks for, so a described type can be given to particle_add,
// which then creates a new type and ignores "ind". A name changed here has to change there too.
void DescribeType(ZQObjectBase* o, int32_t id, const ParticleType& t)
{
    AddHandle(o, "ind", RefType_ParticleType, id);
    // Added even without a sprite; the index is then -1, as ParticleType_SetShape leaves it.
    AddHandle(o, "sprite", RefType_Sprite, t.sprite);
    o->AddInt("frame", t.frame, 0);
    o->AddBool("animate", t.animate, 0);
    o->AddBool("stretch", t.stretch, 0);
    o->AddBool("random", t.random, 0);
    o->AddInt("shape", t.shape, 0);
    o->AddReal("size_xmin", t.size_xmin, 0);
    o->AddReal("size_xmax", t.size_xmax, 0);
    o->AddReal("size_ymin", t.size_ymin, 0);
    o->AddReal("size_ymax", t.size_ymax, 0);
    o->AddReal("size_xincr", t.size_xincr, 0);
    o->AddReal("size_yincr", t.size_yincr, 0);
    o->AddReal("size_xwiggle", t.size_xwiggle, 0);
    o->AddReal("size_ywiggle", t.size_ywiggle, 0);
    o->AddReal("xscale", t.xscale, 0);
    o->AddReal("yscale", t.yscale, 0);
    o->AddInt("life_min", t.life_min, 0);
    o->AddInt("life_max", t.life_max, 0);
    AddHandle(o, "death_type", RefType_ParticleType, t.death_type);
    o->AddInt("death_number", t.death_number, 0);
    AddHandle(o, "step_type", RefType_ParticleType, t.step_type);
    o->AddInt("step_number", t.step_number, 0);
    o->AddReal("speed_min", t.speed_min, 0);
    o->AddReal("speed_max", t.speed_max, 0);
    o->AddReal("speed_incr", t.speed_incr, 0);
    o->AddReal("speed_wiggle", t.speed_wiggle, 0);
    o->AddReal("dir_min", t.dir_min, 0);
    o->AddReal("dir_max", t.dir_max, 0);
    o->AddReal("dir_incr", t.dir_incr, 0);
    o->AddReal("dir_wiggle", t.dir_wiggle, 0);
    o->AddReal("grav_amount", t.grav_amount, 0);
    o->AddReal("grav_dir", t.grav_dir, 0);
    o->AddReal("ang_min", t.ang_min, 0);
    o->AddReal("ang_max", t.ang_max, 0);
    o->AddReal("ang_incr", t.ang_incr, 0);
    o->AddReal("ang_wiggle", t.ang_wiggle, 0);
    o->AddBool("ang_relative", t.ang_relative, 0);
    o->AddInt("color_mode", t.color_mode, 0);
    static constexpr const char* kColours[6] = {"color1", "color2", "color3", "color4", "color5", "color6"};
    // All six entries are written whatever color_mode says, so the mode decides which ones matter.
    // The unsigned cast keeps a word with its top bit set from showing as a negative number.
    for (int i = 0; i < 6; ++i) o->AddReal(kColours[i], static_cast<uint32_t>(t.color[i]), 0);
    o->AddReal("alpha1", t.alpha1, 0);
    o->AddReal("alpha2", t.alpha2, 0);
    o->AddReal("alpha3", t.alpha3, 0);
    o->AddBool("additive", t.additive, 0);
}

// The index is the emitter's place in the described list, for an asset too, where it is not the
// template's id. ofSystem tells a live emitter from a template, which matters for the type at the
// end.
void DescribeEmitter(ZQObjectBase* o, int32_t index, const ParticleEmitter& e, bool ofSystem)
{
    AddHandle(o, "ind", RefType_ParticleEmitter, index);
    o->AddString("name", e.name ? e.name->c_str() : "", 0);
    o->AddInt("mode", e.mode, 0);
    o->AddReal("number", e.number, 0);
    o->AddBool("relative", e.relative, 0);
    o->AddReal("delay_min", e.delay_min, 0);
    o->AddReal("delay_max", e.delay_max, 0);
    o->AddInt("delay_unit", e.delay_unit, 0);
    o->AddReal("interval_min", e.interval_min, 0);
    o->AddReal("interval_max", e.interval_max, 0);
    o->AddInt("interval_unit", e.interval_unit, 0);
    o->AddReal("xmin", e.xmin, 0);
    o->AddReal("xmax", e.xmax, 0);
    o->AddReal("ymin", e.ymin, 0);
    o->AddReal("ymax", e.ymax, 0);
    o->AddInt("distribution", e.distribution, 0);
    o->AddInt("shape", e.shape, 0);
    o->AddBool("enabled", e.enabled, 0);
    // The lookup gives null for an index out of range or a destroyed type, and parttype is then
    // undefined. A template with number 0 still shows its type; a live emitter with number 0 does
    // not.
    const ParticleType* t = ParticleType_Get(e.parttype);
    // An emitter of a system that was never given a number emits nothing: no type.
    if (t == nullptr || (ofSystem && !(e.number != 0))) {
        RValue undefined;
        undefined.kind = KIND_UNDEFINED;
        undefined.flags = 0;
        undefined.v64 = 0;
        o->AddValue("parttype", &undefined, 0);
        return;
    }
    RValue typeValue;
    typeValue.flags = 0;
    // The type is described in full inside each emitter, so two emitters sharing type 4 get two
    // separate structs, both with "ind" naming type 4.
    DescribeType(NewStruct(&typeValue), e.parttype, *t);
    o->AddValue("parttype", &typeValue, 0);
}

} // namespace

void ParticleSystem_BuildInfo(RValue& result, int32_t id, bool asSystem)
{
    const ParticleSystem* s = asSystem ? ParticleSystem_Get(id) : nullptr;
    const ParticleSystemAsset* a = asSystem ? nullptr : ParticleSystemAsset_Get(id);
    // Leaves result exactly as the caller passed it, so the caller provides the undefined value.
    if (s == nullptr && a == nullptr) return;
    // These pointers lead into the emitter storage of the system or the template table, so neither
    // may be changed until the last emitter has been described.
    std::vector<const ParticleEmitter*> emitters;
    if (s != nullptr) {
        for (const ParticleEmitter& e : s->emitters) emitters.push_back(&e);
    } else {
        // An asset's emitters are gathered back to front: ids 10, 11, 12 are listed as 12, 11, 10,
        // so "ind" 0 is template 12. Ids without a template are skipped and leave no gap in the
        // list.
        for (size_t k = a->emitters.size(); k-- > 0;) {
            if (const ParticleEmitter* t = ParticleEmitterTemplate_Get(a->emitters[k])) emitters.push_back(t);
        }
    }
    result.flags = 0;
    ZQObjectBase* o = NewStruct(&result);
    // A live system takes its name from the asset it records. If that index finds no asset, or the
    // asset is unnamed, the name is an empty string.
    const ParticleSystemAsset* from = s != nullptr ? ParticleSystemAsset_Get(s->asset) : a;
    o->AddString("name", from != nullptr && from->name ? from->name->c_str() : "", 0);
    if (s != nullptr) {
        o->AddReal("xorigin", s->xorigin, 0);
        o->AddReal("yorigin", s->yorigin, 0);
        o->AddReal("xdraw", s->xdraw, 0);
        o->AddReal("ydraw", s->ydraw, 0);
        o->AddBool("oldtonew", s->oldtonew, 0);
        o->AddBool("global_space", s->global_space, 0);
        o->AddReal("angle", s->angle, 0);
        o->AddReal("color", static_cast<uint32_t>(s->color), 0);
    } else {
        o->AddInt("xorigin", a->xorigin, 0);
        o->AddInt("yorigin", a->yorigin, 0);
        // An asset has no draw position, so zeros stand in to keep the members present. The angle
        // and color members are added for live systems alone.
        o->AddReal("xdraw", 0, 0);
        o->AddReal("ydraw", 0, 0);
        // The asset stores the opposite flag: newtoold 0 is reported as oldtonew true, the reverse
        // of the conversion in F_ParticleAdd.
        o->AddBool("oldtonew", a->newtoold == 0, 0);
        o->AddBool("global_space", a->global_space, 0);
    }
    // With no emitters the member is the number 0 and not an empty array, so a script must check
    // before indexing it.
    if (emitters.empty()) {
        o->AddReal("emitters", 0, 0);
        return;
    }
    // Starts as undefined, and the first writable element requested below turns it into an array.
    RValue list;
    list.kind = KIND_UNDEFINED;
    list.flags = 0;
    list.v64 = 0;
    // The highest index is written first, so the array reaches its full length with the first
    // write: three emitters are stored as 2, 1, 0.
    for (size_t i = emitters.size(); i-- > 0;) {
        RValue* element = Array_GetWritableElement(&list, static_cast<int32_t>(i));
        if (element == nullptr) break;
        RValue item;
        item.flags = 0;
        DescribeEmitter(NewStruct(&item), static_cast<int32_t>(i), *emitters[i], s != nullptr);
        element->SetObject(item.pObj);
    }
    // The struct must take the array before the local value lets go of it on the next line.
    o->AddValue("emitters", &list, 0);
    list.Free();
}

void F_ParticleAdd(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc != 1) {
        ReportRuntimeError("%s: Illegal argument count expected 1 got %d", Name(), argc);
        return;
    }
    if (args[0].Kind() != KIND_STRUCT || args[0].pObj == nullptr) {
        ReportRuntimeError("%s argument 0 invalid type (%s) needs to be a struct", Name(), RValue_KindName(&args[0]));
        return;
    }
    // From here on a failed return uses up an asset index through the destructor. The two argument
    // checks above come before it and use up none.
    Build build;
    const Reader system(args[0].pObj, "");
    // An origin is cut toward zero and clamped to 32 bits below: 12.9 becomes 12 and -12.9 becomes
    // -12.
    double origin[2] = {0, 0};
    // A struct without this member means old to new, stored as newtoold 0.
    bool oldtonew = true;
    if (!system.Number("xorigin", &origin[0]) || !system.Number("yorigin", &origin[1]) ||
        !system.Truth("oldtonew", &oldtonew) || !system.Truth("global_space", &build.asset.global_space)) {
        return;
    }
    build.asset.xorigin = static_cast<int32_t>(std::clamp<int64_t>(Real_ToInt64Saturated(origin[0]), INT32_MIN, INT32_MAX));
    build.asset.yorigin = static_cast<int32_t>(std::clamp<int64_t>(Real_ToInt64Saturated(origin[1]), INT32_MIN, INT32_MAX));
    build.asset.newtoold = oldtonew ? 0 : 1;
    // A struct without emitters is accepted and gives an asset with none. An empty or null array
    // does the same.
    if (const RValue* list = Member(args[0].pObj, "emitters")) {
        if (list->Kind() != KIND_ARRAY) {
            system.Fail("emitters", *list, "an array");
            return;
        }
        const int32_t count = list->pArray != nullptr ? list->pArray->Length() : 0;
        for (int32_t i = 0; i < count; ++i) {
            const RValue& item = *list->pArray->At(i);
            // Gives the zero-based position in errors, so the third entry is "emitters[2]".
            const std::string path = "emitters[" + std::to_string(i) + "]";
            if (item.Kind() != KIND_STRUCT || item.pObj == nullptr) {
                ReportRuntimeError("%s %s invalid type (%s) needs to be a struct", Name(), path.c_str(),
                                   RValue_KindName(&item));
                return;
            }
            ParticleEmitter e;
            // An emitter without a mode keeps -1, which the mode list in ReadEmitter accepts.
            e.mode = -1;
            if (!ReadEmitter(Reader(item.pObj, path), path, item.pObj, &build, &e)) return;
            build.templates.push_back(std::move(e));
        }
    }
    // Everything read: the asset and its templates join the tables.
    for (const ParticleEmitter& e : build.templates) {
        // The id goes into both lists: one says which emitters the asset has, the other which of
        // them it owns.
        const int32_t id = ParticleEmitterTemplate_Add(e);
        build.asset.emitters.push_back(id);
        build.asset.owned_emitters.push_back(id);
    }
    // Types that emitters named by reference are left out, so the asset owns just those made from
    // its own struct.
    build.asset.owned_types = build.types;
    build.kept = true;
    SetHandle(result, RefType_ParticleAsset, ParticleSystemAsset_Append(std::move(build.asset)));
}

void F_ParticleDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // A negative index means there is nothing to free, and the table is left alone.
    const int32_t asset = Asset(args, 0);
    if (asset >= 0) ParticleSystemAsset_Free(asset);
}

void F_ParticleExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Reads the reference directly and not through Asset, so a result is set for whatever index
    // comes back; the validity check decides the answer.
    const int32_t asset = Arg_GetRefIndex(args, 0, RefType_ParticleAsset, 0, nullptr, true, true);
    SetTruth(result, ParticleSystemAsset_IsValid(asset));
}

void F_ParticleGetInfo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const RValue& a = args[0];
    // Only a reference tagged as a particle system is taken as a live system. Anything else, plain
    // numbers included, goes to the asset lookup, so the number 3 means asset 3.
    if (a.Kind() == KIND_REF && static_cast<int32_t>(a.v64 >> 32) == RefType_ParticleSystem) {
        const int32_t s = System(args, 0);
        if (s >= 0) ParticleSystem_BuildInfo(result, s, true);
        return;
    }
    const int32_t asset = Asset(args, 0);
    if (asset >= 0) ParticleSystem_BuildInfo(result, asset, false);
}

void F_SystemGetInfo(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Unlike F_ParticleGetInfo, the argument is always read as a system. With a negative index
    // result stays untouched.
    const int32_t s = System(args, 0);
    if (s >= 0) ParticleSystem_BuildInfo(result, s, true);
}
