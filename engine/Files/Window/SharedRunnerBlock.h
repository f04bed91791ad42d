#pragma once
// The window state a game started by game_change inherits from the one that
// started it: a 136-byte block that the starting game shares with the new
// process (a memory file whose descriptor number the environment variable
// "CORVANE_RUNNER_BLOCK_HANDLE" carries, in upper-case hexadecimal). Until a
// relaunch shares it, the block lives in this process. The window module
// keeps its own window state (Window_State); the block carries what a
// relaunch hands over and what only the graphics layer reads. Main thread
// only; the counter at offset 88 is the one field another process waits on.

#include <cstddef>
#include <cstdint>

struct SharedRunnerBlock {
    uint8_t reserved0[8];
    int32_t clientWidth;        // 8
    int32_t clientHeight;       // 12
    int32_t clientLeft;         // 16: screen position of the client area
    int32_t clientTop;          // 20
    int32_t windowedWidth;      // 24: the size to return to from full screen
    int32_t windowedHeight;     // 28
    uint32_t windowFlags;       // 32: the window's flags, visibility cleared
    uint32_t styleCurrent;      // 36
    uint32_t styleBorderless;   // 40
    uint32_t styleFramed;       // 44
    uint8_t reserved48[16];
    uint8_t hasFocus;           // 64
    uint8_t fullscreen;         // 65
    // Exclusive full screen as the graphics device last got it.
    uint8_t exclusiveFullscreenActive; // 66
    uint8_t borderlessFullscreen;      // 67: full screen without a mode change
    uint8_t reserved68[12];
    uint32_t newProcessId;      // 80: the process that took over
    uint8_t reserved84[4];
    // Raised after the first present; a game waiting in game_change exits
    // when it changes.
    int32_t firstPresentCounter; // 88
    uint8_t placement[44];       // 92: the window's placement record
};
static_assert(sizeof(SharedRunnerBlock) == 136, "the relaunch block is 136 bytes");
static_assert(offsetof(SharedRunnerBlock, fullscreen) == 65 && offsetof(SharedRunnerBlock, newProcessId) == 80 &&
                  offsetof(SharedRunnerBlock, firstPresentCounter) == 88 && offsetof(SharedRunnerBlock, placement) == 92,
              "fields sit where the other process reads them");

// The environment variable that names the inherited block.
constexpr const char* SharedRunnerBlock_EnvName = "CORVANE_RUNNER_BLOCK_HANDLE";

SharedRunnerBlock& SharedRunnerBlock_Get();
// True when the block came from the game that started this one.
bool SharedRunnerBlock_Inherited();

// Start-up: maps the block the environment names, if any. False (the block
// stays this process's own) when there is none or it cannot be mapped.
bool SharedRunnerBlock_MapInherited();

// Before a relaunch: moves the block into a memory file the new process
// inherits (once; later calls reuse it). Its descriptor, or -1.
int SharedRunnerBlock_Share();
