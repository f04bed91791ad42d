// Dispatch of the debugger's requests and the commands that change the
// game's state (pause, resume, step, breakpoints, restart, quit). The read
// commands' replies are in Debug_ReadCommands.cpp.

#include "engine/Files/Debug/Debug_Commands.h"

#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/Code_DebugLines.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_Context.h"
#include "engine/Files/Code/VM/VM_Debugger.h"
#include "engine/Files/Code/VM/VM_Instructions.h"
#include "engine/Files/Debug/Debug_Link.h"
#include "engine/Files/Debug/Debug_Reply.h"
#include "engine/Files/Debug/Profiler.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Run/Run_Instance.h"

namespace {

// The breakpoint table keeps the condition bytes; they live as long as the
// entry does, so they are kept here per address and freed when replaced.
struct ConditionStore {
    const uint32_t* address;
    uint8_t* bytes;
};
ConditionStore Conditions[Debug_BreakpointCount] = {};

void ForgetCondition(const uint32_t* address)
{
    for (ConditionStore& c : Conditions) {
        if (c.address == address && c.bytes != nullptr) {
            MemoryManager_Free(c.bytes);
            c = ConditionStore{};
        }
    }
}

// Condition blocks of entries that are free again (the table cleared them).
void SweepConditions()
{
    for (ConditionStore& c : Conditions) {
        if (c.bytes == nullptr) continue;
        bool used = false;
        for (int32_t i = 0; i < Debug_BreakpointCount; ++i) {
            const DebugBreakpoint* entry = Debug_GetBreakpoint(i);
            if (entry->address == c.address && entry->condition == c.bytes) used = true;
        }
        if (!used) {
            MemoryManager_Free(c.bytes);
            c = ConditionStore{};
        }
    }
}

uint8_t* KeepCondition(const uint32_t* address, const uint8_t* bytes, uint32_t size)
{
    ForgetCondition(address);
    for (ConditionStore& c : Conditions) {
        if (c.bytes != nullptr) continue;
        auto* copy = static_cast<uint8_t*>(MemoryManager_Alloc(size, "Files/Debug/Debug_Commands", __LINE__, false));
        if (copy == nullptr) return nullptr;
        std::memcpy(copy, bytes, size);
        c = ConditionStore{address, copy};
        return copy;
    }
    return nullptr;
}

void ReadBreakpoints(DebugRequest& request)
{
    const uint32_t count = request.U32();
    // Each entry takes at least 16 bytes: a count past what the packet holds
    // is refused before anything changes.
    if (request.Short() || !request.Has(static_cast<uint64_t>(count) * 16)) {
        DebugConsole.Output("Debugger: breakpoint request too short (%u entries), dropped\n", count);
        return;
    }
    Debug_RemoveBreakpoints();
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t address = request.U64();
        const uint32_t enabled = request.U32();
        const uint32_t size = request.U32();
        const uint8_t* condition = request.Take(size);
        if (request.Short()) {
            DebugConsole.Output("Debugger: breakpoint request too short, dropped from entry %u\n", i);
            break;
        }
        auto* target = reinterpret_cast<uint32_t*>(static_cast<uintptr_t>(address));
        // Only an instruction of the game's own code takes a break word.
        if (!Debug_IsInstructionAddress(target)) continue;
        if (enabled != 0) {
            bool present = false;
            for (int32_t e = 0; e < Debug_BreakpointCount; ++e) {
                if (Debug_GetBreakpoint(e)->address == target) present = true;
            }
            if (present) continue;
            const uint8_t* kept = size > 0 ? KeepCondition(target, condition, size) : nullptr;
            Debug_AddBreakpoint(target, kept != nullptr ? static_cast<int32_t>(size) : 0, kept);
        } else {
            Debug_ClearBreakpoint(target);
        }
    }
    SweepConditions();
    Debug_SetBreakpointsReceived();
    Debug_InsertBreakpoints();
}

int32_t FrameDepth()
{
    int32_t depth = 0;
    for (const VMContext* c = VM_CurrentContext; c != nullptr; c = c->outer) depth += c->nested + 1;
    return depth;
}

void Step(uint32_t mode)
{
    DebugStepState& step = g_DebugStepState;
    if (const VMContext* context = VM_CurrentContext) {
        step.line = Code_GetSourceLine(Code_GetDebugPair(context->debugInfo, context->insnPc), context->text);
        step.text = context->text;
        step.code = context->code;
        step.self = context->self;
        step.depth = FrameDepth();
    } else {
        step.line = -1;
        step.text = nullptr;
        step.code = nullptr;
        step.self = nullptr;
        step.depth = 0;
    }
    Debug_SetPausedFlag(false);
    step.mode = mode <= 2 ? static_cast<int32_t>(mode) : -1;
}

void Resume()
{
    Debug_SetPaused(false);
}

// Commands whose replies share the read envelope.
bool IsReadCommand(uint32_t command)
{
    switch (command) {
    case 1: case 7: case 8: case 10: case 11: case 12: case 13: case 16: case 17: case 18: case 19:
        return true;
    default:
        return false;
    }
}

