#pragma once
// A whole game-data file as the builder sees it, and its assembly into the
// bytes of a data.win: the general header, then every chunk the project
// has, in the fixed chunk order, then the strings. The result is
// little-endian and the same bytes for the same project on every run.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/datafile/BackgroundChunkWriter.h"
#include "tools/datafile/CodeChunkWriter.h"
#include "tools/datafile/EffectChunkWriter.h"
#include "tools/datafile/ExtensionChunkWriter.h"
#include "tools/datafile/FontChunkWriter.h"
#include "tools/datafile/GameEndChunkWriter.h"
#include "tools/datafile/GeneralChunkWriter.h"
#include "tools/datafile/ObjectChunkWriter.h"
#include "tools/datafile/OptionsChunkWriter.h"
#include "tools/datafile/ParticleChunkWriter.h"
#include "tools/datafile/PathChunkWriter.h"
#include "tools/datafile/RoomChunkWriter.h"
#include "tools/datafile/ScriptChunkWriter.h"
#include "tools/datafile/SequenceChunkWriter.h"
#include "tools/datafile/ShaderChunkWriter.h"
#include "tools/datafile/SpriteChunkWriter.h"
#include "tools/datafile/SoundChunkWriter.h"
#include "tools/datafile/TagChunkWriter.h"
#include "tools/datafile/UILayerChunkWriter.h"
#include "tools/datafile/TextureChunkWriter.h"
#include "tools/datafile/TextureGroupChunkWriter.h"

// A chunk the project leaves out (nullopt) is absent from the file, which
// readers take as empty; CODE's presence also marks bytecode game data.
struct GameDataProject {
    // Made, copied and destroyed out of line: the implicit forms would expand
    // the handling of every chunk's records in each file that holds a project.
    GameDataProject();
    GameDataProject(const GameDataProject&);
    GameDataProject(GameDataProject&&) noexcept;
    GameDataProject& operator=(const GameDataProject&);
    GameDataProject& operator=(GameDataProject&&) noexcept;
    ~GameDataProject();

    GeneralChunkInfo general;
    std::optional<OptionsChunkInfo> options;
    std::optional<std::vector<ExtensionChunkPackage>> extensions;
    std::optional<std::vector<std::optional<SpriteChunkSprite>>> sprites;
    std::optional<std::vector<BackgroundChunkTileSet>> tileSets;
    std::optional<std::vector<PathChunkPath>> paths;
    std::optional<std::vector<SoundChunkSound>> sounds;
    std::optional<std::vector<AudioGroupChunkGroup>> audioGroups;
    std::optional<std::vector<ScriptChunkScript>> scripts;
    std::optional<std::vector<int32_t>> globalInit;
    std::optional<std::vector<std::optional<ShaderChunkShader>>> shaders;
    std::optional<std::vector<EffectChunkEntry>> effects;
    std::optional<std::vector<std::optional<FontChunkFont>>> fonts;
    std::optional<std::vector<CodeChunkUnit>> code;
    std::optional<std::vector<int32_t>> gameEnd; // QVEN: code units run when the game ends
    std::optional<std::vector<TimelineChunkTimeline>> timelines;
    std::optional<std::vector<ObjectChunkObject>> objects;
    std::optional<std::vector<RoomChunkRoom>> rooms;
    std::optional<std::vector<UILayerChunkNode>> uiLayers; // UILR: top-level nodes
    std::optional<std::vector<std::optional<CurveChunkCurve>>> curves;        // ACRV
    std::optional<std::vector<std::optional<SequenceChunkSequence>>> sequences; // SEQN
    std::optional<std::vector<TagChunkEntry>> tags;
    std::optional<VariableChunkInfo> variables;
    std::optional<std::vector<FunctionChunkEntry>> functions;
    std::optional<std::vector<std::optional<ParticleEmitterChunkEntry>>> particleEmitters; // PSEM
    std::optional<std::vector<std::optional<ParticleSystemChunkEntry>>> particleSystems;   // PSYS
    std::optional<std::vector<EmbeddedImageRecord>> embeddedImages;
    std::optional<std::vector<TexturePageRecord>> texturePageEntries;
    std::optional<std::vector<TextureGroupRecord>> textureGroups;
    std::optional<std::vector<TextureChunkPage>> textures;
    std::vector<std::string> strings; // texts no record names
    std::optional<std::vector<AudioDataEntry>> audioData; // AUDO: group 0's sounds
    // Files that go beside the game data (audio-group files, streamed
    // sounds): a name relative to the game data's folder and its bytes.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> sideFiles;
};

// Throws ChunkWriteError when the project cannot be written.
std::vector<uint8_t> GameDataProject_Build(const GameDataProject& project);
