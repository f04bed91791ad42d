// The effect settings as a script struct.

#include "engine/Files/Font/Font_Effects.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Code/Object/JS_Object.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Value/RValue.h"

namespace {

// Converts a font's effect settings to and from a script struct. FontEffects_Get builds a new
// struct holding every setting, and FontEffects_Set copies the members it finds back into the
// settings through the small Read helpers. A member that is absent leaves its setting alone, so a
// script can pass just the values it wants to change.
constexpr uint32_t KindStruct = 6;
// Like KindStruct, to be compared only with a kind that has been masked by RVALUE_KIND_MASK.
constexpr uint32_t KindUnset = 0xFFFFFF;

// A borrowed view of an own member; null when absent.
bool Member(ZQObjectBase* object, const char* name, RValue* out)
{
    JS_GetOwnProperty(object, out, name);
    return (out->kind & RVALUE_KIND_MASK) != KindUnset;
}

// Clamped to 0..max; a NaN becomes max.
void ReadClamped(ZQObjectBase* object, const char* name, float lo, float hi, float* field)
{
    RValue v;
    if (!Member(object, name, &v)) return;
    // The NaN test has to come first, because std::clamp would hand a NaN straight through. For
    // thickness, with limits -32 and 32, a value of 50 is stored as 32 and -40 as -32.
    const auto f = static_cast<float>(RValue_ToReal(&v));
    *field = std::isnan(f) ? hi : std::clamp(f, lo, hi);
}

// For values without limits, such as the shadow offsets, which may be negative.
void ReadFree(ZQObjectBase* object, const char* name, float* field)
{
    RValue v;
    if (Member(object, name, &v)) *field = static_cast<float>(RValue_ToReal(&v));
}

void ReadBool(ZQObjectBase* object, const char* name, bool* field)
{
    RValue v;
    if (Member(object, name, &v)) *field = RValue_ToBool(&v);
}

// Accepts both spellings of the name. The second is looked up only when the first is absent, so
// the first wins if a struct has both. The cast keeps the low 32 bits, and -1 becomes 0xFFFFFFFF.
void ReadColour(ZQObjectBase* object, const char* colour, const char* color, uint32_t* field)
{
    RValue v;
    if (!Member(object, colour, &v) && !Member(object, color, &v)) return;
    *field = static_cast<uint32_t>(RValue_ToInt64(&v));
}

} // namespace

void FontEffects_Get(const FontEffects& e, RValue* result)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // On this path result is left as the caller passed it in.
    if (object == nullptr) return;
    // Must come before the next call, which is given the value and not the object.
    result->InitObject(object);
    ZQObjectBase_InitAsStruct(result);
    object->AddReal("thickness", e.thickness, 0);
    // Only one spelling is written, the one ReadColour tries first, so a struct from here can be
    // edited and passed back to FontEffects_Set.
    object->AddReal("coreColour", e.coreColour, 0);
    object->AddReal("coreAlpha", e.coreAlpha, 0);
    object->AddBool("glowEnable", e.glowEnable, 0);
    object->AddReal("glowStart", e.glowStart, 0);
    object->AddReal("glowEnd", e.glowEnd, 0);
    object->AddReal("glowColour", e.glowColour, 0);
    object->AddReal("glowAlpha", e.glowAlpha, 0);
    object->AddBool("outlineEnable", e.outlineEnable, 0);
    object->AddReal("outlineDistance", e.outlineDistance, 0);
    object->AddReal("outlineColour", e.outlineColour, 0);
    object->AddReal("outlineAlpha", e.outlineAlpha, 0);
    object->AddBool("dropShadowEnable", e.dropShadowEnable, 0);
    object->AddReal("dropShadowSoftness", e.dropShadowSoftness, 0);
    object->AddReal("dropShadowOffsetX", e.dropShadowOffsetX, 0);
    object->AddReal("dropShadowOffsetY", e.dropShadowOffsetY, 0);
    object->AddReal("dropShadowColour", e.dropShadowColour, 0);
    object->AddReal("dropShadowAlpha", e.dropShadowAlpha, 0);
}

void FontEffects_Set(FontEffects& e, const RValue* settings)
{
    // Anything but a struct is ignored without an error and changes no setting.
    if (settings == nullptr || (settings->kind & RVALUE_KIND_MASK) != KindStruct || settings->pObj == nullptr) return;
    ZQObjectBase* o = settings->pObj;
    ReadClamped(o, "thickness", -32.0f, 32.0f, &e.thickness);
    ReadColour(o, "coreColour", "coreColor", &e.coreColour);
    ReadClamped(o, "coreAlpha", 0.0f, 1.0f, &e.coreAlpha);
    ReadBool(o, "glowEnable", &e.glowEnable);
    // The two glow distances are limited separately; neither is checked against the other.
    ReadClamped(o, "glowStart", 0.0f, 64.0f, &e.glowStart);
    ReadClamped(o, "glowEnd", 0.0f, 64.0f, &e.glowEnd);
    ReadColour(o, "glowColour", "glowColor", &e.glowColour);
    ReadClamped(o, "glowAlpha", 0.0f, 1.0f, &e.glowAlpha);
    ReadBool(o, "outlineEnable", &e.outlineEnable);
    ReadClamped(o, "outlineDistance", 0.0f, 64.0f, &e.outlineDistance);
    ReadColour(o, "outlineColour", "outlineColor", &e.outlineColour);
    ReadClamped(o, "outlineAlpha", 0.0f, 1.0f, &e.outlineAlpha);
    ReadBool(o, "dropShadowEnable", &e.dropShadowEnable);
    ReadClamped(o, "dropShadowSoftness", 0.0f, 64.0f, &e.dropShadowSoftness);
    ReadFree(o, "dropShadowOffsetX", &e.dropShadowOffsetX);
    ReadFree(o, "dropShadowOffsetY", &e.dropShadowOffsetY);
    ReadColour(o, "dropShadowColour", "dropShadowColor", &e.dropShadowColour);
    ReadClamped(o, "dropShadowAlpha", 0.0f, 1.0f, &e.dropShadowAlpha);
}
