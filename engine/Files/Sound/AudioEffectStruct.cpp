// Effect structs.

#include "engine/Files/Sound/AudioEffectStruct.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Audio_InterfaceState.h"
#include "engine/ZQAL/src/Audio_Main.h"

namespace {

// Gives scripts one native class per effect kind and keeps each struct's values mirrored in the
// library effects made from it. A member access looks its name up in the kind's parameter table;
// reads come from m_values, and writes go through SetParameter, which clamps, stores and forwards
// to the ids in m_live. CreateLibraryEffect adds to that list, and RemoveLibraryEffect or the
// collector's ClearWeakRefs takes ids out again. AudioEffectStruct_Create must size the values
// before setting any, and for an equaliser it calls itself once per band.
const char* const BandNames[AudioEffectStruct_EQBands] = {"locut", "loshelf", "eq1", "eq2",
                                                         "eq3",   "eq4",     "hishelf", "hicut"};
// Runs parallel to BandNames, BandDefaults and the GetBandMember numbers in EQMembers. Band 1, for
// example, is "loshelf", a low shelf that defaults to 200 Hz. Reordering one means reordering them
// all.
const int32_t BandKinds[AudioEffectStruct_EQBands] = {AudioEffect_HPF2,   AudioEffect_LoShelf, AudioEffect_PeakEQ,
                                                      AudioEffect_PeakEQ, AudioEffect_PeakEQ,  AudioEffect_PeakEQ,
                                                      AudioEffect_HiShelf, AudioEffect_LPF2};

// Names the kinds whose parameter 1 is a frequency, which SetParameter limits by the output rate
// instead of the table's maximum.
bool IsFilter(int32_t type)
{
    return type == AudioEffect_HPF2 || type == AudioEffect_LPF2 || type == AudioEffect_PeakEQ ||
           type == AudioEffect_HiShelf || type == AudioEffect_LoShelf;
}

double ToReal(const RValue& v) { return v.Kind() == KIND_NUMBER ? v.val : RValue_ToReal(&v); }

AudioEffectStruct* EffectSelf(CInstance* self) { return AudioEffectStruct_FromObject(reinterpret_cast<ZQObjectBase*>(self)); }

// Looks the name up per kind, because one accessor serves several classes and the same name can
// sit at different positions in their tables. With -1 the accessors do nothing.
int32_t ParamIndex(const AudioEffectStruct& effect, const char* name)
{
    int32_t count = 0;
    const AudioEffectParamInfo* table = effect.GetParameterTable(&count);
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(table[i].name, name) == 0) return i;
    return -1;
}

// ---- members ----------------------------------------------------------------------------

void GetParam(const char* name, RValue& result, CInstance* self)
{
    AudioEffectStruct* effect = EffectSelf(self);
    if (effect == nullptr) return;
    const int32_t index = ParamIndex(*effect, name);
    if (index < 0) return;
    // Reads the struct's own copy, so the answer is available even when no library effect exists.
    const double value = effect->GetParameterValues()[static_cast<size_t>(index)];
    // Parameter 0 is the bypass switch and reaches scripts as a bool; the others are reals.
    if (index == 0) result.InitBool(value != 0.0);
    else result.InitReal(value);
}

void SetParam(const char* name, CInstance* self, int argc, RValue* args)
{
    AudioEffectStruct* effect = EffectSelf(self);
    if (effect == nullptr || argc < 1) return;
    const int32_t index = ParamIndex(*effect, name);
    if (index < 0) return;
    if (index == 0) effect->SetParameter(0, RValue_ToBool(&args[0]) ? 1.0 : 0.0);
    else effect->SetParameter(index, static_cast<float>(ToReal(args[0])));
}

void GetType(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    if (AudioEffectStruct* effect = EffectSelf(self)) result.InitInt32(effect->GetType());
}

// The band number is a template argument because the accessor signature has no place to pass it.
// Each band member therefore gets its own function.
template <int Band>
void GetBandMember(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    AudioEffectStruct* effect = EffectSelf(self);
    AudioEffectStruct* band = effect != nullptr ? effect->GetBand(Band) : nullptr;
    if (band != nullptr) result.InitObject(band);
}

// Builds the accessor names and the lookup text from one token, so they cannot drift apart.
// EFFECT_PARAM(gain) defines Get_gain and Set_gain, which both look up "gain".
#define EFFECT_PARAM(member)                                                                                         \
    void Get_##member(RValue& r, CInstance* s, CInstance*, int, RValue*) { GetParam(#member, r, s); }               \
    void Set_##member(RValue&, CInstance* s, CInstance*, int n, RValue* a) { SetParam(#member, s, n, a); }
