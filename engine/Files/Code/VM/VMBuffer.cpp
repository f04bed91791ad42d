/*
 * Turns a block of instruction words into parallel arrays of handlers, stack needs and instruction
 * numbers, and shares them between buffers through a map keyed by the words' address. Prepare
 * either joins an existing set of arrays or measures, indexes, checks and resolves the words in
 * that order, then publishes the result in the buffer's fields. ReleasePrepared drops one use and
 * frees the arrays with the last. The buffers hold plain copies of the shared pointers, so the use
 * count alone keeps them valid.
 */
#include "engine/Files/Code/VM/VMBuffer.h"

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/VM_Prepare.h"
#include "engine/Files/Base/GameDataImage.h"
#include "engine/Platform/MemoryManager.h"
#include "engine/Platform/RobinHoodMap.h"

// Arrays prepared for one block of words, shared by every buffer that runs
// the same words with the same length.
struct VMPreparedCode {
    // The key in the map, kept so that the last release can find its cell again.
    const uint32_t* code;
    int32_t size;
    int32_t count; // instructions
    // Buffers using these arrays now; the one that builds them counts as the first.
    int32_t users;
    VMHandler* handlers;
    int32_t* insnIndex;
    int32_t* needs;
    VMFusedRuns* runs;
    // Taken from the instruction set that built the runs, since another set may be installed by
    // the time they are freed.
    void (*releaseRuns)(VMFusedRuns* runs);
};

namespace {

constexpr const char* kVMBufferTag = "Files/Code/VMBuffer";

struct AddressPolicy {
    // Uses just the low 32 bits of the address. Addresses that collide are still told apart,
    // because Equal compares whole pointers.
    static uint32_t Hash(const uint32_t* key) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key)) + 1u; }
    static bool Equal(const uint32_t* a, const uint32_t* b) { return a == b; }
    static constexpr bool TrackLongestProbe = true;
};
using PreparedMap = RobinHoodMap<const uint32_t*, VMPreparedCode*, AddressPolicy>;

// Made at the first prepared buffer (8 cells).
PreparedMap* PreparedCodeMap = nullptr;
const VMInstructionSet* InstructionSet = &VM_InstructionSet;

void FreeArrays(VMPreparedCode* arrays)
{
    MemoryManager_Free(arrays->handlers);
    MemoryManager_Free(arrays->insnIndex);
    MemoryManager_Free(arrays->needs);
    // The runs are null when preparation failed a check or the set built none.
    if (arrays->runs != nullptr && arrays->releaseRuns != nullptr) arrays->releaseRuns(arrays->runs);
    delete arrays;
}

} // namespace

void VMBuffer_SetInstructionSet(const VMInstructionSet* set)
{
    InstructionSet = set != nullptr ? set : &VM_InstructionSet;
}

const VMInstructionSet* VMBuffer_GetInstructionSet()
{
    return InstructionSet;
}

VMBuffer::~VMBuffer()
{
    ReleasePrepared();
    // Words inside the image belong to the image and are left alone.
    if (code != nullptr && !GameData_Contains(code)) MemoryManager_Free(code);
    code = nullptr;
}

