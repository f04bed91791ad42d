#pragma once
// Names of objects and timelines for error texts and debugging output.
// Until the game data's objects and timelines are loaded there is nothing to
// name, and every index reads "<undefined>".

#include <cstdint>

// The object's name, "<undefined>" when no object has that index.
const char* Object_GetName(int32_t objectIndex);
// The timeline's name, "<undefined>" for a bad or deleted index.
const char* TimeLine_GetName(int32_t timelineIndex);
