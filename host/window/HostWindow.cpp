/*
 * Implements the window interface on SDL, with a second mode that answers from plain fields and
 * needs no video system. HostWindow_CreateSystem starts video before handing the object out;
 * CreateWindow then sets either window_ or headlessOpen_, and most later calls pick their path
 * from those. Messages flow from SDL's queue and then from posted_ through Track, which updates
 * the remembered state, and on to the caller's sink. An open SDL window also makes its system the
 * ErrorBoxOwner, through which ShowErrorBox reaches MessageBox. Only the posted queue is locked;
 * the other state belongs to one thread.
 */
#include "host/window/HostWindow.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "host/os/MessageBox.h"
#include "host/window/HostEvents.h"

namespace {

class SdlWindowSystem;

// The system whose window shows error boxes (host/os/MessageBox.h).
SdlWindowSystem* ErrorBoxOwner = nullptr;

// Declared ahead of the class because CreateWindow stores its address, while its body needs the
// complete class.
int ShowErrorBox(const char* caption, const char* text, bool allowIgnore);

// Null texts become empty strings, since passing null to %s is undefined. The flush gets the line
// out even if the process ends right after the box.
void LogBox(const char* caption, const char* text)
{
    std::fprintf(stderr, "[%s] %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
    std::fflush(stderr);
}

// Zero and negative sizes become 1, so a request for 0 by -5 gives a 1 by 1 window.
int32_t ClampSize(int32_t v) { return v < 1 ? 1 : v; }

// Where a window exists, queries mostly ask SDL, because the user can move or resize it at any
// time; the remembered fields answer when window_ is null.
class SdlWindowSystem final : public HostWindowSystem {
public:
    explicit SdlWindowSystem(bool headless) : headless_(headless) {}

    // The order matters: the window and the cursors are SDL video objects, so they must go before
    // the video subsystem stops.
    ~SdlWindowSystem() override
    {
        DestroyWindow();
        for (SDL_Cursor*& cursor : cursors_) {
            if (cursor != nullptr) SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
        if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool StartVideo(std::string* error)
    {
#ifdef SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE
        // Closing the window is a request to the game, not a quit.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
#endif
        // SDL counts subsystem starts, so videoStarted_ is set only on success and the destructor
        // undoes exactly this one start.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            if (error != nullptr) *error = SDL_GetError();
            return false;
        }
        videoStarted_ = true;
        return true;
    }

    bool IsHeadless() const override { return headless_; }

    // ---- the main window ---------------------------------------------------

    bool CreateWindow(const HostWindowDesc& desc) override
    {
        // Checked before any field is written, so a refused second call leaves the open window's
        // remembered state as it was.
        if (HasWindow()) {
            lastError_ = "the main window is already open";
            return false;
        }
        const int32_t w = ClampSize(desc.w);
        const int32_t h = ClampSize(desc.h);
        caption_ = desc.caption != nullptr ? desc.caption : "";
        fullscreen_ = desc.fullscreen;
        bordered_ = desc.bordered;
        if (headless_) {
            rect_.w = w;
            rect_.h = h;
            // Centring uses the fixed headless display: a 640 by 480 window lands at x = (1920 -
            // 640) / 2 = 640 and y = (1080 - 480) / 2 = 300. A window wider than the display gets
            // a negative x.
            rect_.x = desc.x == HostWindowDesc_Centred ? (HostWindow_HeadlessDisplayW - w) / 2 : desc.x;
            rect_.y = desc.y == HostWindowDesc_Centred ? (HostWindow_HeadlessDisplayH - h) / 2 : desc.y;
            headlessOpen_ = true;
            focus_ = true;
            minimised_ = false;
            return true;
        }
        uint32_t flags = 0;
        if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (!desc.bordered) flags |= SDL_WINDOW_BORDERLESS;
        if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
        if (desc.opengl) flags |= SDL_WINDOW_OPENGL;
        if (desc.fullscreen == HostFullscreen::Exclusive) flags |= SDL_WINDOW_FULLSCREEN;
        if (desc.fullscreen == HostFullscreen::Borderless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const int x = desc.x == HostWindowDesc_Centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : desc.x;
        const int y = desc.y == HostWindowDesc_Centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : desc.y;
        window_ = SDL_CreateWindow(caption_.c_str(), x, y, w, h, flags);
        if (window_ == nullptr) {
            lastError_ = SDL_GetError();
            return false;
        }
        windowId_ = SDL_GetWindowID(window_);
        minimised_ = false;
        // Limits given before the window existed were only stored, so they are handed to SDL here.
        if (minW_ > 0 || minH_ > 0) SDL_SetWindowMinimumSize(window_, minW_, minH_);
        if (maxW_ > 0 || maxH_ > 0) SDL_SetWindowMaximumSize(window_, MaxOrHuge(maxW_), MaxOrHuge(maxH_));
        // Reached only with a real window: the headless path has already returned, so it never
        // installs an error box.
        ErrorBoxOwner = this;
        HostErrorBox = ShowErrorBox;
        return true;
    }

    // May be called repeatedly or with nothing open; the destructor relies on that. The caption,
    // rectangle and size limits are kept for a later CreateWindow or query.
    void DestroyWindow() override
    {
        // Only the owner removes the hook, so destroying a system that never opened an SDL window
        // leaves another system's error box in place.
        if (ErrorBoxOwner == this) {
            ErrorBoxOwner = nullptr;
            HostErrorBox = nullptr;
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            // Zero is not a valid SDL window id, so the next pump's context names no window.
            windowId_ = 0;
        }
        headlessOpen_ = false;
        focus_ = false;
    }

    bool HasWindow() const override { return window_ != nullptr || headlessOpen_; }
    void* NativeWindow() const override { return window_; }
    const std::string& LastError() const override { return lastError_; }

    void SetCaption(const char* utf8) override
    {
        caption_ = utf8 != nullptr ? utf8 : "";
        if (window_ != nullptr) SDL_SetWindowTitle(window_, caption_.c_str());
    }

    std::string GetCaption() const override
    {
        if (window_ != nullptr) return SDL_GetWindowTitle(window_);
        return caption_;
    }

    HostRect GetRect() const override
    {
        // Without an SDL window this is the remembered rectangle, which is 640 by 480 at the
        // origin until something sets it.
        if (window_ == nullptr) return rect_;
        HostRect r;
        SDL_GetWindowPosition(window_, &r.x, &r.y);
        SDL_GetWindowSize(window_, &r.w, &r.h);
        return r;
    }

    void SetPosition(int32_t x, int32_t y) override
    {
        // Stored even when a window is open, so GetRect still has a position to report after the
        // window is destroyed.
        rect_.x = x;
        rect_.y = y;
        if (window_ != nullptr) SDL_SetWindowPosition(window_, x, y);
    }

    void SetSize(int32_t w, int32_t h) override
    {
        w = ClampSize(w);
        h = ClampSize(h);
        // The minimum is applied before the maximum, so the maximum wins when they conflict: with
        // minimum 800 and maximum 600, a request for 700 becomes 800 and then 600. A limit of 0 is
        // skipped.
        if (minW_ > 0 && w < minW_) w = minW_;
        if (minH_ > 0 && h < minH_) h = minH_;
        if (maxW_ > 0 && w > maxW_) w = maxW_;
        if (maxH_ > 0 && h > maxH_) h = maxH_;
        rect_.w = w;
        rect_.h = h;
        if (window_ != nullptr) SDL_SetWindowSize(window_, w, h);
    }

    void SetMinSize(int32_t w, int32_t h) override
    {
        // Negative limits are stored as 0, the value that means no limit in SetSize. The
        // remembered rectangle is not re-clamped here; a new limit affects it at the next SetSize.
        minW_ = w > 0 ? w : 0;
        minH_ = h > 0 ? h : 0;
        if (window_ != nullptr) SDL_SetWindowMinimumSize(window_, minW_, minH_);
    }

    void SetMaxSize(int32_t w, int32_t h) override
    {
        maxW_ = w > 0 ? w : 0;
        maxH_ = h > 0 ? h : 0;
        // An axis without a limit is still passed as a positive number: SetMaxSize(800, 0) gives
        // SDL 800 by 16384.
        if (window_ != nullptr) SDL_SetWindowMaximumSize(window_, MaxOrHuge(maxW_), MaxOrHuge(maxH_));
    }

    bool SetFullscreen(HostFullscreen mode) override
    {
        if (window_ != nullptr) {
            // Flags of 0 ask SDL for windowed mode, so Windowed needs no case of its own.
            uint32_t flags = 0;
            if (mode == HostFullscreen::Exclusive) flags = SDL_WINDOW_FULLSCREEN;
            if (mode == HostFullscreen::Borderless) flags = SDL_WINDOW_FULLSCREEN_DESKTOP;
            if (SDL_SetWindowFullscreen(window_, flags) != 0) {
                lastError_ = SDL_GetError();
                return false;
            }
        }
        // Recorded only after SDL accepted the change, so a failed switch leaves GetFullscreen
        // reporting the previous mode. Without a window the mode is just remembered.
        fullscreen_ = mode;
        return true;
    }

    HostFullscreen GetFullscreen() const override { return fullscreen_; }

    void SetBordered(bool bordered) override
    {
        bordered_ = bordered;
        if (window_ != nullptr) SDL_SetWindowBordered(window_, bordered ? SDL_TRUE : SDL_FALSE);
    }

    bool IsBordered() const override { return bordered_; }

    void Show() override
    {
        if (window_ != nullptr) SDL_ShowWindow(window_);
    }

    void Minimise() override
    {
        minimised_ = true;
        if (window_ != nullptr) SDL_MinimizeWindow(window_);
    }

    void Restore() override
    {
        minimised_ = false;
        if (window_ != nullptr) SDL_RestoreWindow(window_);
    }

    void Raise() override
    {
        if (window_ != nullptr) {
            // SDL ignores a raise on a hidden window, so it has to be shown first.
            SDL_ShowWindow(window_);
            SDL_RaiseWindow(window_);
        }
    }

    bool HasFocus() const override
    {
        // Either source is enough: SDL's live flag, or focus_ as last set by a tracked focus
        // message. A posted FocusGained therefore counts as focus even when SDL's flag is clear.
        if (window_ != nullptr) return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0 || focus_;
        return headlessOpen_ && focus_;
    }

    bool IsMinimised() const override
    {
        if (window_ != nullptr) return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
        return minimised_;
    }

    int32_t WindowDisplay() const override
    {
        if (window_ == nullptr) return 0;
        const int index = SDL_GetWindowDisplayIndex(window_);
        // SDL reports failure as a negative index; callers get display 0 instead, which they can
        // pass straight to the display queries.
        return index < 0 ? 0 : index;
    }

    // ---- displays ------------------------------------------------------------

    int32_t DisplayCount() const override
    {
        if (headless_) return 1;
        const int n = SDL_GetNumVideoDisplays();
        return n < 0 ? 0 : n;
    }

    bool DisplayBounds(int32_t display, HostRect* out) const override
    {
        if (out == nullptr) return false;
        if (headless_) {
            // The headless system has display 0 only. As on the other failure paths, *out is left
            // untouched.
            if (display != 0) return false;
            *out = HostRect{0, 0, HostWindow_HeadlessDisplayW, HostWindow_HeadlessDisplayH};
            return true;
        }
        SDL_Rect r;
        if (SDL_GetDisplayBounds(display, &r) != 0) return false;
        *out = HostRect{r.x, r.y, r.w, r.h};
        return true;
    }

    bool DesktopMode(int32_t display, HostDisplayMode* out) const override
    {
        if (out == nullptr) return false;
        if (headless_) return HeadlessMode(display, out);
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
        *out = HostDisplayMode{mode.w, mode.h, mode.refresh_rate};
        return true;
    }

    bool CurrentMode(int32_t display, HostDisplayMode* out) const override
    {
        if (out == nullptr) return false;
        if (headless_) return HeadlessMode(display, out);
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
        *out = HostDisplayMode{mode.w, mode.h, mode.refresh_rate};
        return true;
    }

    int32_t DisplayModeCount(int32_t display) const override
    {
        if (headless_) return display == 0 ? 1 : 0;
        const int n = SDL_GetNumDisplayModes(display);
        return n < 0 ? 0 : n;
    }

    bool DisplayModeAt(int32_t display, int32_t index, HostDisplayMode* out) const override
    {
        if (out == nullptr) return false;
        // Only index 0 exists, matching the count of 1 that DisplayModeCount gives for display 0.
        if (headless_) return index == 0 && HeadlessMode(display, out);
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, index, &mode) != 0) return false;
        *out = HostDisplayMode{mode.w, mode.h, mode.refresh_rate};
        return true;
    }

    bool DisplayDpi(int32_t display, float* horizontal, float* vertical) const override
    {
        if (headless_) return false;
        float h = 0.0f;
        float v = 0.0f;
        // Written as !(h > 0) rather than h <= 0 so that a NaN is rejected too. The outputs are
        // written only once both values are known to be good.
        if (SDL_GetDisplayDPI(display, nullptr, &h, &v) != 0 || !(h > 0.0f) || !(v > 0.0f)) return false;
        if (horizontal != nullptr) *horizontal = h;
        if (vertical != nullptr) *vertical = v;
        return true;
    }

    // ---- cursor and mouse --------------------------------------------------------

    void SetCursor(HostCursor cursor) override
    {
        if (headless_ || !videoStarted_) return;
        if (cursor == HostCursor::None) {
            SDL_ShowCursor(SDL_DISABLE);
            return;
        }
        // Indexed by HostCursor, so the order must match the enum from Arrow (0) to Hand (11).
        // None (12) was handled above and has no entry; a new shape needs a place here and in
        // cursors_.
        static constexpr SDL_SystemCursor kSystem[] = {
            SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,     SDL_SYSTEM_CURSOR_WAIT,
            SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_WAITARROW, SDL_SYSTEM_CURSOR_SIZENWSE,
            SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZEWE,    SDL_SYSTEM_CURSOR_SIZENS,
            SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_NO,        SDL_SYSTEM_CURSOR_HAND,
        };
        const auto index = static_cast<size_t>(cursor);
        // Stops an out-of-range enum value before it indexes either array.
        if (index >= std::size(kSystem)) return;
        // Each cursor is created on first use and kept for reuse until the destructor frees it. If
        // creation fails, the previous shape stays in use.
        if (cursors_[index] == nullptr) cursors_[index] = SDL_CreateSystemCursor(kSystem[index]);
        if (cursors_[index] != nullptr) SDL_SetCursor(cursors_[index]);
        // Undoes an earlier None, which hid the cursor.
        SDL_ShowCursor(SDL_ENABLE);
    }

    void WarpMouse(int32_t x, int32_t y) override
    {
        // Client coordinates are stored as they are, because the headless pointer is kept relative
        // to the window. Without focus the call does nothing, as with a real window.
        if (headlessOpen_ && HasFocus()) {
            pointerX_ = x;
            pointerY_ = y;
        }
        if (window_ != nullptr && HasFocus()) SDL_WarpMouseInWindow(window_, x, y);
    }

    void WarpMouseGlobal(int32_t x, int32_t y) override
    {
        if (headlessOpen_) {
            // Turns a desktop point into window pixels: with the window at x = 640, desktop x 700
            // is stored as 60. The subtraction is done in 64 bits because extreme coordinates
            // could overflow 32. Unlike WarpMouse, focus is not required.
            pointerX_ = static_cast<int32_t>(static_cast<int64_t>(x) - rect_.x);
            pointerY_ = static_cast<int32_t>(static_cast<int64_t>(y) - rect_.y);
        }
        if (window_ != nullptr) SDL_WarpMouseGlobal(x, y);
    }

    bool GlobalMouse(int32_t* x, int32_t* y) const override
    {
        if (headless_) {
            // The pointer is kept in window pixels, so it moves with the window.
            if (!headlessOpen_) return false;
            // The inverse of WarpMouseGlobal: window x 640 plus pointer 60 gives back 700. Either
            // output may be null.
            if (x != nullptr) *x = static_cast<int32_t>(static_cast<int64_t>(rect_.x) + pointerX_);
            if (y != nullptr) *y = static_cast<int32_t>(static_cast<int64_t>(rect_.y) + pointerY_);
            return true;
        }
        if (!videoStarted_) return false;
        int gx = 0;
        int gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        if (x != nullptr) *x = gx;
        if (y != nullptr) *y = gy;
        return true;
    }

    void CaptureMouse(bool capture) override
    {
        if (window_ != nullptr) SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
    }

    // ---- clipboard ------------------------------------------------------------

    bool SetClipboardText(const char* utf8) override
    {
        const char* text = utf8 != nullptr ? utf8 : "";
        // SDL's clipboard needs the video subsystem. All three clipboard methods use this same
        // test, so text stored in memory is also read back from memory. A null text acts as an
        // empty one.
        if (headless_ || !videoStarted_) {
            clipboard_ = text;
            return true;
        }
        return SDL_SetClipboardText(text) == 0;
    }

    bool HasClipboardText() const override
    {
        if (headless_ || !videoStarted_) return !clipboard_.empty();
        return SDL_HasClipboardText() == SDL_TRUE;
    }

    std::string GetClipboardText() const override
    {
        if (headless_ || !videoStarted_) return clipboard_;
        char* text = SDL_GetClipboardText();
        std::string result = text != nullptr ? text : "";
        // SDL allocates the returned text and the caller must release it with SDL_free, so it is
        // copied into result first.
        SDL_free(text);
        return result;
    }

    // ---- message boxes --------------------------------------------------------

    int32_t MessageBox(HostMessageBoxKind kind, const char* caption, const char* text, const char* const* buttons,
                       int32_t buttonCount, int32_t returnButton, int32_t escapeButton) override
    {
        // Logged before any early return, so the text reaches standard error even when no box can
        // be shown.
        LogBox(caption, text);
        if (headless_ || buttons == nullptr || buttonCount <= 0) return -1;
        // The button array holds 8 entries, so further buttons are dropped. A returnButton or
        // escapeButton beyond the last one kept matches no button.
        if (buttonCount > 8) buttonCount = 8;
        std::array<SDL_MessageBoxButtonData, 8> data{};
        for (int32_t i = 0; i < buttonCount; ++i) {
            // The id is the button's index, which lets SDL's answer be returned directly.
            data[static_cast<size_t>(i)].buttonid = i;
            data[static_cast<size_t>(i)].text = buttons[i] != nullptr ? buttons[i] : "";
            uint32_t flags = 0;
            if (i == returnButton) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i == escapeButton) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            data[static_cast<size_t>(i)].flags = flags;
        }
        SDL_MessageBoxData box{};
        box.flags = kind == HostMessageBoxKind::Error     ? SDL_MESSAGEBOX_ERROR
                    : kind == HostMessageBoxKind::Warning ? SDL_MESSAGEBOX_WARNING
                                                          : SDL_MESSAGEBOX_INFORMATION;
#ifdef SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT
        // Keeps the labels in the order given instead of leaving it to the platform; the check
        // lets older SDL headers without the flag compile.
        box.flags |= SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
#endif
        box.window = window_;
        box.title = caption != nullptr ? caption : "";
        box.message = text != nullptr ? text : "";
        box.numbuttons = buttonCount;
        box.buttons = data.data();
        int chosen = -1;
        if (SDL_ShowMessageBox(&box, &chosen) != 0) return -1;
        // The range check guarantees -1 or a valid index, which ShowErrorBox uses directly on its
        // label array.
        return chosen >= 0 && chosen < buttonCount ? chosen : -1;
    }

    // ---- other ------------------------------------------------------------------

    bool OpenUrl(const char* url) override
    {
        if (headless_ || url == nullptr || url[0] == '\0') return false;
        return SDL_OpenURL(url) == 0;
    }

    // ---- events -----------------------------------------------------------------

    int32_t PumpEvents(const HostMessageSink& sink) override
    {
        int32_t count = 0;
        // State is updated before the sink runs, so a sink that calls HasFocus or GetRect while
        // handling a message sees the state that message reports.
        const HostMessageSink track = [this, &sink](const HostWindowMessage& message) {
            Track(message);
            sink(message);
        };
        // Without a window the queue still carries the pads' device events
        // once their subsystem runs.
        if (videoStarted_ || SDL_WasInit(SDL_INIT_JOYSTICK) != 0) {
            HostEventContext context;
            context.windowId = windowId_;
            // Read once per pump: every event of this pump is translated with the same window
            // size, even if the sink resizes the window meanwhile.
            if (window_ != nullptr) SDL_GetWindowSize(window_, &context.windowW, &context.windowH);
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) count += HostEvents_Translate(event, context, track);
        }
        std::vector<HostWindowMessage> posted;
        {
            const std::lock_guard<std::mutex> lock(postedMutex_);
            // The queue is swapped out under the lock and delivered without it. A sink may
            // therefore call Post, which would deadlock on the held mutex otherwise, and its
            // message waits for the next pump instead of extending this one.
            posted.swap(posted_);
        }
        for (const HostWindowMessage& message : posted) {
            track(message);
            ++count;
        }
        return count;
    }

