#pragma once
// A scene of the audio library without an output thread: the library's
// default hooks with a log the test can read, a device record in the format
// the test picks, a current context on it and the bus registry. The test
// drives the mixer straight into a buffer.

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/MixerBus.h"
#include "engine/ZQAL/src/StreamContext.h"
#include "engine/ZQAL/src/ZQAL_Hooks.h"
#include "engine/ZQAL/src/ZQOpenAL/AL.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"
#include "engine/ZQAL/src/ZQOpenAL/Clock.h"
#include "engine/ZQAL/src/ZQOpenAL/DebugSignal.h"
#include "engine/ZQAL/src/ZQOpenAL/Mixer.h"

// Lines the library logged, with their levels (any thread).
class ZqalLog {
public:
    struct Line {
        int32_t level;
        std::string text;
    };

    static void Install()
    {
        static const ZQAL_LogHook hook{&ZqalLog::Write};
        ZQAL_SetLogHook(&hook);
        Clear();
    }
    static void Clear()
    {
        std::lock_guard<std::mutex> hold(Lock());
        Lines().clear();
    }
    static std::vector<Line> Take()
    {
        std::lock_guard<std::mutex> hold(Lock());
        return std::exchange(Lines(), {});
    }
    static bool Contains(const std::string& part)
    {
        std::lock_guard<std::mutex> hold(Lock());
        for (const Line& line : Lines())
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    static void Write(int32_t level, const char* text)
    {
        std::lock_guard<std::mutex> hold(Lock());
        Lines().push_back({level, text});
    }
    static std::mutex& Lock()
    {
        static std::mutex lock;
        return lock;
    }
    static std::vector<Line>& Lines()
    {
        static std::vector<Line> lines;
        return lines;
    }
};

// A path in the temporary folder unique to this process.
inline std::filesystem::path Zqal_TempPath(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}

// Writes the bytes to a temporary file and gives its path.
inline std::filesystem::path Zqal_TempFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::filesystem::path path = Zqal_TempPath(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The library's own hooks, installed once per test.
inline void Zqal_InstallDefaultHooks()
{
    ZQAL_SetAllocatorHooks(nullptr);
    ZQAL_SetFileHooks(nullptr);
    ZQAL_SetMutexHooks(nullptr);
    ZQAL_SetThreadHooks(nullptr);
    ZqalLog::Install();
}

class ZqalScene {
public:
    explicit ZqalScene(int32_t deviceFormat = AL_FORMAT_STEREO_FLOAT32, uint32_t rate = 48000)
    {
        Zqal_InstallDefaultHooks();
        Mixer_ResetClock();
        Clock_SetTickTime(0);
        DeviceChange_ResetForTest();
        device = Audio_New<ALCdevice_struct>();
        device->format = deviceFormat;
        device->sampleRate = rate;
        Device_InitPanning(device);
        context = zqalcCreateContext(device);
        zqalcMakeContextCurrent(context);
        registry = BusRegistry_Create();
        (void)ZQOpenAL::GetError();
    }

    ~ZqalScene()
    {
        // A stream context a test made goes first: its queues' buffers live
        // in the current context.
        StreamContext::Destroy();
        BusRegistry_Destroy();
        zqalcMakeContextCurrent(nullptr);
        zqalcDestroyContext(context);
        Audio_Delete(device);
        Clock_SetSource(nullptr);
    }

    ZqalScene(const ZqalScene&) = delete;
    ZqalScene& operator=(const ZqalScene&) = delete;

    uint32_t NewSource()
    {
        uint32_t name = 0;
        ZQOpenAL::GenSources(1, &name);
        return name;
    }

    // A buffer over samples the scene keeps alive.
    template <class Sample>
    uint32_t NewBuffer(int32_t format, const std::vector<Sample>& samples, int32_t frequency)
    {
        uint32_t name = 0;
        ZQOpenAL::GenBuffers(1, &name);
        data_.emplace_back(reinterpret_cast<const uint8_t*>(samples.data()),
                           reinterpret_cast<const uint8_t*>(samples.data() + samples.size()));
        ZQOpenAL::BufferData(name, format, data_.back().data(), static_cast<int32_t>(data_.back().size()),
                             frequency);
        return name;
    }

    // A playing static source on the buffer (it leaves pending at the next
    // block), direct: every device channel gets its gain.
    uint32_t Play(uint32_t buffer, float gain = 1.0f)
    {
        const uint32_t source = NewSource();
        ZQOpenAL::SourceSetInt(source, AL_DIRECT, 1);
        ZQOpenAL::SourceSetInt(source, AL_SOURCE_TYPE, AL_STATIC);
        ZQOpenAL::SourceSetInt(source, AL_BUFFER, static_cast<int32_t>(buffer));
        ZQOpenAL::SourceSetFloat(source, AL_GAIN, gain);
        ZQOpenAL::SourcePlay(source);
        return source;
    }

    // One block through the mixer, then the sources' advance.
    std::vector<float> MixFloat(int32_t frames, bool ramp = true)
    {
        std::vector<float> out(static_cast<size_t>(frames) * device->channelCount, -99.0f);
        Mixer_MixBlock(device, out.data(), frames, ramp);
        Mixer_UpdateSources(device, frames);
        return out;
    }

    std::vector<int16_t> Mix16(int32_t frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * device->channelCount, 0);
        Mixer_MixBlock(device, out.data(), frames, true);
        Mixer_UpdateSources(device, frames);
        return out;
    }

    int32_t State(uint32_t source)
    {
        int32_t state = 0;
        ZQOpenAL::SourceGetInt(source, AL_SOURCE_STATE, &state);
        return state;
    }

    ALsource* Record(uint32_t name) { return context->FindSource(name); }

    ALCdevice_struct* device = nullptr;
    ALCcontext* context = nullptr;
    BusRegistry* registry = nullptr;

private:
    std::vector<std::vector<uint8_t>> data_;
};

// A scene whose context is current before any output exists, so an output
// opened afterwards mixes it from its first period on. The test opens the
// output; the scene closes it first when it ends.
class ZqalOutputScene {
public:
    ZqalOutputScene()
    {
        Zqal_InstallDefaultHooks();
        Mixer_ResetClock();
        Clock_SetTickTime(0);
        DeviceChange_ResetForTest();
        context = zqalcCreateContext(nullptr);
        zqalcMakeContextCurrent(context);
        BusRegistry_Create();
    }
    ~ZqalOutputScene()
    {
        Close();
        BusRegistry_Destroy();
        zqalcMakeContextCurrent(nullptr);
        zqalcDestroyContext(context);
        zqalcSetHostAudio(nullptr);
    }
    ZqalOutputScene(const ZqalOutputScene&) = delete;
    ZqalOutputScene& operator=(const ZqalOutputScene&) = delete;

    void Close()
    {
        if (device == nullptr) return;
        zqalcCloseDevice(device);
        device = nullptr;
        context->device = nullptr;
    }

    ALCcontext* context = nullptr;
    ALCdevice_struct* device = nullptr;
};
