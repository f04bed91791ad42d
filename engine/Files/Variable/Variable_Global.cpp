/*
 * Creates the global object and writes, skips or restores the global variables of a saved game.
 * The saved part runs in a fixed order: data count, flag count and flags, member count, then a
 * slot and a value for each member. The writer, the quiet walk and the restoring read each follow
 * that order on their own, so a change of layout has to be made in all three. Restoring gathers
 * flags and values in temporary lists first and touches the live globals only after the whole part
 * has been read.
 */
#include "engine/Files/Variable/Variable_Global.h"

#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Object/Prototypes.h"
#include "engine/Files/Buffer/Buffer_Values.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Variable/Variable_Access.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_Targets.h"

void Variable_Global_CreateObject(int32_t declared)
{
    // Made in the oldest generation, as during the game data's load: young
    // collections never free them.
    const int32_t savedGeneration = GC_GetNewObjectGeneration();
    GC_SetNewObjectGeneration(4);
    // Puts the previous generation back on leaving the function, so that later objects are not
    // made in the oldest one.
    struct Restore {
        int32_t generation;
        ~Restore() { GC_SetNewObjectGeneration(generation); }
    } restore{savedGeneration};
    ZQObjectBase* global = ZQObjectBase_Alloc(static_cast<uint32_t>(declared), KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    // Holds the new object for the collector through the calls below, until the last statement
    // registers it as a root.
    GCRootsGuard keep(global);
    GlobalObject = global;
    ZQObjectBase* prototype = Prototypes_InitRoot();
    global->m_Prototype = prototype;
    // The prototype was stored straight into the field, so the collector has to be told of the
    // reference here.
    GC_WriteBarrier(global, prototype);
    global->AddObject(GlobalObject_ContainerMember, ObjectContainer_GetRoot(), 0);
    GC_AddRoot(GC_GetGeneration(4), global);
}

namespace {

int32_t DataGlobalCount = 0;

constexpr const char* kFormatChanged = "Save game format has changed";
// An s32 count, a slot id and the smallest value (its kind word) each take
// four bytes.
constexpr uint32_t kS32Bytes = 4;
constexpr uint32_t kSmallestEntryBytes = 8;

bool WriteS32(IBuffer* buffer, int32_t value)
{
    RValue item{};
    item.InitInt32(value);
    return buffer->Write(eBuffer_S32, &item) == BUFFER_OK;
}

bool ReadS32(IBuffer* buffer, int32_t* value)
{
    RValue item{};
    if (buffer->Read(eBuffer_S32, &item) != BUFFER_OK) return false;
    *value = item.v32;
    return true;
}

uint32_t BytesLeft(const IBuffer* buffer)
{
    // A position beyond the size counts as nothing left; a plain unsigned subtraction would wrap
    // to a huge number and defeat the count checks.
    return buffer->m_Position < buffer->m_Size ? buffer->m_Size - buffer->m_Position : 0;
}

// Puts the buffer's position back unless the read was committed, also when
// the read is left by a runtime error.
class BufferPositionGuard {
public:
    explicit BufferPositionGuard(IBuffer* buffer)
        : buffer_(buffer), position_(buffer->m_Position), wrapOffset_(buffer->m_WrapOffset)
    {
    }
    ~BufferPositionGuard()
    {
        if (committed_) return;
        buffer_->m_Position = position_;
        buffer_->m_WrapOffset = wrapOffset_;
    }
    BufferPositionGuard(const BufferPositionGuard&) = delete;
    BufferPositionGuard& operator=(const BufferPositionGuard&) = delete;

    // Called once everything has been read; from then on the destructor leaves the position after
    // the globals.
    void Commit() { committed_ = true; }

private:
    IBuffer* buffer_;
    uint32_t position_;
    uint32_t wrapOffset_;
    bool committed_ = false;
};

// The entries read from a saved game before they are stored; releases the
// values it still holds, also when the read is left by a runtime error.
struct SavedGlobal {
    int32_t slot;
    RValue value;
};

// Not copyable, because two lists holding the same values would both release them.
class SavedGlobals {
public:
    SavedGlobals() = default;
    ~SavedGlobals()
    {
        for (SavedGlobal& entry : entries_) entry.value.Free();
    }
    SavedGlobals(const SavedGlobals&) = delete;
    SavedGlobals& operator=(const SavedGlobals&) = delete;

    void Reserve(size_t n) { entries_.reserve(n); }
    // The reader does not free its value after adding it, so the list takes over releasing it.
    void Add(int32_t slot, const RValue& value) { entries_.push_back(SavedGlobal{slot, value}); }
    std::vector<SavedGlobal>& Entries() { return entries_; }

private:
    std::vector<SavedGlobal> entries_;
};

// Always returns false, so a caller can report and refuse in one statement.
bool ReportDamaged(const char* what, uint32_t offset)
{
    ReportRuntimeError("Unable to read the saved globals: %s (offset %u)", what, offset);
    return false;
}

} // namespace

// Has to be set before a saved game is written or read: the count is stored first and compared on
// the way back.
void Variable_Global_SetDataCount(int32_t count)
{
    DataGlobalCount = count;
}

int32_t Variable_Global_GetDataCount()
{
    return DataGlobalCount;
}

bool Variable_Global_Serialise(IBuffer* buffer)
{
    if (!WriteS32(buffer, DataGlobalCount)) return false;

    const int32_t flagCount = Variable_GlobalFlags_Count();
    const uint8_t* flags = Variable_GlobalFlags_Data();
    if (!WriteS32(buffer, flagCount)) return false;
    for (int32_t i = 0; i < flagCount; ++i) {
        // Without flag data a 0 is still written for each index, so the number of flags matches
        // the count before them.
        if (!WriteS32(buffer, flags != nullptr && flags[i] != 0 ? 1 : 0)) return false;
    }

    SlotMap* members = GlobalObject != nullptr ? GlobalObject->varMap : nullptr;
    if (!WriteS32(buffer, members != nullptr ? members->Count() : 0)) return false;
    if (members == nullptr) return true;

    // Used cells can lie anywhere in the table, so the walk covers its capacity, not its count.
    // The used cells must add up to the count written above, or a reader would lose its place.
    for (int32_t i = 0; i < members->Capacity(); ++i) {
        const SlotMap::Cell* cell = members->CellAt(i);
        if (!SlotMap::IsUsed(*cell)) continue;
        RValue* value = cell->value;
        // A global that only names a built-in function is saved as that function.
        if (value->Kind() == KIND_UNSET && Variable_MakeBuiltinMethod(cell->key, value)) {
            // The method value was made in place, in the live global object, so the barrier is
            // needed and the global stays a method after saving.
            GC_WriteBarrier(GlobalObject, value->pObj);
        }
        if (!WriteS32(buffer, cell->key)) return false;
        if (!value->WriteBuffer(buffer)) return false;
    }
    return true;
}

// There is no position guard here: after a false result the buffer stands where the walk stopped,
// and a caller that needs the old position has to keep it.
bool Variable_Global_SkipSaved(IBuffer* buffer, bool* formatChanged)
{
    *formatChanged = false;
    int32_t format = 0;
    if (!ReadS32(buffer, &format)) return false;
    // Only this case sets *formatChanged; a false result with it still false means the data was
    // cut off or damaged.
    if (format != DataGlobalCount) {
        *formatChanged = true;
        return false;
    }
    int32_t flagCount = 0;
    if (!ReadS32(buffer, &flagCount)) return false;
    // Dividing the bytes left avoids overflow in a multiplication. With 10 bytes left at most 10 /
    // 4 = 2 flags fit, so a count of 3 is refused, and the product below stays within the buffer.
    if (flagCount < 0 || static_cast<uint32_t>(flagCount) > BytesLeft(buffer) / kS32Bytes) return false;
    buffer->m_Position += static_cast<uint32_t>(flagCount) * kS32Bytes;
    int32_t entryCount = 0;
    if (!ReadS32(buffer, &entryCount)) return false;
    // An entry takes at least 8 bytes, so 20 bytes left allow at most 2 entries.
    if (entryCount < 0 || static_cast<uint32_t>(entryCount) > BytesLeft(buffer) / kSmallestEntryBytes) return false;
    for (int32_t i = 0; i < entryCount; ++i) {
        int32_t slot = 0;
        if (!ReadS32(buffer, &slot) || !RValue_SkipBuffer(buffer)) return false;
    }
    return true;
}

bool Variable_Global_Deserialise(IBuffer* buffer, bool takeAllKinds)
{
    BufferPositionGuard position(buffer);

    // ---- read and check everything first ---------------------------------------------
    int32_t format = 0;
    if (!ReadS32(buffer, &format)) return ReportDamaged("the format value is missing", buffer->m_Position);
    if (format != DataGlobalCount) {
        ReportRuntimeError(kFormatChanged);
        return false;
    }

    int32_t flagCount = 0;
    // Taken before the read, so both messages below name the place where the count starts.
    uint32_t at = buffer->m_Position;
    if (!ReadS32(buffer, &flagCount)) return ReportDamaged("the flag count is missing", at);
    if (flagCount < 0 || static_cast<uint32_t>(flagCount) > BytesLeft(buffer) / kS32Bytes) {
        return ReportDamaged("the flag count exceeds the data left", at);
    }
    std::vector<uint8_t> flags(static_cast<size_t>(flagCount));
    for (int32_t i = 0; i < flagCount; ++i) {
        int32_t flag = 0;
        if (!ReadS32(buffer, &flag)) return ReportDamaged("a flag is missing", buffer->m_Position);
        flags[static_cast<size_t>(i)] = flag > 0 ? 1 : 0;
    }

    int32_t entryCount = 0;
    at = buffer->m_Position;
    if (!ReadS32(buffer, &entryCount)) return ReportDamaged("the global count is missing", at);
    // Checked before the count is used to reserve memory, so a damaged count cannot ask for a huge
    // list.
    if (entryCount < 0 || static_cast<uint32_t>(entryCount) > BytesLeft(buffer) / kSmallestEntryBytes) {
        return ReportDamaged("the global count exceeds the data left", at);
    }
    const int32_t memberCount =
        GlobalObject != nullptr && GlobalObject->varMap != nullptr ? GlobalObject->varMap->Count() : 0;
    // No return here: each entry carries its own slot, so the values can still be stored when the
    // member counts differ.
    if (entryCount != memberCount) ReportRuntimeError(kFormatChanged);

    SavedGlobals saved;
    saved.Reserve(static_cast<size_t>(entryCount));
    for (int32_t i = 0; i < entryCount; ++i) {
        int32_t slot = 0;
        if (!ReadS32(buffer, &slot)) return ReportDamaged("a global's slot is missing", buffer->m_Position);
        RValue value{};
        value.kind = KIND_UNDEFINED;
        // Refused data has been reported there.
        if (!RValue_ReadBuffer(&value, buffer)) return false;
        saved.Add(slot, value);
    }

    // ---- then store -----------------------------------------------------------------------
    position.Commit();
    // The flag table takes the saved size, so the loop below has an index for each saved flag.
    Variable_GlobalFlags_Resize(flagCount);
    for (int32_t i = 0; i < flagCount; ++i) Variable_GlobalFlags_Set(i, flags[static_cast<size_t>(i)]);

    for (SavedGlobal& entry : saved.Entries()) {
        const uint32_t kind = entry.value.Kind();
        const bool objectKind = kind == KIND_STRUCT || kind == KIND_ACCESSOR;
        // A skipped global keeps its present value; the list still releases the saved one.
        if (objectKind && !takeAllKinds) continue;
        if (objectKind && entry.value.pObj == nullptr) {
            // The saved form keeps no object, and a struct value without one
            // would be followed through a null pointer.
            entry.value.kind = KIND_UNDEFINED;
        }
        // The list keeps its own hold on the value after this write and releases it when the
        // function ends.
        SetGlobalVariable(entry.slot, ARRAY_INDEX_WHOLE_VALUE, &entry.value);
    }
    return true;
}
