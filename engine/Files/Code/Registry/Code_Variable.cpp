#include "engine/Files/Code/Registry/Code_Variable.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Registry/VariableNameMap.h"
#include "engine/Files/Code/Registry/BuiltinVariables.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* Source = "Files/Code/Code_Variable";
constexpr const char* UnknownVariable = "<unknown variable>";
// Slots must stay representable: 100000 + position fits a signed 32-bit slot.
constexpr int32_t MaxPositions = std::numeric_limits<int32_t>::max() - VariableSlot_FirstScript;

// ---- name texts ------------------------------------------------------------
// Every name text this module keeps is a copy in this store. Names are never
// removed and a slot keeps its name for the whole run, so the texts live until
// the process ends; both name lists and the map can point at the same copy.

struct TextBlock {
    TextBlock* next;
    size_t used;
    size_t size;
    // text bytes follow
    char* Bytes() { return reinterpret_cast<char*>(this + 1); }
};

constexpr size_t TextBlockBytes = 64 * 1024;
TextBlock* TextBlocks = nullptr;

const char* StoreText(const char* text)
{
    const size_t length = std::strlen(text) + 1;
    if (TextBlocks == nullptr || TextBlocks->size - TextBlocks->used < length) {
        const size_t size = std::max(TextBlockBytes, length);
        auto* block = static_cast<TextBlock*>(MemoryManager_Alloc(sizeof(TextBlock) + size, Source, __LINE__, true));
        if (block == nullptr) return nullptr;
        block->next = TextBlocks;
        block->used = 0;
        block->size = size;
        TextBlocks = block;
    }
    char* copy = TextBlocks->Bytes() + TextBlocks->used;
    std::memcpy(copy, text, length);
    TextBlocks->used += length;
    return copy;
}

// ---- tables -----------------------------------------------------------------

bool NewFormat = false;

// Script variable names -> slots; null until first made.
VariableNameMap* VariableNames = nullptr;
// Counts the changes that can give a name found in the map another slot: a
// new map, and an entry overwritten.
uint32_t RebindCount = 0;

// Variable name list: entry i names slot 100000 + i (format 15 and later).
const char** NameList = nullptr;
int32_t NameCount = 0;
int32_t NameCapacity = 0;

// Code variable list: entry i names slot 100000 + i (older game data).
// Entries may be empty; those past the count are.
const char** CodeList = nullptr;
int32_t CodeCount = 0;
int32_t CodeCapacity = 0;

// Both lists number their names 100000 + position, so a new name takes the
// first position that neither list has used: one slot never names two texts.
int32_t NextFreePosition() { return std::max(NameCount, CodeCount); }

void MakeNameMap()
{
    void* block = MemoryManager_Alloc(sizeof(VariableNameMap), Source, __LINE__, true);
    if (block == nullptr) return;
    VariableNameMap* map = nullptr;
    try {
        map = new (block) VariableNameMap();
    } catch (...) {
        MemoryManager_Free(block);
        throw;
    }
    if (VariableNames != nullptr) {
        VariableNames->~VariableNameMap();
        MemoryManager_Free(VariableNames);
    }
    VariableNames = map;
    ++RebindCount;
}

VariableNameMap* EnsureNameMap()
{
    if (VariableNames == nullptr) MakeNameMap();
    return VariableNames;
}

int32_t GrownCapacity(int32_t capacity)
{
    return static_cast<int32_t>((3 * static_cast<int64_t>(capacity) + 2) / 2);
}

// Gives the variable name list room for position, growing it step by step
// as (3 x capacity + 2) / 2 (0, 1, 2, 4, 7, 11, ...).
bool EnsureNameListRoom(int32_t position)
{
    if (position < NameCapacity) return true;
    int32_t capacity = NameCapacity;
    while (capacity <= position) capacity = GrownCapacity(capacity);
    void* resized = MemoryManager_Realloc(NameList, sizeof(const char*) * static_cast<uint64_t>(capacity), Source,
                                          __LINE__, true);
    if (resized == nullptr) return false;
    NameList = static_cast<const char**>(resized);
    NameCapacity = capacity;
    return true;
}

