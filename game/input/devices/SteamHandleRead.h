#pragma once
// What InputDeviceGetSteamHandle(device) answers, read in place where the
// answer needs no call: every pad's frame asks it before sending speeds.
// The connection test is made as InputDeviceIsConnected makes it, while that
// function's statics hold the same list of pads as the ones given here (the
// list InputDeviceGetSteamHandle's statics keep): its call would find the
// same record and flag. Where the index is no whole number in the list, the
// flag is unset or of a kind whose test could raise an error, or the handle
// is unset, only the calls can tell. Main thread only.

#include "game/input/Input.h"
#include "game/kit/Cells.h"
#include "game/kit/ScriptStatics.h"

namespace game::input {

enum class SteamHandleRead {
    Undefined, // the pad is not connected: the answer is undefined
    Handle,    // the answer is the value in *handle
    Unknown,   // only the calls can tell
};

// The statics of the connection test and of the handle query, known once a
// call through their Call has made them.
inline const kit::ScriptStatics& DeviceIsConnectedStatics()
{
    static const kit::ScriptStatics connected{InputDeviceIsConnected};
    return connected;
}
inline const kit::ScriptStatics& SteamHandleStatics()
{
    static const kit::ScriptStatics handles{InputDeviceGetSteamHandle};
    return handles;
}

inline SteamHandleRead ReadSteamHandle(const kit::Value& device, const kit::Cell* gamepadList,
                                       const kit::Cell** handle)
{
    using namespace kit;
    const ScriptStatics& connected = DeviceIsConnectedStatics();
    if (!device.IsReal() || gamepadList == nullptr) return SteamHandleRead::Unknown;
    const ArrayElements list(*gamepadList);
    if (!list.same_array(ArrayElements(connected.Peek(_gamepadArray)))) return SteamHandleRead::Unknown;
    const double at = device.Real();
    if (!(at >= 0) || at >= list.length()) return SteamHandleRead::Unknown;
    const int32_t index = static_cast<int32_t>(at);
    if (static_cast<double>(index) != at) return SteamHandleRead::Unknown;

    const Cell& slot = *list.at(index);
    if (!holds_struct_not_instance(slot)) return SteamHandleRead::Undefined;
    const Value pad = struct_in(slot);
    const Cell* blocked = PeekMember(pad, __blocked);
    if (blocked == nullptr || (blocked->Kind() != KIND_NUMBER && blocked->Kind() != KIND_BOOL)) {
        return SteamHandleRead::Unknown;
    }
    if (truth_in(*blocked)) return SteamHandleRead::Undefined;
    *handle = PeekMember(pad, __steamHandle);
    return *handle != nullptr ? SteamHandleRead::Handle : SteamHandleRead::Unknown;
}

// InputDeviceGetSteamHandle(device): read in place where that needs no
// call, else its call.
inline kit::Value SteamHandleOf(const kit::Value& device)
{
    const kit::ScriptStatics& handles = SteamHandleStatics();
    const kit::Cell* handle = nullptr;
    switch (ReadSteamHandle(device, handles.Peek(_gamepadArray), &handle)) {
    case SteamHandleRead::Undefined: return kit::undefined;
    case SteamHandleRead::Handle: return kit::Value::Copy(*handle);
    case SteamHandleRead::Unknown: break;
    }
    return handles.Call(device);
}

} // namespace game::input
