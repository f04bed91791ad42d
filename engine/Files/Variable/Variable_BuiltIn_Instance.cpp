// Per-instance built-in variables that read and write the instance record's
// own fields and flags.

#include <cstring>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Variable/Variable_BuiltIn_Getters.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"

using namespace BuiltinSupport;

namespace {

// ---- shapes shared by many variables -------------------------------------------------

bool GetFloatField(CInstance* self, float CInstance::*field, RValue* out)
{
    // The member pointer picks which float to read, so one body serves all the plain float
    // variables below. When AsInstance yields null the getter returns false and out is left as it
    // was.
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, static_cast<double>(instance->*field));
    return true;
}

// Nothing is recomputed after the store. A field whose change must refresh other state needs its
// own setter, as ImageAlpha has.
bool SetFloatField(CInstance* self, float CInstance::*field, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // The value arrives as a double and is kept as a float, so it can read back slightly changed:
    // 0.1 comes back as about 0.100000001.
    instance->*field = static_cast<float>(Real(value));
    return true;
}

// The bit argument is a mask, not a bit position. The result is exactly 1 or 0, wherever the bit
// sits in the word.
bool GetFlag(CInstance* self, uint32_t bit, RValue* out)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, (instance->m_Instflags & bit) != 0 ? 1.0 : 0.0);
    return true;
}

// The value narrowed to a float and rounded: non-zero sets the bit, zero
// clears it.
bool SetFlagFromRounded(CInstance* self, uint32_t bit, const RValue* value)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // Rounding comes before the test, so a small fraction does not count as true: 0.3 becomes 0
    // and clears the bit, while 0.7 and -1 set it.
    if (RoundFloat(Real(value)) != 0.0) {
        instance->m_Instflags |= bit;
    } else {
        instance->m_Instflags &= ~bit;
    }
    return true;
}

// Alarm indices outside 0 .. 11 select alarm 0 (an unsigned comparison, so
// negative indices too).
int32_t AlarmIndex(int32_t index)
{
    // For example 11 stays 11, 12 becomes 0, and -1 turns into 4294967295 and so becomes 0 as
    // well. Both Alarm accessors pass through here, so a write to alarm 12 overwrites alarm 0
    // instead of failing.
    return static_cast<uint32_t>(index) < static_cast<uint32_t>(INSTANCE_ALARM_COUNT) ? index : 0;
}

} // namespace

LH_BUILTIN_GETTER(Xprevious) { return GetFloatField(self, &CInstance::i_xprevious, out); }
LH_BUILTIN_SETTER(Xprevious) { return SetFloatField(self, &CInstance::i_xprevious, value); }
LH_BUILTIN_GETTER(Yprevious) { return GetFloatField(self, &CInstance::i_yprevious, out); }
LH_BUILTIN_SETTER(Yprevious) { return SetFloatField(self, &CInstance::i_yprevious, value); }
LH_BUILTIN_GETTER(Xstart) { return GetFloatField(self, &CInstance::i_xstart, out); }
LH_BUILTIN_SETTER(Xstart) { return SetFloatField(self, &CInstance::i_xstart, value); }
LH_BUILTIN_GETTER(Ystart) { return GetFloatField(self, &CInstance::i_ystart, out); }
LH_BUILTIN_SETTER(Ystart) { return SetFloatField(self, &CInstance::i_ystart, value); }
LH_BUILTIN_GETTER(Friction) { return GetFloatField(self, &CInstance::i_friction, out); }
LH_BUILTIN_SETTER(Friction) { return SetFloatField(self, &CInstance::i_friction, value); }
LH_BUILTIN_GETTER(Gravity) { return GetFloatField(self, &CInstance::i_gravity, out); }
LH_BUILTIN_SETTER(Gravity) { return SetFloatField(self, &CInstance::i_gravity, value); }
LH_BUILTIN_GETTER(GravityDirection) { return GetFloatField(self, &CInstance::i_gravitydir, out); }
LH_BUILTIN_SETTER(GravityDirection) { return SetFloatField(self, &CInstance::i_gravitydir, value); }
LH_BUILTIN_GETTER(ImageSpeed) { return GetFloatField(self, &CInstance::i_imagespeed, out); }
LH_BUILTIN_SETTER(ImageSpeed) { return SetFloatField(self, &CInstance::i_imagespeed, value); }

LH_BUILTIN_GETTER(InCollisionTree) { return GetFlag(self, INSTANCE_FLAG_IN_COLLISION_TREE, out); }

LH_BUILTIN_GETTER(ObjectIndex)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // The result is a typed reference, not a plain number as SetNumber would give.
    SetRef(out, RefType_Object, instance->i_objectindex);
    return true;
}

