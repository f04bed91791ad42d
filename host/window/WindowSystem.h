#pragma once
// The host window system as the engine sees it: one main window, the
// displays, the cursor, the clipboard, message boxes and the event pump.
//
// This header names no SDL type, so the engine's window module can hold a
// HostWindowSystem* without linking the SDL library: only the program (and
// tests that want a real window system) link lh_host_window, which provides
// the SDL implementation (HostWindow_CreateSystem, host/window/HostWindow.h)
// and hands it to the engine at start-up.
//
// All calls belong to the main thread, except Post, which any thread may call.

#include <cstdint>
#include <functional>
#include <string>

struct HostRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 0;
    int32_t h = 0;
};

struct HostDisplayMode {
    int32_t w = 0;
    int32_t h = 0;
    int32_t refreshRate = 0; // hertz; 0 when the system does not say
};

// How the window fills the screen.
enum class HostFullscreen : uint8_t {
    Windowed = 0,
    Exclusive = 1,  // takes over the display's mode
    Borderless = 2, // a borderless window the size of the desktop
};

struct HostWindowDesc {
    const char* caption = ""; // UTF-8
    // Client-area position; HostWindowDesc_Centred centres it on the first display.
    int32_t x = 0;
    int32_t y = 0;
    int32_t w = 640;
    int32_t h = 480;
    HostFullscreen fullscreen = HostFullscreen::Windowed;
    bool bordered = true;
    bool resizable = true;
    bool hidden = false;
    bool opengl = false; // the window will carry an OpenGL context
};
constexpr int32_t HostWindowDesc_Centred = INT32_MIN;

// Cursor shapes, in the order of the engine's cursor table.
enum class HostCursor : uint8_t {
    Arrow,
    IBeam,
    Wait,
    Crosshair,
    WaitArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    None, // hidden
};

// Message box look and buttons.
enum class HostMessageBoxKind : uint8_t { Information, Warning, Error };

// Mouse buttons as the engine numbers them: 1 left, 2 right, 3 middle,
// 4 and 5 the first and second extra buttons.
//
// The window messages of the pump. Key codes are Windows virtual-key codes
// (what the engine's input tables are indexed by); positions are client-area
// pixels unless said otherwise.
enum class HostMessageType : uint8_t {
    KeyDown,       // key, mods, repeat
    KeyUp,         // key, mods
    Char,          // unit: one UTF-16 code unit of typed text
    MouseDown,     // button, x, y
    MouseUp,       // button, x, y
    MouseMove,     // x, y
    Wheel,         // wheel: vertical delta in Windows units (120 a notch; + away from the user)
    FocusGained,   // the window became the active one
    FocusLost,
    Resized,       // x, y = new client width and height
    Moved,         // x, y = new client origin on the desktop
    Minimised,
    Restored,
    Close,         // the user asked to close the window
    Quit,          // the process was asked to quit
    PointerDown,   // pointer id, x, y
    PointerUpdate, // pointer id, x, y
    PointerUp,     // pointer id, x, y
    DeviceChange,  // a game controller was added or removed
    DisplayChange, // displays were added, removed or re-arranged
    Pause,         // the system suspends the application
    Resume,
};

// Modifier bits of key messages (shift 1, alt 2, control 4).
constexpr uint32_t HostMod_Shift = 1;
constexpr uint32_t HostMod_Alt = 2;
constexpr uint32_t HostMod_Control = 4;

struct HostWindowMessage {
    HostMessageType type = HostMessageType::KeyDown;
    int32_t key = 0;       // virtual-key code
    uint32_t mods = 0;     // HostMod_* bits
    bool repeat = false;   // the key was already down (auto-repeat)
    char16_t unit = 0;     // Char
    int32_t button = 0;    // 1..5
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;     // Wheel
    int64_t pointerId = 0; // Pointer*: never 0 (0 is the mouse in the engine's touch table)
};

using HostMessageSink = std::function<void(const HostWindowMessage&)>;

class HostWindowSystem {
public:
    virtual ~HostWindowSystem() = default;

    // True when nothing is shown: no window is opened and the video system is
    // never started; sizes and texts are only kept.
    virtual bool IsHeadless() const = 0;

