// Global built-in variables whose state lives in the runtime core, script
// execution, the general services and the runner.

#include <sys/utsname.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <string>

#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VM_Arguments.h"
#include "engine/Files/Debug/DebugOverlay_State.h"
#include "engine/Files/Function/Date_Functions.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Run/GameClock.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Getters.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Variable/Variable_GameGlobals.h"

using namespace BuiltinSupport;

namespace {

// Raised by reads and writes of argument[i] and by writes of argument0 .. argument15; reading one
// of the latter that was not passed gives undefined instead.
constexpr const char* kArgumentMissing = "illegal access of argument, argument is not provided to script";
// argument[i] addresses at most this many arguments; larger indices address argument 0.
constexpr int32_t kIndexedArguments = 16;

// A string value holding a copy of a directory text that ends with a
// separator: one '/' is appended unless the text ends in '/' or '\'. An
// empty text stays empty: it stands for "relative to the current folder",
// which a lone '/' would turn into the root folder.
void SetDirectory(RValue* out, const char* text)
{
    // Null counts as empty. The length test stands first in the condition below, so text[length -
    // 1] is never evaluated for an empty text.
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length == 0 || text[length - 1] == '/' || text[length - 1] == '\\') {
        RValue_MakeString(out, text != nullptr ? text : "");
        return;
    }
    std::string withSeparator(text, length);
    withSeparator += '/';
    RValue_MakeString(out, withSeparator.c_str());
}

// The current_* variables follow date_set_timezone, as the date built-ins do.
bool SetDateField(RValue* out, int std::tm::*field, int offset)
{
    // The member pointer selects one field of a fresh time. Each current_* read takes its own
    // time, so two reads in a row can fall on either side of a second or of midnight.
    const std::tm now = Date_Now();
    SetNumber(out, static_cast<double>(now.*field + offset));
    return true;
}

} // namespace

// ---- arguments of the running script ------------------------------------------------

LH_BUILTIN_GETTER(Argument)
{
    // Unlike the setter, the getter does not redirect an index: a negative one or one past the
    // last argument fails and leaves out untouched, while index 17 is readable if at least 18
    // arguments were passed.
    if (index < 0 || index >= VM_CurrentArgCount || VM_CurrentArgs == nullptr) {
        ReportRuntimeError("%s", kArgumentMissing);
        return false;
    }
    RValue_CopyIntoCell(out, &VM_CurrentArgs[index]);
    return true;
}

LH_BUILTIN_SETTER(Argument)
{
    // The unsigned casts fold both range checks into one: -1 becomes 4294967295, which is not
    // below 16, so it selects argument 0 just as 16 does. The result is never negative, so only
    // the upper bound is left to check.
    const int32_t i = static_cast<uint32_t>(index) < static_cast<uint32_t>(kIndexedArguments) ? index : 0;
    // The argument array holds exactly the running script's arguments, which
    // may be fewer than 16: an argument it does not hold cannot be written.
    if (i >= VM_CurrentArgCount || VM_CurrentArgs == nullptr) {
        ReportRuntimeError("%s", kArgumentMissing);
        return false;
    }
    VM_CurrentArgs[i].AssignValue(*value);
    return true;
}

LH_BUILTIN_GETTER(ArgumentCount)
{
    SetNumber(out, static_cast<double>(VM_CurrentArgCount));
    return true;
}

// Here k picks the argument and index an element inside it, or the whole value. No lower bound is
// checked for k, so callers must pass 0 or more, as the templates do with their fixed K.
bool Variable_GetArgumentK(int32_t k, CInstance* self, int32_t index, RValue* out)
{
    if (k >= VM_CurrentArgCount || VM_CurrentArgs == nullptr) {
        out->Free();
        out->kind = KIND_UNDEFINED;
        out->v64 = 0;
        return true;
    }
    return Array_AccessElement(out, &VM_CurrentArgs[k], Instance_AsObject(self), index, false, false);
}

// A missing argument is an error here although reading it succeeds, because the argument array has
// no cell that could take the value.
bool Variable_SetArgumentK(int32_t k, CInstance* self, int32_t index, const RValue* value)
{
    if (k >= VM_CurrentArgCount || VM_CurrentArgs == nullptr) {
        ReportRuntimeError("%s", kArgumentMissing);
        return false;
    }
    // The result below is worked out from the index alone: 3 gives true, -1 gives false, and
    // ARRAY_INDEX_WHOLE_VALUE gives true although it is negative, as it replaces the whole
    // argument.
    RValue_SetIndexed(&VM_CurrentArgs[k], value, Instance_AsObject(self), index);
    // A negative element index stores nothing (the array-index error state tells why).
    return index >= 0 || index == ARRAY_INDEX_WHOLE_VALUE;
}

