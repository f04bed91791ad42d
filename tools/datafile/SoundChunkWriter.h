#pragma once
// Writers of the sound chunks "SOND", "AGRP" and "AUDO" and of audio-group
// files, in exactly the layouts their readers expect
// (engine/Files/Sound/Audio_Data.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/datafile/ChunkWriter.h"

struct SoundChunkSound {
    bool present = true; // false: an empty slot
    std::string name;
    uint32_t kind = 101;  // 100 streamed, 101 in memory, 102 compressed, 103 decoded on load, 104 no data
    std::string fileName; // streamed sounds: the file beside the game data
    float gain = 1.0f;
    int32_t group = 0;
    int32_t dataIndex = -1; // entry in the group's data table
    float duration = 0.0f;  // seconds
};

struct AudioGroupChunkGroup {
    bool present = true;
    std::string name;
    std::string fileName;
};

// One encoded sound of a data table (a WAV image or Ogg Vorbis data), or
// none (an entry offset of 0).
using AudioDataEntry = std::optional<std::vector<uint8_t>>;

void SoundChunk_Write(ChunkWriter& out, const std::vector<SoundChunkSound>& sounds, StringTable& strings);
void AudioGroupChunk_Write(ChunkWriter& out, const std::vector<AudioGroupChunkGroup>& groups, StringTable& strings);
void AudioDataChunk_Write(ChunkWriter& out, const std::vector<AudioDataEntry>& entries);
// A whole audio-group file holding the entries.
std::vector<uint8_t> AudioGroupFile_Build(const std::vector<AudioDataEntry>& entries);
