#pragma once
// Getters (GV_) and setters (SV_) of the built-in variables whose state lives
// in the runtime core, script execution, the general services and the
// runner: the instance record's own fields and flags, the arguments of the
// running script, the constants, the score, lives and health with their
// display settings, the error state, the clock and calendar, and what the
// runner knows about the game and the frame. The catalogue
// (Variable_BuiltIn_List.cpp) registers them; nothing else calls them.
//
// Getters write a complete value into out, which holds nothing. Setters read
// their value as a double unless stated otherwise. A per-instance getter or
// setter called with a self that is no instance reads or writes nothing and
// gives false.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

#define LH_BUILTIN_GETTER(Name) \
    bool GV_##Name([[maybe_unused]] CInstance* self, [[maybe_unused]] int32_t index, RValue* out)
#define LH_BUILTIN_SETTER(Name) \
    bool SV_##Name([[maybe_unused]] CInstance* self, [[maybe_unused]] int32_t index, \
                   [[maybe_unused]] const RValue* value)

// ---- per-instance: fields and flags of the instance record -----------------------

LH_BUILTIN_GETTER(Xprevious);
LH_BUILTIN_SETTER(Xprevious);
LH_BUILTIN_GETTER(Yprevious);
LH_BUILTIN_SETTER(Yprevious);
LH_BUILTIN_GETTER(Xstart);
LH_BUILTIN_SETTER(Xstart);
LH_BUILTIN_GETTER(Ystart);
LH_BUILTIN_SETTER(Ystart);
LH_BUILTIN_GETTER(Friction);
LH_BUILTIN_SETTER(Friction);
LH_BUILTIN_GETTER(Gravity);
LH_BUILTIN_SETTER(Gravity);
LH_BUILTIN_GETTER(GravityDirection);
LH_BUILTIN_SETTER(GravityDirection);
LH_BUILTIN_GETTER(InCollisionTree);
LH_BUILTIN_GETTER(ObjectIndex);
LH_BUILTIN_GETTER(Id);
LH_BUILTIN_GETTER(Alarm);
LH_BUILTIN_SETTER(Alarm);
LH_BUILTIN_GETTER(Visible);
LH_BUILTIN_SETTER(Visible);
LH_BUILTIN_GETTER(Managed);
LH_BUILTIN_GETTER(CollisionSpace);
LH_BUILTIN_GETTER(Persistent);
LH_BUILTIN_SETTER(Persistent);
LH_BUILTIN_GETTER(ImageAlpha);
LH_BUILTIN_SETTER(ImageAlpha);
LH_BUILTIN_GETTER(ImageBlend);
LH_BUILTIN_SETTER(ImageBlend);
LH_BUILTIN_GETTER(ImageSpeed);
LH_BUILTIN_SETTER(ImageSpeed);
LH_BUILTIN_GETTER(DeltaTime);
LH_BUILTIN_GETTER(WebglEnabled);
LH_BUILTIN_GETTER(InSequence);
LH_BUILTIN_GETTER(DrawnBySequence);
LH_BUILTIN_SETTER(DrawnBySequence);

// ---- global: arguments of the running script --------------------------------------

LH_BUILTIN_GETTER(Argument);
LH_BUILTIN_SETTER(Argument);
LH_BUILTIN_GETTER(ArgumentCount);

// argument0 .. argument15.
bool Variable_GetArgumentK(int32_t k, CInstance* self, int32_t index, RValue* out);
bool Variable_SetArgumentK(int32_t k, CInstance* self, int32_t index, const RValue* value);
template <int K>
bool GV_ArgumentN(CInstance* self, int32_t index, RValue* out)
{
    return Variable_GetArgumentK(K, self, index, out);
}
template <int K>
bool SV_ArgumentN(CInstance* self, int32_t index, const RValue* value)
{
    return Variable_SetArgumentK(K, self, index, value);
}

// ---- global: constants ---------------------------------------------------------------

LH_BUILTIN_GETTER(PointerInvalid);
LH_BUILTIN_GETTER(PointerNull);
LH_BUILTIN_GETTER(Undefined);
LH_BUILTIN_GETTER(NaN);
LH_BUILTIN_GETTER(Infinity);

// ---- global: game state kept by this module ---------------------------------------------

LH_BUILTIN_GETTER(TransitionKind);
LH_BUILTIN_SETTER(TransitionKind);
LH_BUILTIN_GETTER(TransitionSteps);
LH_BUILTIN_SETTER(TransitionSteps);
LH_BUILTIN_GETTER(Score);
LH_BUILTIN_SETTER(Score);
LH_BUILTIN_GETTER(Lives);
LH_BUILTIN_SETTER(Lives);
LH_BUILTIN_GETTER(Health);
LH_BUILTIN_SETTER(Health);
LH_BUILTIN_GETTER(CursorSprite);
LH_BUILTIN_GETTER(ViewCurrent);
LH_BUILTIN_GETTER(ApplicationSurface);
LH_BUILTIN_GETTER(DisplayAA);
LH_BUILTIN_SETTER(CursorSprite);
LH_BUILTIN_GETTER(ShowScore);
LH_BUILTIN_SETTER(ShowScore);
LH_BUILTIN_GETTER(ShowLives);
LH_BUILTIN_SETTER(ShowLives);
LH_BUILTIN_GETTER(ShowHealth);
LH_BUILTIN_SETTER(ShowHealth);
LH_BUILTIN_GETTER(CaptionScore);
LH_BUILTIN_SETTER(CaptionScore);
LH_BUILTIN_GETTER(CaptionLives);
LH_BUILTIN_SETTER(CaptionLives);
LH_BUILTIN_GETTER(CaptionHealth);
LH_BUILTIN_SETTER(CaptionHealth);
LH_BUILTIN_GETTER(ErrorOccurred);
LH_BUILTIN_SETTER(ErrorOccurred);
LH_BUILTIN_GETTER(ErrorLast);
LH_BUILTIN_SETTER(ErrorLast);

// ---- global: clock and calendar ----------------------------------------------------------

LH_BUILTIN_GETTER(CurrentTime);
LH_BUILTIN_GETTER(CurrentYear);
LH_BUILTIN_GETTER(CurrentMonth);
LH_BUILTIN_GETTER(CurrentDay);
LH_BUILTIN_GETTER(CurrentWeekday);
LH_BUILTIN_GETTER(CurrentHour);
LH_BUILTIN_GETTER(CurrentMinute);
LH_BUILTIN_GETTER(CurrentSecond);

// ---- global: the event being performed ------------------------------------------------------

LH_BUILTIN_GETTER(EventType);
LH_BUILTIN_GETTER(EventNumber);
LH_BUILTIN_GETTER(EventObject);
LH_BUILTIN_GETTER(EventAction);

// ---- global: the runner, the game and the frame ------------------------------------------------

LH_BUILTIN_GETTER(DebugMode);
LH_BUILTIN_GETTER(GameId);
LH_BUILTIN_GETTER(GameDisplayName);
LH_BUILTIN_GETTER(GameProjectName);
LH_BUILTIN_GETTER(GameSaveId);
LH_BUILTIN_GETTER(WorkingDirectory);
LH_BUILTIN_GETTER(ProgramDirectory);
LH_BUILTIN_GETTER(RoomSpeed);
LH_BUILTIN_SETTER(RoomSpeed);
LH_BUILTIN_GETTER(Fps);
LH_BUILTIN_GETTER(FpsReal);
LH_BUILTIN_GETTER(OsType);
LH_BUILTIN_GETTER(OsDevice);
LH_BUILTIN_GETTER(OsVersion);
LH_BUILTIN_GETTER(OsBrowser);
