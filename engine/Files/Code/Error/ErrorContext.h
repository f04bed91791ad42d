#pragma once
// What the error path asks of the layers above the core: the names of the
// room, object, timeline and event an error text is about, the clearing of
// held input once an error has been shown, and the runner's shutdown after an
// uncaught exception. The frame fills the table with the owners' functions as
// the program starts (Run/FrameStages.cpp); until then, and in a
// program without them, every name reads "<undefined>" and the rest does
// nothing. Main thread only.

#include <cstdint>

struct ErrorContextTable {
    const char* (*currentRoomName)();                              // Room_GetName(Room_GetCurrent())
    const char* (*objectName)(int32_t objectIndex);                // Object_GetName
    const char* (*timelineName)(int32_t timelineIndex);            // TimeLine_GetName
    const char* (*eventDescription)(int32_t kind, int32_t subkind); // Event_GetDescription
    void (*clearInput)();                                          // IO_Clear
    void (*shutdownRunner)();                                      // ShutdownRunner
};

extern ErrorContextTable g_ErrorContext;
