#include "engine/Files/Runner/Runner_LoadGame.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/IO/IO_Folders.h"
#include "engine/Files/Particle/ParticleSystem_Asset.h"
#include "engine/Files/Path/Path_Main.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Font/Font_SDF.h"
#include "engine/Files/Graphics/Graphics_TextureGroup.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Shader/Effect_Info.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Thread.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/IO/Http_Client.h"
#include "engine/Files/IO/IniFile.h"
#include "engine/Files/IO/InputState.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Object/Object_Load.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Load.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sequence/AnimCurveManager.h"
#include "engine/Files/Sequence/Sequence_Load.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Sound/Audio_Data.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Form.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/RunnerOptions.h"
#include "engine/Files/Run/RunnerPaths.h"
#include "engine/Files/Tags/Tags_Load.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Global.h"
#include "engine/Platform/MemoryManager.h"
#include "host/os/Folders.h"

namespace {

constexpr const char* kTag = "Files/Runner/Runner_Form";
constexpr const char* kContainerMember = GlobalObject_ContainerMember;

IniFile* OptionsIni = nullptr;
// The compiled game's descriptor, made for the run.
CompiledGameInfo* GameDescriptor = nullptr;
uint8_t* DebugFile = nullptr;
uint64_t DebugFileSize = 0;
bool FunctionsRegistered = false;

bool Fail(std::string* error, const std::string& text)
{
    if (error != nullptr) *error = text;
    return false;
}

// ---- reading files whole ----------------------------------------------------------

// The whole file in a new memory-manager block of size bytes (plus one 0
// byte), or null. Files whose offsets would not fit the u32 offsets of the
// formats (4 GiB and more) are refused.
uint8_t* ReadFileWhole(const char* path, uint64_t* size, std::string* why)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        *why = "cannot be opened";
        return nullptr;
    }
    uint8_t* block = nullptr;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length < 0) {
            *why = "cannot be measured";
        } else if (static_cast<uint64_t>(length) > UINT32_MAX) {
            *why = "is too large (4 GiB or more)";
        } else if (std::fseek(file, 0, SEEK_SET) == 0) {
            const auto bytes = static_cast<uint64_t>(length);
            block = static_cast<uint8_t*>(MemoryManager_Alloc(bytes + 1, kTag, __LINE__, true));
            if (bytes > 0 && std::fread(block, 1, bytes, file) != bytes) {
                MemoryManager_Free(block);
                block = nullptr;
                *why = "could not be read";
            } else {
                *size = bytes;
            }
        }
    } else {
        *why = "cannot be measured";
    }
    std::fclose(file);
    return block;
}

// ---- chunk hand-offs ------------------------------------------------------------------

bool ReadExtensions(const FormChunk& chunk, std::string* error)
{
    if (!Extension_LoadChunk(GameData_Base(), GameData_Size(), chunk.offset, chunk.size)) {
        return Chunk_Fail(error, chunk, chunk.offset, "the extension packages are corrupt (see the log above)");
    }
    Extension_LoadAll();
    return true;
}

bool ReadScripts(const FormChunk& chunk, std::string* error)
{
    if (!Script_Load(chunk.payload, chunk.size)) {
        return Chunk_Fail(error, chunk, chunk.offset, "the script table is corrupt (see the log above)");
    }
    return true;
}

bool ReadGlobalInit(const FormChunk& chunk, std::string* error)
{
    if (!Script_LoadGlobalInit(chunk.payload, chunk.size)) {
        return Chunk_Fail(error, chunk, chunk.offset, "the global initialisation list is corrupt (see the log above)");
    }
    return true;
}

// ---- the global object ------------------------------------------------------------------

void CreateGlobalObject(const CompiledGameInfo* game)
{
    int32_t declared = 0;
    if (game != nullptr) declared = std::max(std::max(game->globalVariableCount, game->variableCount), 0);
    Variable_Global_CreateObject(declared);
}

// The variable table may be rebuilt by the chunks (the variable chunk starts
// the name table afresh), which frees the container member's slot for a
// script variable. Moves the container to the slot its name has now, so no
// script variable can alias it.
void RebindContainerMember(int32_t slotBefore)
{
    if (GlobalObject == nullptr) return;
    const int32_t slotNow = Code_Variable_FindOrAdd(kContainerMember);
    if (slotNow == slotBefore) return;
    RValue undefined{};
    undefined.kind = KIND_UNDEFINED;
    GlobalObject->SetSlotValue(slotBefore, &undefined, 0);
    GlobalObject->SetSlotObject(slotNow, ObjectContainer_GetRoot(), 0);
}

