// The asset tables and the lookups by name over all of them.
//
// Name lookups go through one hash index of every name in the fixed search
// order, built on first use. Owners change their tables without telling us
// (sprites made at run time, tests filling tables by hand), so the index is
// only a guide: a hit is confirmed against the owner's table, and a miss is
// believed only while the tables have the sizes the index was built from.
// Either doubt rebuilds the index once and asks again.
//
// The index keeps hashes, not names: the confirmation against the owner
// already compares the text, so a second copy would only cost memory and one
// more comparison per lookup. Slots are eight bytes, open-addressed in a
// power-of-two array, so the index of a large game stays small enough for
// the cache and a lookup reads one run of neighbouring slots.

#include "engine/Files/Code/Registry/Asset_Registry.h"

#include <cstring>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Registry/Asset_Names.h"

namespace {

AssetTable Tables[AssetKind_Count];

// The search order of names: objects first; built-in functions stand
// between scripts and rooms and are found as script references.
constexpr int32_t kBuiltinStep = -1;
constexpr int32_t kSearchOrder[] = {
    AssetKind_Object, AssetKind_Sprite,   AssetKind_Sound,    AssetKind_TileSet,   AssetKind_Path,
    AssetKind_Font,   AssetKind_Timeline, AssetKind_Script,   kBuiltinStep,        AssetKind_Room,
    AssetKind_Shader, AssetKind_Sequence, AssetKind_AnimCurve, AssetKind_ParticleSystem,
};

// Where a name was found: kind (or kBuiltinStep) and index.
struct Found {
    int32_t kind;
    int32_t index;
};

// A slot holds the name's hash above its low four bits and in them the kind
// (kBuiltinCode for built-ins, kEmptyCode for an empty slot).
constexpr uint32_t kCodeBits = 0xF;
constexpr uint32_t kBuiltinCode = 14;
constexpr uint32_t kEmptyCode = 15;
static_assert(AssetKind_Count <= static_cast<int32_t>(kBuiltinCode));
struct Slot {
    uint32_t tag = kEmptyCode;
    int32_t index = 0;
};

uint32_t CodeOf(int32_t kind) { return kind == kBuiltinStep ? kBuiltinCode : static_cast<uint32_t>(kind); }
int32_t KindOf(uint32_t tag)
{
    const uint32_t code = tag & kCodeBits;
    return code == kBuiltinCode ? kBuiltinStep : static_cast<int32_t>(code);
}

struct NameIndex {
    std::vector<Slot> slots; // size a power of two, at most 70% full
    uint64_t builtFrom = ~uint64_t{0}; // the sizes signature at the build
    bool valid = false;
};

NameIndex Index;

uint64_t Mix(uint64_t h)
{
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

uint64_t HashName(const char* text, size_t length)
{
    uint64_t h = 0x9E3779B97F4A7C15ull ^ length;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, text + at, 8);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 28;
    }
    if (at < length) {
        uint64_t word = 0;
        std::memcpy(&word, text + at, length - at);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 28;
    }
    return Mix(h);
}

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

// The owner's current name of an asset, null when it has none. Owners
// answer for any index, so the table's size need not be asked first.
const char* CurrentName(const Found& found)
{
    if (found.kind == kBuiltinStep) return BuiltinName(found.index);
    const AssetTable& table = Tables[found.kind];
    if (table.name == nullptr || (table.exists != nullptr && !table.exists(found.index))) return nullptr;
    return table.name(found.index);
}

bool Confirmed(const Found& found, const char* name)
{
    const char* current = CurrentName(found);
    return current != nullptr && std::strcmp(current, name) == 0;
}

// Adds a name unless an earlier step of the search order holds it.
void Insert(const char* name, int32_t kind, int32_t index)
{
    const uint64_t hash = HashName(name, std::strlen(name));
    const uint32_t tag = static_cast<uint32_t>(hash >> 32) & ~kCodeBits;
    const size_t mask = Index.slots.size() - 1;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = Index.slots[at];
        if ((slot.tag & kCodeBits) == kEmptyCode) {
            slot = Slot{tag | CodeOf(kind), index};
            return;
        }
        if ((slot.tag & ~kCodeBits) == tag && Confirmed(Found{KindOf(slot.tag), slot.index}, name)) return;
    }
}

void Rebuild()
{
    int64_t total = Function_Count();
    for (int32_t step : kSearchOrder) {
        if (step != kBuiltinStep) total += TableCount(step);
    }
    size_t capacity = 16;
    while (capacity * 7 < static_cast<size_t>(total) * 10) capacity *= 2;
    Index.slots.assign(capacity, Slot{});
    for (int32_t step : kSearchOrder) {
        if (step == kBuiltinStep) {
            const int32_t n = Function_Count();
            for (int32_t i = 0; i < n; ++i) {
                const char* name = BuiltinName(i);
                if (name != nullptr && !IsHiddenBuiltin(name)) Insert(name, kBuiltinStep, i);
            }
            continue;
        }
        const int32_t n = TableCount(step);
        for (int32_t i = 0; i < n; ++i) {
            if (const char* name = TableName(step, i)) Insert(name, step, i);
        }
    }
    Index.builtFrom = SizesSignature();
    Index.valid = true;
}

// One look into the index: 1 found, 0 surely absent, -1 in doubt. A slot of
// the same hash that its owner no longer confirms is doubt (the name may have
// moved); two names of one hash are both in the run, so the walk goes on.
int Look(const char* name, Found* out)
{
    if (!Index.valid) return -1;
    const uint64_t hash = HashName(name, std::strlen(name));
    const uint32_t tag = static_cast<uint32_t>(hash >> 32) & ~kCodeBits;
    const size_t mask = Index.slots.size() - 1;
    bool stale = false;
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = Index.slots[at];
        if ((slot.tag & kCodeBits) == kEmptyCode) break;
        if ((slot.tag & ~kCodeBits) != tag) continue;
        const Found found{KindOf(slot.tag), slot.index};
        if (Confirmed(found, name)) {
            *out = found;
            return 1;
        }
        stale = true;
    }
    if (stale) return -1;
    return Index.builtFrom == SizesSignature() ? 0 : -1;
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
