// The stepped mixer, its clock and the queue the system's output plays.

#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALconvert.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"

namespace {

// Turns each game frame's nanoseconds into a whole number of sample frames, mixes them block by
// block into Block and, while Heard is set, appends each block to Queue, which SteppedMix_Take
// drains from the front. SteppedMix_Enable has to come first, as SteppedMix_Frame does nothing
// while On is false. QueueLock guards Queue alone; the flags and the clock are atomics.
constexpr double NanosPerSecond = 1e9;
// The clock starts at one second: the mixer reads 0 as "nothing mixed yet".
constexpr int64_t ClockStart = 1000000000;
// The queue holds at most this much sound; an output that falls further
// behind hears the newest.
constexpr double QueueSeconds = 0.25;

std::atomic<bool> On{false};
std::atomic<int64_t> Now{ClockStart};
double Carry = 0.0; // main thread

std::mutex QueueLock;
std::vector<uint8_t> Queue;
std::vector<uint8_t> Block; // main thread
std::atomic<bool> Heard{false};

int64_t SteppedClock() { return Now.load(std::memory_order_relaxed); }

} // namespace

void SteppedMix_Enable()
{
    Now.store(ClockStart, std::memory_order_relaxed);
    Carry = 0.0;
    Clock_SetSource(&SteppedClock);
    On.store(true);
}

bool SteppedMix_IsOn() { return On.load(std::memory_order_relaxed); }

void SteppedMix_Frame(ALCdevice_struct* device, int64_t frameNs)
{
    if (!SteppedMix_IsOn() || device == nullptr || frameNs <= 0 || device->sampleRate == 0) return;
    // The clock moves before the mixing, so whatever reads SteppedClock during the blocks below
    // sees the end of this frame.
    Now.fetch_add(frameNs, std::memory_order_relaxed);
    // At 44100 Hz a frame of 16000000 ns is due 705.6 samples: 705 are mixed and 0.6 carried, so
    // the next such frame is due 706.2 and mixes 706. Without the carry the sound would fall
    // behind the clock.
    const double due = Carry + static_cast<double>(frameNs) / NanosPerSecond * device->sampleRate;
    auto frames = static_cast<int64_t>(std::floor(due));
    Carry = due - static_cast<double>(frames);
    const size_t frameBytes =
        static_cast<size_t>(ZQOpenAL::BufferFormatBytes(device->format)) * static_cast<size_t>(device->channelCount);
    // A block size of 0 counts as 1; otherwise n would be 0 and the loop below would never end.
    const auto block = static_cast<int64_t>(std::max<uint32_t>(device->blockSize, 1));
    const bool heard = Heard.load(std::memory_order_relaxed);
    while (frames > 0) {
        const auto n = static_cast<int32_t>(std::min(frames, block));
        Block.resize(frameBytes * static_cast<size_t>(n));
        Mixer_MixBlock(device, Block.data(), n, true);
        Mixer_UpdateSources(device, n);
        frames -= n;
        if (!heard) continue;
        const std::lock_guard<std::mutex> hold(QueueLock);
        Queue.insert(Queue.end(), Block.begin(), Block.end());
        // The cast drops any fraction before the multiplication, so the limit is whole sample
        // frames: 11025 of them at 44100 Hz.
        const auto most = static_cast<size_t>(QueueSeconds * device->sampleRate) * frameBytes;
        if (Queue.size() > most) {
            Queue.erase(Queue.begin(), Queue.begin() + static_cast<ptrdiff_t>(Queue.size() - most));
        }
    }
}

void SteppedMix_Take(uint8_t* buffer, int32_t bytes)
{
    if (bytes <= 0) return;
    const auto wanted = static_cast<size_t>(bytes);
    const std::lock_guard<std::mutex> hold(QueueLock);
    const size_t given = std::min(wanted, Queue.size());
    if (given > 0) std::memcpy(buffer, Queue.data(), given);
    if (given < wanted) std::memset(buffer + given, 0, wanted - given);
    Queue.erase(Queue.begin(), Queue.begin() + static_cast<ptrdiff_t>(given));
}

void SteppedMix_SetHeard(bool heard) { Heard.store(heard, std::memory_order_relaxed); }

void SteppedMix_ResetForTest()
{
    // A test's own clock stays when stepping was off.
    if (On.exchange(false)) Clock_SetSource(nullptr);
    Heard.store(false);
    Now.store(ClockStart, std::memory_order_relaxed);
    Carry = 0.0;
    const std::lock_guard<std::mutex> hold(QueueLock);
    Queue.clear();
}
