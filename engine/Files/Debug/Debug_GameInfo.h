#pragma once
// The sections of the game-info reply, each written into the reply buffer.
// Bytecode addresses are those of the first byte of a code object's words
// (0 for a unit without bytecode); command 9 takes addresses inside them.

#include <cstdint>

class CCode;
class IBuffer;

uint64_t Debug_CodeAddress(const CCode* code);
void Debug_WriteCodeList(IBuffer* reply);
void Debug_WriteObjects(IBuffer* reply);
void Debug_WriteScripts(IBuffer* reply);
void Debug_WriteFunctionNames(IBuffer* reply);
// Returns the number of instance codes written (the UI layers' names go on
// from there).
int32_t Debug_WriteRoomCode(IBuffer* reply);
void Debug_WriteUILayerCode(IBuffer* reply, int32_t instanceCodesWritten);
void Debug_WriteTimelines(IBuffer* reply);
