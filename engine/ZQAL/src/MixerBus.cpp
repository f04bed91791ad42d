// Buses, the bus registry and the summing of buses into the output.

#include "engine/ZQAL/src/MixerBus.h"

#include <algorithm>

#include "engine/ZQAL/src/AudioEmitter.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALcontext.h"

namespace {

// Emitters are routed to buses, and each mixing pass runs every active bus's effects, sums the
// buses into the main bus, runs that bus's own effects and adds the result to the output. The
// registry owns the buses, while effects are shared between its id table and the bus slots. Its
// lock covers changes to slots, the bus list and routing. ShapeBuffers has to size the buffers for
// a channel and frame count before MixBuses uses them.
std::atomic<BusRegistry*> Registry{nullptr};

void AddInto(float* destination, const float* source, size_t count)
{
    for (size_t i = 0; i < count; ++i) destination[i] += source[i];
}

} // namespace

// ---- MixerBus ----------------------------------------------------------------------------

MixerBus::MixerBus(BusRegistry& registry) : m_registry(registry), m_id(registry.TakeBusId()) {}

std::shared_ptr<AudioEffect> MixerBus::GetEffect(int32_t slot) const
{
    if (slot < 0 || slot >= MixerBus_Slots) return {};
    return m_effects[slot];
}

// A null effect empties the slot.
void MixerBus::SetEffect(int32_t slot, std::shared_ptr<AudioEffect> effect)
{
    if (slot < 0 || slot >= MixerBus_Slots) return;
    std::shared_ptr<AudioEffect> previous;
    {
        AudioLock hold(m_registry.GetLock());
        previous = std::exchange(m_effects[slot], std::move(effect));
    }
    // previous is released here, outside the lock: destroying an effect
    // never holds up the mixing thread.
}

void MixerBus::ProcessEffects(int32_t channels, int32_t frames)
{
    float* samples = m_buffer.GetData();
    for (const std::shared_ptr<AudioEffect>& effect : m_effects)
        if (effect) effect->Process(samples, channels, frames);
    // The bus gain comes last, so it scales the output of the whole effect chain.
    m_gain.Process(samples, channels, frames);
}

// ---- BusRegistry --------------------------------------------------------------------------

BusRegistry::BusRegistry()
{
    m_effects.max_load_factor(1.0f);
    m_effects.rehash(8);
    m_mainBus = Audio_New<MixerBus>(*this);
}

BusRegistry::~BusRegistry()
{
    for (MixerBus* bus : m_buses) Audio_Delete(bus);
    Audio_Delete(m_mainBus);
}

int32_t BusRegistry::CreateBus()
{
    // Allocating before taking the lock keeps the time it is held short.
    MixerBus* bus = Audio_New<MixerBus>(*this);
    AudioLock hold(m_lock);
    m_buses.push_back(bus);
    return bus->GetId();
}

void BusRegistry::DestroyBus(MixerBus* bus)
{
    MixerBus* doomed = nullptr;
    {
        AudioLock hold(m_lock);
        auto found = std::find(m_buses.begin(), m_buses.end(), bus);
        // The main bus is not in m_buses, so it is refused here just like an unknown pointer.
        if (found == m_buses.end()) return;
        auto& mainList = m_mainBus->GetEmitters();
        // The emitters are moved by hand: RouteEmitter would take the lock again and erase from
        // the list this loop walks.
        for (AudioEmitter* emitter : bus->GetEmitters()) {
            emitter->SetBus(m_mainBus);
            mainList.push_back(emitter);
        }
        m_buses.erase(found);
        doomed = bus;
    }
    // The bus is already unlisted and has no emitters pointing at it, so it can be freed without
    // the lock.
    Audio_Delete(doomed);
}

MixerBus* BusRegistry::FindBus(int32_t id)
{
    if (m_mainBus->GetId() == id) return m_mainBus;
    for (MixerBus* bus : m_buses)
        if (bus->GetId() == id) return bus;
    return nullptr;
}

