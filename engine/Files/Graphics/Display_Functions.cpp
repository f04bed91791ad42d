// The display_* and window_* built-ins of the graphics group: thin wrappers
// over the window module and the device layer, which own all state.

#include "engine/Files/Graphics/Display_Functions.h"

#include <cstring>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Array_Edit.h"
#include "engine/Files/Graphics_API/Graphics_Display.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "engine/Platform/MemoryManager.h"
#include "host/window/HostWindow.h"

namespace {

// Gives each built-in the parameter list that a TRoutine entry in kDisplayTable needs. Marking the
// parameters maybe_unused lets a body read only the ones it wants without warnings, and the macro
// also works after a template header.
#define BUILTIN(Name)                                                                                             \
    void Name([[maybe_unused]] RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)

// Calls with fewer arguments than a built-in reads are refused rather than
// read past the arguments they have.
bool Has(int argc, int count)
{
    // The -1 sets no upper limit, so surplus arguments are accepted. display_reset relies on this:
    // it is checked for one argument and then looks for a second.
    return Arg_CheckCount(argc, count, -1);
}

// ---- display ----------------------------------------------------------------------------

// While a run is recorded or played back the game sees the headless
// display, whatever screen shows it: the game sizes and seeds from it.
BUILTIN(F_DisplayGetWidth)
{
    // Fixed sizes in a recorded run mean that a playback on a monitor of another size still hands
    // the game the same numbers.
    result.InitReal(IO_RawRecord_IsActive() ? HostWindow_HeadlessDisplayW : Display_GetActualWidth());
}
BUILTIN(F_DisplayGetHeight)
{
    result.InitReal(IO_RawRecord_IsActive() ? HostWindow_HeadlessDisplayH : Display_GetActualHeight());
}
BUILTIN(F_DisplayGetFrequency)
{
    result.InitReal(IO_RawRecord_IsActive() ? HostWindow_HeadlessRefreshRate : Display_GetRefreshRate());
}
// A constant answer: no orientation is looked up.
BUILTIN(F_DisplayGetOrientation) { result.InitReal(0); }

BUILTIN(F_DisplayReset)
{
    // A call without arguments leaves the antialiasing, the vsync and the reset counter as they
    // were.
    if (!Has(argc, 1)) return;
    // Keeps the low byte of the level: 8 stays 8, 256 becomes 0 and -1 becomes 255. The cast to
    // unsigned comes first so that the mask works on the plain bit pattern.
    GR_D3D_SetAntialias(static_cast<uint32_t>(Arg_GetInt32(a, 0)) & 0xFFu);
    // Registered with one argument: a call that gives no vsync switch keeps
    // the one in use.
    if (argc >= 2) GR_D3D_SetVSync(Arg_GetBool(a, 1));
    // Assigned, not incremented: several resets before the counter is next read count as one.
    Display_ResetCounter = 1;
}

// The same runs read the window at the display's origin and the mouse on the
// display where the recorded cursor puts it in the window: the pointer of
// the desktop is no input a recording holds.
BUILTIN(F_DisplayMouseGetX) { result.InitReal(IO_RawRecord_IsActive() ? Window_GetMouseX() : Display_GetMouseX()); }
BUILTIN(F_DisplayMouseGetY) { result.InitReal(IO_RawRecord_IsActive() ? Window_GetMouseY() : Display_GetMouseY()); }
// Plain functions rather than built-ins, so that the table can pass them to F_GetInt. With the
// origin at 0, display_mouse_get_x minus window_get_x still equals window_mouse_get_x in a
// recorded run: a mouse at 120 gives 120 - 0 = 120.
int32_t WindowX() { return IO_RawRecord_IsActive() ? 0 : Window_GetX(); }
int32_t WindowY() { return IO_RawRecord_IsActive() ? 0 : Window_GetY(); }

BUILTIN(F_DisplayMouseSet)
{
    if (Has(argc, 2)) Display_SetMouse(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1));
}

BUILTIN(F_DisplaySetUiVisibility) { result.InitReal(0); }

