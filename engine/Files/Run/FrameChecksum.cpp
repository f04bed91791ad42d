/*
 * Reduces the state of the current room to one 32-bit number and logs it per frame.
 * FrameChecksum_Compute walks the active instances, serialises each into a StateBytes buffer and
 * hashes the bytes. PutValue and PutMembers call each other to follow nested arrays and structs,
 * with a depth count that stops the recursion. The log functions share Log, which is null while no
 * log is open.
 */
#include "engine/Files/Run/FrameChecksum.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Arrays and structs nested deeper than this count by their kind alone, so
// a value that holds itself ends.
constexpr int kMaxDepth = 4;

FILE* Log = nullptr;

class StateBytes {
public:
    // Appends the raw bytes of the value, so T must be a plain type without padding, whose bytes
    // would be arbitrary.
    template <typename T>
    void Put(const T& value)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes_.insert(bytes_.end(), p, p + sizeof(T));
    }

    // The length in front keeps neighbouring texts apart: "ab" then "c" gives other bytes than "a"
    // then "bc". Null counts as an empty text.
    void PutText(const char* text)
    {
        const uint32_t length = text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0;
        Put(length);
        if (length > 0) bytes_.insert(bytes_.end(), text, text + length);
    }

    void PutValue(const RValue& value, int depth)
    {
        const uint32_t kind = value.Kind();
        // Written first, so values of different kinds with equal bits still differ.
        Put(kind);
        switch (kind) {
        case KIND_NUMBER:
        case KIND_BOOL:
        case KIND_INT32:
        case KIND_INT64:
        case KIND_REF:
            Put(value.v64);
            break;
        case KIND_STRING:
            PutText(RValueString::Text(value.pStr));
            break;
        case KIND_ARRAY:
            // At depth 4 not even the length is written, so changes nested that deep do not show
            // in the checksum.
            if (value.pArray == nullptr || depth >= kMaxDepth) break;
            Put(value.pArray->length);
            for (int32_t i = 0; i < value.pArray->length; ++i) PutValue(value.pArray->elements[i], depth + 1);
            break;
        case KIND_STRUCT:
            if (value.pObj == nullptr) break;
            // An instance is named by its id instead of being followed; active instances write
            // their own members in FrameChecksum_Compute.
            if (value.pObj->m_Kind == ZQOBJECT_KIND_INSTANCE) {
                Put(Object_AsInstance(value.pObj)->m_ID);
            } else if (depth < kMaxDepth) {
                PutMembers(value.pObj, depth + 1);
            }
            break;
        default:
            // Pointers and the like differ between runs: the kind stands for them.
            break;
        }
    }

    void PutMembers(ZQObjectBase* object, int depth)
    {
        std::vector<std::pair<int32_t, const RValue*>> members;
        if (object->varMap != nullptr) {
            for (int32_t i = 0; i < object->varMap->Capacity(); ++i) {
                const SlotMap::Cell* cell = object->varMap->CellAt(i);
                if (SlotMap::IsUsed(*cell) && cell->value != nullptr) members.emplace_back(cell->key, cell->value);
            }
        }
        // Cells come in the map's storage order, which can depend on how it was filled. Sorting by
        // slot makes equal contents give equal bytes.
        std::sort(members.begin(), members.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        Put(static_cast<uint32_t>(members.size()));
        for (const auto& [slot, cell] : members) {
            Put(slot);
            PutValue(*cell, depth);
        }
    }

    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

} // namespace

uint32_t FrameChecksum_Compute()
{
    const CRoom* room = CurrentRoom;
    if (room == nullptr) return 0;
    StateBytes state;
    // The list is circular through its sentinel, so an empty list ends at once.
    for (const InstanceLink* link = room->m_Active.sentinel.next; link != &room->m_Active.sentinel; link = link->next) {
        CInstance* instance = link->instance;
        state.Put(instance->m_ID);
        state.Put(instance->i_objectindex);
        state.Put(instance->i_x);
        state.Put(instance->i_y);
        state.PutMembers(Instance_AsObject(instance), 0);
    }
    const std::vector<uint8_t>& bytes = state.Bytes();
    return Hash_Murmur3(bytes.data(), bytes.size(), 0);
}

void FrameChecksum_Open()
{
    // Closes any earlier log, so reopening does not leak the file handle.
    FrameChecksum_Close();
    char* name = Env_GetUTF8(FrameChecksum_EnvironmentVariable);
    if (name == nullptr) return;
    if (name[0] != '\0') {
        Log = std::fopen(name, "w");
        if (Log == nullptr) DebugConsole.Output("Unable to open the frame checksum log %s\n", name);
    }
    MemoryManager_Free(name);
}

void FrameChecksum_Close()
{
    if (Log != nullptr) std::fclose(Log);
    Log = nullptr;
}

bool FrameChecksum_IsOpen()
{
    return Log != nullptr;
}

void FrameChecksum_AfterFrame(int64_t frame)
{
    if (Log == nullptr) return;
    // Frame 12 with checksum 0xAB is logged as "12 000000ab".
    std::fprintf(Log, "%" PRId64 " %08x\n", frame, FrameChecksum_Compute());
    // Flushing each line keeps the frames already logged if the program then crashes.
    std::fflush(Log);
}
