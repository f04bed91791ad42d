#pragma once
// Input state that the rest of the engine resets.

// Clears all keyboard, mouse and character input state. No input device
// keeps state yet, so there is nothing to clear.
void IO_Clear();
