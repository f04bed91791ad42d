// Audio inputs.

#include "engine/ZQAL/src/AudioInput.h"

#include <algorithm>
#include <cstring>

#include "engine/ZQAL/src/Audio_Error.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_capture.h"

namespace {

// Lists the capture devices by name, opens them as inputs and keeps those inputs in a pool under
// small integer handles. Device indices and pool handles are separate numbers: an index selects a
// name in this stored list, which changes only on a refresh, while a handle selects an opened
// input. The pool owns the inputs put into it and deletes them on release or when it is cleared.
AudioVector<AudioString>& Devices()
{
    static AudioVector<AudioString> devices;
    return devices;
}

} // namespace

AudioInput::AudioInput(const char* name) : m_name(name)
{
    m_device = zqalcCaptureOpenDevice(name);
    // The object exists even when opening failed; HasDevice tells the two cases apart, and
    // StartCapture then returns false.
    if (m_device == nullptr) Audio_Log(2, "Error: Unable to open audio input device '%s'", name);
}

AudioInput::~AudioInput()
{
    if (m_capturing) StopCapture();
    Audio_Delete(m_device);
}

bool AudioInput::StartCapture()
{
    if (m_capturing) Audio_Log(2, "Error: Audio input device '%s' is already capturing", m_name.c_str());
    if (m_device == nullptr) {
        Audio_Log(2, "Error: Unable to capture from audio input device '%s'", m_name.c_str());
        return false;
    }
    zqalcCaptureStart(m_device);
    m_capturing = true;
    return true;
}

bool AudioInput::StopCapture()
{
    if (!m_capturing) {
        Audio_Log(2, "Error: Audio input device '%s' is not currently capturing", m_name.c_str());
        return false;
    }
    zqalcCaptureCloseDevice(m_device);
    m_capturing = false;
    return true;
}

int32_t AudioInputPool::Allocate()
{
    // After handles 0, 1 and 2 are given out and 1 then 0 are released, the next calls return 1, 0
    // and then 3.
    if (!m_released.empty()) {
        const int32_t handle = m_released.front();
        m_released.pop_front();
        return handle;
    }
    return m_next++;
}

void AudioInputPool::Release(int32_t handle)
{
    m_released.push_back(handle);
    auto found = m_inputs.find(handle);
    if (found == m_inputs.end()) return;
    Audio_Delete(found->second);
    m_inputs.erase(found);
}

AudioInput* AudioInputPool::Find(int32_t handle)
{
    auto found = m_inputs.find(handle);
    return found != m_inputs.end() ? found->second : nullptr;
}

int32_t AudioInputPool::FindByName(const AudioString& name)
{
    for (const auto& [handle, input] : m_inputs)
        if (input->GetName() == name) return handle;
    return -1;
}

int32_t AudioInputPool::CountCapturing() const
{
    int32_t count = 0;
    for (const auto& [handle, input] : m_inputs)
        if (input->IsCapturing()) ++count;
    return count;
}

AudioVector<int32_t> AudioInputPool::CapturingHandles() const
{
    AudioVector<int32_t> handles;
    for (const auto& [handle, input] : m_inputs)
        if (input->IsCapturing()) handles.push_back(handle);
    // The map has no useful order, so the sort is what makes the result lowest first.
    std::sort(handles.begin(), handles.end());
    return handles;
}

void AudioInputPool::Clear()
{
    for (auto& [handle, input] : m_inputs) Audio_Delete(input); // stops what captures
    m_inputs.clear();
    m_released.clear();
    // Numbering starts again at 0, so a handle kept from before the clear may later name a
    // different input.
    m_next = 0;
}

AudioInputPool& AudioInput_Pool()
{
    static AudioInputPool pool;
    return pool;
}

int32_t AudioInput_RefreshDevices()
{
    AudioVector<AudioString>& stored = Devices();
    const char* list = zqalcGetString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER);
    AudioVector<AudioString> fresh;
    // The list is a run of null-terminated names closed by an empty one: "A", "B", "" gives two
    // entries. A null list gives none.
    for (const char* entry = list; entry != nullptr && *entry != '\0'; entry += std::strlen(entry) + 1)
        fresh.emplace_back(entry);
    // The same devices in another order keep the stored order, so indices
    // stay put while nothing was added or removed.
    AudioVector<AudioString> a = stored;
    AudioVector<AudioString> b = fresh;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    // Sorted copies are compared, so the stored order is not disturbed. With Mic, Line stored, a
    // fresh Line, Mic changes nothing; a fresh Line, Mic, USB replaces the list, and index 0 moves
    // from Mic to Line.
    if (a != b) stored = std::move(fresh);
    return static_cast<int32_t>(stored.size());
}

const AudioString* AudioInput_DeviceName(int32_t index)
{
    const AudioVector<AudioString>& devices = Devices();
    if (index < 0 || static_cast<size_t>(index) >= devices.size()) return nullptr;
    // The pointer leads into the stored list, so it must not be kept across a refresh that
    // replaces that list.
    return &devices[static_cast<size_t>(index)];
}
