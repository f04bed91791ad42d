#include "engine/Files/Run/EventDescription.h"

#include <cstdio>

const char* Event_GetDescription(int32_t eventKind, int32_t eventSubkind)
{
    thread_local char text[512];
    switch (eventKind) {
    case 0:
        return "Create Event";
    case 1:
        return "Destroy Event";
    case 2:
        std::snprintf(text, sizeof text, "Alarm Event for alarm %d", eventSubkind);
        return text;
    case 3:
        std::snprintf(text, sizeof text, " Step Event%d", eventSubkind);
        return text;
    default:
        std::snprintf(text, sizeof text, "Event %d (%d)", eventKind, eventSubkind);
        return text;
    }
}