BUILTIN(F_DisplaySetTimingMethod)
{
    if (!Has(argc, 1)) return;
    const int32_t method = Arg_GetInt32(a, 0);
    // Methods 0 to 3 are accepted. Another number is dropped without an error, and both the method
    // and the frame limiter keep their values.
    if (method < 0 || method > 3) return;
    Display_SetTimingMethod(method);
    // Method 2 leaves the pacing to the present; the others keep the main
    // loop's own wait for the next frame.
    Timing_FrameLimiter.exchange(method != 2 ? 1 : 0);
}

BUILTIN(F_DisplayGetTimingMethod) { result.InitReal(Display_GetTimingMethod()); }

BUILTIN(F_DisplaySetSleepMargin)
{
    // The margin is stored as given, with no range check.
    if (Has(argc, 1)) Timing_SleepMargin.store(Arg_GetInt32(a, 0));
}

// The unsigned cast decides how a negative margin reads back: after setting -1, this returns
// 4294967295.
BUILTIN(F_DisplayGetSleepMargin) { result.InitReal(static_cast<uint32_t>(Timing_SleepMargin.load())); }

// ---- window -----------------------------------------------------------------------------

BUILTIN(F_Nothing) {}
// Answers the getters whose setters are F_Nothing, such as window_get_showicons: the setting is
// not kept, so the getter reports 0 whatever was set before.
BUILTIN(F_Zero) { result.InitReal(0); }
// Returned as the number 1 or 0, not as a bool value. The fullscreen, border and borderless
// getters do the same.
BUILTIN(F_WindowGetVisible) { result.InitReal(Window_GetVisible() ? 1 : 0); }

BUILTIN(F_WindowSetFullscreen)
{
    if (Has(argc, 1)) Window_SetFullscreen(Arg_GetBool(a, 0));
}

BUILTIN(F_WindowGetFullscreen) { result.InitReal(Window_GetFullscreen() ? 1 : 0); }

BUILTIN(F_WindowSetShowBorder)
{
    if (Has(argc, 1)) Window_SetShowBorder(Arg_GetBool(a, 0));
}

BUILTIN(F_WindowGetShowBorder) { result.InitReal(Window_GetShowBorder() ? 1 : 0); }

BUILTIN(F_WindowSetCaption)
{
    if (!Has(argc, 1)) return;
    const char* caption = Arg_GetString(a, 0);
    // A null string becomes an empty caption, so Window_SetCaption is never handed null.
    Window_SetCaption(caption != nullptr ? caption : "");
}

BUILTIN(F_WindowGetCaption)
{
    const char* caption = Window_GetCaption();
    // The same replacement on the way out: the script gets a string even when the window has no
    // caption pointer.
    RValue_MakeString(&result, caption != nullptr ? caption : "");
}

BUILTIN(F_WindowSetCursor)
{
    if (Has(argc, 1)) Window_SetCursor(Arg_GetInt32(a, 0));
}

BUILTIN(F_WindowGetCursor) { result.InitReal(Window_GetCursor()); }

BUILTIN(F_WindowSetColour)
{
    // The cast keeps the bits of a negative number, so -1 arrives as 0xFFFFFFFF.
    if (Has(argc, 1)) Window_SetColour(static_cast<uint32_t>(Arg_GetInt32(a, 0)));
}

// Drops the top byte, so a stored 0xFF0000FF reads back as 0x0000FF, which is 255.
BUILTIN(F_WindowGetColour) { result.InitReal(Window_GetColour() & 0xFFFFFFu); }

BUILTIN(F_WindowEnableBorderlessFullscreen)
{
    if (Has(argc, 1)) Window_SetBorderlessFullscreen(Arg_GetBool(a, 0));
}

BUILTIN(F_WindowGetBorderlessFullscreen) { result.InitReal(Window_GetBorderlessFullscreen() ? 1 : 0); }

