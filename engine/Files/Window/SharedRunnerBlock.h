#pragma once
// The window state a game started by game_change inherits from the one that
// started it. Its window fields (client width and height, focus, full screen,
// borderless full screen, minimum and maximum size) are the window module's
// own (Window_State); the block adds what only the graphics layer and a
// relaunch read. Until the relaunch shares it between processes the block
// lives in this process and is never inherited. Main thread only.

#include <cstdint>

struct SharedRunnerBlock {
    // Exclusive full screen as the graphics device last got it.
    uint8_t exclusiveFullscreenActive;
    // Raised after the first present; a game waiting in game_change exits
    // when it changes.
    int32_t firstPresentCounter;
};

SharedRunnerBlock& SharedRunnerBlock_Get();
// True when the block came from the game that started this one.
bool SharedRunnerBlock_Inherited();
