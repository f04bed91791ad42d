#pragma once
// Built-ins of the operating system and the pads that a library calls every
// frame for each device, answered at once where the caller declares them:
//
//   inline const kit::OsIsPausedBuiltin os_is_paused;                     os_is_paused()
//   inline const kit::GamepadSetVibrationBuiltin gamepad_set_vibration;   gamepad_set_vibration(pad, l, r)
//   inline const kit::MapFindValueBuiltin ds_map_find_value;              ds_map_find_value(map, key)
//
// The built-in table's call (its frame, the argument copies, the count
// check) costs many times what these do. A form answers at once only where
// the built-in can raise no error: os_is_paused always; gamepad_set_vibration
// when all three arguments are numbers, which its index and speed reads take
// without a word; ds_map_find_value when the handle names a live map (as
// map_find, Maps.h). The first two run the engine's own routine straight,
// and only while the registry still runs it (a test's stand-in is called as
// any built-in is). Anything else, and any other number of arguments, takes
// the built-in, with its errors. A caller that would send a pad's speeds
// itself, skipping code of its own around the call, asks SendsAtOnce first:
// only then can neither an error nor a stand-in see what it skipped. Main
// thread only.

#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/Input_Functions.h"
#include "engine/Files/Window/Window_Functions.h"
#include "game/kit/Calls.h"
#include "game/kit/Scope.h"

namespace kit {

class OsIsPausedBuiltin : public Builtin {
public:
    OsIsPausedBuiltin() : Builtin("os_is_paused") {}

    using Builtin::operator();
    // The built-in answers a real 1 or 0.
    LH_KIT_INLINE Value operator()() const
    {
        static const TRoutine engines = Window_FindBuiltin("os_is_paused");
        if (detail::RunsEnginesRoutine(*this, engines)) [[likely]] {
            Value result;
            engines(result.v, Current.self, Current.other, 0, nullptr);
            return result;
        }
        return Call(0, nullptr);
    }
};

class GamepadSetVibrationBuiltin : public Builtin {
public:
    GamepadSetVibrationBuiltin() : Builtin("gamepad_set_vibration") {}

    using Builtin::operator();
    template <class P, class L, class R>
    LH_KIT_INLINE Value operator()(const P& pad, const L& left, const R& right) const
    {
        detail::Arguments<detail::BuiltinArg, 3> held(pad, left, right);
        RValue** args = held.pointers();
        if (SendsAtOnce(*args[0], *args[1], *args[2])) [[likely]] return Send(Engines(), *args[0], *args[1], *args[2]);
        return Call(held.count(), args);
    }

    // Whether the call on these arguments is answered at once: for a caller
    // that sends the speeds itself only where no error or stand-in can arise.
    LH_KIT_INLINE bool SendsAtOnce(const RValue& pad, const RValue& left, const RValue& right) const
    {
        return pad.Kind() == KIND_NUMBER && left.Kind() == KIND_NUMBER && right.Kind() == KIND_NUMBER &&
               detail::RunsEnginesRoutine(*this, Engines());
    }
    // The call answered at once, where SendsAtOnce holds, its answer dropped.
    LH_KIT_INLINE void SendNumbersAtOnce(const RValue& pad, const RValue& left, const RValue& right) const
    {
        Send(Engines(), pad, left, right);
    }

private:
    static TRoutine Engines()
    {
        static const TRoutine engines = Gamepad_FindBuiltin("gamepad_set_vibration");
        return engines;
    }

    // The engine's routine on three numbers, given as the built-in table
    // gives them: one array of values.
    [[gnu::noinline]] static Value Send(TRoutine engines, const RValue& pad, const RValue& left, const RValue& right)
    {
        RValue values[3] = {pad, left, right};
        Value result;
        engines(result.v, Current.self, Current.other, 3, values);
        return result;
    }
};

class MapFindValueBuiltin : public Builtin {
public:
    MapFindValueBuiltin() : Builtin("ds_map_find_value") {}

    using Builtin::operator();
    template <class M, class K>
    LH_KIT_INLINE Value operator()(const M& map, const K& key) const
    {
        detail::Arguments<detail::BuiltinArg, 2> held(map, key);
        RValue** args = held.pointers();
        Value found;
        if (DsMap_HandleFind(*args[0], *args[1], &found.v)) [[likely]] return found;
        return Call(held.count(), args);
    }
};

} // namespace kit