LH_BUILTIN_GETTER(Id)
{
    // Real instances are tried first; the struct case below is reached only when self is not one.
    CInstance* instance = AsInstance(self);
    if (instance != nullptr) {
        SetRef(out, RefType_Instance, instance->m_ID);
        return true;
    }
    // A plain struct has no instance id.
    ZQObjectBase* object = Instance_AsObject(self);
    // The class name is checked for null first because strcmp must not be given a null pointer.
    if (object != nullptr && object->m_ClassName != nullptr && std::strcmp(object->m_ClassName, "Object") == 0) {
        // Here -1 is a plain number, whereas an instance gets a typed reference.
        SetNumber(out, -1.0);
        return true;
    }
    // Any other kind of self has no id at all: the read fails and out is not written.
    return false;
}

LH_BUILTIN_GETTER(Alarm)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    SetNumber(out, static_cast<double>(instance->GetAlarm(AlarmIndex(index))));
    return true;
}

LH_BUILTIN_SETTER(Alarm)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    instance->SetAlarm(AlarmIndex(index), TruncToInt32(Real(value)));
    return true;
}

LH_BUILTIN_GETTER(Visible) { return GetFlag(self, INSTANCE_FLAG_VISIBLE, out); }
LH_BUILTIN_SETTER(Visible) { return SetFlagFromRounded(self, INSTANCE_FLAG_VISIBLE, value); }
LH_BUILTIN_GETTER(Managed) { return GetFlag(self, INSTANCE_FLAG_MANAGED, out); }

LH_BUILTIN_GETTER(CollisionSpace)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    double space = 0.0;
    // Two flags are folded into one number. The flag for space 2 is tested first, so it wins if
    // both are set, and 0 means that neither is.
    if ((instance->m_Instflags & INSTANCE_FLAG_COLLISION_SPACE_2) != 0) {
        space = 2.0;
    } else if ((instance->m_Instflags & INSTANCE_FLAG_COLLISION_SPACE_1) != 0) {
        space = 1.0;
    }
    SetNumber(out, space);
    return true;
}

LH_BUILTIN_GETTER(Persistent) { return GetFlag(self, INSTANCE_FLAG_PERSISTENT, out); }
LH_BUILTIN_SETTER(Persistent) { return SetFlagFromRounded(self, INSTANCE_FLAG_PERSISTENT, value); }

LH_BUILTIN_GETTER(ImageAlpha) { return GetFloatField(self, &CInstance::i_imagealpha, out); }

LH_BUILTIN_SETTER(ImageAlpha)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    instance->i_imagealpha = static_cast<float>(Real(value));
    // This call takes no arguments and can only look at the instance itself, so it has to come
    // after the new alpha is stored.
    instance->UpdateUntransformedFlag();
    return true;
}

LH_BUILTIN_GETTER(ImageBlend)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // A double holds every 32-bit integer exactly, so no colour bits are lost here; a float would
    // keep only 24 significant bits.
    SetNumber(out, static_cast<double>(instance->i_imageblend));
    return true;
}

LH_BUILTIN_SETTER(ImageBlend)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    instance->i_imageblend = Arg_GetUInt32(value, 0);
    // As with alpha, the refresh must follow the store so that it sees the new blend.
    instance->UpdateUntransformedFlag();
    return true;
}

LH_BUILTIN_GETTER(DeltaTime)
{
    // self is not used, so this succeeds without an instance, although the catalogue lists the
    // variable among the per-instance ones.
    SetNumber(out, static_cast<double>(MainLoop_GetDeltaTime()));
    return true;
}

LH_BUILTIN_GETTER(WebglEnabled)
{
    SetNumber(out, 1.0);
    return true;
}

LH_BUILTIN_GETTER(InSequence) { return GetFlag(self, INSTANCE_FLAG_IN_SEQUENCE, out); }
LH_BUILTIN_GETTER(DrawnBySequence) { return GetFlag(self, INSTANCE_FLAG_DRAWN_BY_SEQUENCE, out); }

LH_BUILTIN_SETTER(DrawnBySequence)
{
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return false;
    // This goes through Arg_GetBool and not through the rounding in SetFlagFromRounded, so do not
    // assume that fractions are treated as they are for Visible and Persistent.
    if (Arg_GetBool(value, 0)) {
        instance->m_Instflags |= INSTANCE_FLAG_DRAWN_BY_SEQUENCE;
    } else {
        instance->m_Instflags &= ~INSTANCE_FLAG_DRAWN_BY_SEQUENCE;
    }
    return true;
}