// Set is a template argument rather than a run-time one, so each instance is a function of its own
// with the TRoutine signature and can stand directly in the table. The minimum and maximum size
// setters share this body.
template <void (*Set)(int32_t)>
BUILTIN(F_WindowSetOne)
{
    if (Has(argc, 1)) Set(Arg_GetInt32(a, 0));
}

// The two-argument form of F_WindowSetOne, used for position, size and the mouse position. A call
// with one argument changes nothing.
template <void (*Set)(int32_t, int32_t)>
BUILTIN(F_WindowSetTwo)
{
    if (Has(argc, 2)) Set(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1));
}

BUILTIN(F_WindowSetRectangle)
{
    if (Has(argc, 4)) Window_SetRectangle(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), Arg_GetInt32(a, 3));
}

BUILTIN(F_WindowCenter) { Window_Center(); }

// Wraps a getter that takes no arguments. Nothing is read from the call, so no count check is
// needed.
template <int32_t (*Get)()>
BUILTIN(F_GetInt)
{
    result.InitReal(Get());
}

BUILTIN(F_WindowGetVisibleRects)
{
    if (!Has(argc, 4)) return;
    // Window_GetVisibleRects hands its buffer back through this pointer and this function frees
    // it. It starts as null so that the checks below hold when no buffer is set.
    double* rects = nullptr;
    const int32_t displays =
        Window_GetVisibleRects(Arg_GetReal(a, 0), Arg_GetReal(a, 1), Arg_GetReal(a, 2), Arg_GetReal(a, 3), &rects);
    // Eight numbers per display: two displays give an array of 16. Without a buffer or a positive
    // display count the script gets an empty array. Widening before the multiplication keeps it
    // from overflowing 32 bits.
    const int64_t count = rects != nullptr && displays > 0 ? int64_t{displays} * 8 : 0;
    RValueArray* array = ArrayValue_New(&result, count);
    // The loop also tests the array, since a failed creation leaves nothing to fill. The copy has
    // to finish before the buffer is freed.
    for (int64_t i = 0; array != nullptr && i < count; ++i) array->elements[i].InitReal(rects[i]);
    MemoryManager_Free(rects);
}

BUILTIN(F_WindowMinimise) { Window_Minimise(); }
BUILTIN(F_WindowRestore) { Window_Restore(); }

BUILTIN(F_WindowMouseSetLocked)
{
    if (Has(argc, 1)) Window_SetMouseLocked(Arg_GetBool(a, 0));
}

// Unlike the other window switches, this one returns a bool value rather than 1 or 0.
BUILTIN(F_WindowMouseGetLocked) { result.InitBool(Window_GetMouseLocked()); }

// Argument 0 is handed to Get as it comes, with no range check here. A call without it leaves the
// result unwritten.
template <float (*Get)(int32_t)>
BUILTIN(F_ViewMouse)
{
    if (Has(argc, 1)) result.InitReal(Get(Arg_GetInt32(a, 0)));
}

// The window_views_ pair takes no view number and asks for device 0.
BUILTIN(F_ViewsMouseGetX) { result.InitReal(Window_GetDeviceMouseRoomX(0)); }
BUILTIN(F_ViewsMouseGetY) { result.InitReal(Window_GetDeviceMouseRoomY(0)); }

// One script name and the function that serves it.
struct DisplayEntry {
    const char* name;
    TRoutine function;
};

