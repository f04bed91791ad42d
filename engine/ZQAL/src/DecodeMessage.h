#pragma once
// What the game thread tells a voice's decode task: applied by the task's
// worker in arrival order.

#include <cstdint>

enum DecodeMessageKind : int32_t {
    DecodeMessage_Looping = 0,
    DecodeMessage_LoopStart = 1,
    DecodeMessage_LoopEnd = 2,
    DecodeMessage_Seek = 3,
    DecodeMessage_Close = 4,
};

struct DecodeMessage {
    int32_t kind = DecodeMessage_Close;
    union {
        uint8_t flag; // looping, close
        double seconds;
    } value{};
    // A seek that follows a flush of the voice's queue: the task has heard
    // of that flush once it applies the seek.
    uint8_t afterFlush = 0;

    static DecodeMessage Looping(bool on)
    {
        DecodeMessage m{DecodeMessage_Looping};
        m.value.flag = on ? 1 : 0;
        return m;
    }
    static DecodeMessage Seconds(int32_t kind, double seconds)
    {
        DecodeMessage m{kind};
        m.value.seconds = seconds;
        return m;
    }
    static DecodeMessage SeekAfterFlush(double seconds)
    {
        DecodeMessage m = Seconds(DecodeMessage_Seek, seconds);
        m.afterFlush = 1;
        return m;
    }
    static DecodeMessage Close()
    {
        DecodeMessage m{DecodeMessage_Close};
        m.value.flag = 1;
        return m;
    }
};