// Gives the code variable list position + 1 entries when it has fewer. Its
// room grows as the name list's does: a game's load appends thousands of
// names one at a time, and growing by one entry each copied the whole list
// every time.
bool EnsureCodeListRoom(int32_t position)
{
    if (position < CodeCount) return true;
    if (position >= CodeCapacity) {
        int32_t capacity = CodeCapacity;
        while (capacity <= position) capacity = GrownCapacity(capacity);
        void* resized = MemoryManager_Realloc(CodeList, sizeof(const char*) * static_cast<uint64_t>(capacity), Source,
                                              __LINE__, true);
        if (resized == nullptr) return false;
        CodeList = static_cast<const char**>(resized);
        CodeCapacity = capacity;
    }
    CodeCount = position + 1;
    return true;
}

int32_t SlotOf(int32_t position) { return VariableSlot_FirstScript + position; }

// A new script slot for name in the variable name list.
int32_t AddToNameList(const char* name)
{
    const int32_t position = NextFreePosition();
    if (position >= MaxPositions || EnsureNameMap() == nullptr || !EnsureNameListRoom(position)) return VariableSlot_None;
    const char* copy = StoreText(name);
    if (copy == nullptr) return VariableSlot_None;
    VariableNames->Insert(copy, SlotOf(position));
    NameList[position] = copy;
    NameCount = position + 1;
    return SlotOf(position);
}

const VariableNameMap::Cell* FindCell(const char* name)
{
    return VariableNames != nullptr ? VariableNames->Find(name) : nullptr;
}

const char* ListedName(const char* const* list, int32_t count, int32_t position)
{
    return position < count ? list[position] : nullptr;
}

} // namespace

void Code_Variable_SetNewFormat(bool newFormat) { NewFormat = newFormat; }
bool Code_Variable_IsNewFormat() { return NewFormat; }

void Code_Variable_Init(int32_t entryCount)
{
    // Both lists start afresh: they share one numbering, so the code variable
    // list cannot keep positions that the new variable name list hands out
    // again. (Every loading path fills the code variable list after its last
    // Init, so nothing it binds is lost.)
    MemoryManager_Free(CodeList);
    CodeList = nullptr;
    CodeCount = 0;
    CodeCapacity = 0;
    MemoryManager_Free(NameList);
    NameList = nullptr;
    NameCount = 0;
    NameCapacity = 0;
    if (entryCount > 0) {
        const int32_t capacity = std::min(entryCount, MaxPositions);
        NameList = static_cast<const char**>(
            MemoryManager_Alloc(sizeof(const char*) * static_cast<uint64_t>(capacity), Source, __LINE__, true));
        if (NameList != nullptr) NameCapacity = capacity;
    }
    MakeNameMap();
    // The native classes' prototypes hold their members at slots of the
    // numbering that ends here.
    ZQObjectBase::NativeSlotsRenumbered();
}

bool Code_Variable_HasNameTable() { return VariableNames != nullptr; }

int32_t Code_Variable_FindOrAdd(const char* name)
{
    if (name == nullptr) return VariableSlot_None;
    if (const auto* cell = FindCell(name)) return cell->value;
    const int32_t builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0) return builtIn;
    return AddToNameList(name);
}

int32_t Code_Variable_FindOrAddAtLoad(const char* name)
{
    if (name == nullptr) return VariableSlot_None;
    if (const auto* cell = FindCell(name); cell != nullptr && cell->value >= 0) return cell->value;
    const int32_t builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0) return builtIn;
    // The loader sized the list for its entries; more names than that grow it
    // as the run-time form does rather than writing past its end.
    return AddToNameList(name);
}