// Every object made while the chunks are read lives for the whole game, so
// it starts in the oldest generation; the guard puts new objects back in
// generation 0 however the load ends.
class LoadGenerationScope {
public:
    LoadGenerationScope() { GC_SetNewObjectGeneration(4); }
    ~LoadGenerationScope() { GC_SetNewObjectGeneration(0); }
    LoadGenerationScope(const LoadGenerationScope&) = delete;
    LoadGenerationScope& operator=(const LoadGenerationScope&) = delete;
};

// The curves and sequences come before the variable table, which starts the
// numbering afresh: the native prototypes they hold stay through the load,
// for their members to move to their final slots at its end. Those made
// before the load are forgotten, as a new numbering forgets them.
class NativePrototypeScope {
public:
    NativePrototypeScope()
    {
        ZQObjectBase::ForgetNativePrototypes();
        ZQObjectBase::KeepNativePrototypesAcrossRenumbering(true);
    }
    ~NativePrototypeScope() { ZQObjectBase::KeepNativePrototypesAcrossRenumbering(false); }
    NativePrototypeScope(const NativePrototypeScope&) = delete;
    NativePrototypeScope& operator=(const NativePrototypeScope&) = delete;
};

// ---- options.ini --------------------------------------------------------------------------

const IniKey* FindOptionKey(const char* key)
{
    for (IniSection* section : IniFile_SectionsInOrder(OptionsIni)) {
        auto found = section->keys.find(key);
        if (found != section->keys.end()) return &found->second;
    }
    return nullptr;
}

bool OptionIsTrue(const std::string& value)
{
    if (strcasecmp(value.c_str(), "true") == 0) return true;
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    return end != value.c_str() && number >= 0.5;
}

// ---- the debug-information file ------------------------------------------------------

struct DebugChunkPlace {
    uint64_t offset = 0;
    uint64_t size = 0;
};

// Finds the DBGI and SCPT payloads inside the file's FORM container.
bool WalkDebugFile(const uint8_t* file, uint64_t size, DebugChunkPlace* dbgi, DebugChunkPlace* scpt,
                   std::string* error)
{
    char text[256];
    if (size < 8 || std::memcmp(file, "FORM", 4) != 0) {
        return Fail(error, "debug information file at offset 0: not a \"FORM\" container");
    }
    const uint64_t formSize = Chunk_LoadU32(file + 4);
    if (formSize > size - 8) {
        std::snprintf(text, sizeof text,
                      "debug information file at offset 4: container size %" PRIu64
                      " runs past the end of the file (%" PRIu64 " bytes remain)",
                      formSize, size - 8);
        return Fail(error, text);
    }
    const uint64_t end = 8 + formSize;
    for (uint64_t at = 8; at < end;) {
        if (end - at < 8) {
            std::snprintf(text, sizeof text,
                          "debug information file at offset %" PRIu64 ": too few bytes for a chunk header", at);
            return Fail(error, text);
        }
        const uint64_t chunkSize = Chunk_LoadU32(file + at + 4);
        if (chunkSize > end - at - 8) {
            std::snprintf(text, sizeof text,
                          "debug information file, chunk \"%s\" at offset %" PRIu64 ": size %" PRIu64
                          " runs past the end of the container",
                          Form_TagText(reinterpret_cast<const char*>(file + at)).c_str(), at, chunkSize);
            return Fail(error, text);
        }
        if (std::memcmp(file + at, "DBGI", 4) == 0) *dbgi = {at + 8, chunkSize};
        if (std::memcmp(file + at, "SCPT", 4) == 0) *scpt = {at + 8, chunkSize};
        at += 8 + chunkSize;
    }
    return true;
}

} // namespace

// ---- chunk readers -----------------------------------------------------------------------

void StartUp_RegisterChunkReaders()
{
    ChunkTable_RegisterRunnerReaders();
    Audio_RegisterChunkReaders();
    ChunkTable_Register("EXTN", &ReadExtensions);
    ChunkTable_Register("SPRT", &SPRT_Load);
    Font_RegisterReader();
    ChunkTable_Register("SCPT", &ReadScripts);
    ChunkTable_Register("GLOB", &ReadGlobalInit);
    ChunkTable_Register("BGND", &BGND_Load);
    ChunkTable_Register("PATH", &PATH_Load);
    ChunkTable_Register("TMLN", &TMLN_Load);
    // Without objects the game still has the internal object.
    ChunkTable_Register("OBJT", &OBJT_Load, true);
    ChunkTable_Register("ROOM", &ROOM_Load);
    ChunkTable_Register("UILR", &UILayer_LoadChunk);
    ChunkTable_Register("ACRV", &AnimCurve_LoadChunk);
    ChunkTable_Register("SEQN", &Sequence_LoadChunk);
    TextureGroup_RegisterReaders();
    Particle_RegisterChunkReaders();
    Shader_RegisterReader();
    Effects_RegisterReader();
    // Without tags, a reload must not keep the last game's.
    ChunkTable_Register("TAGS", &TAGS_Load, true);
}

