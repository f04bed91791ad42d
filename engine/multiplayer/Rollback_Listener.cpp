// The session listener: saving, loading, printing and comparing states.

#include "engine/multiplayer/Rollback_Listener.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/Exception.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_Names.h"
#include "engine/Files/Run/RoomChange.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/multiplayer/Rollback_Bytes.h"
#include "engine/multiplayer/Rollback_Driver.h"
#include "engine/multiplayer/Rollback_GameState.h"
#include "engine/multiplayer/Rollback_Input.h"
#include "engine/multiplayer/Rollback_Instances.h"
#include "engine/multiplayer/Rollback_SessionState.h"
#include "engine/multiplayer/Rollback_State.h"
#include "engine/multiplayer/Rollback_StateDiff.h"

namespace {

// Carries out the session's requests on the running game. A save writes the whole state into a
// growing buffer and hands its block to the caller; a load wraps the caller's bytes in a fixed
// buffer, may enter another room first, and then copies the frame counter into the session state.
// The summary printer walks a state in its stored order: frame, room, instances, input block,
// random state. Blocks handed out here belong to the caller and are released through the memory
// manager, which is what FreeBuffer does.
constexpr int32_t kHexBytesPerLine = 32;

Rollback::QVSessionListener TheListener;

// The caller owns the copy and releases it with MemoryManager_Free.
uint8_t* CopyToBlock(const uint8_t* bytes, int32_t count)
{
    auto* block = static_cast<uint8_t*>(MemoryManager_Alloc(static_cast<uint64_t>(count), __FILE__, __LINE__, false));
    if (count > 0) std::memcpy(block, bytes, static_cast<size_t>(count));
    return block;
}

// A fixed buffer reading the bytes where they lie, positioned at 0. The
// readers only read, so the bytes are not copied.
std::unique_ptr<IBuffer> BufferOf(const uint8_t* bytes, int32_t count)
{
    // A null pointer or a count of zero or less becomes size 0, so a null pointer is never paired
    // with a readable length.
    const int32_t size = bytes != nullptr && count > 0 ? count : 0;
    return std::make_unique<IBuffer>(const_cast<uint8_t*>(bytes), size, eBuffer_Fixed, 1, false);
}

// Prints full rows of 32 bytes, then the rest without a line end: 70 bytes give two rows and a
// last one of 6. LogState therefore starts its closing rule with a newline.
void PrintHexDump(const uint8_t* bytes, int32_t count)
{
    std::string line;
    for (int32_t i = 0; i < count; ++i) {
        // Two hex digits, a space and the terminating zero fill the four characters exactly.
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02x ", bytes[i]);
        line += cell;
        if ((i + 1) % kHexBytesPerLine == 0) {
            line += "\n";
            DebugConsole.Puts(line.c_str());
            line.clear();
        }
    }
    if (!line.empty()) DebugConsole.Puts(line.c_str());
}

} // namespace

SessionListener* Rollback_GetListener()
{
    return &TheListener;
}

