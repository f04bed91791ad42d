#pragma once
// Addresses from the debugger are only ever compared, never followed: an
// address names an object or an array when a live entry of the collector's
// object table has it.

#include <cstdint>

class IBuffer;
class ZQObjectBase;
struct RValueArray;

// The live script object at that address whose kind the debugger may read
// (kinds up to 29), or null.
ZQObjectBase* Debug_FindLiveObject(uint64_t address);
// The body of a live array at that address, or null.
const RValueArray* Debug_FindLiveArray(uint64_t address);
// u32 member count, then name and value of every set member of the object
// and its prototypes.
void Debug_WriteMembersForDebugger(IBuffer* reply, ZQObjectBase* object);
// One entry of the pixels reply. The renderer keeps no read-back path for
// the debugger, so every request gets the "none" marker s32 -1.
void Debug_WritePixels(IBuffer* reply, int32_t id, bool isTexture);