// ---- loading -------------------------------------------------------------------------------

bool RunnerLoadGame(std::string* error)
{
    // The descriptor lives for the run: compiled code and the lookups read it.
    auto* game = static_cast<CompiledGameInfo*>(MemoryManager_Alloc(sizeof(CompiledGameInfo), kTag, __LINE__, true));
    CompiledGameInfo_Init(game);
    CompiledGame_Set(game);
    GameDescriptor = game;

    // The image is read whole and stays, writable, for the run: readers patch
    // it in place and keep pointers into it.
    uint8_t* image = nullptr;
    uint64_t size = 0;
    if (game->embeddedData != nullptr) {
        size = game->embeddedDataSize;
        image = static_cast<uint8_t*>(MemoryManager_Alloc(size + 1, kTag, __LINE__, true));
        std::memcpy(image, game->embeddedData, size);
        Runner_SetGameDataPath(Runner_LocateGameData().c_str());
    } else {
        const std::string path = Runner_LocateGameData();
        if (path.empty()) return Fail(error, "Unable to find the game data file: the executable's folder is unknown");
        std::string why;
        image = ReadFileWhole(path.c_str(), &size, &why);
        if (image == nullptr) return Fail(error, "Unable to load the game data file " + path + ": the file " + why);
        Runner_SetGameDataPath(path.c_str());
    }
    GameData_AdoptImage(image, size);
    Variable_BuiltIn_InitWorkingDirectory(GameDataPath());
    LoadSave_SetWorkingDirectory(Variable_BuiltIn_GetWorkingDirectory());
    if (Runner_GetBundlePath()[0] != '\0') LoadSave_SetAreaFolders(Runner_GetBundlePath(), nullptr);

    if (!PreLoadWAD(error)) return false;

    const char* savePrePend = GetSavePrePend();
    if (savePrePend[0] != '\0') LoadSave_SetAreaFolders(nullptr, savePrePend);
    // Once the game's name is known: the run's folder carries it.
    TempDirectory_Create();

    const std::string optionsFile = std::string(Runner_GetBundlePath()) + "options.ini";
    Runner_ReadOptionsIni(optionsFile.c_str());
    IO_ReadOptions(optionsFile.c_str());

    const std::string debugPath = DebugInfoFile_Locate();
    std::string debugError;
    if (!debugPath.empty() && !DebugInfoFile_Load(debugPath.c_str(), &debugError) && !debugError.empty()) {
        // The game runs without debug information; the reason goes to the log.
        DebugConsole.Output("%s\n", debugError.c_str());
    }
    return true;
}

bool PreLoadWAD(std::string* error)
{
    StartUp_RegisterChunkReaders();
    if (!Form_Open(error)) return false;
    if (!ChunkTable_Read("GEN8", error)) return false;

    // Registered again once the table is empty: the shutdown frees it, and a
    // game started again in the same process (the runner's restart, tests)
    // needs its built-ins before the lookup pass binds them.
    if (!FunctionsRegistered || Function_Count() == 0) {
        DebugConsole.Puts("InitQVLFunctions\n");
        Function_RegisterAll();
        FunctionsRegistered = true;
    }
    // Extension libraries load before any window exists, so their
    // pre-graphics calls can still shape it.
    return ChunkTable_Read("EXTN", error);
}

bool ProcessChunks(std::string* error)
{
    NativePrototypeScope natives;
    Script_Init();

    CompiledGameInfo* game = CompiledGame_Get();
    if (game != nullptr) {
        Code_Variable_Init(std::max(game->variableCount, 0));
        if (game->variableRefs != nullptr) {
            for (int32_t i = 0; i < game->globalVariableCount && game->variableRefs[i] != nullptr; ++i) {
                VariableSlotRef* ref = game->variableRefs[i];
                ref->id = Code_Variable_FindOrAddAtLoad(ref->name);
            }
        }
    }

    LoadGenerationScope generation;
    CreateGlobalObject(game);
    const int32_t containerSlot = Code_Variable_FindOrAdd(kContainerMember);
    GC_StartThread();

    Sprite_Clear();
    Font_Init();
    TextureLoadManager_Init();
    if (!ChunkTable_ReadRemaining(error)) return false;
    Font_InitSDFShaders();
    EmbeddedImages_FindFallback();
    CompiledGame_LookupPass();
    // After the lookup pass, which places compiled globals at their preset
    // slots, so neither the container nor the prototype's members can end up
    // on one of them.
    Prototypes_RebindNames();
    RebindContainerMember(containerSlot);
    ZQObjectBase::RebindNativePrototypes();
    return true;
}

// ---- options.ini ------------------------------------------------------------------------------

IniFile* Runner_GetOptionsIni()
{
    return OptionsIni;
}

