// The sprite table and the sprite chunk's walk.

#include "engine/Files/Sprite/Sprite_Main.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Registry/VariableNameMap.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Graphics/TextureLoadManager.h"
#include "engine/Files/Run/ChunkTable.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/Form.h"
#include "engine/Platform/MemoryManager.h"

namespace SpriteTable {

CSprite** Sprites = nullptr;
int SpriteCount = 0;

} // namespace SpriteTable

namespace {

using SpriteTable::SpriteCount;
using SpriteTable::Sprites;
char** Names = nullptr;
int GameFileCount = 0;

// Sprite name -> index. Keys are the table's name copies. Made with the
// first sprite, so a lookup before that finds nothing without making it.
VariableNameMap* NameMap = nullptr;

char* CopyText(const char* text)
{
    const size_t n = std::strlen(text);
    auto* copy = static_cast<char*>(MemoryManager_Alloc(n + 1, __FILE__, __LINE__, false));
    std::memcpy(copy, text, n + 1);
    return copy;
}

bool Grow(int count)
{
    auto* sprites = static_cast<CSprite**>(
        MemoryManager_Realloc(Sprites, sizeof(CSprite*) * uint64_t(count), __FILE__, __LINE__, true));
    if (sprites == nullptr) return false;
    Sprites = sprites;
    auto* names = static_cast<char**>(
        MemoryManager_Realloc(Names, sizeof(char*) * uint64_t(count), __FILE__, __LINE__, true));
    if (names == nullptr) return false;
    Names = names;
    for (int i = SpriteCount; i < count; ++i) {
        Sprites[i] = nullptr;
        Names[i] = nullptr;
    }
    SpriteCount = count;
    // The asset queries answer from this table whether it came with the
    // game data or was begun by a sprite made at run time.
    Sprite_RegisterAssetTable();
    return true;
}

void Enter(int index, CSprite* sprite, const char* name)
{
    Names[index] = CopyText(name);
    Sprites[index] = sprite;
    sprite->index = index;
    sprite->name = Names[index];
    if (NameMap == nullptr) NameMap = new VariableNameMap();
    NameMap->Insert(Names[index], index);
}

void DestroyAll()
{
    for (int i = 0; i < SpriteCount; ++i) {
        delete Sprites[i];
        MemoryManager_Free(Names[i]);
    }
    MemoryManager_Free(Sprites);
    MemoryManager_Free(Names);
    Sprites = nullptr;
    Names = nullptr;
    SpriteCount = 0;
    GameFileCount = 0;
    delete NameMap;
    NameMap = nullptr;
}

} // namespace

bool Sprite_NoCull = false;

bool SPRT_Load(const FormChunk& chunk, std::string* error)
{
    Sprite_RegisterAssetTable();
    // Records name page entries: those are read (and checked) first.
    if (!ChunkTable_Read("TPAG", error)) return false;
    uint32_t count = 0;
    if (!Chunk_OffsetTable(error, chunk, "sprite", &count)) return false;
    Sprite_Clear();
    if (count > 0 && !Grow(static_cast<int>(count))) return Chunk_Fail(error, chunk, chunk.offset, "no memory for %" PRIu32 " sprites", count);
    GameFileCount = static_cast<int>(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = Chunk_LoadU32(chunk.payload + 4 + uint64_t{i} * 4);
        if (offset == 0) continue;
        const uint8_t* name = nullptr;
        if (!Chunk_Record(error, chunk, chunk.offset + 4 + uint64_t{i} * 4, "sprite record", offset, 60, &name))
            return false;
        const char* text = nullptr;
        if (!Chunk_Text(error, chunk, offset, "sprite name", Chunk_LoadU32(name), &text)) return false;
        // Named first, so what the record's reading reports names it.
        auto* sprite = new CSprite();
        Enter(static_cast<int>(i), sprite, text);
        if (!sprite->LoadFromChunk(chunk, offset, error)) return false;
    }
    return true;
}

int Sprite_Find(const char* name)
{
    if (name == nullptr || NameMap == nullptr) return -1;
    const VariableNameMap::Cell* cell = NameMap->Find(name);
    return cell != nullptr ? cell->value : -1;
}

const char* Sprite_GetName(int index) { return Sprite_Exists(index) ? Names[index] : "<undefined>"; }

int Sprite_Count() { return SpriteCount; }

int Sprite_GameFileCount() { return GameFileCount; }

int32_t Sprite_CountLive()
{
    int32_t live = 0;
    for (int i = 0; i < SpriteCount; ++i) live += Sprites[i] != nullptr ? 1 : 0;
    return live;
}

void Sprite_ListIndices(std::vector<int32_t>* out)
{
    for (int i = 0; i < SpriteCount; ++i)
        if (Sprites[i] != nullptr) out->push_back(i);
}

int Sprite_AddEmpty(const char* name)
{
    const int index = SpriteCount;
    char generated[32];
    if (name == nullptr) {
        std::snprintf(generated, sizeof generated, "__newsprite%d", index);
        name = generated;
    }
    if (!Grow(index + 1)) return -1; // out of memory (already reported)
    Enter(index, new CSprite(), name);
    return index;
}

CSprite* Sprite_FillEmptySlot(int index)
{
    if (index < 0 || index >= SpriteCount) return nullptr;
    if (Sprites[index] != nullptr) return Sprites[index];
    char name[32];
    std::snprintf(name, sizeof name, "__newsprite%d", index);
    Enter(index, new CSprite(), name);
    return Sprites[index];
}

void Sprite_DropNewest(int index)
{
    if (index != SpriteCount - 1 || index < GameFileCount) return;
    Sprite_Delete(index);
    --SpriteCount;
}

bool Sprite_Delete(int index)
{
    if (!Sprite_Exists(index)) return false;
    // Background loads still running for the slot must not fill it later.
    TextureLoadManager_CancelSprite(index);
    delete Sprites[index];
    Sprites[index] = nullptr;
    // Removed only when the map still names this slot: a later sprite of
    // the same name has taken the name over.
    if (NameMap != nullptr && Sprite_Find(Names[index]) == index) NameMap->Remove(Names[index]);
    MemoryManager_Free(Names[index]);
    Names[index] = nullptr;
    return true;
}

void Sprite_Clear() { DestroyAll(); }

void Sprite_FreeAll()
{
    for (int i = 0; i < SpriteCount; ++i)
        if (Sprites[i] != nullptr) Sprites[i]->FreeFrameTextures();
    DestroyAll();
}

void Sprite_InitTextures()
{
    for (int i = 0; i < SpriteCount; ++i) {
        CSprite* sprite = Sprites[i];
        if (sprite == nullptr || (sprite->frames != nullptr && !sprite->ownsEntries)) continue;
        // Frames kept only as textures and entries (texture-group sprites,
        // finished background loads) have no bitmaps to make them from.
        if (sprite->bitmapCount == 0) continue;
        sprite->CreateFrameTextures(false, false);
        sprite->InitTexturePageEntries();
    }
}

void Sprite_RegisterAssetTable()
{
    AssetTable table;
    table.count = [] { return static_cast<int32_t>(Sprite_Count()); };
    table.exists = [](int32_t index) { return Sprite_Exists(index); };
    table.name = [](int32_t index) { return Sprite_GetName(index); };
    Asset_RegisterTable(AssetKind_Sprite, table);
}
