// The read commands: each reads its payload from the request and appends
// its part of the shared reply.

#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Debug/Debug_Commands.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Lookup.h"
#include "engine/Files/Debug/Debug_ReplyRecords.h"
#include "engine/Files/Debug/Debug_Reply.h"
#include "engine/Files/Debug/Debug_Watch.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Run/MainLoop_FrameRate.h"
#include "engine/Files/Run/MainLoop_Timing.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/MemoryStats.h"

namespace {

// The smallest payload of one entry of each counted request: a count past
// what the packet could hold is refused before anything is written.
bool CountFits(DebugRequest& request, uint32_t count, uint32_t entryBytes)
{
    // The product is formed in 64 bits: a count of 0x40000000 with 4-byte entries asks for
    // 4294967296 bytes, where 32 bits would wrap to 0 and let the count through.
    if (request.Short() || !request.Has(static_cast<uint64_t>(count) * entryBytes)) {
        // Has only tests and leaves no trace, so the refusal is recorded on the request here.
        request.MarkShort();
        return false;
    }
    return true;
}

// A signed entry count followed by that many entries of entryBytes each; a
// negative count or one the packet cannot hold marks the request short.
bool ReadCount(DebugRequest& request, uint32_t entryBytes, int32_t* count)
{
    *count = request.S32();
    // A count word that is itself missing reads as 0 and passes this test; CountFits then catches
    // it through Short().
    if (*count < 0) {
        request.MarkShort();
        return false;
    }
    return CountFits(request, static_cast<uint32_t>(*count), entryBytes);
}

// Update and PausedView share this block of 12 bytes: the low 32 bits of the used total, then the
// free bytes in 64 bits.
void WriteMemoryFigures(IBuffer* reply)
{
    const MemoryStats stats = MemoryStats_Gather();
    DebugReply_U32(reply, static_cast<uint32_t>(static_cast<uint64_t>(stats.totalUsed)));
    DebugReply_U64(reply, static_cast<uint64_t>(stats.freeBytes));
}

// Both request words are read before the first write, so a short request leaves the reply as it
// was. The parts that follow carry no tags, which makes their order here part of the format:
// paused word, echo, samples, frame rate, memory, messages, output, profiler.
bool Update(IBuffer* reply, DebugRequest& request)
{
    const uint32_t echo = request.U32();
    const int32_t flags = request.S32();
    if (request.Short()) return false;
    DebugReply_U32(reply, Debug_IsGamePaused() ? 1u : 0u);
    DebugReply_U32(reply, echo);
    Debug_WriteSamples(reply);
    DebugReply_S32(reply, MainLoop_GetFPS());
    WriteMemoryFigures(reply);
    Debug_WriteMessages(reply);
    Debug_WriteOutput(reply);
    // Bit 0 is applied before SendToDebugger, so the profiler part of this reply is already
    // written under the setting the request asked for.
    Profiler::SetEnabled((flags & 1) != 0);
    // Bit 1 is inverted on its way in: flags of 2 store 0 in the limiter and flags of 0 store 1. A
    // request with flags 3 therefore enables the profiler and stores 0 here.
    Timing_FrameLimiter.store((flags & 2) != 0 ? 0 : 1);
    Profiler::SendToDebugger(reply);
    return true;
}

// Each id is echoed and followed by 0, or by 1 and the instance record. An id that finds nothing
// still takes its place in the reply, so the number of entries equals the count sent first.
bool Instances(IBuffer* reply, DebugRequest& request)
{
    const uint32_t count = request.U32();
    if (!CountFits(request, count, 4)) return false;
    DebugReply_U32(reply, count);
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t id = request.S32();
        DebugReply_U32(reply, static_cast<uint32_t>(id));
        // A negative id skips the lookup and gets the same 0 as an id with no instance.
        CInstance* instance = id >= 0 ? FindInstanceById(id) : nullptr;
        if (instance == nullptr) {
            DebugReply_U32(reply, 0);
            continue;
        }
        DebugReply_U32(reply, 1);
        Debug_WriteInstance(reply, Instance_AsObject(instance));
    }
    return true;
}

// The same entry form as Instances, keyed by a 64-bit address instead of an id: the address, then
// 0, or 1 and the members.
bool Objects(IBuffer* reply, DebugRequest& request)
{
    const uint32_t count = request.U32();
    if (!CountFits(request, count, 8)) return false;
    DebugReply_U32(reply, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t address = request.U64();
        DebugReply_U64(reply, address);
        // Only an object the collector knows is read: a stale or made-up
        // address gets the "none" form.
        ZQObjectBase* object = Debug_FindLiveObject(address);
        if (object == nullptr) {
            DebugReply_U32(reply, 0);
            continue;
        }
        DebugReply_U32(reply, 1);
        Debug_WriteMembersForDebugger(reply, object);
    }
    return true;
}

