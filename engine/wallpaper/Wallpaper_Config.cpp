// wallpaper_set_config, wallpaper_set_subscriptions, wallpaper_config and
// wallpaper_subscription_data, and the updates the host link hands in.

#include "engine/wallpaper/Wallpaper_Config.h"

#include <string>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Networking/LiveWallpaper.h"
#include "engine/Files/Networking/NetworkManager.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Window/Window_Main.h"

namespace {

// The event type, then the two subkinds passed to Instance_PerformEventAll: 79 announces changed
// settings, 81 changed stream data.
constexpr int32_t kOtherEvent = 7;
constexpr int32_t kConfigEvent = 79;
constexpr int32_t kSubscriptionEvent = 81;
// Sections inside sections: far beyond any settings page, and short of the
// native stack, which a definition holding itself would otherwise exhaust.
constexpr int32_t kDeepestSection = 64;

// A struct kept alive by the root container while this module holds it.
struct Holder {
    ZQObjectBase* object = nullptr;
    // Takes the old struct out of the root container before the new one goes in; null only lets go
    // of the old one. Assigning object directly would leave the container and the holder out of
    // step.
    void Replace(ZQObjectBase* next)
    {
        if (object != nullptr) ObjectContainer_Remove(object);
        object = next;
        if (object != nullptr) ObjectContainer_Add(object);
    }
};

// SendText goes by exists, not by the text, to tell a packet that was built from one that was not.
struct Packet {
    std::string text;
    bool exists = false;
};

// Holds the whole wrapper, not just the settings: an update swaps its "value" member, so the
// wrapper stays the same object until the next wallpaper_set_config.
Holder g_config;         // {"type": "config", "value": settings}
Holder g_subscription;   // {"type": "subscription_data", "value": stream data}
Packet g_definition;     // {"type": "config_definition", "value": the definition}
// Kept as JSON text so that no later change to the live settings can alter what a reset goes back
// to. It has no type wrapper, because it is only parsed again and not sent.
Packet g_initial;        // the settings as the definition gave them
Packet g_subscriptions;  // {"type": "subscriptions", "value": {...}}

// Accepts null, so a result of Member can be passed straight in.
bool IsStruct(const RValue* v) { return v != nullptr && v->Kind() == KIND_STRUCT && v->pObj != nullptr; }

ZQObjectBase* NewStruct(RValue* out)
{
    ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    out->InitObject(object);
    ZQObjectBase_InitAsStruct(out);
    return object;
}

// A missing slot and a slot that is still unset both give null.
const RValue* Member(ZQObjectBase* object, const char* name)
{
    const RValue* cell = ZQObjectBase_FindSlotByName(object, name);
    return cell != nullptr && cell->Kind() != KIND_UNSET ? cell : nullptr;
}

// Null for a missing value and for one of another kind, so an entry whose name is a number counts
// as having no name.
const char* StringOf(const RValue* v) { return v != nullptr && v->Kind() == KIND_STRING ? RValueString::Text(v->pStr) : nullptr; }

// {"type": type, "value": value}, as a new struct in *out.
ZQObjectBase* Wrap(RValue* out, const char* type, const RValue& value)
{
    ZQObjectBase* object = NewStruct(out);
    GCRootsGuard root(object);
    object->AddString("type", type, 0);
    object->AddValue("value", &value, 0);
    return object;
}

void SendText(const Packet& packet)
{
    // Without live-wallpaper mode, a built packet or a network manager this quietly does nothing,
    // so callers need not check first.
    if (!LiveWallpaperMode || !packet.exists) return;
    if (NetworkManager* link = NetworkManager_Get())
        link->Send(packet.text.data(), static_cast<int32_t>(packet.text.size()));
}

// Turns the definition array into plain settings in target, one member per named entry, and calls
// itself for sections. For example, a section "audio" whose children hold "volume" with value 5
// gives {"audio": {"volume": 5}}. False means an error was reported and target may be half filled,
// so the caller has to drop it.
bool ParseDefinition(ZQObjectBase* target, const RValue* array, int32_t depth)
{
    // The outermost array has depth 0, so sections 64 deep still pass and the 65th level is
    // refused.
    if (depth > kDeepestSection) {
        ReportRuntimeError("Error in LiveWallpaper config definition. Sections nested too deeply.");
        return false;
    }
    const RValueArray* entries = array->pArray;
    // An array without storage counts as empty and gives settings without members, not an error.
    const int32_t count = entries != nullptr ? entries->length : 0;
    for (int32_t i = 0; i < count; ++i) {
        const RValue& entry = entries->elements[i];
        if (!IsStruct(&entry)) {
            ReportRuntimeError("Error in LiveWallpaper config definition. Array members should be objects.");
            return false;
        }
        const char* type = StringOf(Member(entry.pObj, "type"));
        const bool section = type != nullptr && std::string(type) == "section";
        const char* name = StringOf(Member(entry.pObj, "name"));
        const RValue* value = Member(entry.pObj, "value");
        const RValue* children = Member(entry.pObj, "children");
        // A section without children is not special: it falls through and is kept only if it has a
        // name and a value, like any other entry.
        if (section && children != nullptr) {
            if (children->Kind() != KIND_ARRAY) {
                ReportRuntimeError(
                    "Error in LiveWallpaper config definition. Expected array in children property in section.");
                return false;
            }
            ScopedRValue inner;
            ZQObjectBase* child = NewStruct(&inner.v);
            GCRootsGuard root(child);
            // Parsed even when the section has no name, so a mistake inside it still fails the
            // whole definition.
            if (!ParseDefinition(child, children, depth + 1)) return false;
            // A section without a name has nowhere to go in the settings.
            if (name != nullptr) target->AddValue(name, &inner.v, 0);
            continue;
        }
        // An entry lacking a name or a value is skipped without an error.
        if (name == nullptr || value == nullptr) continue;
        ScopedRValue converted;
        switch (value->Kind()) {
        case KIND_NUMBER:
        // Numbers and bools both end up as reals, so a bool setting reads back as a number.
        case KIND_BOOL: converted.v.InitReal(value->val); break;
        case KIND_STRING: RValue_MakeString(&converted.v, RValueString::Text(value->pStr)); break;
        case KIND_INT32:
        // Integers are copied as they are, which spares a large 64-bit value the rounding of a
        // double.
        case KIND_INT64: converted.v.CopyConstruct(*value); break;
        default:
            ReportRuntimeError("Error in LiveWallpaper config definition. Unsupported value of property '%s' of kind '%i'.",
                               name, static_cast<int32_t>(value->Kind()));
            return false;
        }
        target->AddValue(name, &converted.v, 0);
    }
    return true;
}

// The order of the checks decides the answer: with no holder yet, even a value that is not a
// struct is ignored, not refused. The event runs last, so its handlers already read the new value.
WallpaperUpdate Apply(Holder& holder, const RValue* value, int32_t subkind)
{
    if (holder.object == nullptr) return WallpaperUpdate::kIgnored;
    if (!IsStruct(value)) return WallpaperUpdate::kRefused;
    if (!IsStruct(Member(holder.object, "value"))) return WallpaperUpdate::kIgnored;
    {
        GCRootsGuard root(holder.object);
        holder.object->AddValue("value", value, 0);
    }
    Instance_PerformEventAll(kOtherEvent, subkind);
    return WallpaperUpdate::kApplied;
}

void F_WallpaperSetConfig(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.kind = KIND_UNDEFINED;
    const RValue& definition = args[0];
    if (definition.Kind() != KIND_ARRAY) {
        ReportRuntimeError("Error in LiveWallpaper config definition. Expected array.");
        return;
    }
    ScopedRValue settings;
    ZQObjectBase* object = NewStruct(&settings.v);
    GCRootsGuard root(object);
    // Up to here only local values were built, so a faulty definition leaves the earlier settings
    // and packets in place. The script sees two errors, the exact one from the parser and then
    // this general one.
    if (!ParseDefinition(object, &definition, 0)) {
        ReportRuntimeError("Error parsing LiveWallpaper initial config.");
        return;
    }
    ScopedRValue definitionPacket;
    Wrap(&definitionPacket.v, "config_definition", definition);
    ScopedRValue holder;
    ZQObjectBase* holderObject = Wrap(&holder.v, "config", settings.v);
    g_definition = Packet{Json_Stringify(&definitionPacket.v, false), true};
    g_initial = Packet{Json_Stringify(&settings.v, false), true};
    g_config.Replace(holderObject);
    // Raised outside live-wallpaper mode too, so the game gets its settings in the same way there.
    // In that mode the packets go out afterwards, the definition before the settings.
    Instance_PerformEventAll(kOtherEvent, kConfigEvent);
    if (LiveWallpaperMode) {
        SendText(g_definition);
        Wallpaper_SendConfig();
    }
}

void F_WallpaperSetSubscriptions(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.kind = KIND_UNDEFINED;
    // Comes before the argument check: outside live-wallpaper mode even a wrong argument raises no
    // error, and wallpaper_subscription_data stays undefined.
    if (!LiveWallpaperMode) return;
    const RValue& names = args[0];
    if (names.Kind() != KIND_ARRAY) {
        ReportRuntimeError("Error in LiveWallpaper subscriptions definition. Expected array.");
        return;
    }
    const int32_t count = names.pArray != nullptr ? names.pArray->length : 0;
    ScopedRValue copy;
    copy.v.kind = KIND_ARRAY;
    copy.v.pArray = Array_Create();
    // Roots the copy while names are stored in it.
    GCRootsGuard arrayRoot(copy.v.pArray->holder);
    bool mouse = false;
    for (int32_t i = 0; i < count; ++i) {
        const RValue& name = names.pArray->elements[i];
        if (name.Kind() != KIND_STRING) {
            // A hook switched on by an earlier name stays on.
            ReportRuntimeError("Error in LiveWallpaper subscriptions definition. Array members should be strings.");
            return;
        }
        RValue_SetIndexed(&copy.v, &name, nullptr, i);
        const char* text = RValueString::Text(name.pStr);
        if (text != nullptr && std::string(text) == "desktop_mouse") {
            mouse = true;
            Window_SetDesktopMouseHook(true);
        }
    }
    // Reached only when every name was a string. An empty list switches the hook off as well.
    if (!mouse) Window_SetDesktopMouseHook(false);
    ScopedRValue inner;
    ZQObjectBase* innerObject = NewStruct(&inner.v);
    {
        GCRootsGuard root(innerObject);
        innerObject->AddString("subscriber", "win_runner", 0);
        innerObject->AddValue("subscriptions", &copy.v, 0);
    }
    ScopedRValue wrapper;
    Wrap(&wrapper.v, "subscriptions", inner.v);
    // For the one name "desktop_mouse" the text holds type "subscriptions" and the value
    // {"subscriber": "win_runner", "subscriptions": ["desktop_mouse"]}.
    g_subscriptions = Packet{Json_Stringify(&wrapper.v, false), true};
    ScopedRValue empty;
    NewStruct(&empty.v);
    ScopedRValue holder;
    // Starts again from an empty struct, which drops earlier stream data and gives Apply the
    // struct it needs before it accepts an update. No event is raised here.
    g_subscription.Replace(Wrap(&holder.v, "subscription_data", empty.v));
    SendText(g_subscriptions);
}

// Returns true in both cases: with nothing held, the variable reads as undefined instead of
// failing.
bool HeldValue(const Holder& holder, RValue* out)
{
    const RValue* value = holder.object != nullptr ? Member(holder.object, "value") : nullptr;
    if (value == nullptr) {
        out->kind = KIND_UNDEFINED;
        out->v64 = 0;
        return true;
    }
    out->CopyConstruct(*value);
    return true;
}

bool GetConfig(CInstance*, int32_t, RValue* out) { return HeldValue(g_config, out); }
bool GetSubscriptionData(CInstance*, int32_t, RValue* out) { return HeldValue(g_subscription, out); }

}  // namespace

