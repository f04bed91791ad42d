// The session holder: each operation forwards to the backend it holds.

#include "engine/multiplayer/Rollback_Session.h"

#include "engine/multiplayer/Rollback_SinglePlayer.h"
#include "engine/multiplayer/Rollback_SyncTest.h"

RollbackSession::RollbackSession() = default;
RollbackSession::~RollbackSession() = default;

RollbackResult RollbackSession::StartSinglePlayer(SessionListener* listener, bool manualStart, bool usePreferences)
{
    // The old backend is destroyed before the new one is built. Assigning straight away would
    // construct the new one first, and for a moment two backends would hold a listener.
    backend_.reset();
    backend_ = std::make_unique<SinglePlayerBackend>(listener, manualStart, usePreferences);
    return RollbackResult_Ok;
}

RollbackResult RollbackSession::StartSyncTest(SessionListener* listener, const char* gameName, int32_t players,
                                              int32_t inputSize, bool manualStart, bool usePreferences)
{
    backend_.reset();
    backend_ = std::make_unique<SyncTestBackend>(listener, gameName, players, inputSize, manualStart, usePreferences);
    return RollbackResult_Ok;
}

// Lets the backend work, then refreshes the session's copy of the statistics whatever the result
// was. The backend's own result is what the caller gets.
RollbackResult RollbackSession::Service()
{
    if (!backend_) return RollbackResult_NoSession;
    const RollbackResult result = backend_->Service();
    backend_->ReadStats(&stats_);
    return result;
}

// Returns from the method that uses it, so nothing placed after it in that method would run. The
// call text is pasted behind the pointer, so its arguments are evaluated only once a backend is
// known to exist. The do/while makes it one statement that takes a semicolon.
#define LH_FORWARD(call)                                 \
    do {                                                 \
        if (!backend_) return RollbackResult_NoSession; \
        return backend_->call;                           \
    } while (false)

RollbackResult RollbackSession::JoinPlayer(const PlayerHandle& player, int32_t* handle)
{
    LH_FORWARD(JoinPlayer(player, handle));
}

RollbackResult RollbackSession::PushLocalInput(int32_t handle, const uint8_t* input, int32_t bytes)
{
    LH_FORWARD(PushLocalInput(handle, input, bytes));
}

RollbackResult RollbackSession::GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags)
{
    LH_FORWARD(GatherInputs(out, bytes, disconnectFlags));
}

RollbackResult RollbackSession::EndFrame()
{
    LH_FORWARD(EndFrame());
}

// A caller can tell two refusals apart here: no backend gives RollbackResult_NoSession, while a
// backend that does not override the operation gives RollbackResult_Unsupported from the base
// class.
RollbackResult RollbackSession::SetInputDelay(int32_t frames)
{
    LH_FORWARD(SetInputDelay(frames));
}

RollbackResult RollbackSession::SetRandomInput(bool on)
{
    LH_FORWARD(SetRandomInput(on));
}

RollbackResult RollbackSession::MarkSyncFrame(bool roomChange)
{
    LH_FORWARD(MarkSyncFrame(roomChange));
}

RollbackResult RollbackSession::RequestStart()
{
    LH_FORWARD(RequestStart());
}

RollbackResult RollbackSession::SendChat(const char* text, int32_t recipient)
{
    LH_FORWARD(SendChat(text, recipient));
}

RollbackResult RollbackSession::SetPlayerPreferences(const uint8_t* bytes, uint32_t count, int32_t player)
{
    LH_FORWARD(SetPlayerPreferences(bytes, count, player));
}

RollbackResult RollbackSession::SetLocalPreferences(const uint8_t* bytes, uint32_t count)
{
    LH_FORWARD(SetLocalPreferences(bytes, count));
}

RollbackResult RollbackSession::SetExtraLatency(int32_t milliseconds)
{
    LH_FORWARD(SetExtraLatency(milliseconds));
}

#undef LH_FORWARD

// Minus one is also what Backend answers by default and what the single-player backend gives
// before its first ended frame, so it does not prove that no session exists.
int32_t RollbackSession::GetConfirmedFrame()
{
    return backend_ ? backend_->GetConfirmedFrame() : -1;
}