void Runner_ReadOptionsIni(const char* path)
{
    IniFile_Destroy(OptionsIni);
    OptionsIni = IniFile_Open(path, true, true);

    if (const IniKey* trace = FindOptionKey("Trace")) {
        if (OptionIsTrue(trace->value)) Runner_SetTrace(true);
    }
    // Certificates the game's HTTPS requests trust beside the system's: a
    // file of the game's own folder, never one from elsewhere.
    if (const IniKey* caFile = FindOptionKey("HttpCAFile")) {
        char resolved[1024];
        if (!caFile->value.empty() && LoadSave_ResolveBundlePath(resolved, sizeof resolved, caFile->value.c_str()) == 0 &&
            resolved[0] != '\0') {
            Http_SetExtraCAFile(resolved);
        }
    }
    if (const IniKey* margin = FindOptionKey("SleepMargin")) {
        if (!Runner_SleepMarginGiven()) {
            char* end = nullptr;
            const long value = std::strtol(margin->value.c_str(), &end, 10);
            if (end != margin->value.c_str()) {
                Timing_SleepMargin.store(static_cast<int32_t>(std::clamp<long>(value, 0, INT32_MAX)));
            }
        }
    }
}

void ApplyOptionsIniWindows()
{
    for (IniSection* section : IniFile_SectionsInOrder(OptionsIni)) {
        auto file = section->keys.find("PreGraphicsInitFile");
        if (file == section->keys.end()) continue;
        auto argument = section->keys.find("PreGraphicsInitArg");
        Extension_PreGraphicsInit(file->second.value.c_str(), "PreGraphicsInitialisation",
                                  argument != section->keys.end() ? argument->second.value.c_str() : "");
    }
}

// ---- the debug-information file ------------------------------------------------------------

std::string DebugInfoFile_Locate()
{
    std::string name = GameHeader_GetGameName();
    if (name.empty()) {
        const std::string data = GameDataPath();
        const size_t slash = data.rfind('/');
        name = data.substr(slash == std::string::npos ? 0 : slash + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos && dot > 0) name.resize(dot);
    }
    if (name.empty()) return std::string();
    const std::string fileName = name + ".zqdebug";

    const std::string option = Runner_GetDebugInfoPath();
    if (!option.empty()) {
        std::string folder = option;
        if (folder.back() != '/' && !HostFolders_Exists(folder.c_str())) return option;
        if (folder.back() != '/') folder += '/';
        return folder + fileName;
    }
    const char* bundle = Runner_GetBundlePath();
    if (bundle[0] == '\0') return std::string();
    return std::string(bundle) + fileName;
}

bool DebugInfoFile_Load(const char* path, std::string* error)
{
    if (error != nullptr) error->clear();
    if (path == nullptr || !HostFolders_FileExists(path)) return false;

    std::string why;
    uint64_t size = 0;
    uint8_t* file = ReadFileWhole(path, &size, &why);
    if (file == nullptr) return Fail(error, std::string("debug information file ") + path + ": the file " + why);

    DebugChunkPlace dbgi;
    DebugChunkPlace scpt;
    std::string walkError;
    if (!WalkDebugFile(file, size, &dbgi, &scpt, &walkError)) {
        MemoryManager_Free(file);
        return Fail(error, std::string(path) + ": " + walkError);
    }
    bool installed = false;
    std::string reason = "the debug information is corrupt (see the log above)";
    try {
        installed = Code_SetDebugInfo(file, size, dbgi.offset, dbgi.size, scpt.offset, scpt.size);
    } catch (const ZQQVLException& exception) {
        // Without its debug information the game still runs: the report
        // becomes the reason instead of ending the game.
        reason = exception.Message();
    }
    if (!installed) {
        MemoryManager_Free(file);
        return Fail(error, std::string(path) + ": " + reason);
    }
    // The code keeps pointers into the file for the run; a previous file is
    // no longer referenced once the new one is installed.
    MemoryManager_Free(DebugFile);
    DebugFile = file;
    DebugFileSize = size;
    return true;
}

const uint8_t* DebugInfoFile_Bytes(uint64_t* size)
{
    if (size != nullptr) *size = DebugFileSize;
    return DebugFile;
}

void RunnerLoadGame_Release()
{
    IniFile_Destroy(OptionsIni);
    OptionsIni = nullptr;
    // The shutdown has freed everything made of the game data; the code that
    // read the descriptor and the debug information is gone. It freed the
    // built-in functions too: a game started again in this process (a
    // restart of the whole start-up) registers them again.
    FunctionsRegistered = false;
    CompiledGame_Set(nullptr);
    MemoryManager_Free(GameDescriptor);
    GameDescriptor = nullptr;
    MemoryManager_Free(DebugFile);
    DebugFile = nullptr;
    DebugFileSize = 0;
}
