/*
 * Turns the chained references of a table entry into final operands in the bytecode image. A
 * caller takes one budget for its whole table and passes it to the patch call of each entry, so
 * that the counts add up against the size of the CODE chunk. Patching overwrites the distances
 * that link a chain, so a chain can be walked only once.
 */
#include "engine/Files/Run/Chunk_CodeRefs.h"

#include <cinttypes>
#include <vector>

#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"

CodeRefsBudget CodeRefs_Budget()
{
    CodeRefsBudget budget;
    if (const FormChunk* code = Form_Current().Find("CODE")) {
        budget.codeStart = code->offset;
        budget.codeEnd = code->offset + code->size;
        // Eight bytes per reference, instruction plus operand: a 64-byte chunk allows 8. Without
        // the chunk this stays 0 and a positive count is refused.
        budget.remaining = code->size / 8;
    }
    return budget;
}

bool CodeRefs_Patch(const FormChunk& chunk, uint64_t entryAt, uint32_t entryIndex, uint32_t first, int32_t count,
                    uint32_t keepMask, uint32_t value, CodeRefsBudget* budget, std::string* error)
{
    if (count < 0) {
        return Chunk_Fail(error, chunk, entryAt, "entry %" PRIu32 " has a negative reference count %" PRId32,
                          entryIndex, count);
    }
    if (count == 0) return true;
    if (static_cast<uint64_t>(count) > budget->remaining) {
        return Chunk_Fail(error, chunk, entryAt,
                          "entry %" PRIu32 " claims %" PRId32 " references; the CODE chunk holds room for only %" PRIu64
                          " more",
                          entryIndex, count, budget->remaining);
    }
    uint8_t* image = GameData_Base();
    std::vector<uint64_t> operands;
    operands.reserve(static_cast<size_t>(count));
    // Signed and 64 bits wide, so a distance that leads below offset 0 shows up as negative
    // instead of wrapping.
    int64_t reference = first;
    for (int32_t i = 0; i < count; ++i) {
        // The test for codeEnd below 8 comes before the subtraction, which would otherwise wrap to
        // a huge limit. With codeEnd 100 the last allowed reference is 92, its operand filling
        // bytes 96 to 99.
        if (reference < 0 || static_cast<uint64_t>(reference) < budget->codeStart ||
            static_cast<uint64_t>(reference) % 4 != 0 || budget->codeEnd < 8 ||
            static_cast<uint64_t>(reference) > budget->codeEnd - 8) {
            return Chunk_Fail(error, chunk, entryAt,
                              "entry %" PRIu32 ", reference %" PRId32 " of %" PRId32 " at offset %" PRId64
                              " is not an aligned instruction with its operand inside the CODE chunk [%" PRIu64
                              ", %" PRIu64 ")",
                              entryIndex, i, count, reference, budget->codeStart, budget->codeEnd);
        }
        const uint64_t operand = static_cast<uint64_t>(reference) + 4;
        operands.push_back(operand);
        // The low 28 bits, sign-extended.
        const uint32_t bits = Chunk_LoadU32(image + operand) & CodeRefs_DistanceMask;
        // Moves bit 27 into the sign bit and back: 0x0FFFFFF8 becomes 0xFFFFFF80 and then -8, a
        // step of eight bytes backwards.
        const int32_t distance = static_cast<int32_t>(bits << 4) >> 4;
        reference += distance;
    }
    budget->remaining -= static_cast<uint64_t>(count);
    for (const uint64_t operand : operands) {
        const uint32_t old = Chunk_LoadU32(image + operand);
        // With keepMask 0xF0000000, an old word 0xA0000010 and the value 5 give 0xA0000005.
        Chunk_StoreU32(image + operand, (old & keepMask) | (value & ~keepMask));
    }
    return true;
}
