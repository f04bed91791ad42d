#pragma once
// One table of named assets per asset kind (0-13, as in the reference-type
// codes 0x1000000 + kind), which each owner registers when its game data
// loads. Asset_GetName and Asset_FindByName (Asset_Names.h) and the asset
// built-ins read assets only through these tables, so a kind whose owner has
// not registered has no assets. Main thread only.

#include <cstdint>

constexpr int32_t AssetKind_Object = 0;
constexpr int32_t AssetKind_Sprite = 1;
constexpr int32_t AssetKind_Sound = 2;
constexpr int32_t AssetKind_Room = 3;
constexpr int32_t AssetKind_Path = 4;
constexpr int32_t AssetKind_Script = 5;
constexpr int32_t AssetKind_Font = 6;
constexpr int32_t AssetKind_Timeline = 7;
constexpr int32_t AssetKind_Shader = 8;
constexpr int32_t AssetKind_Sequence = 9;
constexpr int32_t AssetKind_AnimCurve = 10;
constexpr int32_t AssetKind_ParticleSystem = 11;
constexpr int32_t AssetKind_Tilemap = 12; // a reference kind; no table holds assets of it
constexpr int32_t AssetKind_TileSet = 13;
constexpr int32_t AssetKind_Count = 14;

// What an owner tells the registry. Indices run from 0 to count() - 1; some
// may be empty (exists() false). exists() and name() answer for any index:
// false, and null or "<undefined>", outside the table or for an empty index.
// Every entry may be null: a table without count is empty.
struct AssetTable {
    int32_t (*count)() = nullptr;
    bool (*exists)(int32_t index) = nullptr;
    const char* (*name)(int32_t index) = nullptr;
};

// Puts the kind's table in place (kinds outside 0-13 are ignored).
void Asset_RegisterTable(int32_t kind, const AssetTable& table);
// The kind's table as registered (empty for a bad kind); tests keep it to
// put it back.
AssetTable Asset_GetTable(int32_t kind);

// Owners that rename an asset or reuse an emptied index for another name
// call this, so that a name looked up next is found under its new index.
// New indices at the end of a table are noticed without it.
void Asset_NamesChanged();

// Whether index names an existing asset of the kind.
bool Asset_Exists(int32_t kind, int32_t index);
// The number of indices of the kind's table (0 for a bad kind).
int32_t Asset_Count(int32_t kind);

// Script references carry function ids: the script table's index s is the
// id 100000 + s, and an id below 100000 names the built-in function of that
// number (asset_get_index finds built-ins as script references). The script
// owner registers its slots; Asset_Exists, Asset_GetName and Asset_FindByName
// of the script kind take and give ids.
