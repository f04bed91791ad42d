// Saving and loading the running game: the stream's writer, the queue of
// loads, the check of a whole stream before any of it is applied, and the
// four built-ins.

#include "engine/Files/Object/Game_Save.h"

#include <vector>

#include "engine/Files/Buffer/BufferReader.h"
#include "engine/Files/Buffer/BufferWriter.h"
#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Graphics/Graphics_Frame.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/IO/IO_VirtualKeys.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Object/Object_Step.h"
#include "engine/Files/Room/Layer_Instances.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Run/Run_Frame.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Variable/Variable_GameGlobals.h"
#include "engine/Files/Variable/Variable_Global.h"

namespace {

// The starting size, 131072 bytes; the buffer is of the growing kind, so a larger game still fits.
constexpr int32_t kSaveBufferBytes = 0x20000;
constexpr int32_t kDebugMessageKind = 2;
// A saved virtual key: two s16 and ten s32.
constexpr uint32_t kVirtualKeyBytes = 2 * 2 + 10 * 4;

// Holds one request at most. A file load blocks further requests until it has been carried out,
// because deleteIndex is then set. A buffer load leaves deleteIndex at -1, so a later request
// simply replaces it.
struct LoadQueue {
    bool queued = false;
    int32_t bufferIndex = -1;
    // The buffer a file load made, deleted after the load; -1 for none.
    int32_t deleteIndex = -1;
    // Handed on to Game_ReadState as takeAllKinds, so loads from a buffer and from a file read the
    // globals differently.
    bool fromBufferCall = false;
};

LoadQueue Queue;

// The comparison guards the unsigned subtraction: a position past the end gives 0 instead of a
// huge count.
uint32_t BytesLeft(const IBuffer* buffer)
{
    return buffer->m_Size > buffer->m_Position ? buffer->m_Size - buffer->m_Position : 0;
}

void QueueDebugMessage(const char* text)
{
    if ((GameHeader_GetFirstWord() & GameHeader_BuiltWithoutDebugging) == 0) Debug_QueueMessage(kDebugMessageKind, text);
}

// ---- block 1: the game state ------------------------------------------------------------

struct GameState {
    // Block 1 is read into this struct rather than into the live globals, so a damaged stream can
    // be turned down with the game untouched. The defaults stand for fields that were not reached.
    int32_t gameId = 0;
    int32_t room = -1;
    int32_t newRoom = -1;
    int32_t transitionKind = 0;
    int32_t score = 0;
    bool showScore = false;
    bool showScoreSet = false;
    // The three captions are owned here and released by the destructor, which is why copying is
    // deleted: two copies would free the same text twice.
    char* captionScore = nullptr;
    int32_t lives = 0;
    bool showLives = false;
    char* captionLives = nullptr;
    double health = 0.0;
    bool showHealth = false;
    char* captionHealth = nullptr;
    int32_t cursorSprite = -1;
    int32_t frameCounter = 0;
    bool drawEnabled = true;

    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    ~GameState()
    {
        MemoryManager_Free(captionScore);
        MemoryManager_Free(captionLives);
        MemoryManager_Free(captionHealth);
    }
};

// The order here is the format. ReadGameState must take the same fields in the same order, and a
// field added to one needs the same place in the other.
void WriteGameState(BufferWriter& out)
{
    out.S32(SaveGame_Marker);
    out.S32(GameHeader_GetGameId());
    out.S32(Room_GetCurrent());
    out.S32(NewRoomCode.load());
    out.S32(GameGlobals.transitionKind);
    out.S32(GameGlobals.score);
    out.Bool(GameGlobals.showScore);
    out.Bool(GameGlobals.showScoreSet);
    out.String(Caption_GetText(Caption_Score));
    out.S32(GameGlobals.lives);
    out.Bool(GameGlobals.showLives);
    out.String(Caption_GetText(Caption_Lives));
    out.F64(GameGlobals.health);
    out.Bool(GameGlobals.showHealth);
    out.String(Caption_GetText(Caption_Health));
    out.S32(GameGlobals.cursorSprite);
    out.S32(Run_FrameCounter);
    out.Bool(Run_DrawEnabled);
}

// False for a wrong marker or a block cut short.
bool ReadGameState(IBuffer* buffer, GameState* s)
{
    BufferReader in(buffer);
    // The marker is tested before anything else is taken, so a stream of another kind is refused
    // at once.
    if (in.S32() != SaveGame_Marker || !in.Ok()) return false;
    s->gameId = in.S32();
    s->room = in.S32();
    s->newRoom = in.S32();
    s->transitionKind = in.S32();
    s->score = in.S32();
    // Flags are read back as 32-bit values, with anything other than 0 counting as true.
    s->showScore = in.S32() != 0;
    s->showScoreSet = in.S32() != 0;
    s->captionScore = in.String();
    s->lives = in.S32();
    s->showLives = in.S32() != 0;
    s->captionLives = in.String();
    s->health = in.F64();
    s->showHealth = in.S32() != 0;
    s->captionHealth = in.String();
    s->cursorSprite = in.S32();
    s->frameCounter = in.S32();
    s->drawEnabled = in.S32() != 0;
    // The single test at the end answers for all the reads above; until it passes, the contents of
    // s must not be used.
    return in.Ok();
}

// Caption_Set takes a script value, so the text is wrapped in a temporary one that is freed
// afterwards.
void SetCaption(CaptionKind which, const char* text)
{
    RValue value{};
    value.kind = KIND_UNDEFINED;
    RValue_AssignString(&value, text);
    Caption_Set(which, &value);
    value.Free();
}

// Copies the block into the live game. The saved room is not applied here: ReadRooms needs it to
// choose the current room once the rooms exist.
void ApplyGameState(const GameState& s)
{
    // The game id belongs to the game data, not to the saved game.
    GameGlobals.transitionKind = s.transitionKind;
    GameGlobals.score = s.score;
    GameGlobals.showScore = s.showScore;
    GameGlobals.showScoreSet = s.showScoreSet;
    SetCaption(Caption_Score, s.captionScore);
    GameGlobals.lives = s.lives;
    GameGlobals.showLives = s.showLives;
    SetCaption(Caption_Lives, s.captionLives);
    GameGlobals.health = s.health;
    GameGlobals.showHealth = s.showHealth;
    SetCaption(Caption_Health, s.captionHealth);
    GameGlobals.cursorSprite = s.cursorSprite;
    // NewRoomCode comes back exactly as it was when the game was saved, separately from the room
    // that ReadRooms makes current.
    NewRoomCode.store(s.newRoom);
    Run_FrameCounter = s.frameCounter;
    Run_DrawEnabled = s.drawEnabled;
}

// ---- block 4: the rooms ---------------------------------------------------------------------

bool WriteRooms(IBuffer* buffer)
{
    // The block holds the slot count, the last instance id, the last tile id, and then for each
    // slot a presence flag followed by the room's state if it is live.
    BufferWriter out(buffer);
    const int32_t count = Room_Count();
    out.S32(count);
    out.S32(Room_GetLastInstanceId());
    out.S32(Room_GetLastTileId());
    if (!out.Ok()) return false;
    for (int32_t i = 0; i < count; ++i) {
        const CRoom* room = Room_GetLive(i);
        BufferWriter present(buffer);
        // Empty slots are written too, so a slot's place in the stream is its room index.
        present.Bool(room != nullptr);
        if (!present.Ok()) return false;
        // The room writes itself to the same buffer directly after its flag; the first failure
        // ends the block.
        if (room != nullptr && !room->WriteState(buffer)) return false;
    }
    return true;
}

// The saved room must be one the stream holds: the room the game was in
// when it saved is always live, and a load that made another current would
// leave the game in no room at all.
bool SkipRooms(IBuffer* buffer, int32_t savedRoom)
{
    BufferReader in(buffer);
    // Each slot needs at least the 4 bytes of its flag, so 100 bytes left can hold at most 25
    // slots. Dividing the bytes, not multiplying the count, keeps a huge count from overflowing
    // the test.
    const int32_t count = in.S32();
    // A saved game of this game has one slot per room of its table.
    if (!in.Ok() || count < 0 || count > Room_Count() || static_cast<uint32_t>(count) > BytesLeft(buffer) / 4) {
        return false;
    }
    if (savedRoom < 0 || savedRoom >= count) return false;
    // The last instance id and last tile id, which need no check.
    in.S32();
    in.S32();
    for (int32_t i = 0; i < count; ++i) {
        const int32_t present = in.S32();
        if (!in.Ok()) return false;
        if (i == savedRoom && present == 0) return false;
        // Room_SkipSaved moves the shared buffer position past the room, so the next flag is read
        // from the right place.
        if (present != 0 && !Room_SkipSaved(buffer)) return false;
    }
    return in.Ok();
}

// The checked rooms replace the live ones; false only when a reader
// refuses what the check let through.
bool ReadRooms(IBuffer* buffer, int32_t savedRoom)
{
    // The old rooms' instances have to go before their rooms are replaced below. The carried ones
    // are collected first, or they would be freed with the rest.
    if (CurrentRoom != nullptr) {
        // Only the instances on UI layers outlive a load: persistent ones
        // are in the saved rooms.
        Run_CollectCarriedInstances(false);
        CurrentRoom->FreeActiveInstances(true);
        CurrentRoom->FreeDeactivatedInstances(true);
    }
    BufferReader in(buffer);
    const int32_t count = in.S32();
    // The id counters are restored along with the rooms, so ids given out after the load continue
    // from the saved game's last ones.
    Room_SetLastInstanceId(in.S32());
    Room_SetLastTileId(in.S32());
    bool ok = in.Ok();
    // Runs over the whole table, not just the saved count, and empties each slot first. With a
    // table of 5 and a saved count of 3, slots 3 and 4 end up empty and no room of the old game
    // survives.
    for (int32_t i = 0; i < Room_Count(); ++i) {
        Room_ReplaceLive(i, nullptr);
        // After a failed read the position in the stream means nothing, so the remaining slots are
        // only emptied.
        if (!ok || i >= count) continue;
        if (in.S32() == 0) continue;
        auto* room = new CRoom();
        ok = room->ReadState(buffer, i == savedRoom) && ok;
        // Stored even when its read failed, so the table holds the room and it is not lost. The
        // failure is still reported through ok.
        Room_ReplaceLive(i, room);
    }
    // Only now, with every slot filled, can the saved room become current. The canvas, the pending
    // layers and the carried instances all depend on it, so these calls keep this order.
    Room_MakeCurrent(savedRoom);
    Room_SizeCanvas();
    Layer_InsertPendingLayers(CurrentRoom);
    Run_PlaceCarriedInstances();
    if (CurrentRoom != nullptr) {
        for (const InstanceLink* l = CurrentRoom->m_Active.sentinel.next; l != &CurrentRoom->m_Active.sentinel;
             l = l->next) {
            CInstance* instance = l->instance;
            // Instances the id map already knows are skipped; the others are entered in the map
            // and on their layer, so none is added twice.
            if (FindInstanceById(instance->m_ID) != nullptr) continue;
            InstanceMap_Add(instance);
            Layer_AddInstance(CurrentRoom, instance);
        }
    }
    // The instances have been replaced wholesale, so collision trees built from the old ones must
    // not be used again.
    Collision_ResetTrees(true);
    return ok;
}

// ---- block 5: the virtual keys ----------------------------------------------------------------

void WriteVirtualKeys(BufferWriter& out)
{
    // Every slot of the table is written, used or not, so this block has the same size in each
    // saved game.
    out.S32(SaveGame_Marker);
    out.S32(VirtualKey_SlotCount);
    for (int32_t i = 0; i < VirtualKey_SlotCount; ++i) {
        const VirtualKey* key = IO_GetVirtualKey(i);
        // An empty slot becomes a record of zeros that carries only its own index.
        const VirtualKey k = key != nullptr ? *key : VirtualKey{0, static_cast<uint16_t>(i), 0, 0, 0, 0, 0, 0, {0, 0}, 0, 0};
        out.S16(k.flags);
        out.S16(k.index);
        // The order of these ten values must match the list in ReadVirtualKeys. With the two
        // 16-bit fields above, a record takes 44 bytes.
        for (int32_t v : {k.left, k.top, k.right, k.bottom, k.width, k.height, k.reserved[0], k.reserved[1], k.keyCode,
                          k.mouseButton}) {
            out.S32(v);
        }
    }
}

// The keys as saved; false for a wrong marker, a count the table cannot
// hold, or a block cut short.
bool ReadVirtualKeys(IBuffer* buffer, std::vector<VirtualKey>* keys)
{
    BufferReader in(buffer);
    if (in.S32() != SaveGame_Marker || !in.Ok()) return false;
    const int32_t count = in.S32();
    // Tested before the vector is sized, so a false count cannot cause a large allocation. Three
    // keys need 132 bytes; the product is taken in 64 bits so that it cannot wrap.
    if (!in.Ok() || count < 0 || count > VirtualKey_SlotCount ||
        static_cast<uint64_t>(count) * kVirtualKeyBytes > BytesLeft(buffer)) {
        return false;
    }
    keys->resize(static_cast<size_t>(count));
    for (VirtualKey& k : *keys) {
        k.flags = static_cast<uint16_t>(in.S16());
        k.index = static_cast<uint16_t>(in.S16());
        for (int32_t* v : {&k.left, &k.top, &k.right, &k.bottom, &k.width, &k.height, &k.reserved[0], &k.reserved[1],
                           &k.keyCode, &k.mouseButton}) {
            *v = in.S32();
        }
    }
    return in.Ok();
}

// ---- the whole stream --------------------------------------------------------------------------

enum class StreamCheck { Ok, Damaged, FormatChanged };

// Walks the stream from the buffer's start without changing anything.
StreamCheck CheckStream(IBuffer* buffer)
{
    // Goes through the five blocks in the order Game_WriteState wrote them, each check leaving the
    // position at the start of the next block. It ends with the position moved, so the caller has
    // to rewind before reading.
    buffer->m_Position = 0;
    GameState state;
    if (!ReadGameState(buffer, &state)) return StreamCheck::Damaged;
    bool formatChanged = false;
    // The globals can fail in two ways: a stream cut short, or a set of globals that no longer
    // matches. Only the second sets formatChanged, and the caller reports it differently.
    if (!Variable_Global_SkipSaved(buffer, &formatChanged)) {
        return formatChanged ? StreamCheck::FormatChanged : StreamCheck::Damaged;
    }
    std::vector<CViewCamera*> cameras;
    if (!CCameraSet::ReadBlock(buffer, &cameras)) return StreamCheck::Damaged;
    // These cameras were built only to prove that the block can be read; none of them enters the
    // live set.
    for (CViewCamera* camera : cameras) delete camera;
    // Needs the room from block 1, so that a stream without that room is refused.
    if (!SkipRooms(buffer, state.room)) return StreamCheck::Damaged;
    std::vector<VirtualKey> keys;
    if (!ReadVirtualKeys(buffer, &keys)) return StreamCheck::Damaged;
    return StreamCheck::Ok;
}

// ---- built-ins -----------------------------------------------------------------------------------

void SetBoolResult(RValue& result, bool value)
{
    result.kind = KIND_BOOL;
    result.flags = 0;
    result.val = value ? 1.0 : 0.0;
}

void F_GameSave(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    // Set before the arguments are looked at, so every early way out leaves false as the result.
    // The three built-ins below do the same.
    SetBoolResult(result, false);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    SetBoolResult(result, Game_Save(Arg_GetString(args, 0)));
}

void F_GameSaveBuffer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    SetBoolResult(result, Game_SaveBuffer(Arg_GetRefIndex(args, 0, 0x8000001, 0, nullptr, true, false)));
}

