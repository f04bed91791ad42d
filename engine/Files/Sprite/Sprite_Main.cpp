#include "engine/Files/Sprite/Sprite_Main.h"

#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Registry/VariableNameMap.h"
#include "engine/Platform/MemoryManager.h"

namespace {

CSprite** g_Sprites = nullptr;
int g_SpriteCount = 0;

// Sprite name -> index. Keys are the sprites' own name copies. Made with the
// first sprite, so a lookup before that finds nothing without making it.
VariableNameMap* g_NameMap = nullptr;

char* CopyText(const char* text)
{
    size_t n = std::strlen(text);
    char* copy = static_cast<char*>(MemoryManager_Alloc(n + 1, "Files/Sprite/Sprite_Main", __LINE__, true));
    if (copy != nullptr)
        std::memcpy(copy, text, n + 1);
    return copy;
}

} // namespace

bool Sprite_NoCull = false;

CSprite::CSprite(int index, const char* name) : m_index(index), m_name(CopyText(name ? name : "")) {}

CSprite::~CSprite() { MemoryManager_Free(m_name); }


int Sprite_AddEmpty(const char* name)
{
    const int index = g_SpriteCount;
    char generated[32];
    if (name == nullptr) {
        std::snprintf(generated, sizeof generated, "__newsprite%d", index);
        name = generated;
    }
    auto** table = static_cast<CSprite**>(MemoryManager_Realloc(
        g_Sprites, sizeof(CSprite*) * static_cast<uint64_t>(index + 1), "Files/Sprite/Sprite_Main", __LINE__, false));
    if (table == nullptr)
        return -1; // out of memory (already reported); the table is unchanged
    g_Sprites = table;
    CSprite* sprite = new CSprite(index, name);
    table[index] = sprite;
    g_SpriteCount = index + 1;
    if (g_NameMap == nullptr) g_NameMap = new VariableNameMap();
    g_NameMap->Insert(sprite->GetName(), index);
    return index;
}

int Sprite_Find(const char* name)
{
    if (name == nullptr || g_NameMap == nullptr) return -1;
    const VariableNameMap::Cell* cell = g_NameMap->Find(name);
    return cell != nullptr ? cell->value : -1;
}

bool Sprite_Exists(int index) { return index >= 0 && index < g_SpriteCount && g_Sprites[index] != nullptr; }

CSprite* Sprite_Get(int index) { return Sprite_Exists(index) ? g_Sprites[index] : nullptr; }

int Sprite_Count() { return g_SpriteCount; }
