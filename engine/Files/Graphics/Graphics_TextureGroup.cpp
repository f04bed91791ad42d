// Texture groups, their chunk, their status and run-time groups; embedded images.

#include "engine/Files/Graphics/Graphics_TextureGroup.h"

#include <strings.h>

#include <cinttypes>
#include <cstring>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Font/Font_Main.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Chunk_TPAG.h"
#include "engine/Files/Run/Chunk_TXTR.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Sprite/Sprite_Main.h"

namespace {

// The highest version accepted for texture groups; lower ones are read too. The embedded images
// need their version to match exactly.
constexpr uint32_t TginVersion = 1;
constexpr uint32_t EmbiVersion = 1;
// Eight 32-bit fields: name, directory and extension offsets at 0, 4 and 8, the load type at 12,
// then the offsets of the texture, sprite, font and tile set lists from 16 to 28.
constexpr uint32_t GroupRecordBytes = 32;
// Names of group files are formatted into buffers of this size.
constexpr size_t FileNameLimit = 260;

// The index in this vector is the group number that texture slots hold. Records stay at their
// index after deletion and are marked by inUse, so the numbers of other groups do not shift.
std::vector<TextureGroup> Groups;
std::vector<int32_t> FreeIndices; // run-time groups, taken from the back
// Sprites below this index come from the game file (read before the groups).
int32_t GameFileSprites = 0;

struct EmbeddedImage {
    // Not owned: clearing the list leaves the text alone.
    const char* name;
    uint32_t entryOffset; // image offset of its page entry, 0 none
};
std::vector<EmbeddedImage> Embedded;
TexturePageEntry* Fallback = nullptr;

// The text members are freed only when the group owns them, which groups read from the chunk do
// not. Of the buffers only the array goes, so references must be given up beforehand, as
// TextureGroup_DeleteDynamic does. The files are walked by textureCount, which therefore has to be
// right until the reset at the end; that reset also clears inUse.
void FreeRecord(TextureGroup& group)
{
    MemoryManager_Free(group.textures);
    if (group.files != nullptr) {
        for (int32_t i = 0; i < group.textureCount; ++i) MemoryManager_Free(group.files[i]);
        MemoryManager_Free(group.files);
    }
    MemoryManager_Free(group.buffers);
    MemoryManager_Free(group.sprites);
    MemoryManager_Free(group.fonts);
    MemoryManager_Free(group.tilesets);
    if (group.ownsTexts != 0) {
        MemoryManager_Free(const_cast<char*>(group.name));
        MemoryManager_Free(const_cast<char*>(group.directory));
        MemoryManager_Free(const_cast<char*>(group.extension));
    }
    group = TextureGroup{};
}

bool ReadList(std::string* error, const FormChunk& chunk, uint64_t fieldAt, const char* what, uint32_t offset,
              int32_t* count, const uint8_t** items)
{
    // An offset of zero stands for an empty list and is not an error.
    if (offset == 0) {
        *count = 0;
        *items = nullptr;
        return true;
    }
    uint32_t n = 0;
    if (!Chunk_List(error, chunk, fieldAt, what, offset, 4, &n, items)) return false;
    // Counts are kept as signed 32-bit numbers in the group record, so a larger one is refused
    // before the cast.
    if (n > INT32_MAX) return Chunk_Fail(error, chunk, offset, "%s count %" PRIu32 " is too large", what, n);
    *count = static_cast<int32_t>(n);
    return true;
}

// Gives null for an empty list, so the count must be looked at before the items. The group owns
// the copy, and FreeRecord frees it.
uint32_t* CopyItems(const uint8_t* items, int32_t count)
{
    if (count == 0 || items == nullptr) return nullptr;
    auto* copy = static_cast<uint32_t*>(MemoryManager_Alloc(size_t(count) * 4, __FILE__, __LINE__, true));
    for (int32_t i = 0; i < count; ++i) copy[i] = Chunk_LoadU32(items + size_t(i) * 4);
    return copy;
}

bool TextInside(const char* text) { return text != nullptr && text[0] != '\0'; }

// A name made of group texts must stay a plain name inside the game's
// folder: no absolute path, no step out through "..".
bool SafeRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    // Each part between separators of either kind is compared as a whole: "a/../b" is refused,
    // while "a..b/c" passes because no part is exactly "..".
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

} // namespace

// ---- the chunk -------------------------------------------------------------------------