WallpaperUpdate Wallpaper_ApplyConfigUpdate(const RValue* value) { return Apply(g_config, value, kConfigEvent); }

WallpaperUpdate Wallpaper_ApplySubscriptionData(const RValue* value)
{
    return Apply(g_subscription, value, kSubscriptionEvent);
}

void Wallpaper_ResetConfig()
{
    // Nothing to go back to before the game described its settings.
    if (g_config.object == nullptr || !g_initial.exists) return;
    // Parsed afresh on each reset, so the settings get a new struct and the stored text stays as
    // it was.
    ScopedRValue initial;
    if (!Json_ParseToRValue(&initial.v, g_initial.text.c_str())) {
        ReportRuntimeError("JSON parse error of LiveWallpaper config update.");
        return;
    }
    if (!IsStruct(&initial.v)) {
        ReportRuntimeError("Error in LiveWallpaper config update. Expected object as argument.");
        return;
    }
    // Apply raises the event before the send, so the packet carries the settings as they stand
    // after the handlers ran.
    Apply(g_config, &initial.v, kConfigEvent);
    Wallpaper_SendConfig();
}

void Wallpaper_SendConfigDefinition() { SendText(g_definition); }

// Unlike the definition and the subscriptions, this packet is written anew from the live struct at
// each call, so it includes the updates taken since.
void Wallpaper_SendConfig()
{
    if (!LiveWallpaperMode || g_config.object == nullptr) return;
    ScopedRValue holder;
    holder.v.InitObject(g_config.object);
    SendText(Packet{Json_Stringify(&holder.v, false), true});
}

void Wallpaper_SendSubscriptions() { SendText(g_subscriptions); }

void Wallpaper_RegisterFunctions()
{
    // Both functions read args[0] without looking at the count; the exact-count wrapper and the
    // registered count of 1 stand for that.
    Function_Add("wallpaper_set_config", Arg_Exactly<F_WallpaperSetConfig, 1>, 1, true);
    Function_Add("wallpaper_set_subscriptions", Arg_Exactly<F_WallpaperSetSubscriptions, 1>, 1, true);
}

void Wallpaper_RegisterVariables()
{
    Variable_BuiltIn_Bind("wallpaper_config", GetConfig, nullptr);
    Variable_BuiltIn_Bind("wallpaper_subscription_data", GetSubscriptionData, nullptr);
}

// Afterwards updates are ignored and the send functions do nothing until the game calls the
// built-ins again.
void Wallpaper_Forget()
{
    g_config.Replace(nullptr);
    g_subscription.Replace(nullptr);
    g_definition = Packet{};
    g_initial = Packet{};
    g_subscriptions = Packet{};
}
