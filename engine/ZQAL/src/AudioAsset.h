#pragma once
// Every playable sound of the library is one record in one of four tables:
// assets from the game data (ids 0 - 99,999), buffer sounds made from sample
// memory (100,000 + slot), audio queues fed buffer by buffer (200,000 + slot)
// and sounds streamed from files (300,000 + slot). A new record takes the
// first empty slot, so sound ids are reused after a free. Main thread only.

#include <cstdint>

#include "engine/ZQAL/src/Audio_Host.h"
#include "engine/ZQAL/src/CompressedAudioStream.h"
#include "engine/ZQAL/src/GainRamp.h"

class AudioNoise;

constexpr int32_t AudioId_TableSpan = 100000;
constexpr int32_t AudioId_BufferSounds = 100000;
constexpr int32_t AudioId_Queues = 200000;
constexpr int32_t AudioId_Streams = 300000;
// Ids from here on name voices.
constexpr int32_t AudioId_FirstVoice = 400000;

enum AudioTable : int32_t {
    AudioTable_Assets = 0,
    AudioTable_BufferSounds = 1,
    AudioTable_Queues = 2,
    AudioTable_Streams = 3,
    AudioTable_Count = 4,
};

struct AudioAsset {
    AudioAsset() = default;
    // Frees the sample buffer, forgets the queue voice, stops the gain ramp.
    ~AudioAsset();
    AudioAsset(const AudioAsset&) = delete;
    AudioAsset& operator=(const AudioAsset&) = delete;

    AudioString name;
    GainRamp gain{1.0f};
    float pitch = 1.0f;
    double loopStart = 0.0; // seconds
    double loopEnd = 0.0;   // seconds; 0 means the end of the sound
    // A u32 byte length, then that many bytes: a WAV image or Ogg Vorbis data.
    const uint8_t* data = nullptr;
    uint32_t callerBufferId = 0;
    uint32_t indexInGroup = 0;
    int32_t alBuffer = -1;
    bool streamed = false;
    bool compressed = false;
    bool decompressOnLoad = false;
    bool placeholder = false;
    // The compressed payload voices decode while playing.
    const uint8_t* pendingData = nullptr;
    uint32_t pendingLength = 0;
    AudioString path;
    SoundInfo info; // duration -1 until known
    float defaultPosition = 0.0f;
    uint32_t groupId = 0;
    uint32_t queueFormat = 0; // 1 8-bit unsigned, 2 16-bit signed
    uint32_t queueLayout = 0; // 1 stereo, else mono
    AudioNoise* queueVoice = nullptr;
    bool isQueue = false;
    bool queueEvents = false;

    // Compressed or streamed: plays through a decode task.
    bool IsStreamFed() const { return streamed || compressed; }
};

// The input of ZQAL_SoundAdd.
struct ZQAL_SoundDescription {
    const char* name;
    const char* path; // or null
    int32_t kind;     // see AudioAsset_ApplyKind
    float gain;
    int32_t groupId;
    int32_t indexInGroup;
    float duration; // seconds
};

// Registers an asset in the first free asset slot (else appended); the first
// asset of a name stays the one its name finds.
int32_t ZQAL_SoundAdd(const ZQAL_SoundDescription* description, int32_t* index);

// The streamed, compressed, decompress-on-load and placeholder flags of a kind code.
void AudioAsset_ApplyKind(AudioAsset& asset, int32_t kind);

// The record a sound id names, or null (negative ids, voice ids, empty slots).
AudioAsset* Audio_FindSound(int32_t id);
// The asset index of a name, or -1.
int32_t Audio_FindAssetByName(const char* name);
// The entry of the name list, or null.
const char* Audio_GetAssetName(int32_t index);
// The length of the name list: one past the highest asset index.
int32_t Audio_GetAssetNameCount();
AudioVector<AudioAsset*>& Audio_SoundTable(int32_t table);
// The first empty slot of a table, else a new one at its end.
int32_t Audio_TakeSoundSlot(int32_t table);
// Destroys the record of a slot and empties the slot.
void Audio_FreeSoundSlot(int32_t table, int32_t slot);
// Destroys every record and empties the tables, the name list and the map.
void Audio_DestroySounds();

// Turns the record's data into what voices need: a sample buffer from a WAV
// image, decoded Ogg Vorbis, or the compressed payload voices decode.
void Prepare(AudioAsset& asset);
// Decodes the whole Ogg Vorbis payload into a new buffer that owns the
// samples; its name, or 0.
uint32_t DecodeMemoryStream(AudioAsset& asset, const uint8_t* payload, uint32_t length);
// Deletes the record's sample buffer.
void FreeALBuffer(AudioAsset& asset);
// Prepare for every asset of a group that exists.
void Audio_PrepareGroupAssets(int32_t groupId);
// True when no active voice plays a sound of the group and no decode task
// still reads one of its compressed sounds.
bool Audio_GroupIsSilent(int32_t groupId);
