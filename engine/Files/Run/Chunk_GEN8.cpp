/*
 * Parses the general header into a local copy and, once every check has passed, stores it and
 * passes its values on to the game header, the format version, the room table and the variable
 * code. A failed load therefore leaves the previous header in place. Later readers, such as the
 * one for the code entries, depend on the format version set here.
 */
#include "engine/Files/Run/Chunk_GEN8.h"

#include <cinttypes>

#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Run/GameHeader.h"

namespace {

Gen8Header Header;

} // namespace

bool GEN8_Load(const FormChunk& chunk, std::string* error)
{
    const uint8_t* p = chunk.payload;
    const uint64_t at = chunk.offset;
    if (!chunk.present) return Chunk_Fail(error, chunk, 0, "the general header is missing");
    if (chunk.size < Gen8_FixedBytes) {
        return Chunk_Fail(error, chunk, at, "%" PRIu32 " bytes, too few for the general header (%" PRIu32 ")",
                          chunk.size, Gen8_FixedBytes);
    }
    Gen8Header h;
    h.loaded = true;
    h.flags = p[0];
    h.version = p[1];
    const uint32_t orderAt = Gen8_RoomOrderAt(h.version);
    // Covers the room count but not the rooms, which are checked once the count is known. Version
    // 8 has its count at 100 and needs 104 bytes; version 13 has it at 124 and needs 128.
    uint32_t needed = orderAt + 4;
    if (h.version >= Gen8_UsageMaskVersion && needed < Gen8_UsageMaskAt + 8) needed = Gen8_UsageMaskAt + 8;
    if (chunk.size < needed) {
        return Chunk_Fail(error, chunk, at,
                          "%" PRIu32 " bytes, too few for a version %" PRId32 " general header (%" PRIu32 ")",
                          chunk.size, h.version, needed);
    }

    const char* gameName = nullptr;
    const char* displayName = nullptr;
    const char* projectName = nullptr;
    if (!Chunk_Text(error, chunk, at + 4, "game name", Chunk_LoadU32(p + 4), &gameName) ||
        !Chunk_Text(error, chunk, at + 8, "display name", Chunk_LoadU32(p + 8), &displayName) ||
        !Chunk_Text(error, chunk, at + 12, "project name", Chunk_LoadU32(p + 12), &projectName)) {
        return false;
    }
    h.gameName = gameName;
    // Offset 0 means that no display name was given, so the default text of the struct stays.
    if (Chunk_LoadU32(p + 8) != 0) h.displayName = displayName;
    h.projectName = projectName;
    h.gameId = static_cast<int32_t>(Chunk_LoadU32(p + 16));
    h.infoFlags = Chunk_LoadU32(p + 20);
    h.fps = Chunk_LoadF64(p + 24);
    h.lastInstanceId = static_cast<int32_t>(Chunk_LoadU32(p + 32));
    h.lastTileId = static_cast<int32_t>(Chunk_LoadU32(p + 36));
    if (h.version >= Gen8_UsageMaskVersion) h.usageMask = Chunk_LoadU64(p + Gen8_UsageMaskAt);

    const uint32_t count = Chunk_LoadU32(p + orderAt);
    const uint64_t room = chunk.size - (orderAt + 4);
    // A version 8 payload of 112 bytes leaves 8 after the count, enough for two rooms; three would
    // need 12. The test comes before the resize, so a corrupt count cannot ask for a huge
    // allocation.
    if (uint64_t{count} * 4 > room) {
        return Chunk_Fail(error, chunk, at + orderAt,
                          "room order count %" PRIu32 " needs %" PRIu64 " bytes, only %" PRIu64 " remain", count,
                          uint64_t{count} * 4, room);
    }
    h.roomOrder.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        h.roomOrder[i] = static_cast<int32_t>(Chunk_LoadU32(p + orderAt + 4 + uint64_t{i} * 4));
    }

    // Everything checked: only now does the rest of the engine see it.
    Header = std::move(h);
    // The first word goes over whole, with the flags in its lowest byte and the version in the
    // next. The texts are taken from Header because h has been moved from.
    GameHeader_Set(Chunk_LoadU32(p), Header.infoFlags, Header.gameId, Header.displayName.c_str(),
                   Header.projectName.c_str(), Header.gameName.c_str());
    GameData_SetFormatVersion(Header.version);
    Room_LoadOrder(Header.roomOrder);
    Room_SetLastInstanceId(Header.lastInstanceId);
    Room_SetLastTileId(Header.lastTileId);
    Code_Variable_SetNewFormat(Header.version >= Gen8_NewFormatVersion);
    return true;
}

// The reference stays bound to the one stored header, so a later load or reset changes what its
// holder sees.
const Gen8Header& GEN8_Get()
{
    return Header;
}

// Information flags of 0x12000 give 1, and 0x2000 alone gives 0.
int32_t GEN8_RunnerInterfaceFlag()
{
    return (Header.infoFlags & Gen8_InfoRunnerInterfaceFlag) != 0 ? 1 : 0;
}

// Resets the stored header only; values already handed to the room table and the others are not
// touched here.
void GEN8_Reset()
{
    Header = Gen8Header{};
}