// Each stage reads on from where the one before left the shared buffer, so the order of the reads
// has to follow the state format. A state too short for frame and room prints nothing at all.
void Rollback_PrintStateSummary(const uint8_t* state, int32_t bytes)
{
    std::unique_ptr<IBuffer> buffer = BufferOf(state, bytes);
    uint64_t frame = 0;
    int32_t room = 0;
    {
        RollbackByteReader in(buffer.get());
        if (!in.U64(&frame) || !in.S32(&room)) return;
    }
    DebugConsole.Output("** state summary **\n");
    DebugConsole.Output("current frame: %d, current room: %d\n", static_cast<int>(frame), room);
    DebugConsole.Output("size: %d bytes\n\n", bytes);
    std::vector<CInstance*> instances;
    bool ok = false;
    // The exception must not leave this function, because instances read before the failure are
    // still in the vector and have to be deleted at the end.
    try {
        ok = Rollback_ReadDetachedInstances(buffer.get(), &instances);
    } catch (const ZQQVLException&) {
        // The reader has said what is wrong; the summary ends here.
        ok = false;
    }
    if (ok) {
        DebugConsole.Output("number of instances: %d\n", static_cast<int>(instances.size()));
        for (const CInstance* instance : instances) {
            DebugConsole.Output("- %s, x: %4f, y: %4f\n", Object_GetName(instance->i_objectindex),
                                static_cast<double>(instance->i_x), static_cast<double>(instance->i_y));
        }
        DebugConsole.Output("\n");
        DebugConsole.Output("\ninput data:\n");
        // A new reader on the same buffer continues behind the instance section, which is only
        // possible when that section was read completely.
        RollbackByteReader in(buffer.get());
        const auto inputBytes = static_cast<uint32_t>(RollbackInput_BlockBytes());
        std::vector<uint8_t> input(inputBytes);
        if (in.Left() >= inputBytes) in.Bytes(input.data(), inputBytes);
        std::string line;
        for (uint8_t b : input) {
            char cell[4];
            std::snprintf(cell, sizeof cell, "%02x ", b);
            line += cell;
        }
        line += "\n";
        DebugConsole.Puts(line.c_str());
        RandomState random{};
        // The random state is read as a raw copy of the struct, so its layout in memory is part of
        // the state format.
        if (in.Left() >= sizeof random) {
            in.Bytes(&random, sizeof random);
            DebugConsole.Output("random state:\n");
            DebugConsole.Output("seed: %d\n", static_cast<int32_t>(random.seed));
            DebugConsole.Output("index: %d\n", static_cast<int32_t>(random.index));
            std::string words = "state: ";
            for (uint32_t word : random.words) {
                char cell[16];
                std::snprintf(cell, sizeof cell, "%04x ", word);
                words += cell;
            }
            words += "\n";
            DebugConsole.Puts(words.c_str());
        }
    }
    // Runs after success and failure alike, since the detached instances belong to no room and
    // nothing else here deletes them.
    for (CInstance* instance : instances) delete instance;
}