void HandleReadCommand(uint32_t command, DbgSocket* channel, const uint8_t* packet, int32_t length)
{
    Buffer_Standard reply(Debug_ReplyStartSize, eBuffer_Grow, 1);
    DebugReply_Begin(&reply, command);
    DebugRequest request(packet, length);
    request.Seek(Debug_RequestHeaderSize);
    bool whole = true;
    if (command == 19) {
        const int32_t count = request.S32();
        // Every entry names its command in at least four bytes.
        if (request.Short() || count < 0 || !request.Has(static_cast<uint64_t>(count) * 4)) {
            whole = false;
        } else {
            DebugReply_U32(&reply, static_cast<uint32_t>(count));
            for (int32_t i = 0; i < count && whole; ++i) {
                const int32_t entry = request.S32();
                DebugReply_U32(&reply, static_cast<uint32_t>(entry));
                whole = !request.Short() && Debug_ReadCommand(entry, &reply, request);
            }
        }
    } else {
        whole = Debug_ReadCommand(static_cast<int32_t>(command), &reply, request);
    }
    if (!whole || request.Short()) {
        DebugConsole.Output("Debugger: request %u ran short of its packet (%d bytes), dropped\n", command, length);
        return;
    }
    DebugReply_Send(&reply, channel);
}

} // namespace

void Debug_FreeUnusedConditions() { SweepConditions(); }

void Debug_ProcessPacket(DbgSocket* channel, const uint8_t* packet, int32_t length)
{
    if (packet == nullptr || length < Debug_RequestHeaderSize) {
        DebugConsole.Output("Debugger: packet of %d bytes is shorter than its header, dropped\n", length);
        return;
    }
    DebugRequest header(packet, length);
    header.Seek(8);
    const uint32_t total = header.U32();
    const uint32_t command = header.U32();
    if (total < static_cast<uint32_t>(Debug_RequestHeaderSize) || total > static_cast<uint32_t>(length)) {
        DebugConsole.Output("Debugger: packet announces %u bytes but holds %d, dropped\n", total, length);
        return;
    }
    length = static_cast<int32_t>(total);
    if (IsReadCommand(command)) {
        HandleReadCommand(command, channel, packet, length);
        return;
    }
    DebugRequest request(packet, length);
    request.Seek(Debug_RequestHeaderSize);
    switch (command) {
    case 2:
        Debug_SendGameInfo(channel);
        return;
    case 3:
        Debug_SetPaused(true);
        return;
    case 4:
        Resume();
        return;
    case 6: {
        const uint32_t mode = request.U32();
        if (request.Short()) {
            DebugConsole.Output("Debugger: step request without its mode, dropped\n");
            return;
        }
        Step(mode);
        return;
    }
    case 9:
        ReadBreakpoints(request);
        return;
    case 14:
        Debug_SetBreakpointsSuspended(true);
        Debug_RemoveBreakpoints();
        Game_Restart();
        if (Debug_IsGamePaused()) Resume();
        return;
    case 15: {
        Buffer_Standard reply(16, eBuffer_Grow, 1);
        DebugReply_Begin(&reply, 15);
        DebugReply_U32(&reply, static_cast<uint32_t>(Debug_GetPickedInstance()));
        DebugReply_Send(&reply, channel);
        return;
    }
    case 20:
        Debug_RequestQuit();
        DebugConsole.Output("Got Debugger quit command\n");
        return;
    case 21:
        Debug_SendZQDebug(channel);
        return;
    default:
        DebugConsole.Output("ProcessDebugPacket called with unknown command %d\n", static_cast<int32_t>(command));
        return;
    }
}

void Debug_BufferPage(int64_t size, uint32_t page, int64_t* offset, int64_t* length)
{
    int64_t at = static_cast<int64_t>(page) * 1024;
    if (size <= 0) {
        *offset = 0;
        *length = 0;
        return;
    }
    if (at >= size) at = ((size - 1) / 1024) * 1024;
    int64_t n = size - at;
    if (n > 1024) n = 1024;
    if (n < 0) n = 0;
    *offset = at;
    *length = n;
}

namespace {

bool Covers(const VMBuffer* vm, uintptr_t target)
{
    if (vm == nullptr || vm->code == nullptr || vm->size <= 0) return false;
    const auto start = reinterpret_cast<uintptr_t>(vm->code);
    return target >= start && target < start + static_cast<uintptr_t>(vm->size);
}

// A unit is prepared when it first runs, from its words as they stand: a
// break word there would be taken for a whole instruction and the rest of
// the unit misread. Every unit over these words is prepared before one is
// written. False when one cannot be (it could never run).
bool PrepareUnitsAt(uintptr_t target)
{
    for (CCode* code = Code_ListHead; code != nullptr; code = code->next) {
        VMBuffer* vm = code->vm;
        if (!Covers(vm, target) || vm->insnIndex != nullptr) continue;
        ErrorSuppressionGuard quiet;
        try {
            vm->Prepare(code->name);
        } catch (const ZQQVLException&) {
        }
        if (vm->insnIndex == nullptr) return false;
    }
    return true;
}

} // namespace

bool Debug_IsInstructionAddress(const void* address)
{
    if (address == nullptr) return false;
    const auto target = reinterpret_cast<uintptr_t>(address);
    bool found = false;
    for (const CCode* code = Code_ListHead; code != nullptr; code = code->next) {
        if (Covers(code->vm, target)) found = true;
    }
    if (!found || !PrepareUnitsAt(target)) return false;
    for (const CCode* code = Code_ListHead; code != nullptr; code = code->next) {
        const VMBuffer* vm = code->vm;
        if (!Covers(vm, target)) continue;
        const uintptr_t offset = target - reinterpret_cast<uintptr_t>(vm->code);
        return offset % 4 == 0 && vm->insnIndex[offset / 4] >= 0;
    }
    return false;
}
