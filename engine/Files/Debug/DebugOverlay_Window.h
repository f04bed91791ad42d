#pragma once
// The base of every overlay window: its place in the window list, its menu
// label, its open flag and its bit in the window and collapsed masks. Windows
// are made once and live until the process ends (no virtual destructor).
// Main thread only.

#include <cstdint>
#include <string>

class QVDebugWindowBase {
public:
    QVDebugWindowBase(const char* name, uint32_t bit) : name(name), bit(bit) {}
    QVDebugWindowBase(const QVDebugWindowBase&) = delete;
    QVDebugWindowBase& operator=(const QVDebugWindowBase&) = delete;

    // open = the window's bit is set in the window mask (nothing for bit 0).
    virtual void ReadOpenState();
    // The next window's collapsed state (always applied) and background alpha.
    virtual void PrepareWindow();
    virtual void Draw() = 0;
    virtual void AfterDraw() {}
    // Called by Draw just before it ends its window: the window's collapsed
    // state into the collapsed mask.
    virtual void SaveCollapsedState();
    // open into the window mask (nothing for bit 0).
    virtual void WriteOpenState();

    QVDebugWindowBase* next = nullptr;
    std::string name;
    bool open = false;
    uint32_t bit;

protected:
    ~QVDebugWindowBase() = default;
};

// The eight windows in list order, made by their own files.
QVDebugWindowBase* DebugOverlay_CreateFPSWindow();
QVDebugWindowBase* DebugOverlay_CreateLogWindow();
QVDebugWindowBase* DebugOverlay_CreateAudioWindow();
QVDebugWindowBase* DebugOverlay_CreateMemoryWindow();
QVDebugWindowBase* DebugOverlay_CreateTextureGroupWindow();
QVDebugWindowBase* DebugOverlay_CreateTextureWindow();
QVDebugWindowBase* DebugOverlay_CreateFlexPanelWindow();
QVDebugWindowBase* DebugOverlay_CreateDebugViewWindow();

// The audio window switches the library's debug capture on at its first
// draw while audio runs. Once the capture was switched off behind it
// (audio_debug(false), an overlay reset) its next draw switches it on
// again, rather than asking a library that no longer captures.
void DebugOverlay_ForgetAudioCapture();

// The head of the window list (null before the overlay's first frame).
QVDebugWindowBase* DebugOverlay_Windows();