namespace Rollback {

// All four outputs are cleared first, so a failed write leaves the caller with no state and a byte
// count of 0. On success the state block becomes the caller's, without a copy where possible.
bool QVSessionListener::SaveState(uint8_t** state, int32_t* bytes, int32_t** idList, int32_t* idListBytes)
{
    *state = nullptr;
    *bytes = 0;
    *idList = nullptr;
    *idListBytes = 0;
    // States of one game keep about one size: the block is sized from the
    // last one with some room, and grows (once, doubling) when it is not
    // enough. One byte more is allocated than the buffer is told, which is
    // the room the buffer counts on behind an adopted block.
    constexpr uint64_t kLeastStateBytes = 4096;
    // The room added is one eighth: after a state of 80000 bytes the guess is 90000. The first
    // save has no earlier size and starts at 4096.
    uint64_t guess = std::max<uint64_t>(uint64_t{lastStateBytes_} + lastStateBytes_ / 8, kLeastStateBytes);
    // Stopping one below the maximum keeps the extra byte allocated on the next line within the
    // buffer limit.
    guess = std::min<uint64_t>(guess, BUFFER_MAX_SIZE - 1);
    void* block = MemoryManager_Alloc(guess + 1, __FILE__, __LINE__, false);
    // If the allocation failed the buffer starts with size 0 and has to grow on its first write.
    IBuffer buffer(block, block != nullptr ? static_cast<int>(guess) : 0, eBuffer_Grow, 1, true);
    if (!RollbackState_Write(&buffer, idList, idListBytes)) return false;
    const uint32_t written = buffer.m_Position;
    // Only the start of the allocation can be freed later, so the block is handed over just when
    // the data begins there. Otherwise the written bytes are copied into a block of their own.
    if (buffer.m_pBlock != nullptr && buffer.m_pData == buffer.m_pBlock) {
        // The block goes to the caller as it is.
        *state = buffer.m_pBlock;
        // The buffer gives up the block before it goes out of scope; its destructor would
        // otherwise free memory the caller now holds.
        buffer.m_pBlock = nullptr;
        buffer.m_Owns = false;
    } else {
        *state = CopyToBlock(buffer.m_pData, static_cast<int32_t>(written));
    }
    *bytes = static_cast<int32_t>(written);
    // Remembered only after a successful write, so a failed save does not distort the next guess.
    lastStateBytes_ = written;
    return true;
}

// With an id list the read matches saved instances to running ones. Without one the room is first
// brought to a known start, as below.
bool QVSessionListener::LoadState(const uint8_t* state, int32_t bytes, const int32_t* idList, int32_t)
{
    std::unique_ptr<IBuffer> buffer = BufferOf(state, bytes);
    // Twelve bytes are the 8 of the frame plus the 4 of the room id, which therefore lies at
    // offset 8.
    if (idList == nullptr && bytes >= 12) {
        // Without the saved id list the state's own room is entered and its
        // managed instances are made from the state alone.
        int32_t room = 0;
        std::memcpy(&room, state + 8, sizeof room);
        // The switch comes before the managed instances are freed, so those freed are the ones of
        // the room being loaded into. A room id that does not exist leaves the current room in
        // place.
        if (room != Room_GetCurrent() && Room_Exists(room)) Run_RoomSwitch(room);
        if (CurrentRoom != nullptr) CurrentRoom->FreeManagedInstances();
    }
    if (!RollbackState_Read(buffer.get(), idList)) return false;
    // Taken after the read, so that the session state and the driver agree on the frame.
    Rollback_GetSessionState().currentFrame = Rollback_GetFrame();
    return true;
}

bool QVSessionListener::CompressState(const uint8_t* bytes, int32_t count, uint8_t** out, int32_t* outCount)
{
    *out = nullptr;
    *outCount = 0;
    std::unique_ptr<IBuffer> buffer = BufferOf(bytes, count);
    // Nothing was written through this buffer, so its used length is set by hand to the whole
    // block before packing.
    buffer->NoteUsed(buffer->m_Size);
    int length = 0;
    uint8_t* packed = buffer->Compress(0, count, &length);
    // An empty result counts as a failure too; its block is freed here because the caller is given
    // nothing to free.
    if (packed == nullptr || length <= 0) {
        MemoryManager_Free(packed);
        return false;
    }
    *out = packed;
    *outCount = length;
    return true;
}

bool QVSessionListener::DecompressState(const uint8_t* bytes, int32_t count, uint8_t** out, int32_t* outCount)
{
    *out = nullptr;
    *outCount = 0;
    std::unique_ptr<IBuffer> buffer = BufferOf(bytes, count);
    buffer->NoteUsed(buffer->m_Size);
    int length = 0;
    uint8_t* unpacked = buffer->Decompress(&length);
    // Same rule as for packing: the outputs stay null and 0 unless there is at least one byte to
    // hand over.
    if (unpacked == nullptr || length <= 0) {
        MemoryManager_Free(unpacked);
        return false;
    }
    *out = unpacked;
    *outCount = length;
    return true;
}

bool QVSessionListener::LogState(const char*, const uint8_t* state, int32_t bytes)
{
    DebugConsole.Output("--------------------------\n");
    Rollback_PrintStateSummary(state, bytes);
    DebugConsole.Output("\n");
    PrintHexDump(state, bytes);
    DebugConsole.Output("\n--------------------------\n");
    return false;
}

bool QVSessionListener::CompareStates(const uint8_t* base, int32_t baseBytes, const uint8_t* other,
                                      int32_t otherBytes)
{
    StateDiff(false).Report(base, baseBytes, other, otherBytes);
    return true;
}

void* QVSessionListener::AllocateBuffer(int32_t bytes)
{
    // A negative size is raised to 0, as the cast to unsigned would turn it into a huge request.
    return MemoryManager_Alloc(static_cast<uint64_t>(bytes > 0 ? bytes : 0), __FILE__, __LINE__, true);
}

void QVSessionListener::FreeBuffer(void* block)
{
    MemoryManager_Free(block);
}

bool QVSessionListener::ResimulateFrame()
{
    return Rollback_AdvanceFrame();
}

// A running game is ready at once. Before that, each player with an entry in playerInstances needs
// a player record and a usable avatar sprite; with no entries the answer is true.
bool QVSessionListener::AvatarsReady()
{
    const RollbackState& s = Rollback_GetSessionState();
    if (s.gameRunning) return true;
    for (const auto& [player, instance] : s.playerInstances) {
        (void)instance;
        const auto info = s.players.find(player);
        if (info == s.players.end()) return false;
        const CSprite* sprite = Sprite_Exists(info->second.avatarSprite) ? Sprite_Get(info->second.avatarSprite) : nullptr;
        // Only a sprite of exactly 1 x 1 counts as not ready yet; one of 1 x 8 passes.
        if (sprite == nullptr || (sprite->width == 1 && sprite->height == 1)) return false;
    }
    return true;
}

} // namespace Rollback