void F_GameLoad(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // True means only that the load was queued; whether the stream can be read shows later, in
    // Game_LoadPending.
    SetBoolResult(result, Game_Load(Arg_GetString(args, 0)));
}

void F_GameLoadBuffer(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    SetBoolResult(result, false);
    if (!Arg_CheckCount(argc, 1, 1)) return;
    SetBoolResult(result, Game_LoadBuffer(Arg_GetRefIndex(args, 0, 0x8000001, 0, nullptr, true, false)));
}

} // namespace

// Writes the five blocks from the buffer's current position: game state, globals, cameras, rooms,
// virtual keys. CheckStream and Game_ReadState must follow the same order. Since a load starts at
// position 0, a stream meant to be loaded has to begin there.
bool Game_WriteState(IBuffer* buffer)
{
    BufferWriter out(buffer);
    WriteGameState(out);
    if (!out.Ok() || !Variable_Global_Serialise(buffer)) return false;
    CCameraSet::Write(buffer);
    if (!WriteRooms(buffer)) return false;
    // A new writer, because the calls in between have written to the buffer on their own.
    BufferWriter keys(buffer);
    WriteVirtualKeys(keys);
    if (!keys.Ok()) return false;
    QueueDebugMessage("Save game");
    return true;
}

bool Game_Save(const char* fileName)
{
    const int32_t index = Buffer_Create(kSaveBufferBytes, eBuffer_Grow, 1);
    IBuffer* buffer = Buffer_GetByIndex(index);
    if (buffer == nullptr) return false;
    bool ok = false;
    // Writing the state can throw, and the temporary buffer has to be freed on that way out as
    // well.
    try {
        // The length is the position after the last write, so unused space in the buffer is not
        // saved.
        ok = Game_WriteState(buffer) && LoadSave_WriteSaveFile(fileName, buffer->m_pData, buffer->m_Position);
    } catch (...) {
        Buffer_Free(index);
        throw;
    }
    Buffer_Free(index);
    return ok;
}

