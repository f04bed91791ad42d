#pragma once
// delta_time read where the main loop keeps it, for code that reads it for
// every element of a queue each frame:
//
//   inline const kit::DeltaTimeVar delta_time;
//   time += delta_time / 1000;
//
// The built-in's getter gives the last frame's microseconds as a real; a
// read through the global's registry (slot test, entry lookup, getter call)
// costs many times that. The variable is read-only and always bound, so a
// read has no error and no store is offered. Main thread only.

#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "game/kit/Value.h"

namespace kit {

class DeltaTimeVar {
public:
    LH_KIT_INLINE Value get() const { return Value(Real()); }
    // The same as a real, for arithmetic on reals.
    LH_KIT_INLINE double Real() const { return static_cast<double>(MainLoop_GetDeltaTime()); }
    LH_KIT_INLINE operator Value() const { return get(); }
};

} // namespace kit