EFFECT_PARAM(bypass)
EFFECT_PARAM(gain)
EFFECT_PARAM(factor)
EFFECT_PARAM(resolution)
EFFECT_PARAM(mix)
EFFECT_PARAM(time)
EFFECT_PARAM(feedback)
EFFECT_PARAM(cutoff)
EFFECT_PARAM(q)
EFFECT_PARAM(size)
EFFECT_PARAM(damp)
EFFECT_PARAM(rate)
EFFECT_PARAM(intensity)
EFFECT_PARAM(offset)
EFFECT_PARAM(shape)
EFFECT_PARAM(freq)
EFFECT_PARAM(ingain)
EFFECT_PARAM(threshold)
EFFECT_PARAM(ratio)
EFFECT_PARAM(attack)
EFFECT_PARAM(release)
EFFECT_PARAM(outgain)
#undef EFFECT_PARAM

#define MEMBER(name) {#name, Get_##name, Set_##name}
constexpr NativeClassMember TypeMember{"type", GetType, nullptr};
const NativeClassMember BitcrusherMembers[] = {TypeMember, MEMBER(bypass), MEMBER(gain), MEMBER(factor),
                                               MEMBER(resolution), MEMBER(mix)};
const NativeClassMember DelayMembers[] = {TypeMember, MEMBER(bypass), MEMBER(time), MEMBER(feedback), MEMBER(mix)};
const NativeClassMember GainMembers[] = {TypeMember, MEMBER(bypass), MEMBER(gain)};
// Shared by the high-pass and low-pass kinds.
const NativeClassMember PassMembers[] = {TypeMember, MEMBER(bypass), MEMBER(cutoff), MEMBER(q)};
const NativeClassMember ReverbMembers[] = {TypeMember, MEMBER(bypass), MEMBER(size), MEMBER(damp), MEMBER(mix)};
const NativeClassMember TremoloMembers[] = {TypeMember,      MEMBER(bypass), MEMBER(rate), MEMBER(intensity),
                                            MEMBER(offset), MEMBER(shape)};
// Shared by the peak, high-shelf and low-shelf kinds, which differ only in class name and type.
const NativeClassMember BandMembers[] = {TypeMember, MEMBER(bypass), MEMBER(freq), MEMBER(q), MEMBER(gain)};
// The bands have no setter, so a script cannot replace one. It can still change a band's
// parameters through the struct it reads here.
const NativeClassMember EQMembers[] = {
    TypeMember,
    MEMBER(bypass),
    {"locut", GetBandMember<0>, nullptr},
    {"loshelf", GetBandMember<1>, nullptr},
    {"eq1", GetBandMember<2>, nullptr},
    {"eq2", GetBandMember<3>, nullptr},
    {"eq3", GetBandMember<4>, nullptr},
    {"eq4", GetBandMember<5>, nullptr},
    {"hishelf", GetBandMember<6>, nullptr},
    {"hicut", GetBandMember<7>, nullptr},
};
const NativeClassMember CompressorMembers[] = {TypeMember,        MEMBER(bypass),  MEMBER(ingain),
                                               MEMBER(threshold), MEMBER(ratio),   MEMBER(attack),
                                               MEMBER(release),   MEMBER(outgain)};
#undef MEMBER

// Describes one script class; the pointers refer to static data and are not owned.
struct KindClass {
    const char* className;
    const char* prototypeName;
    const NativeClassMember* members;
    int32_t memberCount;
};

// Deduces the member count from the array, so adding a member to a list needs no second edit.
template <size_t N>
constexpr KindClass Class(const char* name, const char* prototype, const NativeClassMember (&members)[N])
{
    return {name, prototype, members, static_cast<int32_t>(N)};
}

// Indexed directly by effect type, so the order must match the library's kind numbers. The two
// pass filters and the three band filters share member lists but keep separate class names.
const KindClass Classes[12] = {
    Class("BitcrusherEffect", "BitcrusherEffectPrototype", BitcrusherMembers),
    Class("DelayEffect", "DelayEffectPrototype", DelayMembers),
    Class("GainEffect", "GainEffectPrototype", GainMembers),
    Class("HPF2Effect", "HPF2EffectPrototype", PassMembers),
    Class("LPF2Effect", "LPF2EffectPrototype", PassMembers),
    Class("Reverb1Effect", "Reverb1EffectPrototype", ReverbMembers),
    Class("TremoloEffect", "TremoloEffectPrototype", TremoloMembers),
    Class("PeakEQEffect", "PeakEQEffectPrototype", BandMembers),
    Class("HiShelfEffect", "HiShelfEffectPrototype", BandMembers),
    Class("LoShelfEffect", "LoShelfEffectPrototype", BandMembers),
    Class("EQEffect", "EQEffectPrototype", EQMembers),
    Class("CompressorEffect", "CompressorEffectPrototype", CompressorMembers),
};
// One prototype per kind, shared by all structs of that kind.
ZQObjectBase* Prototypes[12] = {};

