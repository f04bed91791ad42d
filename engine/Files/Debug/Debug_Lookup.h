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
// One entry of the pixels reply: s32 texture id, s32 surface id (-1 for a
// texture), u32 width, u32 height, u32 byte count, then the RGBA pixels of
// the whole texture or surface; s32 -1 alone when the renderer is not
// running, the id names nothing, or its texture is not a loaded rgba8unorm
// one.
void Debug_WritePixels(IBuffer* reply, int32_t id, bool isTexture);
// The paused view's list: u32 T, u32 S, the T texture slots in use, then
// S x {s32 surface id, s32 colour texture id}; u32 0, u32 0 when not wanted.
void Debug_WriteTexturesAndSurfaces(IBuffer* reply, bool wanted);
