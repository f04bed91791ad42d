#pragma once
// Readable names of events for error texts.

#include <cstdint>

// The name of an event kind and subkind, for example "Create Event",
// "Alarm Event for alarm 3", " Step Event0", "Collision Event with object
// obj_wall", "Keyboard Event for <Left> Key", "Mouse Event for Left Pressed",
// "Other Event: User Event 2", "Draw GUI Event". Unknown kinds and subkinds
// are named by number. Formatted names live in a 512-byte buffer of the
// calling thread that the next call overwrites; never null.
const char* Event_GetDescription(int32_t eventKind, int32_t eventSubkind);

// The name a keyboard-family event gives a key code: "<No Key>" (0), "<Any
// Key>" (1), a letter or digit, or a name in angle brackets ("<Left>",
// "<F5>"); null for a code with no name.
const char* Event_GetKeyName(int32_t keyCode);