// Names are unique, so the order of rows has no effect on a lookup. Both spellings of colour and
// of minimise point to one function. Names without an effect are listed with F_Nothing so that
// they still resolve instead of giving null.
constexpr DisplayEntry kDisplayTable[] = {
    {"display_get_width", F_DisplayGetWidth},
    {"display_get_height", F_DisplayGetHeight},
    {"display_get_frequency", F_DisplayGetFrequency},
    {"display_get_orientation", F_DisplayGetOrientation},
    {"display_reset", F_DisplayReset},
    {"display_mouse_get_x", F_DisplayMouseGetX},
    {"display_mouse_get_y", F_DisplayMouseGetY},
    {"display_mouse_set", F_DisplayMouseSet},
    {"display_set_ui_visibility", F_DisplaySetUiVisibility},
    {"display_set_timing_method", F_DisplaySetTimingMethod},
    {"display_get_timing_method", F_DisplayGetTimingMethod},
    {"display_set_sleep_margin", F_DisplaySetSleepMargin},
    {"display_get_sleep_margin", F_DisplayGetSleepMargin},
    {"window_set_visible", F_Nothing},
    {"window_get_visible", F_WindowGetVisible},
    {"window_set_fullscreen", F_WindowSetFullscreen},
    {"window_get_fullscreen", F_WindowGetFullscreen},
    {"window_set_showicons", F_Nothing},
    {"window_get_showicons", F_Zero},
    {"window_set_stayontop", F_Nothing},
    {"window_get_stayontop", F_Zero},
    {"window_set_sizeable", F_Nothing},
    {"window_get_sizeable", F_Zero},
    {"window_set_showborder", F_WindowSetShowBorder},
    {"window_get_showborder", F_WindowGetShowBorder},
    {"window_set_caption", F_WindowSetCaption},
    {"window_get_caption", F_WindowGetCaption},
    {"window_set_cursor", F_WindowSetCursor},
    {"window_get_cursor", F_WindowGetCursor},
    {"window_set_colour", F_WindowSetColour},
    {"window_set_color", F_WindowSetColour},
    {"window_get_colour", F_WindowGetColour},
    {"window_get_color", F_WindowGetColour},
    {"window_enable_borderless_fullscreen", F_WindowEnableBorderlessFullscreen},
    {"window_get_borderless_fullscreen", F_WindowGetBorderlessFullscreen},
    {"window_set_min_width", F_WindowSetOne<Window_SetMinWidth>},
    {"window_set_max_width", F_WindowSetOne<Window_SetMaxWidth>},
    {"window_set_min_height", F_WindowSetOne<Window_SetMinHeight>},
    {"window_set_max_height", F_WindowSetOne<Window_SetMaxHeight>},
    {"window_set_position", F_WindowSetTwo<Window_SetPosition>},
    {"window_set_size", F_WindowSetTwo<Window_SetSize>},
    {"window_set_rectangle", F_WindowSetRectangle},
    {"window_center", F_WindowCenter},
    {"window_default", F_Nothing},
    {"window_get_x", F_GetInt<WindowX>},
    {"window_get_y", F_GetInt<WindowY>},
    {"window_get_width", F_GetInt<Window_GetWidth>},
    {"window_get_height", F_GetInt<Window_GetHeight>},
    {"window_get_visible_rects", F_WindowGetVisibleRects},
    {"window_minimise", F_WindowMinimise},
    {"window_minimize", F_WindowMinimise},
    {"window_restore", F_WindowRestore},
    {"window_mouse_get_x", F_GetInt<Window_GetMouseX>},
    {"window_mouse_get_y", F_GetInt<Window_GetMouseY>},
    {"window_mouse_set", F_WindowSetTwo<Window_SetMousePosition>},
    {"window_mouse_set_locked", F_WindowMouseSetLocked},
    {"window_mouse_get_locked", F_WindowMouseGetLocked},
    {"window_mouse_get_delta_x", F_GetInt<Window_GetMouseDeltaX>},
    {"window_mouse_get_delta_y", F_GetInt<Window_GetMouseDeltaY>},
    {"window_view_mouse_get_x", F_ViewMouse<Window_GetViewMouseX>},
    {"window_view_mouse_get_y", F_ViewMouse<Window_GetViewMouseY>},
    {"window_view_mouse_set", F_Nothing},
    {"window_views_mouse_get_x", F_ViewsMouseGetX},
    {"window_views_mouse_get_y", F_ViewsMouseGetY},
    {"window_views_mouse_set", F_Nothing},
};

} // namespace

// Compares row by row, case-sensitively, and stops at the first match. The name must not be null,
// because strcmp reads it.
TRoutine Display_FindBuiltin(const char* name)
{
    for (const DisplayEntry& e : kDisplayTable)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}