// An entry is 12 bytes, a 64-bit address and one more word. The array is sent whole from its first
// element, with no window as the data structures have.
bool Arrays(IBuffer* reply, DebugRequest& request)
{
    const uint32_t count = request.U32();
    if (!CountFits(request, count, 12)) return false;
    DebugReply_U32(reply, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t address = request.U64();
        // The word is not used, but it must be read: without this the next address would start 4
        // bytes too early.
        request.S32();
        DebugReply_U64(reply, address);
        const RValueArray* array = Debug_FindLiveArray(address);
        // An unknown address, missing storage and a length of 0 or less all become length 0, so
        // the loop below can index elements without another test.
        const int32_t length = array != nullptr && array->elements != nullptr && array->length > 0 ? array->length : 0;
        // An array of 3 sends the words 3, 0, 3 and then three values; an address that finds no
        // array sends 0, 0, 0 and nothing more.
        DebugReply_U32(reply, static_cast<uint32_t>(length));
        DebugReply_U32(reply, 0);
        DebugReply_U32(reply, static_cast<uint32_t>(length));
        for (int32_t e = 0; e < length; ++e) Debug_WriteRValue(reply, &array->elements[e]);
    }
    return true;
}

// Expressions vary in length, so the count can only be checked against the smallest entry.
// Debug_EvaluateWatch reads its expression from the same request and can still fail at a later
// entry, after earlier results have been appended.
bool Watches(IBuffer* reply, DebugRequest& request)
{
    const uint32_t count = request.U32();
    // A watch is at least its id and an empty expression packet.
    if (!CountFits(request, count, 4 + DebugExpression_MinimumBytes)) return false;
    DebugReply_U32(reply, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = request.U32();
        RValue value;
        // The value is made a valid undefined before the evaluation, so that Free has something
        // well formed to work on even when the evaluation fails at once.
        value.flags = 0;
        value.kind = KIND_UNDEFINED;
        value.v64 = 0;
        if (!Debug_EvaluateWatch(request, &value)) {
            value.Free();
            return false;
        }
        // The id is written only once its value exists, so a failed watch does not leave an id
        // without a value behind it.
        DebugReply_U32(reply, id);
        Debug_WriteRValue(reply, &value);
        value.Free();
    }
    return true;
}

bool PausedView(IBuffer* reply, DebugRequest& request)
{
    const int32_t flags = request.S32();
    if (request.Short()) return false;
    // The state is read once and kept, so the word sent and the branch taken cannot disagree. The
    // reader picks between the two layouts by that word.
    const bool paused = Debug_IsGamePaused();
    DebugReply_U32(reply, paused ? 1u : 0u);
    if (paused) {
        WriteMemoryFigures(reply);
        Debug_WriteState(reply, static_cast<uint32_t>(flags));
        Debug_WriteOutput(reply);
        Debug_WriteTexturesAndSurfaces(reply, (flags & 0x04) != 0);
        const char* error = Debug_PendingErrorText();
        DebugReply_Text(reply, error != nullptr ? error : "");
        // The text is cleared only after it has been written, since error points at it until then.
        // While the game runs this branch is not entered and a pending text stays for a later
        // paused view.
        Debug_ClearPendingErrorText();
    } else {
        Debug_WriteStateShort(reply, static_cast<uint32_t>(flags));
    }
    return true;
}

// Kind, index and start come back ahead of each window, so the reader can tell which structure and
// which part of it follows.
bool DataStructures(IBuffer* reply, DebugRequest& request)
{
    const uint32_t count = request.U32();
    if (!CountFits(request, count, 12)) return false;
    DebugReply_U32(reply, count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t kind = request.U32();
        const int32_t index = request.S32();
        const int32_t start = request.S32();
        DebugReply_U32(reply, kind);
        DebugReply_U32(reply, static_cast<uint32_t>(index));
        // The echo is clamped to 0, but the writers below get start as it came, because a negative
        // start asks for the whole structure if it is small. With -1, a list of 20 sends all 20
        // elements, and a list of 60 sends its size and no elements.
        DebugReply_U32(reply, static_cast<uint32_t>(start > 0 ? start : 0));
        switch (kind) {
        case 0: Debug_WriteDsList(reply, index, start); break;
        case 1: Debug_WriteDsMap(reply, index, start); break;
        case 2: Debug_WriteDsStack(reply, index, start); break;
        case 3: Debug_WriteDsQueue(reply, index, start); break;
        case 4: Debug_WriteDsPriority(reply, index, start); break;
        case 5: Debug_WriteDsGrid(reply, index, start); break;
        // An unknown kind adds nothing after the three echoed words, not even the marker of a
        // missing structure.
        default: break;
        }
    }
    return true;
}