// The buffer stays the caller's: it is neither rewound nor freed here. An index without a buffer
// gives false.
bool Game_SaveBuffer(int32_t bufferIndex)
{
    IBuffer* buffer = Buffer_GetByIndex(bufferIndex);
    return buffer != nullptr && Game_WriteState(buffer);
}

// Reads the file now but leaves the game as it is: the data waits in a buffer until
// Game_LoadPending runs, so the calling script goes on in the old game.
bool Game_Load(const char* fileName)
{
    if (fileName == nullptr || fileName[0] == '\0') {
        OutputConsole.Output("WARNING: Game load failed, null filename passed\n");
        return false;
    }
    int32_t size = 0;
    char* data = nullptr;
    // A saved file comes before a file of the same name in the bundle, which is only a fallback.
    if (LoadSave_SaveFileExists(fileName)) {
        data = LoadSave_ReadSaveFile(fileName, &size);
    } else if (LoadSave_BundleFileExists(fileName)) {
        data = LoadSave_ReadBundleFile(fileName, &size);
    }
    if (data == nullptr) {
        OutputConsole.Output("WARNING: Game load failed, %s not found\n", fileName);
        return false;
    }
    const int32_t index = Buffer_CreateFromMemory(data, size, true, eBuffer_Grow, 1);
    if (Buffer_GetByIndex(index) == nullptr) {
        OutputConsole.Output("WARNING: No buffer available for %d\n", index);
        return false;
    }
    // An earlier file load is still waiting: the new one gives way, and the buffer just made for
    // it is freed. A waiting buffer load does not stop this call and is replaced by it.
    if (Queue.deleteIndex != -1) {
        OutputConsole.Output("WARNING: Load game being ignored due to load game already queued\n");
        Buffer_Free(index);
        return false;
    }
    Queue.queued = true;
    Queue.bufferIndex = index;
    // Marks the buffer as made here, so Game_LoadPending frees it after the load.
    Queue.deleteIndex = index;
    Queue.fromBufferCall = false;
    QueueDebugMessage("Load game");
    return true;
}

