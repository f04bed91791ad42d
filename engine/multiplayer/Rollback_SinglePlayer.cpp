// The single-player backend.

#include "engine/multiplayer/Rollback_SinglePlayer.h"

#include <algorithm>
#include <cstring>

SinglePlayerBackend::SinglePlayerBackend(SessionListener* listener, bool manualStart, bool usePreferences)
    : listener_(listener)
{
    start_.manualStart = manualStart;
    start_.usePreferences = usePreferences;
}

RollbackResult SinglePlayerBackend::Service()
{
    start_.Service(listener_);
    return RollbackResult_Ok;
}

RollbackResult SinglePlayerBackend::JoinPlayer(const PlayerHandle& player, int32_t* handle)
{
    // Players count from 1 and handles from 0, so player 1 gets handle 0. On a refusal the handle
    // is left untouched.
    if (player.number != 1) return RollbackResult_PlayerOutOfRange;
    if (handle != nullptr) *handle = 0;
    return RollbackResult_Ok;
}

RollbackResult SinglePlayerBackend::PushLocalInput(int32_t, const uint8_t* input, int32_t bytes)
{
    if (!start_.running) return RollbackResult_NotRunning;
    const int32_t n = std::clamp(bytes, 0, GAMEINPUT_MAX_BYTES);
    // Pushes within one frame are merged bit by bit: 0x01 followed by 0x04 leaves 0x05. A null
    // input adds nothing and still returns Ok.
    for (int32_t i = 0; i < n && input != nullptr; ++i) input_[i] |= input[i];
    return RollbackResult_Ok;
}

RollbackResult SinglePlayerBackend::GatherInputs(uint8_t* out, int32_t bytes, int32_t* disconnectFlags)
{
    if (out != nullptr && bytes > 0) {
        // A request for 40 bytes copies 30 and zeroes the last 10. The collected input stays as it
        // is, so gathering twice in a frame gives the same bytes.
        const int32_t n = std::min(bytes, GAMEINPUT_MAX_BYTES);
        std::memcpy(out, input_, static_cast<size_t>(n));
        std::memset(out + n, 0, static_cast<size_t>(bytes - n));
    }
    if (disconnectFlags != nullptr) *disconnectFlags = 0;
    return RollbackResult_Ok;
}

RollbackResult SinglePlayerBackend::EndFrame()
{
    // The counter starts at -1, so the first ended frame is 0. Input must be cleared here because
    // pushes only add bits; a released button would otherwise stay down.
    ++frame_;
    std::memset(input_, 0, sizeof input_);
    return RollbackResult_Ok;
}

RollbackResult SinglePlayerBackend::MarkSyncFrame(bool)
{
    // Accepted with nothing to do, where the base class would answer Unsupported.
    return RollbackResult_Ok;
}

RollbackResult SinglePlayerBackend::RequestStart()
{
    return start_.RequestStart();
}

RollbackResult SinglePlayerBackend::SendChat(const char* text, int32_t recipient)
{
    return Backend_SendChat(listener_, text, recipient);
}

RollbackResult SinglePlayerBackend::SetLocalPreferences(const uint8_t* bytes, uint32_t count)
{
    return start_.SetPreferences(listener_, bytes, count, 0);
}

int32_t SinglePlayerBackend::GetConfirmedFrame()
{
    return frame_;
}
