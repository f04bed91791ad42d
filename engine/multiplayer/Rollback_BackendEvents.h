#pragma once
// What both backends of this system do alike: decide when the game starts,
// accept a start request, and hand chat and preference events to the
// listener. Main thread only.

#include <cstdint>

#include "engine/multiplayer/Rollback_Session.h"

class SessionListener;

// The start rules of a backend that is not networked.
struct BackendStart {
    bool running = false;
    bool manualStart = false;
    bool usePreferences = false;
    bool preferencesSet = false;
    bool startRequested = false;

    // Hands the Running event to the listener and sets running once the
    // start is allowed: at once without manual start or preferences, else
    // after an accepted start request.
    void Service(SessionListener* listener);
    // Refused while preferences are wanted and not yet set.
    RollbackResult RequestStart();
    // Refused without preferences, once running, or above 800 bytes.
    RollbackResult SetPreferences(SessionListener* listener, const uint8_t* bytes, uint32_t count, int32_t player);
};

// The chat event from player 0; the text is cut to fit its payload.
RollbackResult Backend_SendChat(SessionListener* listener, const char* text, int32_t recipient);