int32_t Code_Variable_FindOrAppend(const char* name)
{
    if (name == nullptr) return VariableSlot_None;
    const int32_t builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0) return builtIn;
    const auto* cell = FindCell(name);
    if (cell != nullptr && cell->value >= 0) return cell->value;
    // Every name the code variable list holds went into the name table as it
    // was listed, so only a name the table knows without a slot can still be
    // in the list; a name the table has never seen is new, and a game's load
    // appends thousands of them.
    if (cell != nullptr) {
        for (int32_t i = 0; i < CodeCount; ++i) {
            if (CodeList[i] != nullptr && std::strcmp(CodeList[i], name) == 0) return SlotOf(i);
        }
    }
    const int32_t position = NextFreePosition();
    if (position >= MaxPositions || EnsureNameMap() == nullptr || !EnsureCodeListRoom(position)) {
        return VariableSlot_None;
    }
    const char* copy = StoreText(name);
    if (copy == nullptr) return VariableSlot_None;
    CodeList[position] = copy;
    VariableNames->Insert(copy, SlotOf(position));
    return SlotOf(position);
}

void Code_Variable_AddName(const char* name, int32_t slot)
{
    if (name == nullptr || EnsureNameMap() == nullptr) return;
    if (auto* cell = VariableNames->Find(name)) {
        cell->value = slot;
        ++RebindCount;
        return;
    }
    const char* copy = StoreText(name);
    if (copy != nullptr) VariableNames->Insert(copy, slot);
}

void Code_Variable_AddNameAtSlot(const char* name, int32_t slot)
{
    if (name == nullptr || slot < VariableSlot_FirstScript) return;
    const int32_t position = slot - VariableSlot_FirstScript;
    if (position >= MaxPositions || !EnsureNameListRoom(position) || !EnsureCodeListRoom(position)) return;
    const char* copy = StoreText(name);
    if (copy == nullptr) return;
    NameList[position] = copy;
    NameCount = std::max(NameCount, position + 1);
    CodeList[position] = copy;
    Code_Variable_AddName(copy, slot);
}

int32_t Code_Variable_Find(const char* name)
{
    if (name == nullptr) return VariableSlot_None;
    const auto* cell = FindCell(name);
    return cell != nullptr ? cell->value : VariableSlot_None;
}

int32_t Code_Variable_FindAny(const char* name)
{
    if (name == nullptr) return VariableSlot_None;
    if (const auto* cell = FindCell(name); cell != nullptr && cell->value >= 0) return cell->value;
    return Variable_BuiltIn_Find(name);
}

uint32_t Code_Variable_Rebinds() { return RebindCount; }

int32_t Code_Variable_FindByKind(const char* name, int32_t kind)
{
    if (name == nullptr) return VariableSlot_None;
    const int32_t builtIn = Variable_BuiltIn_Find(name);
    if (builtIn >= 0) return builtIn;
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 4:
        return Code_Variable_Find(name);
    default:
        return VariableSlot_None;
    }
}

const char* Code_Variable_GetName(int32_t slot)
{
    if (slot < VariableSlot_FirstScript) return Variable_BuiltIn_GetName(slot);
    const int32_t position = slot - VariableSlot_FirstScript;

    // The list of the game data's format answers first; the other list and
    // the map cover names given slots through the other paths (both lists
    // share one numbering, so whichever holds the position names it).
    const char* listed = NewFormat ? ListedName(NameList, NameCount, position)
                                   : ListedName(CodeList, CodeCount, position);
    if (listed != nullptr) return listed;
    listed = NewFormat ? ListedName(CodeList, CodeCount, position) : ListedName(NameList, NameCount, position);
    if (listed != nullptr) return listed;

    if (VariableNames != nullptr) {
        for (int32_t i = VariableNames->Capacity() - 1; i >= 0; --i) {
            const auto* cell = VariableNames->CellAt(i);
            if (VariableNameMap::IsUsed(*cell) && cell->value == slot) return cell->key;
        }
    }
    return UnknownVariable;
}

bool Code_Variable_IsNamed(int32_t slot)
{
    if (slot < 0) return false;
    if (slot < VariableSlot_BuiltInLimit) return slot < Variable_BuiltIn_Count();
    if (slot < VariableSlot_FirstScript) return false;
    return Code_Variable_GetName(slot) != UnknownVariable;
}

void Code_Variable_Free() {}
