#pragma once
// Texture groups: the game file's pages come in groups, and every group
// whose pages live in files beside the game ("dynamic" groups) is loaded on
// demand by the texture load manager (TextureLoadManager.h). Scripts add
// groups at run time whose textures come from files or buffers. Also the
// table of images the engine itself needs (embedded images).
//
// Chunk "TGIN" (offsets are image offsets of the game data, 0 = none;
// texts are NUL-terminated):
//   0   u32 version (above 1 refused)
//   4   u32 group count n
//   8   n x u32 offset of each group record
// Group record: u32 name, u32 directory, u32 extension, i32 load type, then
// u32 offsets of four lists, in order textures, sprites, fonts, tile sets;
// each list is {u32 count; u32 items[count]}. Texture items index the
// texture chunk; the others are asset indices.
//
// Chunk "EMBI": u32 version (must be 1), u32 count, then count pairs {u32
// name, u32 texture-page entry} (image offsets; 0 gives null).
//
// Every offset, count and list is checked against the game data before it is
// used; a damaged chunk fails the load naming the chunk and offset. The
// builder writes exactly this layout (tools/datafile/TextureGroupChunkWriter.h).
// Main thread only, except where TextureLoadManager.h says otherwise.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Files/Run/Form.h"

class IBuffer;
struct TexturePageEntry;

constexpr uint32_t TextureGroup_Default = 0;   // pages inside the game file
constexpr uint32_t TextureGroup_WholeGroup = 1; // loaded as a whole on first use
constexpr uint32_t TextureGroup_RunTime = 3;   // added by a script
// Page index of the texture slots of run-time groups: loaded from the
// group's file or buffer, released when the group is deleted.
constexpr int32_t TextureGroup_RunTimePage = -2;
// Longest file name (with its terminator) a run-time group's texture may have.
constexpr size_t TextureGroup_RunTimeNameLimit = 1024;

struct TextureGroup {
    const char* name;
    const char* directory; // may be null or empty
    const char* extension; // appended unchanged
    // Run-time groups: per texture a file name (owned, may be null) or a
    // buffer holding the image (null when it comes from a file).
    char** files;
    IBuffer** buffers;
    uint32_t loadType;
    uint8_t inUse;
    uint8_t loaded;  // every texture has its own native texture
    uint8_t fetched; // and every one of those its device objects
    uint8_t failed;  // some texture could not be loaded
    uint8_t ownsTexts; // name, directory and extension are copies (run-time groups)
    int32_t textureCount, spriteCount, fontCount, tilesetCount;
    int32_t* textures; // texture ids (owned)
    uint32_t* sprites; // asset indices (owned copies)
    uint32_t* fonts;
    uint32_t* tilesets;
};

// ---- the table ------------------------------------------------------------------------

bool TextureGroup_LoadChunk(const FormChunk& chunk, std::string* error);
// Registers the "TGIN" and "EMBI" readers.
void TextureGroup_RegisterReaders();
// Texture-chunk indices of every group become the texture ids made for them.
void TextureGroup_RemapTextures();
// Slots learn their group (and whether it is one of the engine's own).
void TextureGroup_AssignSlots();
// Null for an index out of range or a group not in use.
TextureGroup* TextureGroup_Get(int32_t index);
int32_t TextureGroup_Count();
// The first group in use of that name, ignoring case; -1 none.
int32_t TextureGroup_FindByName(const char* name);
int32_t TextureGroup_FindByTexture(int32_t id);
const char* TextureGroup_GetName(int32_t group);
// Recomputes loaded, fetched and failed from the group's slots.
void TextureGroup_UpdateStatus(int32_t group);
void TextureGroup_ClearLoaded(int32_t group);
// -1 bad group, 0 unloaded, 1 loading, 2 loaded, 3 fetched.
int32_t TextureGroup_GetStatus(int32_t group);
// A cleared record for a run-time group (the caller fills it in); its index.
TextureGroup* TextureGroup_Add(int32_t* index);
bool TextureGroup_DeleteDynamic(int32_t index);
// Frees every group (end of the game data, tests).
void TextureGroup_FreeAll();

// The file a texture of a group loads from ("%s/%s_%d%s", "%s_%d%s" or
// "texture_%d.zqtex"), or, for a run-time texture that comes from a buffer,
// empty with *buffer set. False when no name can be made: names that would
// not fit 260 characters or that lead outside the game's folder.
bool TextureGroup_FileName(int32_t textureId, std::string* name, IBuffer** buffer);

// ---- embedded images ----------------------------------------------------------------------

bool EmbeddedImages_LoadChunk(const FormChunk& chunk, std::string* error);
// With matchPart the first entry whose name contains the text, else the
// first whose name equals it.
TexturePageEntry* EmbeddedImages_Find(const char* name, bool matchPart);
// Looks up the fallback image once every chunk is read.
void EmbeddedImages_FindFallback();
TexturePageEntry* EmbeddedImages_Fallback();
void EmbeddedImages_Free();
