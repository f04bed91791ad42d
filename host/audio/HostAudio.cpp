// The SDL audio system: the default output pulled by SDL's audio thread,
// and capture devices pushing what they recorded from threads of their own.

#include "host/audio/HostAudio.h"

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Adapts SDL's audio devices to the HostAudioSystem interface. The default output's id sits in an
// atomic that the controls and the event watch share, with 0 for no output; SDL's audio thread
// goes through a static callback to the stored render function. Captures live in a map keyed by
// device id, each with its own heap-allocated target that its device thread reads without touching
// the map. Devices open paused, so their records are complete before a callback can use them, and
// closing a device joins its thread before those records may go.
SDL_AudioFormat ToSdl(HostAudioSample sample)
{
    switch (sample) {
    case HostAudioSample::Unsigned8: return AUDIO_U8;
    case HostAudioSample::Signed16: return AUDIO_S16SYS;
    case HostAudioSample::Signed32: return AUDIO_S32SYS;
    case HostAudioSample::Float32: break;
    }
    return AUDIO_F32SYS;
}

HostAudioSample FromSdl(SDL_AudioFormat format)
{
    // Float goes first because the size alone is ambiguous: a 32-bit float format would otherwise
    // reach the default case and be reported as Signed32.
    if (SDL_AUDIO_ISFLOAT(format)) return HostAudioSample::Float32;
    switch (SDL_AUDIO_BITSIZE(format)) {
    case 8: return HostAudioSample::Unsigned8;
    case 16: return HostAudioSample::Signed16;
    default: return HostAudioSample::Signed32;
    }
}

class SdlAudioSystem final : public HostAudioSystem {
public:
    SdlAudioSystem() { SDL_AddEventWatch(&SdlAudioSystem::Watch, this); }

    ~SdlAudioSystem() override
    {
        // Devices close while SDL's audio subsystem is still up and the members their callbacks
        // read still exist. CloseCapture erases its entry, so the loop below takes a new first
        // entry each time and ends.
        CloseOutput();
        while (!m_captures.empty()) CloseCapture(m_captures.begin()->first);
        SDL_DelEventWatch(&SdlAudioSystem::Watch, this);
        // Balances the SDL_InitSubSystem call in HostAudio_CreateSystem. SDL counts these calls
        // per subsystem, so another user of audio or events keeps its own hold.
        SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
    }

    std::string DriverName() const override
    {
        // SDL answers null when no audio driver is initialised, and a std::string must not be
        // built from null.
        const char* name = SDL_GetCurrentAudioDriver();
        return name != nullptr ? name : "";
    }

