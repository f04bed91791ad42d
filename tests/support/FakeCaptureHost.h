#pragma once
// A host audio system of the tests' own with capture devices by name and no
// output (the library falls back to its silent output): the test says which
// names exist and which one will not open, and pushes what a started
// capture "records".

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/audio/AudioSystem.h"

// Capture devices by name; the test pushes what they "record".
class FakeCaptureHost final : public HostAudioSystem {
public:
    std::string DriverName() const override { return "fake"; }
    bool OpenOutput(const HostAudioFormat&, uint32_t, HostAudioRender, void*, HostAudioFormat*) override
    {
        return false;
    }
    void StartOutput() override {}
    void PauseOutput() override {}
    void CloseOutput() override {}
    bool HasOutput() const override { return false; }
    void SetRemovedHandler(HostAudioRemoved, void*) override {}
    const std::string& LastError() const override { return error; }

    std::vector<std::string> CaptureDeviceNames() override { return names; }
    uint32_t OpenCapture(const std::string& name, const HostAudioFormat&, uint32_t, HostAudioCaptured captured,
                         void* user, HostAudioFormat* obtained) override
    {
        if (std::find(names.begin(), names.end(), name) == names.end() || name == broken) {
            error = "cannot open " + name;
            return 0;
        }
        *obtained = format;
        const uint32_t id = ++last;
        open[id] = {name, captured, user, false};
        return id;
    }
    void StartCapture(uint32_t capture) override { open[capture].started = true; }
    void CloseCapture(uint32_t capture) override { open.erase(capture); }

    // Hands the bytes to the started capture of the name.
    template <class T>
    void Record(const std::string& name, const std::vector<T>& samples)
    {
        for (auto& [id, c] : open)
            if (c.name == name && c.started)
                c.captured(c.user, reinterpret_cast<const uint8_t*>(samples.data()),
                           static_cast<int32_t>(samples.size() * sizeof(T)));
    }

    struct Capture {
        std::string name;
        HostAudioCaptured captured;
        void* user;
        bool started;
    };
    std::vector<std::string> names;
    std::string broken;
    HostAudioFormat format{16000, 1, HostAudioSample::Float32, 256};
    std::map<uint32_t, Capture> open;
    uint32_t last = 0;
    std::string error;
};
