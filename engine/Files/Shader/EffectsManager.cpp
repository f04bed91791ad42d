// The layer-effects manager: descriptions, effect instances and filter
// hosts, the frame step, room events and the temporary-surface pool.

#include "engine/Files/Shader/EffectsManager.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Mark.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/FunctionValue.h"
#include "engine/Files/Code/Object/ScriptRef.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Shader/Effect_Filter.h"
#include "engine/Files/Shader/Effect_Info.h"
#include "engine/Files/Shader/Effect_Layer.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

constexpr uint32_t SurfaceFormat_Rgba8 = 6;

// One surface of the temporary pool. Records are matched by exact width and height, and the vector
// keeps no order, because a removed record's place is taken by the last one.
struct PoolRecord {
    int32_t width, height, surface;
    // Frame number of the last release. It matters only while inUse is false, when StepRoom
    // measures the surface's idle time from it.
    int64_t released;
    bool inUse;
};

// State shared by the whole manager. The map owns the descriptions, while instances and filter
// hosts are handed plain pointers into it. Holding them by unique_ptr keeps those addresses stable
// when the map rehashes.
struct Manager {
    std::unordered_map<std::string, std::unique_ptr<EffectInfo>> infos;
    std::vector<PoolRecord> pool;
    // Counts calls of StepRoom, not drawn frames. Shared instances and idle pool surfaces are both
    // judged against it.
    int64_t frame = 0;
    int32_t serial = 0;
};

Manager& M()
{
    static Manager manager;
    return manager;
}