bool Game_LoadBuffer(int32_t bufferIndex)
{
    if (Queue.deleteIndex != -1) {
        OutputConsole.Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    if (Buffer_GetByIndex(bufferIndex) == nullptr) {
        OutputConsole.Output("WARNING: No buffer available for %d\n", bufferIndex);
        return false;
    }
    // The buffer is named by its index, so one deleted before the next frame
    // is found missing rather than read after it was freed.
    Queue.queued = true;
    // deleteIndex stays at -1: this buffer belongs to the script, so the load must not free it.
    Queue.bufferIndex = bufferIndex;
    Queue.fromBufferCall = true;
    QueueDebugMessage("Load game");
    return true;
}

bool Game_LoadQueued()
{
    return Queue.queued;
}

// Works in two passes: CheckStream walks the whole stream first, and only if it passes is the
// stream read again and applied. A failure in the check leaves the running game as it was; a
// failure after ApplyGameState leaves it partly replaced.
bool Game_ReadState(IBuffer* buffer, bool takeAllKinds)
{
    const StreamCheck check = CheckStream(buffer);
    // The check has used up the stream, so it is rewound for the second pass.
    buffer->m_Position = 0;
    if (check == StreamCheck::FormatChanged) {
        // A changed format is raised as a runtime error, while a damaged stream only leaves a
        // warning on the console.
        ReportRuntimeError("Save game format has changed");
        return false;
    }
    if (check != StreamCheck::Ok) {
        OutputConsole.Output("WARNING: Game load failed, the saved game is damaged\n");
        return false;
    }

    GameState state;
    // The result is not tested because the same bytes have just passed in CheckStream.
    ReadGameState(buffer, &state);
    // The globals go first: their reader may still report a different set of
    // globals, and then nothing else has changed yet.
    if (!Variable_Global_Deserialise(buffer, takeAllKinds)) return false;
    ApplyGameState(state);
    // The blocks follow one another in the stream, so these reads cannot be reordered without
    // changing the format too.
    if (!CCameraSet::Read(buffer)) return false;
    if (!ReadRooms(buffer, state.room)) return false;
    std::vector<VirtualKey> keys;
    if (!ReadVirtualKeys(buffer, &keys)) return false;
    // The keys are applied last, as one finished table, once their whole block has been read.
    IO_VirtualKeys_Restore(keys.data(), static_cast<int32_t>(keys.size()));
    return true;
}

// Carries out the queued load, if there is one. The buffer is looked up by index only now, and if
// it is gone the request is dropped with a warning.
void Game_LoadPending()
{
    if (!Queue.queued) return;
    const LoadQueue taken = Queue;
    // Cleared before the read, so a load that fails is not tried again on the next call.
    Queue.queued = false;
    IBuffer* buffer = Buffer_GetByIndex(taken.bufferIndex);
    if (buffer == nullptr) {
        OutputConsole.Output("WARNING: No buffer available for %d\n", taken.bufferIndex);
    } else {
        buffer->m_Position = 0;
        Game_ReadState(buffer, taken.fromBufferCall);
    }
    // The buffer of a file load is freed whether or not the load succeeded. Resetting deleteIndex
    // afterwards is what lets the next load request in.
    if (taken.deleteIndex != -1) {
        Buffer_Free(taken.deleteIndex);
        Queue.deleteIndex = -1;
    }
}

// Each built-in is registered with one argument: a file name or a buffer.
void Function_SaveGame_Register()
{
    Function_Add("game_save", F_GameSave, 1, true);
    Function_Add("game_save_buffer", F_GameSaveBuffer, 1, true);
    Function_Add("game_load", F_GameLoad, 1, true);
    Function_Add("game_load_buffer", F_GameLoadBuffer, 1, true);
}
