// The game's code map for the debugger (command 2) and the debug-information
// file (command 21).

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_Entries.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_GameInfo.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Reply.h"

namespace {

constexpr uint32_t kGameInfoVersion = 22;
// The operating-system type the environment expects from this build.
constexpr uint32_t kOsType = 0;

uint32_t Tag(const char (&letters)[5])
{
    return static_cast<uint32_t>(static_cast<uint8_t>(letters[0])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(letters[3]));
}

} // namespace

uint64_t Debug_CodeAddress(const CCode* code)
{
    // A unit without bytecode has no address the debugger could break at.
    if (code == nullptr || code->vm == nullptr || code->vm->code == nullptr) return 0;
    return reinterpret_cast<uintptr_t>(code->vm->code);
}

void Debug_WriteCodeList(IBuffer* reply)
{
    DebugReply_U32(reply, static_cast<uint32_t>(Code_ListCount));
    int32_t written = 0;
    for (const CCode* code = Code_ListHead; code != nullptr && written < Code_ListCount; code = code->next) {
        DebugReply_U32(reply, static_cast<uint32_t>(code->index));
        DebugReply_Text(reply, code->name != nullptr && code->name[0] != '\0' ? code->name : nullptr);
        ++written;
    }
    // A list shorter than its count is padded, so the environment's reader
    // stays in step with the sections that follow.
    for (; written < Code_ListCount; ++written) {
        DebugReply_U32(reply, 0xFFFFFFFFu);
        DebugReply_Text(reply, nullptr);
    }
    DebugConsole.Output("%d code buffers added (%d)\n", written, static_cast<int32_t>(reply->m_Position));
}

void Debug_SendGameInfo(DbgSocket* channel)
{
    Buffer_Standard reply(Debug_ReplyStartSize, eBuffer_Grow, 1);
    DebugReply_Begin(&reply, 2);
    DebugReply_U32(&reply, Tag("VER_"));
    DebugReply_U32(&reply, kGameInfoVersion);
    DebugReply_U32(&reply, kOsType);
    DebugReply_U32(&reply, Tag("CODE"));
    Debug_WriteCodeList(&reply);
    DebugReply_U32(&reply, Tag("OBJ_"));
    Debug_WriteObjects(&reply);
    DebugReply_U32(&reply, Tag("SCRT"));
    Debug_WriteScripts(&reply);
    DebugReply_U32(&reply, Tag("FUNC"));
    Debug_WriteFunctionNames(&reply);
    DebugReply_U32(&reply, Tag("CCOD"));
    const int32_t instanceCodes = Debug_WriteRoomCode(&reply);
    DebugReply_U32(&reply, Tag("UICC"));
    Debug_WriteUILayerCode(&reply, instanceCodes);
    DebugReply_U32(&reply, Tag("TMLN"));
    Debug_WriteTimelines(&reply);
    DebugReply_Send(&reply, channel);
}

void Debug_SendZQDebug(DbgSocket* channel)
{
    uint64_t size = 0;
    const uint8_t* file = Code_GetDebugFile(&size);
    Buffer_Standard reply(8, eBuffer_Grow, 1);
    DebugReply_U32(&reply, Debug_PacketMagic);
    DebugReply_U32(&reply, 0);
    // A file too large for one reply is not sent (the environment gets the
    // reply of a game without one).
    if (file != nullptr && size > 0 && size <= static_cast<uint64_t>(BUFFER_MAX_SIZE) - 16) {
        DebugReply_Bytes(&reply, file, static_cast<int32_t>(size));
    } else {
        DebugReply_U32(&reply, 0);
    }
    DebugConsole.Output("Debug_SendZQDebug: packet size %d\n", static_cast<int32_t>(reply.m_Position));
    DebugReply_Send(&reply, channel);
}