// The EQ's defaults for a band the params did not give: frequency, then
// q or the gain in decibels (with and without params).
struct BandDefault {
    double frequency;
    int32_t other; // parameter index of the second value
    // Used when the equaliser got a params struct that lacks this band: 0 dB for the gain bands,
    // or a q of 1 for the two cuts.
    double withParams;
    // Used when the equaliser got no params at all, which gives a shaped curve instead of a flat
    // one.
    double withoutParams;
    // True when the second value is a gain in decibels, which must be converted to linear before
    // it is stored.
    bool decibels;
};
// A row reads: frequency, parameter index, value with params, value without, decibels. For eq1
// that is 500 Hz and parameter 3 (gain), at 0 dB with params or -24 dB without. The cuts set
// parameter 2 (q) instead.
const BandDefault BandDefaults[AudioEffectStruct_EQBands] = {
    {10, 2, 1, 1, false},       {200, 3, 0, 12, true},   {500, 3, 0, -24, true}, {1000, 3, 0, 0, true},
    {2000, 3, 0, 0, true},      {3000, 3, 0, 0, true},   {5000, 3, 0, 18, true}, {21600, 2, 1, 1, false},
};

} // namespace

AudioEffectStruct::AudioEffectStruct(int32_t type) : ZQObjectBase(AudioEffectStruct_ObjectKind), m_type(type)
{
    // The type is not checked here and must be 0 to 11; AudioEffectStruct_Create rejects anything
    // else before constructing.
    const KindClass& k = Classes[type];
    SetupNativeClass(this, &Prototypes[type], k.className, k.prototypeName, k.members, k.memberCount);
}

AudioEffectStruct::~AudioEffectStruct() { DestroyLibraryEffects(); }

// Bands sit in a C++ array that the base class does not know about, so they are queued here.
// Otherwise an equaliser's bands could be collected while it is still alive.
bool AudioEffectStruct::Mark(uint32_t* markBits, int32_t bitCount)
{
    const bool marked = ZQObjectBase::Mark(markBits, bitCount);
    for (AudioEffectStruct* band : m_bands)
        if (band != nullptr) band->QueueMark(false);
    return marked;
}

void AudioEffectStruct::ClearWeakRefs()
{
    DestroyLibraryEffects();
    ZQObjectBase::ClearWeakRefs();
}

void AudioEffectStruct::Free(bool keepSmallMap)
{
    ClearWeakRefs();
    ReleaseMembers(keepSmallMap, nullptr);
    delete this;
}

// ClearWeakRefs must already have emptied m_live on the main thread; the destructor then finds no
// library effect to destroy.
void AudioEffectStruct::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

// Clearing the list makes a repeated call harmless, which matters because ClearWeakRefs and the
// destructor both come here.
void AudioEffectStruct::DestroyLibraryEffects()
{
    for (int32_t id : m_live) ZQAL_EffectDestroy(id);
    m_live.clear();
}

AudioEffectStruct* AudioEffectStruct::GetBand(int32_t band) const
{
    return band >= 0 && band < AudioEffectStruct_EQBands ? m_bands[band] : nullptr;
}

// Neither clamps nor checks the index: the caller must pass a valid one, and SizeValues must have
// run. Each live library effect gets the new value, so all slots holding this struct change
// together.
void AudioEffectStruct::StoreValue(int32_t index, double value)
{
    m_values[static_cast<size_t>(index)] = value;
    for (int32_t id : m_live) ZQAL_EffectSetParameter(id, index, value);
}

void AudioEffectStruct::SetParameter(int32_t index, double value)
{
    int32_t count = 0;
    const AudioEffectParamInfo* table = GetParameterTable(&count);
    if (index < 0 || index >= count) return;
    const AudioEffectParamInfo& info = table[index];
    if (index == 1 && IsFilter(m_type)) {
        // The device's rate while audio runs, else the usual 48 kHz.
        int32_t rate = 0;
        // The device is asked only while audio runs; a failed query or a rate of zero counts as
        // unknown.
        const bool known =
            AudioState_Get() == 1 && Audio_CheckResult(ZQAL_DeviceGetSampleRate(&rate)) == 0 && rate > 0;
        // At 48000 Hz the limit is 21600, and at 44100 Hz it is 19845. The hicut default of 21600
        // is therefore lowered on a 44100 Hz device.
        const double limit = 0.45 * (known ? rate : 48000.0);
        if (value > limit) value = limit;
        // Sends NaN to the minimum as well, since the comparison is false for it.
        if (!(value > info.minimum)) value = info.minimum;
        StoreValue(index, value);
        return;
    }
    if (value > info.maximum) value = info.maximum;
    if (!(value > info.minimum)) value = info.minimum; // NaN too
    // Whole-number parameters round down after clamping, so 3.7 is stored as 3.
    if (info.integer) value = std::floor(value);
    StoreValue(index, value);
}