    // ---- the main window ----------------------------------------------------
    // Opens the main window (or, headless, records its rectangle). False with
    // a text in LastError when it could not be opened; a second call replaces
    // nothing and returns false.
    virtual bool CreateWindow(const HostWindowDesc& desc) = 0;
    virtual void DestroyWindow() = 0;
    virtual bool HasWindow() const = 0;
    // The native window (an SDL_Window*), null headless or before CreateWindow.
    virtual void* NativeWindow() const = 0;
    virtual const std::string& LastError() const = 0;

    virtual void SetCaption(const char* utf8) = 0;
    virtual std::string GetCaption() const = 0;
    // Client-area rectangle on the desktop.
    virtual HostRect GetRect() const = 0;
    virtual void SetPosition(int32_t x, int32_t y) = 0;
    virtual void SetSize(int32_t w, int32_t h) = 0;
    // Limits of the client size; 0 removes a limit.
    virtual void SetMinSize(int32_t w, int32_t h) = 0;
    virtual void SetMaxSize(int32_t w, int32_t h) = 0;
    virtual bool SetFullscreen(HostFullscreen mode) = 0;
    virtual HostFullscreen GetFullscreen() const = 0;
    virtual void SetBordered(bool bordered) = 0;
    virtual bool IsBordered() const = 0;
    virtual void Show() = 0;
    virtual void Minimise() = 0;
    virtual void Restore() = 0;
    virtual void Raise() = 0;
    virtual bool HasFocus() const = 0;
    virtual bool IsMinimised() const = 0;
    // Index of the display the window is on (0 when unknown).
    virtual int32_t WindowDisplay() const = 0;

    // ---- displays -------------------------------------------------------------
    virtual int32_t DisplayCount() const = 0;
    virtual bool DisplayBounds(int32_t display, HostRect* out) const = 0;
    // The desktop's mode and the mode in use (they differ under exclusive fullscreen).
    virtual bool DesktopMode(int32_t display, HostDisplayMode* out) const = 0;
    virtual bool CurrentMode(int32_t display, HostDisplayMode* out) const = 0;
    virtual int32_t DisplayModeCount(int32_t display) const = 0;
    virtual bool DisplayModeAt(int32_t display, int32_t index, HostDisplayMode* out) const = 0;
    // Dots per inch; false when the system does not know.
    virtual bool DisplayDpi(int32_t display, float* horizontal, float* vertical) const = 0;

    // ---- cursor and mouse -------------------------------------------------------
    virtual void SetCursor(HostCursor cursor) = 0;
    // Moves the cursor to a client point (nothing without focus or window).
    virtual void WarpMouse(int32_t x, int32_t y) = 0;
    // Moves the cursor to a desktop point.
    virtual void WarpMouseGlobal(int32_t x, int32_t y) = 0;
    // Cursor on the desktop; false when unknown.
    virtual bool GlobalMouse(int32_t* x, int32_t* y) const = 0;
    // Keeps the cursor inside the window while buttons are down.
    virtual void CaptureMouse(bool capture) = 0;

    // ---- clipboard (UTF-8) -------------------------------------------------------
    virtual bool SetClipboardText(const char* utf8) = 0;
    virtual bool HasClipboardText() const = 0;
    virtual std::string GetClipboardText() const = 0;

    // ---- message boxes -----------------------------------------------------------
    // Shows a modal box with up to 8 buttons (labels in order, left to right)
    // and returns the index of the one chosen; -1 when no box could be shown
    // (headless: the texts are logged to standard error instead) or it was
    // dismissed without a button. escapeButton is the index that Escape
    // chooses (-1 none), returnButton the one that Enter chooses.
    virtual int32_t MessageBox(HostMessageBoxKind kind, const char* caption, const char* text,
                               const char* const* buttons, int32_t buttonCount, int32_t returnButton,
                               int32_t escapeButton) = 0;

    // ---- other ---------------------------------------------------------------------
    // Opens a URL with the desktop's handler; false when refused or failed.
    virtual bool OpenUrl(const char* url) = 0;

    // ---- events ------------------------------------------------------------------
    // Translates every pending system event into window messages for sink,
    // then delivers the posted messages in posting order. Returns the number
    // of messages delivered.
    virtual int32_t PumpEvents(const HostMessageSink& sink) = 0;
    // Queues a message for the next pump (any thread).
    virtual void Post(const HostWindowMessage& message) = 0;
};
