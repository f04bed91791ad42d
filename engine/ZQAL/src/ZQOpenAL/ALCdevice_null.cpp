// The dummy output device and its mixing thread.

#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_null.h"

#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALconvert.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"
#include "engine/ZQAL/src/ZQOpenAL/SteppedMix.h"

// Paces a mixing thread by the clock, so that sources advance without an audible output.
// StartPlayback launches the thread, which turns elapsed time into frames due and mixes whole
// blocks until too few are left or a stop is asked for. The destructor joins the thread before
// freeing the mix buffer, because the thread writes to it while it runs.
ALCdevice_null::~ALCdevice_null()
{
    StopPlayback();
    Audio_Free(m_mixBuffer);
}

// While the game's frames mix, the dummy device has nothing to do.
void ALCdevice_null::StartPlayback()
{
    if (!SteppedMix_IsOn()) m_thread.Start(&NullDevice_ThreadProc, this);
}

void ALCdevice_null::StopPlayback() { m_thread.Join(); }

uint32_t NullDevice_ThreadProc(void* argument)
{
    auto* device = static_cast<ALCdevice_null*>(argument);
    const auto block = static_cast<int32_t>(device->blockSize);
    const size_t bytes = static_cast<size_t>(ZQOpenAL::BufferFormatBytes(device->format)) *
                         static_cast<size_t>(device->channelCount) * device->blockSize;
    if (device->m_mixBuffer == nullptr) device->m_mixBuffer = Audio_Alloc(bytes);
    const double rate = device->sampleRate;
    if (rate <= 0 || block <= 0) return 0;

    int64_t base = Clock_NowNs();
    // Cut to whole microseconds: 512 frames at 48000 Hz give 10666 µs, so base moves on 10666000
    // ns per block mixed, and frames short of a block stay due for a later pass.
    const int64_t period = AL_Truncate<int64_t>(block / rate * 1e6) * 1000;
    while (!device->m_thread.StopRequested()) {
        int64_t due = AL_Truncate<int64_t>(static_cast<double>(Clock_NowNs() - base) / 1e9 * rate);
        if (due < block) {
            Audio_Sleep(1);
            continue;
        }
        while (due >= block && !device->m_thread.StopRequested()) {
            Mixer_MixBlock(device, device->m_mixBuffer, block, true);
            Mixer_UpdateSources(device, block);
            due -= block;
            base += period;
        }
    }
    return 0;
}