int32_t BusRegistry::CreateEffect(int32_t kind, const double* values, int32_t valueCount)
{
    // Without a current context or device the effect is created with AudioFormat's default values.
    AudioFormat format;
    if (ALCcontext* context = zqalcGetCurrentContext(); context != nullptr && context->device != nullptr) {
        format.sampleRate = static_cast<int32_t>(context->device->sampleRate);
        format.channels = context->device->channelCount;
    }
    std::shared_ptr<AudioEffect> effect = AudioEffect_Create(kind, values, valueCount, format);
    if (!effect) return -1;
    const int32_t id = effect->GetId();
    m_effects[id] = std::move(effect);
    return id;
}

// This drops only the table's reference; an effect still sitting in a bus slot lives on and keeps
// processing.
void BusRegistry::DestroyEffect(int32_t id) { m_effects.erase(id); }

std::shared_ptr<AudioEffect> BusRegistry::FindEffect(int32_t id)
{
    auto found = m_effects.find(id);
    return found != m_effects.end() ? found->second : nullptr;
}

void BusRegistry::ResetEffects(int32_t sampleRate, int32_t channels)
{
    AudioLock hold(m_lock);
    for (auto& [id, effect] : m_effects) effect->Reset({sampleRate, channels});
}

// A null bus detaches the emitter. The bus pointer and both emitter lists change under one lock,
// so they agree whenever the lock is free.
void BusRegistry::RouteEmitter(AudioEmitter* emitter, MixerBus* bus)
{
    if (emitter == nullptr || emitter->GetBus() == bus) return;
    AudioLock hold(m_lock);
    if (MixerBus* old = emitter->GetBus()) {
        auto& list = old->GetEmitters();
        list.erase(std::remove(list.begin(), list.end(), emitter), list.end());
    }
    if (bus != nullptr) {
        auto& list = bus->GetEmitters();
        // The search keeps an emitter from being listed twice on one bus.
        if (std::find(list.begin(), list.end(), emitter) == list.end()) list.push_back(emitter);
    }
    emitter->SetBus(bus);
}

void BusRegistry::ShapeBuffers(int32_t sourceChannels, int32_t deviceChannels, int32_t frames)
{
    m_sourceScratch.Resize(sourceChannels, frames);
    m_sideMix.Resize(deviceChannels, frames);
    m_mainBus->GetBuffer().Resize(deviceChannels, frames);
    for (MixerBus* bus : m_buses) bus->GetBuffer().Resize(deviceChannels, frames);
}

void BusRegistry::MixBuses(float* output, int32_t channels, int32_t frames)
{
    const size_t count = static_cast<size_t>(channels) * static_cast<size_t>(frames);
    float* main = m_mainBus->GetBuffer().GetData();
    for (MixerBus* bus : m_buses) {
        // A bypass value of 1 skips the bus's gain as well as its effects, and a bus without
        // emitters skips both too. Its buffer is added to the main one in either case.
        if (bus->GetBypass() != 1 && !bus->GetEmitters().empty()) bus->ProcessEffects(channels, frames);
        AddInto(main, bus->GetBuffer().GetData(), count);
    }
    // This waits until every other bus has been added, so the main effects act on the full sum.
    // Unlike the others, the main bus runs them even with no emitters of its own.
    if (m_mainBus->GetBypass() != 1) m_mainBus->ProcessEffects(channels, frames);
    // The result is added, so whatever output already holds is kept.
    AddInto(output, main, count);
}

BusRegistry* BusRegistry_Get() { return Registry.load(std::memory_order_acquire); }

BusRegistry* BusRegistry_Create()
{
    if (BusRegistry* existing = BusRegistry_Get()) return existing;
    BusRegistry* registry = Audio_New<BusRegistry>();
    // The release store pairs with the acquire in BusRegistry_Get, so a thread that sees the
    // pointer also sees the main bus built by the constructor.
    Registry.store(registry, std::memory_order_release);
    return registry;
}

void BusRegistry_Destroy()
{
    // The output device is closed first, so no mixing pass can still hold it.
    Audio_Delete(Registry.exchange(nullptr));
}