// ---- constants ---------------------------------------------------------------------------

LH_BUILTIN_GETTER(PointerInvalid)
{
    out->kind = KIND_PTR;
    out->v64 = -1;
    return true;
}

LH_BUILTIN_GETTER(PointerNull)
{
    // The payload is the same zero as that of undefined; only the kind tells the two apart.
    out->kind = KIND_PTR;
    out->v64 = 0;
    return true;
}

LH_BUILTIN_GETTER(Undefined)
{
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
    return true;
}

LH_BUILTIN_GETTER(NaN)
{
    SetNumber(out, std::numeric_limits<double>::quiet_NaN());
    return true;
}

LH_BUILTIN_GETTER(Infinity)
{
    SetNumber(out, std::numeric_limits<double>::infinity());
    return true;
}

// ---- game state kept by this module ---------------------------------------------------------

LH_BUILTIN_GETTER(TransitionKind)
{
    SetNumber(out, static_cast<double>(GameGlobals.transitionKind));
    return true;
}

LH_BUILTIN_SETTER(TransitionKind)
{
    // The value is not looked at: any write prints this message, leaves the kind at 0 and still
    // reports success.
    DebugConsole.Output(
        "BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    GameGlobals.transitionKind = 0;
    return true;
}

LH_BUILTIN_GETTER(TransitionSteps)
{
    SetNumber(out, 0.0);
    return true;
}

// Accepts and drops the value, so writing 80 succeeds and the next read still gives 0.
LH_BUILTIN_SETTER(TransitionSteps)
{
    return true;
}

LH_BUILTIN_GETTER(Score)
{
    SetNumber(out, static_cast<double>(GameGlobals.score));
    return true;
}

LH_BUILTIN_SETTER(Score)
{
    // The score is held as a whole number, so a script that writes 99.6 reads back 100.
    GameGlobals.score = RoundToInt32(Real(value));
    return true;
}

LH_BUILTIN_GETTER(Lives)
{
    SetNumber(out, static_cast<double>(GameGlobals.lives));
    return true;
}

LH_BUILTIN_SETTER(Lives)
{
    // The old count is taken before the write because the event belongs to the step from above 0
    // to below 1: 1 to 0 performs it, 0 to -1 does not. It runs after the store, so event code
    // reads the new count and may itself write lives again.
    const int32_t old = GameGlobals.lives;
    GameGlobals.lives = RoundToInt32(Real(value));
    if (old > 0 && GameGlobals.lives < 1) Instance_PerformEventAll(EventKind_Other, EventOther_NoMoreLives);
    return true;
}

LH_BUILTIN_GETTER(Health)
{
    SetNumber(out, GameGlobals.health);
    return true;
}

LH_BUILTIN_SETTER(Health)
{
    // Same crossing rule as for lives, but health is not rounded: going from 1 to 0.4 performs no
    // event here, and the event follows only once the value reaches 0 or less. Storing NaN
    // performs none, since every comparison with NaN is false.
    const double old = GameGlobals.health;
    GameGlobals.health = Real(value);
    if (old > 0.0 && GameGlobals.health <= 0.0) Instance_PerformEventAll(EventKind_Other, EventOther_NoMoreHealth);
    return true;
}

LH_BUILTIN_GETTER(CursorSprite)
{
    SetNumber(out, static_cast<double>(GameGlobals.cursorSprite));
    return true;
}

LH_BUILTIN_SETTER(CursorSprite)
{
    GameGlobals.cursorSprite = RoundToInt32(Real(value));
    return true;
}

LH_BUILTIN_GETTER(ViewCurrent)
{
    SetNumber(out, static_cast<double>(DrawPass_GetCurrentView()));
    return true;
}

LH_BUILTIN_GETTER(ApplicationSurface)
{
    SetNumber(out, static_cast<double>(GR_Surface_GetApplicationSurface()));
    return true;
}

// The sample counts the display could multisample at start-up, as a bit set
// (bits 2, 4, 8 and 16).
LH_BUILTIN_GETTER(DisplayAA)
{
    SetNumber(out, static_cast<double>(GR_Device().multisampleSupport));
    return true;
}

LH_BUILTIN_GETTER(ShowScore)
{
    SetNumber(out, GameGlobals.showScore ? 1.0 : 0.0);
    return true;
}

LH_BUILTIN_SETTER(ShowScore)
{
    // A half rounds to the even 0, so 0.5 gives false while 0.6 rounds to 1 and gives true.
    // Negative values give false.
    GameGlobals.showScore = RoundHalfEven(Real(value)) > 0.5;
    // Raised by every write, also one that turns the display off. The lives and health setters
    // keep no such mark.
    GameGlobals.showScoreSet = true;
    return true;
}

LH_BUILTIN_GETTER(ShowLives)
{
    SetNumber(out, GameGlobals.showLives ? 1.0 : 0.0);
    return true;
}

LH_BUILTIN_SETTER(ShowLives)
{
    GameGlobals.showLives = RoundHalfEven(Real(value)) > 0.5;
    return true;
}

LH_BUILTIN_GETTER(ShowHealth)
{
    SetNumber(out, GameGlobals.showHealth ? 1.0 : 0.0);
    return true;
}

LH_BUILTIN_SETTER(ShowHealth)
{
    GameGlobals.showHealth = RoundHalfEven(Real(value)) > 0.5;
    return true;
}

LH_BUILTIN_GETTER(CaptionScore)
{
    Caption_Get(Caption_Score, out);
    return true;
}

LH_BUILTIN_SETTER(CaptionScore)
{
    // The value is passed on unconverted, unlike in the numeric setters; how it is interpreted is
    // up to Caption_Set. The lives and health captions do the same.
    Caption_Set(Caption_Score, value);
    return true;
}

LH_BUILTIN_GETTER(CaptionLives)
{
    Caption_Get(Caption_Lives, out);
    return true;
}

LH_BUILTIN_SETTER(CaptionLives)
{
    Caption_Set(Caption_Lives, value);
    return true;
}

LH_BUILTIN_GETTER(CaptionHealth)
{
    Caption_Get(Caption_Health, out);
    return true;
}

LH_BUILTIN_SETTER(CaptionHealth)
{
    Caption_Set(Caption_Health, value);
    return true;
}

LH_BUILTIN_GETTER(ErrorOccurred)
{
    SetNumber(out, ErrorOccurred.load() ? 1.0 : 0.0);
    return true;
}

LH_BUILTIN_SETTER(ErrorOccurred)
{
    // Compared without rounding first, so exactly 0.5 counts as true here, whereas the show_*
    // setters take it as false.
    ErrorOccurred = Real(value) >= 0.5;
    return true;
}

LH_BUILTIN_GETTER(ErrorLast)
{
    ErrorLast_Get(out);
    return true;
}

LH_BUILTIN_SETTER(ErrorLast)
{
    // A value of another kind is ignored without a message: the earlier text stays and the write
    // still counts as successful.
    if (value->Kind() == KIND_STRING) ErrorLast_Set(value);
    return true;
}

// ---- clock and calendar ----------------------------------------------------------------------

LH_BUILTIN_GETTER(CurrentTime)
{
    SetNumber(out, static_cast<double>(GameClock_Now() / 1000));
    return true;
}

// std::tm counts years from 1900 and months from 0, hence the offsets: in March 2024 the fields
// hold 124 and 2 and read as 2024 and 3. The day of the month already starts at 1 and needs none.
LH_BUILTIN_GETTER(CurrentYear) { return SetDateField(out, &std::tm::tm_year, 1900); }
LH_BUILTIN_GETTER(CurrentMonth) { return SetDateField(out, &std::tm::tm_mon, 1); }
LH_BUILTIN_GETTER(CurrentDay) { return SetDateField(out, &std::tm::tm_mday, 0); }
// Stays zero-based as in std::tm: Sunday is 0 and Saturday 6.
LH_BUILTIN_GETTER(CurrentWeekday) { return SetDateField(out, &std::tm::tm_wday, 0); }
LH_BUILTIN_GETTER(CurrentHour) { return SetDateField(out, &std::tm::tm_hour, 0); }
LH_BUILTIN_GETTER(CurrentMinute) { return SetDateField(out, &std::tm::tm_min, 0); }
LH_BUILTIN_GETTER(CurrentSecond) { return SetDateField(out, &std::tm::tm_sec, 0); }

// ---- the event being performed ------------------------------------------------------------------

LH_BUILTIN_GETTER(EventType)
{
    SetNumber(out, static_cast<double>(EventContext.event_type));
    return true;
}

LH_BUILTIN_GETTER(EventNumber)
{
    SetNumber(out, static_cast<double>(EventContext.event_number));
    return true;
}

LH_BUILTIN_GETTER(EventObject)
{
    // Yields a typed object reference, where the event type, number and action are plain numbers.
    SetRef(out, RefType_Object, EventContext.event_object);
    return true;
}

LH_BUILTIN_GETTER(EventAction)
{
    SetNumber(out, static_cast<double>(EventContext.event_action));
    return true;
}

// ---- the runner, the game and the frame --------------------------------------------------------------

LH_BUILTIN_GETTER(DebugMode)
{
    // The header bit has the opposite sense, so a clear bit reads as 1. The inner parentheses are
    // required, because == binds tighter than &.
    SetNumber(out, (GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0 ? 1.0 : 0.0);
    return true;
}

LH_BUILTIN_GETTER(GameId)
{
    SetNumber(out, static_cast<double>(GameHeader_GetGameId()));
    return true;
}

LH_BUILTIN_GETTER(GameDisplayName)
{
    RValue_MakeString(out, GameHeader_GetDisplayName());
    return true;
}

LH_BUILTIN_GETTER(GameProjectName)
{
    RValue_MakeString(out, GameHeader_GetProjectName());
    return true;
}

LH_BUILTIN_GETTER(GameSaveId)
{
    SetDirectory(out, GetSavePrePend());
    return true;
}

LH_BUILTIN_GETTER(WorkingDirectory)
{
    SetDirectory(out, Variable_BuiltIn_GetWorkingDirectory());
    return true;
}

LH_BUILTIN_GETTER(ProgramDirectory)
{
    const char* path = Runner_GetExecutablePath();
    const char* separator = std::strrchr(path, '/');
    // The cut keeps the '/', so "/opt/game/runner" becomes "/opt/game/" and SetDirectory adds
    // nothing. Only '/' is searched for; a path without one gives an empty text, which stays
    // empty.
    const std::string folder = separator != nullptr ? std::string(path, static_cast<size_t>(separator - path) + 1)
                                                    : std::string();
    SetDirectory(out, folder.c_str());
    return true;
}

LH_BUILTIN_GETTER(RoomSpeed)
{
    SetNumber(out, GameSpeed::GetFPS());
    return true;
}

LH_BUILTIN_SETTER(RoomSpeed)
{
    // The check uses the rounded rate but the unrounded one is stored: 0.5 rounds to 0 and is
    // refused, 0.6 rounds to 1 and is set as 0.6, and 59.94 keeps its fraction. A refused value
    // leaves the current speed as it was.
    const double fps = Real(value);
    // NaN counts as not above 0.
    if (!(RoundHalfEven(fps) > 0.0)) {
        ReportRuntimeError("Trying to set the room speed to a value <= 0.");
        return false;
    }
    GameSpeed::SetFPS(fps);
    return true;
}

LH_BUILTIN_GETTER(Fps)
{
    SetNumber(out, static_cast<double>(MainLoop_GetFPS()));
    return true;
}

LH_BUILTIN_GETTER(FpsReal)
{
    SetNumber(out, static_cast<double>(DebugOverlay_FrameRate));
    return true;
}

LH_BUILTIN_GETTER(OsType)
{
    // The value of the platform the games were written for, which their
    // platform checks expect.
    SetNumber(out, 0.0);
    return true;
}

LH_BUILTIN_GETTER(OsDevice)
{
    // A desktop machine has no device class.
    SetNumber(out, -1.0);
    return true;
}

LH_BUILTIN_GETTER(OsVersion)
{
    // The kernel version as major x 65536 + minor.
    static const double version = [] {
        // Runs on the first read only; the static keeps the answer, as the running kernel's
        // release does not change during the process. Every return has to be a double, because the
        // lambda's result type is deduced from them.
        utsname name{};
        if (uname(&name) != 0) return 0.0;
        unsigned major = 0;
        unsigned minor = 0;
        // One parsed number is enough, with minor then staying 0. A release of "6.8.0-generic"
        // gives 6 x 65536 + 8 = 393224; text that does not start with a number gives 0, the same
        // as a failed uname.
        if (std::sscanf(name.release, "%u.%u", &major, &minor) < 1) return 0.0;
        return static_cast<double>(major) * 65536.0 + static_cast<double>(minor);
    }();
    SetNumber(out, version);
    return true;
}

LH_BUILTIN_GETTER(OsBrowser)
{
    // Not running in a browser.
    SetNumber(out, -1.0);
    return true;
}