int32_t AudioEffectStruct::CreateLibraryEffect()
{
    int32_t id = -1;
    // On failure nothing is added to m_live, so the struct never tries to update or destroy an
    // effect that was not made.
    if (Audio_CheckResult(ZQAL_EffectCreate(m_type, m_values.data(), static_cast<int32_t>(m_values.size()), &id)) !=
        0)
        return id;
    m_live.push_back(id);
    if (m_type == AudioEffect_EQ)
        for (int32_t i = 0; i < AudioEffectStruct_EQBands; ++i)
            if (m_bands[i] != nullptr) {
                // The child is recorded in the band's own m_live, so later writes to the band
                // reach it. If two slots hold the same equaliser, each band has two live children.
                const int32_t child = m_bands[i]->CreateLibraryEffect();
                // A band whose effect could not be made is left out, and the remaining bands are
                // still attached.
                if (child >= 0) ZQAL_EffectSetChild(id, i, child);
            }
    return id;
}

void AudioEffectStruct::RemoveLibraryEffect(int32_t id)
{
    // Only ids this struct created may be destroyed through it; an unknown id, or one already
    // removed, is ignored.
    auto found = std::find(m_live.begin(), m_live.end(), id);
    if (found == m_live.end()) return;
    ZQAL_EffectDestroy(id);
    m_live.erase(found);
}

AudioEffectStruct* AudioEffectStruct_FromObject(ZQObjectBase* object)
{
    if (object == nullptr || object->m_Kind != AudioEffectStruct_ObjectKind) return nullptr;
    return static_cast<AudioEffectStruct*>(object);
}

AudioEffectStruct* AudioEffectStruct_Create(int32_t kind, ZQObjectBase* params)
{
    // Keeps the kind inside Classes and Prototypes, which the constructor indexes unchecked.
    if (kind < 0 || kind > AudioEffect_Compressor) return nullptr;
    auto* effect = new AudioEffectStruct(kind);
    int32_t count = 0;
    const AudioEffectParamInfo* table = effect->GetParameterTable(&count);
    // Must come before the first SetParameter, because StoreValue writes by index and does not
    // grow the vector.
    effect->SizeValues(static_cast<size_t>(count));
    // Values arrive as scripts' numbers: single precision, as a member write
    // stores them.
    const auto given = [&](const char* name, double fallback) {
        // A missing params struct or a missing property both give the fallback.
        if (params == nullptr || !JS_HasProperty(params, name)) return fallback;
        // Frees the fetched value on every way out of the lambda, after ToReal has read it.
        struct Held {
            RValue v{};
            ~Held() { v.Free(); }
        } value;
        JS_GetProperty(params, &value.v, name);
        return ToReal(value.v);
    };
    // Given values and defaults alike pass through SetParameter, so out-of-range params are
    // clamped just as a member write would be.
    for (int32_t i = 0; i < count; ++i)
        effect->SetParameter(i, static_cast<float>(given(table[i].name, table[i].fallback)));
    // The recursion below is one level deep, because BandKinds contains no equaliser.
    if (kind != AudioEffect_EQ) return effect;

    for (int32_t band = 0; band < AudioEffectStruct_EQBands; ++band) {
        ZQObjectBase* bandParams = nullptr;
        if (params != nullptr) {
            // Only the struct's own member counts, and only when it holds a struct.
            const RValue* own = ZQObjectBase_FindSlotByName(params, BandNames[band]);
            // A band given as something other than a struct, such as a number, is treated as not
            // given.
            if (own != nullptr && own->Kind() == KIND_STRUCT) bandParams = own->pObj;
        }
        AudioEffectStruct* sub = AudioEffectStruct_Create(BandKinds[band], bandParams);
        // Applies only to bands that were not given. A given band that omits a parameter keeps the
        // default from its kind's table, not the one from BandDefaults.
        if (bandParams == nullptr) {
            const BandDefault& d = BandDefaults[band];
            sub->SetParameter(1, d.frequency);
            // With params that omit loshelf, its gain is 0 dB; with no params at all it is 12 dB.
            const double other = params != nullptr ? d.withParams : d.withoutParams;
            sub->SetParameter(d.other, d.decibels ? Audio_DbToLin(other) : other);
        }
        effect->SetBand(band, sub);
        // Reports the new reference to the collector, since SetBand only stores the pointer.
        GC_WriteBarrier(effect, sub);
    }
    return effect;
}