void VMBuffer::Prepare(const char* unitName)
{
    if (handlers != nullptr) return;
    if (unitName == nullptr) unitName = "<unknown>";

    // Read once, so that measuring, checking and resolving all follow the same set.
    const VMInstructionSet* set = InstructionSet;
    // Null words with size 0 pass and prepare as a unit of no instructions.
    if (size < 0 || size % 4 != 0 || (code == nullptr && size != 0)) {
        ReportRuntimeError("Unable to prepare bytecode of '%s': %d bytes are not a whole number of instruction words",
                           unitName, size);
        return;
    }

    if (PreparedCodeMap == nullptr) PreparedCodeMap = new PreparedMap();
    PreparedMap::Cell* shared = PreparedCodeMap->Find(code);
    // The length must match too, because the arrays are sized and indexed for exactly that many
    // words.
    if (shared != nullptr && shared->value->size == size) {
        VMPreparedCode* arrays = shared->value;
        ++arrays->users;
        prepared_ = arrays;
        handlers = arrays->handlers;
        insnIndex = arrays->insnIndex;
        needs = arrays->needs;
        fusedRuns = arrays->runs;
        return;
    }

    // Count the instructions; every one must fit inside the words.
    int32_t count = 0;
    for (int32_t offset = 0; offset < size;) {
        const int32_t length = set->length(code[offset / 4]);
        // Refusing lengths below 4 also guarantees that the loop advances. With 12 bytes in all,
        // an 8-byte instruction at byte 8 is refused because only 4 remain.
        if (length < 4 || length % 4 != 0 || length > size - offset) {
            ReportRuntimeError("Unable to prepare bytecode of '%s': the instruction at byte %d needs %d bytes, %d remain",
                               unitName, offset, length, size - offset);
            return;
        }
        offset += length;
        ++count;
    }

    const int32_t wordCount = size / 4;
    auto* arrays = new VMPreparedCode{code, size, count, 1, nullptr, nullptr, nullptr, nullptr, set->releaseRuns};
    arrays->handlers = static_cast<VMHandler*>(
        MemoryManager_Alloc(sizeof(VMHandler) * (static_cast<uint64_t>(count) + 1), kVMBufferTag, __LINE__, true));
    // Instructions of 4, 8 and 4 bytes make 4 words and the index {0, 1, -1, 2, 3}: the -1 marks
    // the operand word and the final 3 is the end of the unit.
    arrays->insnIndex = static_cast<int32_t*>(
        MemoryManager_Alloc(sizeof(int32_t) * (static_cast<uint64_t>(wordCount) + 1), kVMBufferTag, __LINE__, true));
    arrays->needs = static_cast<int32_t*>(
        MemoryManager_Alloc(sizeof(int32_t) * (static_cast<uint64_t>(count) + 1), kVMBufferTag, __LINE__, true));
    for (int32_t i = 0; i < wordCount; ++i) arrays->insnIndex[i] = -1;
    // The end of the words counts as an instruction start: branching there ends the unit.
    arrays->insnIndex[wordCount] = count;
    int32_t number = 0;
    for (int32_t offset = 0; offset < size; ++number) {
        arrays->insnIndex[offset / 4] = number;
        offset += set->length(code[offset / 4]);
    }

    // Every instruction is checked before any handler is handed out, so a
    // unit either runs as a whole or not at all.
    number = 0;
    for (int32_t offset = 0; offset < size; ++number) {
        const uint32_t* word = &code[offset / 4];
        char message[256] = {};
        // The index is already complete, so a check can also look up positions after the current
        // instruction.
        if (set->check != nullptr && !set->check(code, size, offset, arrays->insnIndex, message)) {
            // Nothing has been put into the map or the buffer's fields yet, so freeing the arrays
            // is all the undoing needed.
            FreeArrays(arrays);
            ReportRuntimeError("Unable to prepare bytecode of '%s': %s at byte %d", unitName, message, offset);
            return;
        }
        arrays->handlers[number] = set->handler(word, size - offset);
        arrays->needs[number] = set->stackNeed != nullptr ? set->stackNeed(*word, word + 1) : 0;
        offset += set->length(*word);
    }
    // Runs last because it receives the finished handler array.
    if (set->prepareRuns != nullptr) {
        arrays->runs = set->prepareRuns(code, size, arrays->insnIndex, arrays->handlers, count);
    }

    // Words of another length at the same address keep arrays of their own.
    if (shared == nullptr) PreparedCodeMap->Insert(code, arrays);
    prepared_ = arrays;
    handlers = arrays->handlers;
    insnIndex = arrays->insnIndex;
    needs = arrays->needs;
    fusedRuns = arrays->runs;
}

void VMBuffer::ReleasePrepared()
{
    VMPreparedCode* arrays = prepared_;
    if (arrays == nullptr) return;
    // The fields are cleared before the count drops, so a second call returns early and the buffer
    // can be prepared again.
    prepared_ = nullptr;
    handlers = nullptr;
    insnIndex = nullptr;
    needs = nullptr;
    fusedRuns = nullptr;
    if (--arrays->users > 0) return;
    if (PreparedCodeMap != nullptr) {
        PreparedMap::Cell* cell = PreparedCodeMap->Find(arrays->code);
        // The cell may belong to arrays of another length at the same address, which must stay in
        // the map.
        if (cell != nullptr && cell->value == arrays) PreparedCodeMap->Remove(arrays->code);
    }
    FreeArrays(arrays);
}

int32_t VMBuffer::InstructionCount() const
{
    return prepared_ != nullptr ? prepared_->count : 0;
}
