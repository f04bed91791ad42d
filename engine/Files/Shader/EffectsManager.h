#pragma once
// The layer-effects manager: effect descriptions by name, the effect
// instances layers hold (an EffectInstance wraps the effect object), their
// step once a frame however many layers share them, and a pool of
// temporary surfaces reused by size. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/Files/Code/Object/ObjectBase.h"

struct EffectInfo;
class CRoom;
struct CLayer;

constexpr int32_t ZQOBJECT_KIND_FILTER_HOST = 21;
constexpr int32_t ZQOBJECT_KIND_EFFECT_INSTANCE = 22;

// The FX value layers and scripts hold: the effect object (a filter host or
// a script effect's struct), its description, a serial number and the
// frame it last stepped in.
class EffectInstance final : public ZQObjectBase {
public:
    EffectInstance(ZQObjectBase* effect, EffectInfo* info);
    bool Mark(uint32_t* markBits, int32_t bitCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCReleaseLists* lists) override;

    RValue m_Effect{};  // struct value of the effect object
    EffectInfo* m_pInfo; // owned by the manager
    int32_t m_Serial;
    int64_t m_LastStep = -1;
};

// ---- descriptions ------------------------------------------------------------------

// Stores a description under a name, replacing (and freeing) one stored before.
void EffectsManager_AddInfo(const char* name, std::unique_ptr<EffectInfo> info);
// The stored description; else one from the global "<name>_info", else a
// default made from the name (script effects for "effect_" and "_effect_",
// filters otherwise); stored for the next lookup.
EffectInfo* EffectsManager_FindInfo(const char* name);
// Every description forgotten (a new game data, tests).
void EffectsManager_FreeInfos();

// ---- instances -------------------------------------------------------------------------

// A new instance for the effect, or null when its shader or constructor
// script does not exist.
EffectInstance* EffectsManager_CreateInstance(const char* name);
// The effect instance a value holds, or null.
EffectInstance* Effect_GetInstance(const RValue& value);
// The effect object (a filter host or a script effect's struct) of an FX
// value, or null.
ZQObjectBase* Effect_GetObject(const RValue& value);
// Sets the members of the description's parameters that have defaults.
void EffectInstance_InitParameters(EffectInstance* instance);
// Sets one member from room-data values (the LayerFxValue_ types of
// Layer_Types.h; count values, an array for two or more; texts name sprites).
void EffectInstance_SetParameter(EffectInstance* instance, const char* name, int32_t type, int32_t count,
                                 const void* values);
// Calls the named member of an effect object when it is callable, found on
// the object or along its prototype chain (a filter host's methods are on
// its prototype, as for any script calling them); nothing otherwise.
void Effect_CallMethod(ZQObjectBase* effect, const char* method, int argc, RValue* args);
// A float parameter value turned into its time phase: with a period p > 0
// and v != 0, sign(v) x fmod(t, p / |v|) / (p / |v|) for t seconds.
double Effect_TimeModulated(double value, double period, double seconds);

// Gives a layer its effect from its room data, or from its name.
void EffectsManager_InitLayer(CRoom* room, CLayer* layer);
// One frame of effect stepping in a room (null: the current room).
void EffectsManager_StepRoom(CRoom* room);
// Calls the method on the effect of every effect layer of a room.
void EffectsManager_CallRoomMethod(const char* method, CRoom* room, bool visibleOnly);
// Frames stepped so far.
int64_t EffectsManager_Frame();

// ---- what the fx built-ins ask (false when the value holds no effect with a
// description, or the name is not a declared parameter) ----------------------------

// An array of the parameter names, in description order.
bool Effect_GetParameterNames(const RValue& fx, RValue* out);
bool Effect_GetParameter(const RValue& fx, const char* name, RValue* out);
// A new struct of class "EffectParameterObject" holding every parameter member.
bool Effect_GetParameters(const RValue& fx, RValue* out);
// Any member of the effect object ("qvAffectsSingleLayerOnly" among them).
bool Effect_GetMemberValue(const RValue& fx, const char* name, RValue* out);
// A number, or a copy of an array of numbers, converted to the parameter's type.
bool Effect_SetParameterValue(const RValue& fx, const char* name, const RValue& value);
// Each declared parameter present in the struct.
bool Effect_SetParameters(const RValue& fx, const RValue& values);

// ---- temporary surfaces ---------------------------------------------------------------

int32_t EffectsManager_AcquireTempSurface(int32_t width, int32_t height);
void EffectsManager_ReleaseTempSurface(int32_t surface);
// Surfaces in the pool, in use or not.
int32_t EffectsManager_PoolCount();
