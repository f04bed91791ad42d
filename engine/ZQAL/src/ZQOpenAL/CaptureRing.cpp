// The capture ring.

#include "engine/ZQAL/src/ZQOpenAL/CaptureRing.h"

#include <algorithm>
#include <cstring>

// Copies bytes into and out of circular storage under one mutex, splitting a copy in two where it
// meets the end. The size is at least 2, as one byte stays free. After a failed allocation it is
// 1, which keeps the modulo in UsedLocked defined, while reads and writes return 0.
CaptureRing::CaptureRing(int32_t bytes)
{
    m_data = static_cast<uint8_t*>(Audio_Alloc(static_cast<size_t>(std::max(bytes, 2))));
    m_size = m_data != nullptr ? std::max(bytes, 2) : 1;
}

CaptureRing::~CaptureRing() { Audio_Free(m_data); }

int32_t CaptureRing::Write(const void* data, int32_t bytes)
{
    AudioLock hold(m_lock);
    if (m_data == nullptr || bytes <= 0) return 0;
    const int32_t free = m_size - 1 - UsedLocked();
    const int32_t n = std::min(free, bytes);
    // With 8 bytes, read at 2 and write at 6, 3 are free: a write of 3 puts 2 at the end and 1 at
    // the front, and m_write becomes 1.
    const int32_t first = std::min(n, m_size - m_write);
    std::memcpy(m_data + m_write, data, static_cast<size_t>(first));
    std::memcpy(m_data, static_cast<const uint8_t*>(data) + first, static_cast<size_t>(n - first));
    m_write = (m_write + n) % m_size;
    return n;
}

int32_t CaptureRing::Read(void* destination, int32_t bytes)
{
    AudioLock hold(m_lock);
    if (m_data == nullptr || bytes <= 0) return 0;
    const int32_t n = std::min(UsedLocked(), bytes);
    const int32_t first = std::min(n, m_size - m_read);
    std::memcpy(destination, m_data + m_read, static_cast<size_t>(first));
    std::memcpy(static_cast<uint8_t*>(destination) + first, m_data, static_cast<size_t>(n - first));
    m_read = (m_read + n) % m_size;
    return n;
}

int32_t CaptureRing::Available()
{
    AudioLock hold(m_lock);
    return m_data != nullptr ? UsedLocked() : 0;
}