bool TextureGroup_LoadChunk(const FormChunk& chunk, std::string* error)
{
    // The old groups go first, so a failed read leaves no groups at all. An absent or empty chunk
    // counts as success with none.
    TextureGroup_FreeAll();
    if (!chunk.present || chunk.size == 0) return true;
    if (chunk.size < 8) return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " bytes, too few for its header", chunk.size);
    const uint32_t version = Chunk_LoadU32(chunk.payload);
    if (version > TginVersion) {
        return Chunk_Fail(error, chunk, chunk.offset, "version %" PRIu32 " is not supported", version);
    }
    const uint32_t n = Chunk_LoadU32(chunk.payload + 4);
    // The product is taken in 64 bits: a count of 0x40000001 would wrap to 4 in 32 bits and pass.
    // The subtraction cannot wrap because sizes below 8 were refused above.
    if (uint64_t{n} * 4 > chunk.size - 8) {
        return Chunk_Fail(error, chunk, chunk.offset + 4, "group count %" PRIu32 " does not fit the chunk", n);
    }
    // Records are built aside and moved into Groups only once all of them have been read. Until
    // then each failure has to free them by hand, because the vector does not release the arrays
    // they point to. Records not reached yet are empty, so freeing the whole vector is fine.
    std::vector<TextureGroup> groups(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t fieldAt = chunk.offset + 8 + uint64_t{i} * 4;
        const uint8_t* record = nullptr;
        if (!Chunk_Record(error, chunk, fieldAt, "group record", Chunk_LoadU32(chunk.payload + 8 + size_t{i} * 4),
                          GroupRecordBytes, &record)) {
            for (TextureGroup& g : groups) FreeRecord(g);
            return false;
        }
        // The file position of the record, from which the position of each field is counted for
        // the checks and their messages.
        const uint64_t at = chunk.offset + static_cast<uint64_t>(record - chunk.payload);
        TextureGroup& group = groups[i];
        const uint8_t* lists[4] = {};
        int32_t counts[4] = {};
        const char* what[4] = {"texture list", "sprite list", "font list", "tile set list"};
        bool ok = Chunk_Text(error, chunk, at, "name", Chunk_LoadU32(record), &group.name) &&
                  Chunk_Text(error, chunk, at + 4, "directory", Chunk_LoadU32(record + 4), &group.directory) &&
                  Chunk_Text(error, chunk, at + 8, "extension", Chunk_LoadU32(record + 8), &group.extension);
        for (int k = 0; ok && k < 4; ++k) {
            ok = ReadList(error, chunk, at + 16 + 4 * k, what[k], Chunk_LoadU32(record + 16 + 4 * k), &counts[k],
                          &lists[k]);
        }
        if (!ok) {
            for (TextureGroup& g : groups) FreeRecord(g);
            return false;
        }
        group.loadType = Chunk_LoadU32(record + 12);
        group.inUse = 1;
        // Groups of the default load type count as loaded from the start; the others wait for
        // TextureGroup_UpdateStatus.
        group.loaded = group.loadType == TextureGroup_Default ? 1 : 0;
        group.textureCount = counts[0];
        group.spriteCount = counts[1];
        group.fontCount = counts[2];
        group.tilesetCount = counts[3];
        if (counts[0] > 0) {
            group.textures = static_cast<int32_t*>(MemoryManager_Alloc(size_t(counts[0]) * 4, __FILE__, __LINE__, true));
            for (int32_t t = 0; t < counts[0]; ++t) {
                // These are page numbers of the texture chunk until TextureGroup_RemapTextures
                // turns them into slot ids.
                group.textures[t] = static_cast<int32_t>(Chunk_LoadU32(lists[0] + size_t(t) * 4));
            }
        }
        group.sprites = CopyItems(lists[1], counts[1]);
        group.fonts = CopyItems(lists[2], counts[2]);
        group.tilesets = CopyItems(lists[3], counts[3]);
    }
    Groups = std::move(groups);
    GameFileSprites = Sprite_Count();
    return true;
}

void TextureGroup_RegisterReaders()
{
    ChunkTable_Register("TGIN", &TextureGroup_LoadChunk);
    ChunkTable_Register("EMBI", &EmbeddedImages_LoadChunk);
}

// Meant to run once after the groups are read: a second run would take slot ids for page numbers
// and translate them again. Run-time groups are passed over, and numbers outside the chunk's range
// stay as they are.
void TextureGroup_RemapTextures()
{
    const int32_t entries = TXTR_Count();
    for (TextureGroup& group : Groups) {
        if (group.inUse == 0 || group.loadType == TextureGroup_RunTime) continue;
        for (int32_t i = 0; i < group.textureCount; ++i) {
            if (group.textures[i] >= 0 && group.textures[i] < entries) {
                group.textures[i] = TXTR_TextureId(group.textures[i]);
            }
        }
    }
}

