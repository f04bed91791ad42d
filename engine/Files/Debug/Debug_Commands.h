#pragma once
// The commands the development environment sends over the debugger link:
// dispatch, the shared envelope of the read commands, and each command's
// reply. Every count, size and address in a request is checked before it is
// used; a request that runs short is dropped with one log line.

#include <cstdint>

class DbgSocket;
class IBuffer;
class DebugRequest;

// Entry of every request: packet holds the whole request, header included.
void Debug_ProcessPacket(DbgSocket* channel, const uint8_t* packet, int32_t length);
// One read command: reads its payload from the request, appends its reply.
// False when the request ran short (the caller drops the reply).
bool Debug_ReadCommand(int32_t command, IBuffer* reply, DebugRequest& request);

// The game-info reply (command 2) and the debug-file reply (command 21).
void Debug_SendGameInfo(DbgSocket* channel);
void Debug_SendZQDebug(DbgSocket* channel);

// The page of a buffer that command 16 sends: offset and length (both 0 for
// an empty buffer), computed in 64 bits.
void Debug_BufferPage(int64_t size, uint32_t page, int64_t* offset, int64_t* length);

// True when address is the start of an instruction inside the bytecode of a
// live code object (what the game-info reply lists). Prepares the units over
// those words first, so that a break word written there is never read as
// code of its own.
bool Debug_IsInstructionAddress(const void* address);

// Frees the kept condition bytes of breakpoints that are gone.
void Debug_FreeUnusedConditions();