    void Post(const HostWindowMessage& message) override
    {
        // Any thread may get here, so nothing but posted_ is touched; Track applies the message
        // later, on the pumping thread.
        const std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(message);
    }

private:
    // SDL refuses a maximum of zero or less, so a missing limit becomes a very large one.
    static int MaxOrHuge(int32_t v) { return v > 0 ? v : 16384; }

    // Shared by DesktopMode, CurrentMode and DisplayModeAt, so the three give the same headless
    // answer. The caller must have checked out for null.
    static bool HeadlessMode(int32_t display, HostDisplayMode* out)
    {
        if (display != 0) return false;
        *out = HostDisplayMode{HostWindow_HeadlessDisplayW, HostWindow_HeadlessDisplayH,
                               HostWindow_HeadlessRefreshRate};
        return true;
    }

    // Keeps the remembered state in step with what the messages report.
    void Track(const HostWindowMessage& message)
    {
        switch (message.type) {
        case HostMessageType::FocusGained: focus_ = true; break;
        case HostMessageType::FocusLost: focus_ = false; break;
        case HostMessageType::Minimised: minimised_ = true; break;
        case HostMessageType::Restored: minimised_ = false; break;
        case HostMessageType::Resized:
            // With a real window SDL is asked for the size, so only the windowless case stores it.
            // A size with a zero or negative side is ignored and the last good one stays.
            if (window_ == nullptr && message.x > 0 && message.y > 0) {
                rect_.w = message.x;
                rect_.h = message.y;
            }
            break;
        case HostMessageType::Moved:
            if (window_ == nullptr) {
                rect_.x = message.x;
                rect_.y = message.y;
            }
            break;
        case HostMessageType::MouseMove:
        case HostMessageType::MouseDown:
        case HostMessageType::MouseUp:
            // Mouse messages carry client positions, which is how the pointer is stored, so no
            // conversion is needed.
            if (window_ == nullptr) {
                pointerX_ = message.x;
                pointerY_ = message.y;
            }
            break;
        default: break;
        }
    }