// Looks textures up by slot id, so it has to come after TextureGroup_RemapTextures. A texture
// listed by several groups ends up with the last of them, whereas TextureGroup_FindByTexture
// reports the first.
void TextureGroup_AssignSlots()
{
    for (size_t g = 0; g < Groups.size(); ++g) {
        const TextureGroup& group = Groups[g];
        if (group.inUse == 0) continue;
        const bool internal = group.name != nullptr && std::strncmp(group.name, "__ZQ__", 6) == 0;
        for (int32_t i = 0; i < group.textureCount; ++i) {
            TextureSlot* slot = GR_Texture_Get(group.textures[i]);
            if (slot == nullptr) continue;
            slot->group = static_cast<int32_t>(g);
            slot->internalGroup = internal ? 1 : 0;
        }
    }
}

// The pointer is good until Groups grows in TextureGroup_Add or is cleared, so keep the index
// rather than the pointer across such calls.
TextureGroup* TextureGroup_Get(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= Groups.size() || Groups[index].inUse == 0) return nullptr;
    return &Groups[index];
}

// Counts unused records too, so a loop up to this number must expect null from TextureGroup_Get.
int32_t TextureGroup_Count() { return static_cast<int32_t>(Groups.size()); }

// Case is ignored, and of several groups with the same name the lowest index wins.
int32_t TextureGroup_FindByName(const char* name)
{
    if (name == nullptr) return -1;
    for (size_t i = 0; i < Groups.size(); ++i) {
        if (Groups[i].inUse != 0 && Groups[i].name != nullptr && strcasecmp(Groups[i].name, name) == 0) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Searches the groups' own lists and does not read the group number held in the slot.
int32_t TextureGroup_FindByTexture(int32_t id)
{
    for (size_t g = 0; g < Groups.size(); ++g) {
        if (Groups[g].inUse == 0) continue;
        for (int32_t i = 0; i < Groups[g].textureCount; ++i) {
            if (Groups[g].textures[i] == id) return static_cast<int32_t>(g);
        }
    }
    return -1;
}

const char* TextureGroup_GetName(int32_t group)
{
    const TextureGroup* record = TextureGroup_Get(group);
    return record != nullptr ? record->name : nullptr;
}

// Starts from the best state and takes flags away. A group is loaded when each texture has a
// native one of its own, not borrowed, and fetched when all of those are also device-made. A group
// without textures comes out as both.
void TextureGroup_UpdateStatus(int32_t index)
{
    TextureGroup* group = TextureGroup_Get(index);
    if (group == nullptr) return;
    group->loaded = 1;
    group->fetched = 1;
    group->failed = 0;
    for (int32_t i = 0; i < group->textureCount; ++i) {
        const TextureSlot* slot = GR_Texture_Get(group->textures[i]);
        // The first texture that is not there settles loaded and fetched, so the full walk stops
        // here.
        if (slot == nullptr || slot->native == nullptr || slot->borrowed != 0) {
            group->loaded = 0;
            group->fetched = 0;
            // A failure is still seen further on.
            for (int32_t j = i; j < group->textureCount; ++j) {
                // The search starts at the texture that stopped the walk, since it may itself be
                // the one that failed; those before it have already been checked.
                const TextureSlot* rest = GR_Texture_Get(group->textures[j]);
                if (rest != nullptr && rest->loadError != 0) group->failed = 1;
            }
            return;
        }
        if (slot->loadError != 0) group->failed = 1;
        if ((slot->native->flags & NativeFlag_DeviceMade) == 0) group->fetched = 0;
    }
}

void TextureGroup_ClearLoaded(int32_t index)
{
    TextureGroup* group = TextureGroup_Get(index);
    if (group != nullptr) group->loaded = 0;
}

// Works from the flags as TextureGroup_UpdateStatus last left them, without looking at the slots.
// The result is -1 for no such group, 3 for fetched, 2 for loaded but not fetched, 1 for a load
// still pending and 0 for none of these. Fetched is tested first, so it wins over a pending load.
int32_t TextureGroup_GetStatus(int32_t index)
{
    const TextureGroup* group = TextureGroup_Get(index);
    if (group == nullptr) return -1;
    if (group->fetched != 0) return 3;
    if (TextureLoadManager_FindPendingGroup(index, false) >= 0) return group->loaded != 0 ? 2 : 1;
    return group->loaded != 0 ? 2 : 0;
}

TextureGroup* TextureGroup_Add(int32_t* index)
{
    if (FreeIndices.empty()) {
        const size_t first = Groups.size();
        // Growing can move all the records, which makes earlier pointers into Groups invalid.
        Groups.resize(first + 5);
        // Taken from the back: the lowest new index first.
        for (size_t i = first + 5; i-- > first;) FreeIndices.push_back(static_cast<int32_t>(i));
    }
    const int32_t taken = FreeIndices.back();
    FreeIndices.pop_back();
    TextureGroup& group = Groups[taken];
    if (group.inUse != 0) {
        DebugConsole.Output("Trying to reuse texture group ID %d which is still in use!\n", taken);
        FreeRecord(group);
    }
    group = TextureGroup{};
    group.inUse = 1;
    // FreeRecord will free the name, directory and extension, so the caller must set them to
    // memory from MemoryManager or leave them null.
    group.ownsTexts = 1;
    // TextureGroup_DeleteDynamic refuses this type, so a group that is to be deleted that way must
    // have its load type changed to TextureGroup_RunTime.
    group.loadType = TextureGroup_Default;
    if (index != nullptr) *index = taken;
    return &group;
}

bool TextureGroup_DeleteDynamic(int32_t index)
{
    TextureGroup* group = TextureGroup_Get(index);
    if (group == nullptr || group->loadType != TextureGroup_RunTime) return false;
    // Pending loads are cancelled before anything is taken apart, so that none is left for
    // textures and buffers that are about to go.
    TextureLoadManager_CancelGroup(index, true);
    // Quads already batched may still use these textures, so they are drawn before the native ones
    // are freed.
    GR_Batch_Flush();
    for (int32_t i = 0; i < group->textureCount; ++i) {
        if (TextureSlot* slot = GR_Texture_Get(group->textures[i])) {
            GR_Texture_FreeNative(group->textures[i]);
            // The group's placeholder slots go with it: nothing else names them,
            // and a later group at this index must not find them as its own.
            if (slot->pageIndex == TextureGroup_RunTimePage) {
                slot->inUse = 0;
                slot->group = -1;
            }
        }
        if (group->buffers != nullptr && group->buffers[i] != nullptr) {
            // The group just gives up its reference; the buffer itself is not deleted here.
            if (--group->buffers[i]->m_RefCount < 0) {
                DebugConsole.Output("Decrementing buffer ref count to less than zero\n");
            }
            group->buffers[i] = nullptr;
        }
    }
    TextureGroup_UpdateStatus(index);
    // Sprites and fonts the group brought are given back: made at run time,
    // they go; those of the game file stay as they are.
    for (int32_t i = 0; i < group->spriteCount; ++i) {
        const int32_t sprite = static_cast<int32_t>(group->sprites[i]);
        // An index at or above the count taken when the groups were read belongs to a sprite added
        // later.
        if (sprite >= GameFileSprites) Sprite_Delete(sprite);
    }
    for (int32_t i = 0; i < group->fontCount; ++i) {
        const int32_t font = static_cast<int32_t>(group->fonts[i]);
        // Deletion follows only when there was no original to go back to.
        if (!Font_RestoreOriginal(font)) Font_Delete(font);
    }
    // Comes last because the loops above still read the group's lists. It also clears inUse,
    // without which TextureGroup_Add would report the index as still in use when handing it out
    // again.
    FreeRecord(*group);
    FreeIndices.push_back(index);
    return true;
}

void TextureGroup_FreeAll()
{
    // The records hold raw arrays that clearing the vector would not release.
    for (TextureGroup& group : Groups) FreeRecord(group);
    Groups.clear();
    // The free indices point into the vector just emptied, so they must go with it.
    FreeIndices.clear();
}

// There are two kinds of success: a file name with a null buffer, or a buffer with an empty name.
// Callers should look at the buffer first. On false, name may still hold a text that was refused.
bool TextureGroup_FileName(int32_t textureId, std::string* name, IBuffer** buffer)
{
    *buffer = nullptr;
    name->clear();
    const TextureSlot* slot = GR_Texture_Get(textureId);
    if (slot == nullptr) return false;
    const TextureGroup* group = TextureGroup_Get(slot->group);
    if (group != nullptr && group->loadType == TextureGroup_RunTime) {
        // The files and buffers run parallel to the texture list, so the position found here picks
        // the source. A file name is preferred to a buffer when both are set.
        for (int32_t i = 0; i < group->textureCount; ++i) {
            if (group->textures[i] != textureId) continue;
            if (group->files != nullptr && group->files[i] != nullptr) {
                *name = group->files[i];
            } else if (group->buffers != nullptr && group->buffers[i] != nullptr) {
                *buffer = group->buffers[i];
                return true;
            }
            break;
        }
        // Script-given names are resolved inside the sandbox when read.
        return !name->empty() && name->size() < TextureGroup_RunTimeNameLimit;
    }
    char text[FileNameLimit];
    int written = 0;
    if (group != nullptr) {
        const char* extension = group->extension != nullptr ? group->extension : "";
        if (TextInside(group->directory)) {
            // Directory "tex", name "ui", position 2 and extension ".bin" give "tex/ui_2.bin";
            // without a directory it is "ui_2.bin".
            written = std::snprintf(text, sizeof text, "%s/%s_%u%s", group->directory, group->name,
                                    slot->groupPosition, extension);
        } else {
            written = std::snprintf(text, sizeof text, "%s_%u%s", group->name, slot->groupPosition, extension);
        }
    } else {
        // A texture outside any group is named after its page number, for example
        // "texture_7.zqtex".
        written = std::snprintf(text, sizeof text, "texture_%d.zqtex", slot->pageIndex);
    }
    // snprintf returns the length it needed, so 260 or more means the text was cut. Such a name is
    // refused, as it could point to another file.
    if (written < 0 || static_cast<size_t>(written) >= sizeof text) return false;
    *name = text;
    return SafeRelativeName(*name);
}

// ---- embedded images ----------------------------------------------------------------------

bool EmbeddedImages_LoadChunk(const FormChunk& chunk, std::string* error)
{
    // Drops the fallback along with the list, so EmbeddedImages_FindFallback has to be called
    // again after a read.
    EmbeddedImages_Free();
    if (!chunk.present || chunk.size == 0) return true;
    if (chunk.size < 8) return Chunk_Fail(error, chunk, chunk.offset, "%" PRIu32 " bytes, too few for its header", chunk.size);
    const uint32_t version = Chunk_LoadU32(chunk.payload);
    if (version != EmbiVersion) {
        return Chunk_Fail(error, chunk, chunk.offset, "version %" PRIu32 " is not supported", version);
    }
    const uint32_t n = Chunk_LoadU32(chunk.payload + 4);
    if (uint64_t{n} * 8 > chunk.size - 8) {
        return Chunk_Fail(error, chunk, chunk.offset + 4, "image count %" PRIu32 " does not fit the chunk", n);
    }
    std::vector<EmbeddedImage> images(n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t* pair = chunk.payload + 8 + size_t{i} * 8;
        const uint64_t at = chunk.offset + 8 + uint64_t{i} * 8;
        const char* name = nullptr;
        if (!Chunk_Text(error, chunk, at, "name", Chunk_LoadU32(pair), &name)) return false;
        // Images without a name stay in the list as null, and EmbeddedImages_Find steps over them.
        images[i].name = Chunk_LoadU32(pair) != 0 ? name : nullptr;
        images[i].entryOffset = Chunk_LoadU32(pair + 4);
    }
    Embedded = std::move(images);
    return true;
}

// The search ends at the first name that matches. If that image has no entry the result is null,
// even when a later one would match too. With matchPart the given text may stand anywhere in the
// image's name.
TexturePageEntry* EmbeddedImages_Find(const char* name, bool matchPart)
{
    if (name == nullptr) return nullptr;
    const EmbeddedImage* found = nullptr;
    for (const EmbeddedImage& image : Embedded) {
        if (image.name == nullptr) continue;
        if (matchPart ? std::strstr(image.name, name) != nullptr : std::strcmp(image.name, name) == 0) {
            found = &image;
            break;
        }
    }
    if (found == nullptr || found->entryOffset == 0) return nullptr;
    // Only a record of the page-entry chunk is taken as an entry.
    if (!GameData_RangeInside(found->entryOffset, sizeof(TexturePageEntry))) return nullptr;
    // The stored offset counts from the start of the game data, so the base is added to get the
    // address to look up.
    return TPAG_EntryAt(reinterpret_cast<uintptr_t>(GameData_Base() + found->entryOffset));
}

// The search is done once here and the result kept, so EmbeddedImages_Fallback costs no string
// comparison. It needs the images to have been read, and gives null when none matches.
void EmbeddedImages_FindFallback() { Fallback = EmbeddedImages_Find("fallbacktexture", true); }

TexturePageEntry* EmbeddedImages_Fallback() { return Fallback; }

void EmbeddedImages_Free()
{
    Embedded.clear();
    Fallback = nullptr;
}
