#pragma once
// Shared set-up of the engine audio tests: the audio built-ins on a clean
// registry, game data with sounds built by the data-file builder and read
// by the chunk readers, the areas in temporary folders, audio started on
// SDL's dummy output, and the asynchronous events audio posts recorded
// with their maps' entries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/IO/AsyncRequest.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Sound/Audio_Data.h"
#include "engine/Files/Sound/Audio_Frame.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/Files/Sound/Sound_Functions.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"
#include "engine/ZQAL/src/AudioNoise.h"
#include "engine/ZQAL/src/Audio_Main.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice_sdl.h"
#include "host/audio/HostAudio.h"
#include "tests/engine/Files/Run/datafile_test_support.h"
#include "tests/support/BuiltinCalls.h"
#include "tests/support/TempFolders.h"
#include "tests/support/WaitFor.h"
#include "tests/support/ZqalLibrary.h"

// One posted event: its kind and its map's entries as text.
struct SoundEvent {
    int32_t kind;
    std::map<std::string, std::string> entries;
};

inline std::vector<SoundEvent>& SoundEvents()
{
    static std::vector<SoundEvent> events;
    return events;
}

inline void RecordSoundEvent(int32_t kind)
{
    SoundEvent event{kind, {}};
    DsMutexGuard lock;
    if (auto* map = static_cast<CDS_Map*>(DsTable_At(DS_KIND_MAP, EventContext.async_load))) {
        for (RValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(*key)) {
            DsMapEntry* entry = map->Find(*key);
            const std::string name = RValueString::Text(key->pStr);
            if (entry->value.Kind() == KIND_STRING)
                event.entries[name] = RValueString::Text(entry->value.pStr);
            else
                event.entries[name] = std::to_string(static_cast<long long>(entry->value.val));
        }
    }
    SoundEvents().push_back(event);
}

// A WAV image of `frames` 16-bit mono frames at 8 kHz.
inline std::vector<uint8_t> SoundWav(int32_t frames)
{
    return Zqal_WavImage(std::vector<int16_t>(static_cast<size_t>(frames), 1200), 1, 8000);
}

// Sounds: 0 "snd_blip" (50 ms, group 0), 1 an empty slot, 2 "snd_group"
// (group 1, 100 ms), 3 "snd_stream" (streamed from "snd_stream.wav").
// Groups: 0 default, 1 "audiogroup1.dat".
inline GameDataProject SoundProject()
{
    GameDataProject project;
    project.general.gameName = "sound_test";
    project.audioGroups = std::vector<AudioGroupChunkGroup>{{true, "audiogroup_default", ""},
                                                            {true, "audiogroup_fx", "audiogroup1.dat"}};
    SoundChunkSound empty;
    empty.present = false;
    project.sounds = std::vector<SoundChunkSound>{
        {true, "snd_blip", 101, "", 1.0f, 0, 0, 0.05f},
        empty,
        {true, "snd_group", 101, "", 0.5f, 1, 0, 0.1f},
        {true, "snd_stream", 100, "snd_stream.wav", 1.0f, 0, -1, 0.1f},
    };
    project.audioData = std::vector<AudioDataEntry>{SoundWav(400)};
    return project;
}

class SoundTest : public BuiltinCallTest {
protected:
    void Register() override { Function_Sound_Register(); }

    void SetUp() override
    {
        BuiltinCallTest::SetUp();
        DataFile_ResetState();
        Runner_SetNoAudio(false);
        Audio_ResetForTest();
        DeviceChange_ResetForTest();
        AudioNoise_ResetVoiceIds();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host_ = HostAudio_CreateSystem();
        zqalcSetHostAudio(host_.get());
        previous_ = AsyncEvent_SetPerformer(RecordSoundEvent);
        ProcessHTTPResults();
        SoundEvents().clear();
    }

    void TearDown() override
    {
        Audio_Quit();
        // Tests that read game data without starting audio leave the
        // library's tables filled.
        ZQAL_Quit();
        Audio_ResetForTest();
        Runner_SetNoAudio(false);
        ProcessHTTPResults();
        AsyncEvent_SetPerformer(previous_);
        zqalcSetHostAudio(nullptr);
        host_.reset();
        Buffer_FreeAll();
        DsTables_Reset();
        DataFile_ResetState();
        BuiltinCallTest::TearDown();
    }

    // Reads the project as start-up does (its side files go to the bundle
    // folder); false with the error text.
    bool Load(const GameDataProject& project, std::string* error)
    {
        image_ = GameDataProject_Build(project);
        for (const auto& [name, bytes] : project.sideFiles)
            areas_.bundle.Write(name, std::string(bytes.begin(), bytes.end()));
        GameData_SetImage(image_.data(), image_.size());
        ChunkTable_RegisterRunnerReaders();
        Audio_RegisterChunkReaders();
        if (!Form_Open(error) || !ChunkTable_Read("GEN8", error)) return false;
        return ChunkTable_ReadRemaining(error);
    }

    // The sample project with its group file and streamed file, read and started.
    void Start()
    {
        GameDataProject project = SoundProject();
        project.sideFiles.emplace_back("audiogroup1.dat", AudioGroupFile_Build({SoundWav(800)}));
        const std::vector<uint8_t> stream = SoundWav(800);
        project.sideFiles.emplace_back("snd_stream.wav", stream);
        std::string error;
        ASSERT_TRUE(Load(project, &error)) << error;
        Audio_Init();
        ASSERT_EQ(Audio_GetState(), 1);
    }

    // Runs frames (the audio tick, then the async step) until the condition holds.
    template <class Condition>
    bool Frames(Condition condition)
    {
        return WaitFor([&] {
            Audio_Tick();
            ProcessHTTPResults();
            return condition();
        });
    }

    const SoundEvent* FindEvent(int32_t kind) const
    {
        for (const SoundEvent& e : SoundEvents())
            if (e.kind == kind) return &e;
        return nullptr;
    }

    static RValue Ref(int32_t tag, int32_t index)
    {
        RValue v = RuntimeTest::Undefined();
        v.kind = KIND_REF;
        v.v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(tag)) << 32) |
                                     static_cast<uint32_t>(index));
        return v;
    }
    static RValue Sound(int32_t index) { return Ref(0x1000002, index); }
    static RValue Num(double d) { return RuntimeTest::Real(d); }
    static RValue Undef() { return RuntimeTest::Undefined(); }

    AreaFolders areas_;
    std::vector<uint8_t> image_;
    std::unique_ptr<HostAudioSystem> host_;
    AsyncEventPerformer previous_ = nullptr;
};