    // Fixed for the object's life, so a system never switches between the SDL and the in-memory
    // paths.
    const bool headless_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    uint32_t windowId_ = 0;
    bool headlessOpen_ = false;
    // Not cleared by later successes, so it is meaningful only right after a call that returned
    // false.
    std::string lastError_;
    std::string caption_;
    HostRect rect_{0, 0, 640, 480};
    // The headless desktop cursor, in window pixels.
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    HostFullscreen fullscreen_ = HostFullscreen::Windowed;
    bool bordered_ = true;
    bool focus_ = false;
    bool minimised_ = false;
    // Size limits; 0 means that axis has none.
    int32_t minW_ = 0;
    int32_t minH_ = 0;
    int32_t maxW_ = 0;
    int32_t maxH_ = 0;
    // One slot per visible HostCursor shape, null until first used. Owned here and freed by the
    // destructor.
    std::array<SDL_Cursor*, 12> cursors_{};
    std::string clipboard_;
    // Guards posted_ and nothing else.
    std::mutex postedMutex_;
    std::vector<HostWindowMessage> posted_;
};

// Shows the box again after Copy or Clear and returns once the user picks Abort or Ignore, or no
// choice comes back. Each round goes through MessageBox and is therefore logged again.
int ShowErrorBox(const char* caption, const char* text, bool allowIgnore)
{
    SdlWindowSystem* owner = ErrorBoxOwner;
    if (owner == nullptr) return HostErrorBox_NotShown;
    // Copy puts the text on the clipboard and Clear blanks the box; both
    // show it again, until Abort or Ignore ends it.
    const char* abortIgnore[] = {"Abort", "Ignore", "Copy", "Clear"};
    const char* abortOnly[] = {"Abort", "Copy", "Clear"};
    const char* const* buttons = allowIgnore ? abortIgnore : abortOnly;
    const int32_t count = allowIgnore ? 4 : 3;
    std::string shown = text != nullptr ? text : "";
    for (;;) {
        // Enter picks button 0, Abort. Escape picks Ignore (index 1) where it is offered and Abort
        // (index 0) otherwise.
        const int32_t chosen = owner->MessageBox(HostMessageBoxKind::Error, caption, shown.c_str(), buttons, count, 0,
                                                 allowIgnore ? 1 : 0);
        if (chosen < 0) return HostErrorBox_NotShown;
        const char* label = buttons[chosen];
        // Choices are told apart by label because the indexes differ between the two sets: Copy is
        // 2 with Ignore and 1 without. The first letter settles Abort and Ignore; for the other
        // two the second letter separates Copy from Clear. Changing a label means checking these
        // tests.
        if (label[0] == 'A') return HostErrorBox_Abort;
        if (label[0] == 'I') return HostErrorBox_Ignore;
        if (label[1] == 'o') {
            owner->SetClipboardText(shown.c_str());
        } else {
            // Clear replaces the text with a single space, so a Copy after it puts that space on
            // the clipboard.
            shown.assign(1, ' ');
        }
    }
}

} // namespace

std::unique_ptr<HostWindowSystem> HostWindow_CreateSystem(bool headless, std::string* error)
{
    auto system = std::make_unique<SdlWindowSystem>(headless);
    // On failure the new object is destroyed on return; videoStarted_ is still false, so its
    // destructor does not stop a subsystem it never started. Headless skips the start and leaves
    // *error untouched.
    if (!headless && !system->StartVideo(error)) return nullptr;
    return system;
}
