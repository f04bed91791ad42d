#pragma once
// The bytes a capture device recorded and the library has not read yet: a
// ring written by the capture thread and read by the main thread, both under
// its mutex. One byte always stays free, so a full ring holds size - 1.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"

class CaptureRing {
public:
    explicit CaptureRing(int32_t bytes);
    ~CaptureRing();
    CaptureRing(const CaptureRing&) = delete;
    CaptureRing& operator=(const CaptureRing&) = delete;

    // What does not fit is dropped; the bytes copied.
    int32_t Write(const void* data, int32_t bytes);
    // At most what is there; the bytes copied.
    int32_t Read(void* destination, int32_t bytes);
    int32_t Available();
    int32_t Size() const { return m_size; }

private:
    int32_t UsedLocked() const { return (m_size + m_write - m_read) % m_size; }

    AudioMutex m_lock;
    uint8_t* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_read = 0;
    int32_t m_write = 0;
};
