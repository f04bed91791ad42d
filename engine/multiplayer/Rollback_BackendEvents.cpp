// The start rules, chat and preference events shared by both backends.

#include "engine/multiplayer/Rollback_BackendEvents.h"

#include <cstring>

#include "engine/multiplayer/Rollback_SessionListener.h"

// Turns local requests into events handed straight to the listener. With usePreferences the order
// is SetPreferences, RequestStart, Service, because a start request is refused until the
// preferences are set. Service can be called repeatedly: it returns early until the start is
// allowed, and again once running is set. A null listener loses the event, but the state still
// moves on.
void BackendStart::Service(SessionListener* listener)
{
    if (running) return;
    if ((manualStart || usePreferences) && !startRequested) return;
    RollbackEvent event;
    event.code = RollbackEvent_Running;
    if (listener != nullptr) listener->OnEvent(event);
    running = true;
}

RollbackResult BackendStart::RequestStart()
{
    if (usePreferences && !preferencesSet) return RollbackResult_InvalidRequest;
    startRequested = true;
    return RollbackResult_Ok;
}

RollbackResult BackendStart::SetPreferences(SessionListener* listener, const uint8_t* bytes, uint32_t count,
                                            int32_t player)
{
    if (!usePreferences || running) return RollbackResult_InvalidRequest;
    // Checked before the event is built, so a refused call sends nothing and leaves preferencesSet
    // as it was; it also bounds the copy into the payload.
    if (count > ROLLBACK_PREFERENCES_MAX_BYTES) return RollbackResult_PreferencesTooLarge;
    RollbackEvent event;
    event.code = RollbackEvent_PreferencesSet;
    event.player = player;
    event.value = static_cast<int32_t>(count);
    if (bytes != nullptr && count > 0) std::memcpy(event.payload, bytes, count);
    if (listener != nullptr) listener->OnEvent(event);
    preferencesSet = true;
    return RollbackResult_Ok;
}

RollbackResult Backend_SendChat(SessionListener* listener, const char* text, int32_t recipient)
{
    RollbackEvent event;
    event.code = RollbackEvent_ChatMessage;
    event.player = 0;
    event.value = recipient;
    // A longer text is cut: the payload keeps 127 bytes and the NUL.
    if (text != nullptr) std::memcpy(event.payload, text, strnlen(text, ROLLBACK_CHAT_BYTES - 1));
    if (listener != nullptr) listener->OnEvent(event);
    return RollbackResult_Ok;
}
