#pragma once
// Readable names of events for error texts.

#include <cstdint>

// The name of an event kind and subkind: "Create Event", "Destroy Event",
// "Alarm Event for alarm <n>", " Step Event<n>"; the other kinds are named
// by number until their names are added. Formatted names live in a 512-byte
// buffer of the calling thread that the next call overwrites.
const char* Event_GetDescription(int32_t eventKind, int32_t eventSubkind);