bool Buffers(IBuffer* reply, DebugRequest& request)
{
    int32_t count = 0;
    if (!ReadCount(request, 8, &count)) return false;
    DebugReply_U32(reply, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t index = request.S32();
        const uint32_t page = request.U32();
        DebugReply_U32(reply, static_cast<uint32_t>(index));
        IBuffer* buffer = Buffer_GetByIndex(index);
        // The reply may itself be found by index. Appending it to itself could resize the storage
        // the source pointer refers to, so it is answered with the same marker as a missing
        // buffer.
        if (buffer == nullptr || buffer == reply) {
            DebugReply_U32(reply, 0xFFFFFFFFu);
            continue;
        }
        DebugReply_U32(reply, buffer->m_Size);
        DebugReply_U32(reply, buffer->m_Type);
        DebugReply_U32(reply, buffer->m_Alignment);
        DebugReply_U32(reply, buffer->m_Position);
        int64_t offset = 0, length = 0;
        Debug_BufferPage(buffer->m_Size, page, &offset, &length);
        DebugReply_U32(reply, static_cast<uint32_t>(offset));
        DebugReply_U32(reply, static_cast<uint32_t>(length));
        if (length > 0 && buffer->m_pData != nullptr) {
            DebugReply_Bytes(reply, buffer->m_pData + offset, static_cast<int32_t>(length));
        }
    }
    return true;
}

// The request is five words and then a value whose form depends on type: 1 means a length and
// text, anything else a 64-bit real. All of it is decoded before a container is touched, so a
// short request changes nothing.
bool SetDataStructure(IBuffer* reply, DebugRequest& request)
{
    const uint32_t kind = request.U32();
    const int32_t index = request.S32();
    const int32_t key = request.S32();
    const int32_t row = request.S32();
    const uint32_t type = request.U32();
    if (request.Short()) return false;
    RValue value;
    value.flags = 0;
    value.kind = KIND_UNDEFINED;
    value.v64 = 0;
    if (type == 1) {
        const uint32_t length = request.U32();
        const uint8_t* bytes = request.Take(length);
        // Take gives null when the length runs past the packet, so this test has to come before
        // strnlen looks at the bytes.
        if (request.Short()) return false;
        // The text may or may not carry its NUL; it ends at the first one.
        const size_t n = strnlen(reinterpret_cast<const char*>(bytes), length);
        // A length of 5 holding "ab", a NUL and two more bytes gives n = 2 and a block of 3.
        char* text = static_cast<char*>(MemoryManager_Alloc(n + 1, "Files/Debug/Debug_ReadCommands", __LINE__, true));
        if (text == nullptr) return false;
        if (n > 0) std::memcpy(text, bytes, n);
        RValue_MakeString(&value, text);
        MemoryManager_Free(text);
    } else {
        const double number = request.F64();
        if (request.Short()) return false;
        value.InitReal(number);
    }
    bool set = false;
    // key is a position, counted as the window writers count it. For a map too it is the place in
    // iteration order and not a map key. Only the grid uses row, with key as the column.
    switch (kind) {
    case 0: set = Debug_SetListElement(index, key, &value); break;
    case 1: set = Debug_SetMapValue(index, key, &value); break;
    case 2: set = Debug_SetStackElement(index, key, &value); break;
    case 3: set = Debug_SetQueueElement(index, key, &value); break;
    case 4: set = Debug_SetPriorityValue(index, key, &value); break;
    case 5: set = Debug_SetGridCell(index, key, row, &value); break;
    default: break;
    }
    // A setter that succeeds stores its own copy, so this value is released whether or not it was
    // stored.
    value.Free();
    // An unknown kind, a missing structure or a position out of range answers 0 and still returns
    // true, since the request itself could be read.
    DebugReply_U32(reply, set ? 1u : 0u);
    return true;
}

// An entry is an id and a word that selects a texture when it is anything but 0.
bool Pixels(IBuffer* reply, DebugRequest& request)
{
    int32_t count = 0;
    if (!ReadCount(request, 8, &count)) return false;
    DebugReply_U32(reply, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = request.S32();
        const uint32_t isTexture = request.U32();
        Debug_WritePixels(reply, id, isTexture != 0);
    }
    return true;
}

} // namespace

// False comes only from the handlers, when a request could not be read or carried out to its end.
// An unknown command returns true with nothing appended, so the reply keeps just what it already
// held.
bool Debug_ReadCommand(int32_t command, IBuffer* reply, DebugRequest& request)
{
    switch (command) {
    case 1: return Update(reply, request);
    case 7: return Instances(reply, request);
    case 8: return Objects(reply, request);
    case 10: return Watches(reply, request);
    case 11: return PausedView(reply, request);
    case 12: return Arrays(reply, request);
    case 13: return DataStructures(reply, request);
    case 15:
        // This command reads no payload; its whole answer is this one word.
        DebugReply_U32(reply, static_cast<uint32_t>(Debug_GetPickedInstance()));
        return true;
    case 16: return Buffers(reply, request);
    case 17: return SetDataStructure(reply, request);
    case 18: return Pixels(reply, request);
    default:
        DebugConsole.Output("Debug_ReadCommand: unknown command %d\n", command);
        return true;
    }
}
