// The asset tables and the lookups by name over all of them.
//
// Name lookups go through one hash index of every name in the fixed search
// order, built on first use. Owners change their tables without telling us
// (sprites made at run time, tests filling tables by hand), so the index is
// only a guide: a hit is confirmed against the owner's table, and a miss is
// believed only while the tables have the sizes the index was built from.
// Either doubt rebuilds the index once and asks again.

#include "engine/Files/Function/Asset_Registry.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Function/Asset_Names.h"

namespace {

AssetTable Tables[AssetKind_Count];

// Where a name was found: kind and index, or the built-in of that number.
struct Found {
    int32_t kind;
    int32_t index;
};

// The search order of names: objects first; built-in functions stand
// between scripts and rooms and are found as script references.
constexpr int32_t kBuiltinStep = -1;
constexpr int32_t kSearchOrder[] = {
    AssetKind_Object, AssetKind_Sprite,   AssetKind_Sound,    AssetKind_TileSet,   AssetKind_Path,
    AssetKind_Font,   AssetKind_Timeline, AssetKind_Script,   kBuiltinStep,        AssetKind_Room,
    AssetKind_Shader, AssetKind_Sequence, AssetKind_AnimCurve, AssetKind_ParticleSystem,
};

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct NameIndex {
    std::unordered_map<std::string, Found, NameHash, std::equal_to<>> names;
    uint64_t builtFrom = ~uint64_t{0}; // the sizes signature at the build
    bool valid = false;
};

NameIndex Index;

int32_t TableCount(int32_t kind)
{
    const AssetTable& table = Tables[kind];
    if (table.count == nullptr) return 0;
    const int32_t n = table.count();
    return n > 0 ? n : 0;
}

bool TableExists(int32_t kind, int32_t index)
{
    const AssetTable& table = Tables[kind];
    if (index < 0 || index >= TableCount(kind)) return false;
    return table.exists == nullptr || table.exists(index);
}

// The name of an existing entry, null for none.
const char* TableName(int32_t kind, int32_t index)
{
    if (!TableExists(kind, index) || Tables[kind].name == nullptr) return nullptr;
    const char* name = Tables[kind].name(index);
    if (name == nullptr || std::strcmp(name, "<undefined>") == 0) return nullptr;
    return name;
}

const char* BuiltinName(int32_t number)
{
    const RFunction* record = Function_Get(number);
    if (record == nullptr || record->name == nullptr) return nullptr;
    return record->name;
}

bool IsHiddenBuiltin(const char* name) { return name[0] == '@' && name[1] == '@'; }

uint64_t SizesSignature()
{
    uint64_t signature = static_cast<uint32_t>(Function_Count());
    for (int32_t kind = 0; kind < AssetKind_Count; ++kind) {
        signature = signature * 1000003u + static_cast<uint32_t>(TableCount(kind));
    }
    return signature;
}

void Rebuild()
{
    Index.names.clear();
    for (int32_t step : kSearchOrder) {
        if (step == kBuiltinStep) {
            const int32_t n = Function_Count();
            for (int32_t i = 0; i < n; ++i) {
                const char* name = BuiltinName(i);
                if (name != nullptr && !IsHiddenBuiltin(name)) Index.names.try_emplace(name, Found{kBuiltinStep, i});
            }
            continue;
        }
        const int32_t n = TableCount(step);
        for (int32_t i = 0; i < n; ++i) {
            if (const char* name = TableName(step, i)) Index.names.try_emplace(name, Found{step, i});
        }
    }
    Index.builtFrom = SizesSignature();
    Index.valid = true;
}

// Whether the index's answer still holds for name. Owners answer for any
// index, so the table's size need not be asked first.
bool Confirmed(const Found& found, const char* name)
{
    const char* current = nullptr;
    if (found.kind == kBuiltinStep) {
        current = BuiltinName(found.index);
    } else {
        const AssetTable& table = Tables[found.kind];
        if (table.name == nullptr || (table.exists != nullptr && !table.exists(found.index))) return false;
        current = table.name(found.index);
    }
    return current != nullptr && std::strcmp(current, name) == 0;
}

// One look into the index: 1 found, 0 surely absent, -1 in doubt.
int Look(const char* name, Found* out)
{
    if (!Index.valid) return -1;
    const auto it = Index.names.find(std::string_view(name));
    if (it == Index.names.end()) return Index.builtFrom == SizesSignature() ? 0 : -1;
    if (!Confirmed(it->second, name)) return -1;
    *out = it->second;
    return 1;
}

} // namespace

void Asset_RegisterTable(int32_t kind, const AssetTable& table)
{
    if (kind < 0 || kind >= AssetKind_Count) return;
    Tables[kind] = table;
    Index.valid = false;
}

AssetTable Asset_GetTable(int32_t kind)
{
    if (kind < 0 || kind >= AssetKind_Count) return {};
    return Tables[kind];
}

void Asset_NamesChanged() { Index.valid = false; }

int32_t Asset_Count(int32_t kind)
{
    if (kind < 0 || kind >= AssetKind_Count) return 0;
    return TableCount(kind);
}

bool Asset_Exists(int32_t kind, int32_t index)
{
    if (kind < 0 || kind >= AssetKind_Count) return false;
    if (kind == AssetKind_Script) {
        if (index >= 0 && index < FunctionId_FirstScript) return BuiltinName(index) != nullptr;
        if (index >= FunctionId_FirstScript) return TableExists(kind, index - FunctionId_FirstScript);
        return false;
    }
    return TableExists(kind, index);
}

const char* Asset_GetName(int32_t assetIndex, int32_t assetType)
{
    const char* name = nullptr;
    if (assetType == AssetKind_Script) {
        if (assetIndex >= 0 && assetIndex < FunctionId_FirstScript) {
            name = BuiltinName(assetIndex);
        } else if (assetIndex >= FunctionId_FirstScript) {
            name = TableName(assetType, assetIndex - FunctionId_FirstScript);
        }
    } else if (assetType >= 0 && assetType < AssetKind_Count) {
        name = TableName(assetType, assetIndex);
    }
    return name != nullptr ? name : "<undefined>";
}

int32_t Asset_FindByName(const char* name, int32_t* assetType)
{
    if (assetType != nullptr) *assetType = -1;
    if (name == nullptr || name[0] == '\0') return -1;
    Found found{};
    int answer = Look(name, &found);
    if (answer < 0) {
        Rebuild();
        answer = Look(name, &found);
    }
    if (answer != 1) return -1;
    if (found.kind == kBuiltinStep) {
        if (assetType != nullptr) *assetType = AssetKind_Script;
        return found.index;
    }
    if (assetType != nullptr) *assetType = found.kind;
    return found.kind == AssetKind_Script ? found.index + FunctionId_FirstScript : found.index;
}