    bool OpenOutput(const HostAudioFormat& wanted, uint32_t allow, HostAudioRender render, void* user,
                    HostAudioFormat* obtained) override
    {
        if (m_device.load() != 0) {
            m_error = "an output is open already";
            return false;
        }
        // Set before the device exists, since the audio thread reads both without a lock. The
        // check above ensures that no open output is still using the old pair.
        m_render = render;
        m_user = user;
        SDL_AudioSpec want{};
        want.freq = wanted.rate;
        want.format = ToSdl(wanted.sample);
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = static_cast<Uint16>(wanted.periodFrames);
        want.callback = &SdlAudioSystem::Callback;
        want.userdata = this;
        int changes = 0;
        if ((allow & HostAudioAllow_Rate) != 0) changes |= SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
        if ((allow & HostAudioAllow_Channels) != 0) changes |= SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
        SDL_AudioSpec have{};
        // A null name with 0 for capture selects the default playback device. SDL converts
        // whatever `changes` does not permit: with allow 0 and a wanted rate of 48000, have.freq
        // stays 48000 even on 44100 Hz hardware. With the rate bit set, the caller must use the
        // obtained rate.
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, changes);
        if (device == 0) {
            m_error = SDL_GetError();
            return false;
        }
        m_device.store(device);
        if (obtained != nullptr) {
            obtained->rate = have.freq;
            obtained->channels = have.channels;
            obtained->sample = FromSdl(have.format);
            obtained->periodFrames = have.samples;
        }
        return true;
    }

    void StartOutput() override
    {
        if (const SDL_AudioDeviceID device = m_device.load()) SDL_PauseAudioDevice(device, 0);
    }

    void PauseOutput() override
    {
        if (const SDL_AudioDeviceID device = m_device.load()) SDL_PauseAudioDevice(device, 1);
    }

    void CloseOutput() override
    {
        // SDL_CloseAudioDevice waits for its audio thread to end.
        if (const SDL_AudioDeviceID device = m_device.exchange(0)) SDL_CloseAudioDevice(device);
    }

    bool HasOutput() const override { return m_device.load() != 0; }

    void SetRemovedHandler(HostAudioRemoved handler, void* user) override
    {
        // Watch holds the same lock during its call, so once this returns the previous handler is
        // neither running nor called again. The lock is not recursive: a handler that calls
        // SetRemovedHandler would deadlock.
        std::lock_guard<std::mutex> hold(m_handlerLock);
        m_removed = handler;
        m_removedUser = user;
    }

    // Holds the text of the latest failure; a later success does not clear it, so read it only
    // after a call has failed.
    const std::string& LastError() const override { return m_error; }

    std::vector<std::string> CaptureDeviceNames() override
    {
        std::vector<std::string> names;
        // The argument 1 asks for capture devices. SDL may answer -1 when it cannot give an
        // explicit list; the loop then does not run and the result is empty.
        const int count = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < count; ++i)
            if (const char* name = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(name);
        return names;
    }

    uint32_t OpenCapture(const std::string& name, const HostAudioFormat& wanted, uint32_t allow,
                         HostAudioCaptured captured, void* user, HostAudioFormat* obtained) override
    {
        // On the heap so that its address, given to SDL as userdata, stays the same when ownership
        // moves into the map. If opening fails, it is freed on return.
        auto target = std::make_unique<CaptureTarget>(CaptureTarget{captured, user});
        SDL_AudioSpec want{};
        want.freq = wanted.rate;
        want.format = ToSdl(wanted.sample);
        want.channels = static_cast<Uint8>(wanted.channels);
        want.samples = static_cast<Uint16>(wanted.periodFrames);
        want.callback = &SdlAudioSystem::Captured;
        want.userdata = target.get();
        int changes = 0;
        if ((allow & HostAudioAllow_Rate) != 0) changes |= SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
        if ((allow & HostAudioAllow_Channels) != 0) changes |= SDL_AUDIO_ALLOW_CHANNELS_CHANGE;
        SDL_AudioSpec have{};
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(name.c_str(), 1, &want, &have, changes);
        if (device == 0) {
            m_error = SDL_GetError();
            return 0;
        }
        if (obtained != nullptr) {
            obtained->rate = have.freq;
            obtained->channels = have.channels;
            obtained->sample = FromSdl(have.format);
            obtained->periodFrames = have.samples;
        }
        m_captures.emplace(device, std::move(target));
        return device;
    }

    void StartCapture(uint32_t capture) override
    {
        // A handle that is not in the map, such as one already closed, is ignored.
        if (m_captures.count(capture) != 0) SDL_PauseAudioDevice(capture, 0);
    }

    void CloseCapture(uint32_t capture) override
    {
        auto found = m_captures.find(capture);
        if (found == m_captures.end()) return;
        // Waits for the device's thread, so the target outlives every call.
        SDL_CloseAudioDevice(capture);
        m_captures.erase(found);
    }

private:
    struct CaptureTarget {
        HostAudioCaptured captured;
        void* user;
    };

    static void SDLCALL Captured(void* userdata, Uint8* stream, int length)
    {
        auto* target = static_cast<CaptureTarget*>(userdata);
        target->captured(target->user, stream, length);
    }

    static void SDLCALL Callback(void* userdata, Uint8* stream, int length)
    {
        auto* self = static_cast<SdlAudioSystem*>(userdata);
        self->m_render(self->m_user, stream, length);
    }

    // Device removal arrives as an event, whoever pumps the queue; a watch
    // sees it when it is posted.
    static int SDLCALL Watch(void* userdata, SDL_Event* event)
    {
        auto* self = static_cast<SdlAudioSystem*>(userdata);
        if (event->type != SDL_AUDIODEVICEREMOVED || event->adevice.iscapture != 0) return 0;
        // m_device is 0 while no output is open, so without the first test an event with id 0
        // would match and report a removal that concerns no open output.
        if (event->adevice.which == 0 || event->adevice.which != self->m_device.load()) return 0;
        std::lock_guard<std::mutex> hold(self->m_handlerLock);
        if (self->m_removed != nullptr) self->m_removed(self->m_removedUser);
        return 0;
    }

    // Atomic because Watch reads it on whichever thread posts the event, while the output may be
    // opening or closing on another.
    std::atomic<SDL_AudioDeviceID> m_device{0};
    HostAudioRender m_render = nullptr;
    void* m_user = nullptr;
    std::mutex m_handlerLock;
    HostAudioRemoved m_removed = nullptr;
    void* m_removedUser = nullptr;
    std::string m_error;
    // Open captures, main thread only.
    std::map<SDL_AudioDeviceID, std::unique_ptr<CaptureTarget>> m_captures;
};

} // namespace

std::unique_ptr<HostAudioSystem> HostAudio_CreateSystem(std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) {
        if (error != nullptr) *error = SDL_GetError();
        return nullptr;
    }
    return std::make_unique<SdlAudioSystem>();
}