bool StartsWith(const char* text, const char* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// The description used when neither the game data nor a global gives one. For example,
// "_effect_rain" becomes a script effect built by the script "_effect_rain", while "_filter_blur"
// becomes a filter drawn by the shader "_filter_blur_shader". It has no parameters, so such an
// effect gets no defaults and the parameter setters that check the description refuse every name.
std::unique_ptr<EffectInfo> DefaultInfo(const char* name)
{
    auto info = std::make_unique<EffectInfo>();
    info->name = info->displayName = name;
    if (StartsWith(name, "effect_") || StartsWith(name, "_effect_")) {
        info->type = EffectType_Script;
        info->shaderOrScript = name;
    } else {
        info->type = EffectType_Filter;
        info->shaderOrScript = std::string(name) + "_shader";
    }
    return info;
}

// The global "<name>_info" as text, when the game declares one.
bool GlobalInfoText(const char* name, std::string* out)
{
    if (GlobalObject == nullptr) return false;
    const int32_t slot = Code_Variable_Find((std::string(name) + "_info").c_str());
    const RValue* value = slot >= 0 ? GlobalObject->FindSlot(slot) : nullptr;
    // Only a string counts. A global of that name holding a number or a struct is passed over, and
    // the caller falls back to the default description.
    if (value == nullptr || value->Kind() != KIND_STRING) return false;
    const char* text = RValueString::Text(value->pStr);
    *out = text != nullptr ? text : "";
    return true;
}

// A parameter's values as the effect object's member: one value, or an
// array of them. value(i, out) makes value i.
template <class F>
void SetMemberValues(ZQObjectBase* effect, const char* name, int32_t n, F&& value)
{
    // A count of zero or less leaves the member as it was, so an empty array does not clear a
    // parameter.
    if (effect == nullptr || name == nullptr || n <= 0) return;
    RValue member{};
    member.kind = KIND_UNDEFINED;
    // A single value is stored bare, not as an array of one: a script that sets a parameter to [5]
    // reads back 5.
    if (n < 2) {
        value(0, &member);
        effect->AddValue(name, &member, 0);
        member.Free();
        return;
    }
    std::vector<double> zeros(static_cast<size_t>(n));
    // The array is created at full length with zeros, then each element is overwritten. The loop
    // tests the kind before it touches pArray, so it writes nothing if no array was made.
    CreateArrayOfReals(&member, n, zeros.data());
    for (int32_t i = 0; member.Kind() == KIND_ARRAY && i < n; ++i) {
        RValue v{};
        v.kind = KIND_UNDEFINED;
        value(i, &v);
        member.pArray->elements[i].Assign(v);
        v.Free();
    }
    effect->AddValue(name, &member, 0);
    member.Free();
}


// "@@Dispose@@" of a script effect's struct: its own "cleanup", when it has one.
void F_ScriptEffectDispose(RValue& result, CInstance* self, CInstance*, int, RValue*)
{
    result.kind = KIND_UNDEFINED;
    ZQObjectBase* effect = Instance_AsObject(self);
    // The method is looked up when the dispose function runs, so a "cleanup" the script assigns
    // long after construction is still the one called.
    if (effect != nullptr) Effect_CallMethod(effect, "cleanup", 0, nullptr);
}

// `new` on the constructor script (a script id), as compiled code does it,
// with the manager's instance as self.
ZQObjectBase* ConstructScriptEffect(int32_t scriptId)
{
    int32_t id = -1;
    if (!Function_Find("@@NewQVLObject@@", &id)) return nullptr;
    const RFunction* newObject = Function_Get(id);
    if (newObject == nullptr || newObject->function == nullptr) return nullptr;
    RValue argument{};
    argument.InitInt32(scriptId);
    RValue made{};
    made.kind = KIND_UNDEFINED;
    CInstance* self = Layers_EnsureScriptInstance();
    newObject->function(made, self, self, 1, &argument);
    // A constructor call that gives back something other than a struct counts as a failure. The
    // value is released and the caller gets null, so no instance is made around it.
    if (made.Kind() != KIND_STRUCT || made.pObj == nullptr) {
        made.Free();
        return nullptr;
    }
    ZQObjectBase* effect = made.pObj;
    // At this point the new struct is held only by local variables, so it is rooted while the
    // dispose function is created and attached. The guard ends with this function, and the caller
    // has to root the result again.
    GCRootsGuard keep(effect);
    CScriptRef* dispose = Function_CreateNative(F_ScriptEffectDispose, 0, false);
    effect->AddObject("@@Dispose@@", dispose, 0);
    return effect;
}

// A parameter value from a script as the member holds it: floats as
// numbers, ints and bools as int32 (bools 0/1), samplers as they are.
void ConvertParameterValue(int32_t type, const RValue& from, RValue* to)
{
    // The described type decides the stored kind, not the kind the script passed. A bool parameter
    // given true is held as int32 1, and a float parameter given an int is held as a real.
    switch (type) {
    case EffectParam_Float: to->InitReal(RValue_ToReal(&from)); break;
    case EffectParam_Int: to->InitInt32(RValue_ToInt32(&from)); break;
    case EffectParam_Bool: to->InitInt32(RValue_ToBool(&from) ? 1 : 0); break;
    default: to->Assign(from); break;
    }
}

// Names are compared exactly, case included, and the first match wins if a description repeats a
// name. The pointer leads into the description's vector, so it is valid only while that vector
// stays unchanged.
const EffectParameter* FindParameter(const EffectInfo* info, const char* name)
{
    if (info == nullptr || name == nullptr) return nullptr;
    for (const EffectParameter& p : info->parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

} // namespace

// ---- instances ------------------------------------------------------------------------

EffectInstance::EffectInstance(ZQObjectBase* effect, EffectInfo* info)
    : ZQObjectBase(ZQOBJECT_KIND_EFFECT_INSTANCE), m_pInfo(info)
{
    // Flags and kind are set before the null test so that an instance made without an effect still
    // holds a well-formed undefined value, which Mark and Effect_GetObject both read.
    m_Effect.flags = 0;
    m_Effect.kind = KIND_UNDEFINED;
    if (effect != nullptr) {
        m_Effect.InitObject(effect);
        // Tells the collector that this object now refers to the effect. A new reference stored in
        // an object has to be reported this way.
        GC_WriteBarrier(this, effect);
    }
    // The serial wraps to 0 after the largest int32, never into negatives.
    const int32_t serial = M().serial;
    M().serial = serial == INT32_MAX ? 0 : serial + 1;
    m_Serial = serial;
}

bool EffectInstance::Mark(uint32_t* markBits, int32_t bitCount)
{
    // When the base class returns false, the held effect is not queued either. Otherwise queueing
    // it here is what keeps the filter host or script struct alive as long as its instance.
    if (!ZQObjectBase::Mark(markBits, bitCount)) return false;
    RValue_QueueMark(&m_Effect);
    return true;
}

// The base releases the members first, then the object deletes itself. Instances must therefore
// come from new, and nothing may touch one after this call.
void EffectInstance::Free(bool keepSmallMap)
{
    ZQObjectBase::Free(keepSmallMap);
    delete this;
}

// The same ending as Free, except that the members go through FreeDeferred, which is given the
// collector's release lists.
void EffectInstance::ThreadFree(bool keepSmallMap, GCReleaseLists* lists)
{
    FreeDeferred(keepSmallMap, lists);
    delete this;
}

// Effect instances travel in script values as ordinary structs, so the value kind alone does not
// identify one. The object's own kind is checked before the cast, and any other struct yields
// null.
EffectInstance* Effect_GetInstance(const RValue& value)
{
    if (value.Kind() != KIND_STRUCT || value.pObj == nullptr) return nullptr;
    if (value.pObj->m_Kind != ZQOBJECT_KIND_EFFECT_INSTANCE) return nullptr;
    return static_cast<EffectInstance*>(value.pObj);
}

void Effect_CallMethod(ZQObjectBase* effect, const char* method, int argc, RValue* args)
{
    if (effect == nullptr) return;
    // A filter host's methods live on its prototype; a script effect's are
    // its struct's own members.
    const int32_t slot = Code_Variable_Find(method);
    const RValue* member = nullptr;
    // The nearest object that has the member set wins. Unset cells are passed over and the search
    // moves up the prototype chain. A name with no variable slot gives a negative slot, and the
    // loop never starts.
    for (ZQObjectBase* o = effect; slot >= 0 && o != nullptr && member == nullptr; o = o->m_Prototype) {
        const RValue* cell = o->FindSlot(slot);
        if (cell != nullptr && cell->Kind() != KIND_UNSET) member = cell;
    }
    // A missing method is not an error, since effects may leave out any of them. A member that is
    // set but cannot be called also ends the call quietly, even if a prototype further up has a
    // method of that name.
    if (member == nullptr || !RValue_IsMethodOrFunction(member)) return;
    // The member may replace itself while it runs: it runs from a copy.
    RValue call{};
    call.kind = KIND_UNDEFINED;
    call.Assign(*member);
    RValue result{};
    result.kind = KIND_UNDEFINED;
    // An unbound method runs with the effect's struct as self.
    Method_InvokeWithArgs(Object_AsInstance(effect), Layers_EnsureScriptInstance(), &result, &call, argc, args);
    result.Free();
    call.Free();
}

// Turns a speed into a phase that repeats. The cycle is the period divided by the size of the
// value: with value 2, period 10 and seconds 12 the cycle is 5, the remainder 2 and the result
// 0.4. Value -2 gives -0.4. For times from zero up, the size of the result stays below 1.
double Effect_TimeModulated(double value, double period, double seconds)
{
    // Without a period the value passes through unmodulated. Zero is returned as it is, because it
    // would otherwise divide the period by zero.
    if (period <= 0.0 || value == 0.0) return value;
    const double cycle = period / std::fabs(value);
    const double sign = value < 0.0 ? -1.0 : 1.0;
    return sign * std::fmod(seconds, cycle) / cycle;
}

// The way from a script value to the object that holds the parameters. A non-null result also
// proves that Effect_GetInstance succeeds on the same value, and the functions below rely on that
// when they dereference it without a second test.
ZQObjectBase* Effect_GetObject(const RValue& value)
{
    const EffectInstance* instance = Effect_GetInstance(value);
    if (instance == nullptr || instance->m_Effect.Kind() != KIND_STRUCT) return nullptr;
    return instance->m_Effect.pObj;
}

void EffectInstance_InitParameters(EffectInstance* instance)
{
    ZQObjectBase* effect = instance != nullptr && instance->m_Effect.Kind() == KIND_STRUCT ? instance->m_Effect.pObj
                                                                                          : nullptr;
    if (effect == nullptr || instance->m_pInfo == nullptr) return;
    for (const EffectParameter& p : instance->m_pInfo->parameters) {
        // A parameter without defaults gets no member here, so reading it fails until the effect
        // itself or a setter adds one.
        if (!p.HasDefaults()) continue;
        // Sampler defaults are sprite names. They are resolved once, here, and the member holds
        // the sprite index from then on.
        if (p.type == EffectParam_Sampler) {
            SetMemberValues(effect, p.name.c_str(), static_cast<int32_t>(p.defaultTexts.size()),
                            [&](int32_t i, RValue* out) { out->InitInt32(Sprite_Find(p.defaultTexts[i].c_str())); });
            continue;
        }
        SetMemberValues(effect, p.name.c_str(), static_cast<int32_t>(p.defaults.size()), [&](int32_t i, RValue* out) {
            if (p.type == EffectParam_Float) {
                out->InitReal(p.defaults[i]);
            } else {
                out->InitInt32(static_cast<int32_t>(p.defaults[i]));
            }
        });
    }
}

// Stores raw values from a layer's description. They lie packed by type: four bytes per float or
// int, one byte per bool, one pointer per text. The name is not checked against the effect's
// description, so an undeclared one is stored as a member too.
void EffectInstance_SetParameter(EffectInstance* instance, const char* name, int32_t type, int32_t count,
                                 const void* values)
{
    ZQObjectBase* effect = instance != nullptr && instance->m_Effect.Kind() == KIND_STRUCT ? instance->m_Effect.pObj
                                                                                          : nullptr;
    if (effect == nullptr || name == nullptr || values == nullptr || count <= 0) return;
    const auto* bytes = static_cast<const uint8_t*>(values);
    SetMemberValues(effect, name, count, [&](int32_t i, RValue* out) {
        switch (type) {
        case LayerFxValue_Float: {
            float f;
            // Copied bytewise because the data arrives as an untyped pointer, so neither its
            // alignment nor its real type is assumed.
            std::memcpy(&f, bytes + size_t{4} * i, 4);
            out->InitReal(f);
            break;
        }
        case LayerFxValue_Int: {
            int32_t n;
            std::memcpy(&n, bytes + size_t{4} * i, 4);
            out->InitInt32(n);
            break;
        }
        case LayerFxValue_Bool: out->InitInt32(bytes[i] != 0 ? 1 : 0); break;
        case LayerFxValue_Text: {
            const char* const* texts = static_cast<const char* const*>(values);
            out->InitInt32(Sprite_Find(texts[i] != nullptr ? texts[i] : ""));
            break;
        }
        // An unknown type still fills every place, with 0.0, so the member keeps the requested
        // number of values.
        default: out->InitReal(0.0); break;
        }
    });
}

// ---- what the fx built-ins ask ----------------------------------------------------------

bool Effect_GetParameterNames(const RValue& fx, RValue* out)
{
    const EffectInstance* instance = Effect_GetInstance(fx);
    if (Effect_GetObject(fx) == nullptr || instance->m_pInfo == nullptr) return false;
    const std::vector<EffectParameter>& parameters = instance->m_pInfo->parameters;
    std::vector<RealOrText> names(parameters.size());
    // Names come out in description order. The entries only point at the description's own
    // strings, so the description must stay unchanged until the array has been built.
    for (size_t i = 0; i < parameters.size(); ++i) names[i] = RealOrText{0.0, parameters[i].name.c_str()};
    CreateArrayOfRealsAndStrings(out, static_cast<int32_t>(names.size()), names.data());
    return true;
}

bool Effect_GetParameter(const RValue& fx, const char* name, RValue* out)
{
    ZQObjectBase* effect = Effect_GetObject(fx);
    // The name must be declared in the description and the member must exist. Other members of a
    // script effect are refused here, while Effect_GetMemberValue reads them.
    if (effect == nullptr || FindParameter(Effect_GetInstance(fx)->m_pInfo, name) == nullptr) return false;
    const RValue* member = ZQObjectBase_FindSlotByName(effect, name);
    if (member == nullptr) return false;
    out->Assign(*member);
    return true;
}

bool Effect_GetParameters(const RValue& fx, RValue* out)
{
    ZQObjectBase* effect = Effect_GetObject(fx);
    const EffectInfo* info = effect != nullptr ? Effect_GetInstance(fx)->m_pInfo : nullptr;
    if (info == nullptr) return false;
    JS_NewObject(out);
    ZQObjectBase* parameters = out->pObj;
    // The result object is rooted while its members are added, since the caller's output value
    // need not be something the collector can see.
    GCRootsGuard keep(parameters);
    parameters->m_ClassName = "EffectParameterObject";
    for (const EffectParameter& p : info->parameters) {
        const RValue* member = ZQObjectBase_FindSlotByName(effect, p.name.c_str());
        // Declared parameters that have no value are left out of the struct, so its members can be
        // fewer than the names Effect_GetParameterNames lists.
        if (member != nullptr && member->Kind() != KIND_UNSET) parameters->AddValue(p.name.c_str(), member, 0);
    }
    return true;
}

bool Effect_GetMemberValue(const RValue& fx, const char* name, RValue* out)
{
    ZQObjectBase* effect = Effect_GetObject(fx);
    const RValue* member = effect != nullptr ? ZQObjectBase_FindSlotByName(effect, name) : nullptr;
    if (member == nullptr) return false;
    out->Assign(*member);
    return true;
}

// Only declared parameters can be set. The number of values is not compared with the description:
// an array of three replaces a single value, and the member then holds three.
bool Effect_SetParameterValue(const RValue& fx, const char* name, const RValue& value)
{
    ZQObjectBase* effect = Effect_GetObject(fx);
    const EffectParameter* p = effect != nullptr ? FindParameter(Effect_GetInstance(fx)->m_pInfo, name) : nullptr;
    if (p == nullptr) return false;
    if (value.Kind() == KIND_ARRAY && value.pArray != nullptr) {
        // A copy: the script's array may change after the call.
        const RValueArray* array = value.pArray;
        SetMemberValues(effect, p->name.c_str(), array->length, [&](int32_t i, RValue* out) {
            // Each element is converted on its own, so a mixed array such as [1, true] given to a
            // float parameter ends up as all reals.
            ConvertParameterValue(p->type, array->elements[i], out);
        });
        return true;
    }
    RValue converted{};
    converted.kind = KIND_UNDEFINED;
    ConvertParameterValue(p->type, value, &converted);
    effect->AddValue(p->name.c_str(), &converted, 0);
    converted.Free();
    return true;
}

bool Effect_SetParameters(const RValue& fx, const RValue& values)
{
    ZQObjectBase* effect = Effect_GetObject(fx);
    const EffectInfo* info = effect != nullptr ? Effect_GetInstance(fx)->m_pInfo : nullptr;
    if (info == nullptr || values.Kind() != KIND_STRUCT || values.pObj == nullptr) return false;
    // The walk goes over the description, not over the given struct. Extra members in the struct
    // are ignored, and parameters it does not mention keep their present values. The result is
    // true even if nothing matched.
    for (const EffectParameter& p : info->parameters) {
        const RValue* member = ZQObjectBase_FindSlotByName(values.pObj, p.name.c_str());
        if (member == nullptr || member->Kind() == KIND_UNSET) continue;
        // Setting a parameter writes to the effect's members, and the given struct may be that
        // same object. Working from a copy keeps the source value intact while its slot is
        // replaced.
        RValue copy{};
        copy.kind = KIND_UNDEFINED;
        copy.Assign(*member);
        Effect_SetParameterValue(fx, p.name.c_str(), copy);
        copy.Free();
    }
    return true;
}

// Builds the drawable effect first, then the instance around it, then the defaults. Null comes
// back for an unknown description type, for a shader or script that cannot be found, and for a
// constructor that makes no struct.
EffectInstance* EffectsManager_CreateInstance(const char* name)
{
    EffectInfo* info = EffectsManager_FindInfo(name);
    if (info == nullptr) return nullptr;
    ZQObjectBase* effect = nullptr;
    if (info->type == EffectType_Filter) {
        const int32_t shader = Shader_FindByName(info->shaderOrScript.c_str());
        if (shader < 0) return nullptr;
        effect = new FilterHost(shader, info);
    } else if (info->type == EffectType_Script) {
        const int32_t script = Script_FindByName(info->shaderOrScript.c_str());
        if (script < 0) return nullptr;
        effect = ConstructScriptEffect(script);
        if (effect == nullptr) return nullptr;
    } else {
        return nullptr;
    }
    // The effect is reachable from nothing until the instance holds it.
    GCRootsGuard keepEffect(effect);
    auto* instance = new EffectInstance(effect, info);
    GCRootsGuard keepInstance(instance);
    // Runs after the constructor script, so a described default replaces a value the script gave
    // to the same member. Parameters without defaults keep what the constructor set.
    EffectInstance_InitParameters(instance);
    RValue zero{};
    zero.InitInt32(0);
    // Every new effect starts with the single-layer flag at 0. EffectsManager_InitLayer stores the
    // layer's own setting over it later.
    effect->AddValue(Effect_SingleLayerMember, &zero, 0);
    return instance;
}

// ---- descriptions ----------------------------------------------------------------------

void EffectsManager_AddInfo(const char* name, std::unique_ptr<EffectInfo> info)
{
    if (name == nullptr) return;
    // Takes ownership. A second description under the same name destroys the first, and pointers
    // handed out for the old one end with it.
    M().infos[name] = std::move(info);
}

// Looks in the map first, then at the "<name>_info" global, then makes a default, and keeps
// whatever it found. The first lookup therefore decides: a global changed later has no effect
// until the descriptions are freed. The map owns the result.
EffectInfo* EffectsManager_FindInfo(const char* name)
{
    if (name == nullptr) return nullptr;
    auto found = M().infos.find(name);
    if (found != M().infos.end()) return found->second.get();
    std::unique_ptr<EffectInfo> info;
    std::string text;
    if (GlobalInfoText(name, &text)) {
        DebugConsole.Output("Info string found for filter/effect \"%s\":\n%s\n", name, text.c_str());
        info = std::make_unique<EffectInfo>();
        // If the parser leaves the description untouched, its type stays unknown and is kept that
        // way. EffectsManager_CreateInstance then returns null, with no fallback to the default
        // description.
        EffectInfo_Parse(info.get(), text.c_str());
    } else {
        info = DefaultInfo(name);
    }
    // Taken before the move, which leaves the local pointer empty.
    EffectInfo* kept = info.get();
    M().infos[name] = std::move(info);
    return kept;
}

void EffectsManager_FreeInfos() { M().infos.clear(); }

// ---- layers and rooms ----------------------------------------------------------------------

void EffectsManager_InitLayer(CRoom* room, CLayer* layer)
{
    // Gives a layer its effect. An explicit type in the layer's description comes first. Failing
    // that, the layer's own name can ask for one: a layer "filter_blur" asks for "_filter_blur".
    // The name is used only while the layer holds no effect.
    if (room == nullptr || layer == nullptr) return;
    const LayerFxDescription* fx = layer->m_pFxDescription;
    const char* layerName = layer->m_pName != nullptr ? layer->m_pName : "";
    std::string effectName;
    if (fx != nullptr && fx->type != nullptr) {
        effectName = fx->type;
    } else if ((StartsWith(layerName, "effect_") || StartsWith(layerName, "filter_")) &&
               layer->m_Effect.Kind() == KIND_UNDEFINED) {
        effectName = std::string("_") + layerName;
    } else {
        return;
    }
    EffectInstance* instance = EffectsManager_CreateInstance(effectName.c_str());
    if (instance == nullptr) return;
    RValue value{};
    value.InitObject(instance);
    Layer_SetEffect(layer, &value);
    // Listing the layer in the room is what makes it take part: stepping, room events and shutdown
    // walk this list and not all layers.
    room->AddEffectLayer(layer->m_ID);
    ZQObjectBase* effect = instance->m_Effect.pObj;
    if (fx != nullptr) {
        // Comes after the instance is created, so the layer's values replace the described
        // defaults.
        for (int32_t i = 0; i < fx->parameterCount; ++i) {
            const LayerFxParameter& p = fx->parameters[i];
            EffectInstance_SetParameter(instance, p.name, p.type, p.count, p.values);
        }
    }
    RValue single{};
    single.InitInt32(fx != nullptr && fx->affectsSingleLayerOnly ? 1 : 0);
    effect->AddValue(Effect_SingleLayerMember, &single, 0);
}

// Advances one frame: steps the room's effects, trims the surface pool, then moves the counter on.
// With no room at all, the pool and the counter are still handled.
void EffectsManager_StepRoom(CRoom* room)
{
    Manager& m = M();
    if (room == nullptr) room = CurrentRoom;
    if (room != nullptr) {
        for (int32_t i = 0; i < room->m_EffectLayers.count; ++i) {
            CLayer* layer = Layer_FindById(room, room->m_EffectLayers.ids[i]);
            if (layer == nullptr) continue;
            // The requested state is taken over here once per frame, for hidden layers too. A
            // change to m_EffectActive thus reaches m_EffectEnabled at the next step.
            layer->m_EffectEnabled = layer->m_EffectActive;
            EffectInstance* instance = Effect_GetInstance(layer->m_Effect);
            if (!layer->m_Visible || !layer->m_EffectEnabled || instance == nullptr) continue;
            // An instance shared by several layers steps once a frame.
            if (instance->m_LastStep == m.frame) continue;
            Effect_CallMethod(instance->m_Effect.pObj, "step", 0, nullptr);
            instance->m_LastStep = m.frame;
        }
    }
    // Surfaces free for more than a frame go; the walk looks at every
    // record once, including one moved into a freed place.
    for (size_t i = 0; i < m.pool.size();) {
        PoolRecord& r = m.pool[i];
        const bool gone = !GR_Surface_Exists(r.surface);
        // A surface released while the counter is 10 survives the step that runs at 11, since the
        // difference is 1, and is freed by the step at 12. Records whose surface no longer exists
        // are dropped even when marked in use.
        if (gone || (!r.inUse && m.frame - r.released > 1)) {
            if (!gone) GR_Surface_Free(r.surface, true);
            // The last record fills the gap and the index does not move, so the moved record is
            // examined next.
            r = m.pool.back();
            m.pool.pop_back();
            continue;
        }
        ++i;
    }
    // Advanced last, so that everything in this step compares against one number. Surfaces
    // released after the step carry the new one.
    ++m.frame;
}

// Calls a method on each listed layer's effect. Unlike the step, it ignores the enabled flag and
// does not filter out sharing: an instance held by two layers is called twice.
void EffectsManager_CallRoomMethod(const char* method, CRoom* room, bool visibleOnly)
{
    if (room == nullptr) room = CurrentRoom;
    if (room == nullptr) return;
    for (int32_t i = 0; i < room->m_EffectLayers.count; ++i) {
        CLayer* layer = Layer_FindById(room, room->m_EffectLayers.ids[i]);
        if (layer == nullptr || (visibleOnly && !layer->m_Visible)) continue;
        EffectInstance* instance = Effect_GetInstance(layer->m_Effect);
        if (instance != nullptr) Effect_CallMethod(instance->m_Effect.pObj, method, 0, nullptr);
    }
}

int64_t EffectsManager_Frame() { return M().frame; }

// ---- temporary surfaces ---------------------------------------------------------------

int32_t EffectsManager_AcquireTempSurface(int32_t width, int32_t height)
{
    for (PoolRecord& r : M().pool) {
        // Sizes must match exactly, so a larger free surface is never lent out. A record whose
        // surface has vanished is passed over here and removed by the next step.
        if (r.inUse || r.width != width || r.height != height || !GR_Surface_Exists(r.surface)) continue;
        r.inUse = true;
        return r.surface;
    }
    const int32_t surface = GR_Surface_Create(width, height, -1, SurfaceFormat_Rgba8);
    if (surface < 0) return -1;
    // The new surface joins the pool already marked in use, so it cannot be lent again or aged out
    // until it is released.
    M().pool.push_back({width, height, surface, M().frame, true});
    return surface;
}

void EffectsManager_ReleaseTempSurface(int32_t surface)
{
    bool released = false;
    for (PoolRecord& r : M().pool) {
        if (r.surface != surface || !r.inUse) continue;
        // The surface is kept and can be lent again at once for the same size. Its contents are
        // not cleared here.
        r.inUse = false;
        r.released = M().frame;
        released = true;
    }
    // Reached for a surface that never came from the pool, for one already removed from it, and
    // for a second release of the same surface.
    if (!released) DebugConsole.Output("Releasing temp surface %d that is not in use\n", surface);
}

int32_t EffectsManager_PoolCount() { return static_cast<int32_t>(M().pool.size()); }

// ---- the frame stages --------------------------------------------------------------------

void EffectsManager_Init()
{
    // Covers every room, not just the current one, so effects exist before their room is entered.
    for (int32_t r = 0; r < Room_Count(); ++r) {
        CRoom* room = Room_Get(r);
        if (room == nullptr) continue;
        for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
            EffectsManager_InitLayer(room, layer);
        }
    }
}

// A null room stands for the current one. The room start and end calls also pass false for
// visibleOnly, so effects on hidden layers hear them too.
void EffectsManager_Step() { EffectsManager_StepRoom(nullptr); }
void EffectsManager_RoomStart() { EffectsManager_CallRoomMethod("room_start", nullptr, false); }
void EffectsManager_RoomEnd() { EffectsManager_CallRoomMethod("room_end", nullptr, false); }

// Detaches the effects from all rooms, then frees every pool surface, even those still in use.
// Descriptions are left alone, and EffectsManager_FreeInfos clears them separately.
void EffectsManager_Shutdown()
{
    for (int32_t r = 0; r < Room_Count(); ++r) {
        CRoom* room = Room_Get(r);
        if (room == nullptr) continue;
        for (int32_t i = 0; i < room->m_EffectLayers.count; ++i) {
            CLayer* layer = Layer_FindById(room, room->m_EffectLayers.ids[i]);
            RValue undefined{};
            undefined.kind = KIND_UNDEFINED;
            // Storing undefined makes the layer give up its instance. A listed layer that can no
            // longer be found is skipped.
            if (layer != nullptr) Layer_SetEffect(layer, &undefined);
        }
        // Emptied only after the walk, which still needs the ids. Afterwards stepping and room
        // events find nothing to call in this room.
        room->m_EffectLayers.count = 0;
    }
    for (const PoolRecord& r : M().pool) {
        if (GR_Surface_Exists(r.surface)) GR_Surface_Free(r.surface, true);
    }
    M().pool.clear();
}

void Effect_CallLayerMethod(const RValue& effect, const char* method, int32_t layerId)
{
    EffectInstance* instance = Effect_GetInstance(effect);
    if (instance == nullptr) return;
    RValue id{};
    // The layer id reaches the method as a real number, not as an int32.
    id.InitReal(layerId);
    Effect_CallMethod(instance->m_Effect.pObj, method, 1, &id);
}
