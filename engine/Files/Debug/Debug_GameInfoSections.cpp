// The object, script, function, room-code, UI-layer and timeline sections of
// the game-info reply.

#include <algorithm>
#include <vector>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Debug/Debug_GameInfo.h"
#include "engine/Files/Debug/Debug_InstanceNames.h"
#include "engine/Files/Debug/Debug_Reply.h"
#include "engine/Files/Object/Event.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Object/Object_Names.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Code/Compiled/Script_Class.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/UILayer/UILayer_Element.h"
#include "engine/Files/UILayer/UILayer_Reader.h"

namespace {

// Event kinds 0 .. 14: every object record carries one count for each.
constexpr int32_t kEventKinds = 15;

struct EventEntry {
    int32_t subkind;
    const CCode* code;
};

void WriteCodeRef(IBuffer* reply, const CCode* code)
{
    DebugReply_U32(reply, static_cast<uint32_t>(code->index));
    DebugReply_U64(reply, Debug_CodeAddress(code));
}

void WriteObject(CObject* object, void* context)
{
    auto* reply = static_cast<IBuffer*>(context);
    DebugReply_U32(reply, static_cast<uint32_t>(object->GetIndex()));
    DebugReply_U32(reply, object->m_Flags);
    DebugReply_U32(reply, static_cast<uint32_t>(object->m_spriteIndex));
    DebugReply_U32(reply, static_cast<uint32_t>(object->m_maskIndex));
    DebugReply_U32(reply, static_cast<uint32_t>(static_cast<int32_t>(object->m_depth)));
    DebugReply_U32(reply, static_cast<uint32_t>(object->m_ParentIndex));
    DebugReply_Text(reply, object->GetName());

    std::vector<EventEntry> kinds[kEventKinds];
    const EventMap& events = object->m_Events;
    for (int32_t i = 0; i < events.Capacity(); ++i) {
        const auto* cell = events.CellAt(i);
        if (!EventMap::IsUsed(*cell)) continue;
        const int32_t kind = static_cast<int32_t>(cell->key >> 32);
        const CEvent* event = cell->value;
        // Inherited events are listed with the object that owns them.
        if (kind < 0 || kind >= kEventKinds || event == nullptr || event->m_pCode == nullptr ||
            event->m_OwnerObjectIndex != object->GetIndex())
            continue;
        kinds[kind].push_back(EventEntry{static_cast<int32_t>(static_cast<uint32_t>(cell->key)), event->m_pCode});
    }
    for (std::vector<EventEntry>& list : kinds) {
        std::sort(list.begin(), list.end(), [](const EventEntry& a, const EventEntry& b) { return a.subkind < b.subkind; });
        DebugReply_U32(reply, static_cast<uint32_t>(list.size()));
        for (const EventEntry& entry : list) {
            DebugReply_U32(reply, static_cast<uint32_t>(entry.subkind));
            WriteCodeRef(reply, entry.code);
            DebugReply_Text(reply, entry.code->name != nullptr && entry.code->name[0] != '\0' ? entry.code->name
                                                                                            : nullptr);
        }
    }
}

} // namespace

void Debug_WriteObjects(IBuffer* reply)
{
    DebugReply_U32(reply, static_cast<uint32_t>(Object_Count()));
    Object_ForEach(WriteObject, reply);
}

void Debug_WriteScripts(IBuffer* reply)
{
    const int32_t count = Script_Count();
    DebugReply_U32(reply, static_cast<uint32_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const CScript* script = Script_Get(i);
        if (script == nullptr) {
            DebugReply_U32(reply, 0xFFFFFFFFu);
            DebugReply_Text(reply, "<unused>");
            continue;
        }
        const CCode* code = script->GetCode();
        if (code == nullptr) {
            DebugReply_U32(reply, 0xFFFFFFFFu);
        } else {
            DebugReply_U32(reply, static_cast<uint32_t>(code->index) & ~CodeIndex_ConstructorBit);
            const uint64_t address = Debug_CodeAddress(code);
            DebugReply_U64(reply, address);
            DebugReply_U64(reply, address != 0 ? address + static_cast<uint64_t>(code->startOffset) : 0);
        }
        DebugReply_Text(reply, script->name);
    }
}

void Debug_WriteFunctionNames(IBuffer* reply)
{
    const int32_t builtins = Function_Count();
    DebugReply_U32(reply, static_cast<uint32_t>(builtins));
    for (int32_t i = 0; i < builtins; ++i) {
        const char* name = nullptr;
        TRoutine routine = nullptr;
        int32_t argCount = 0;
        Function_GetInfo(i, &name, &routine, &argCount);
        DebugReply_Text(reply, name);
    }
    const uint32_t countAt = reply->m_Position;
    DebugReply_S32(reply, 0);
    int32_t named = 0;
    const int32_t scripts = Script_Count();
    for (int32_t i = 0; i < scripts; ++i) {
        const CScript* script = Script_Get(i);
        if (script == nullptr || script->name == nullptr || script->name[0] == '\0') continue;
        DebugReply_S32(reply, i + 100000);
        DebugReply_Text(reply, script->name);
        ++named;
    }
    for (int b = 0; b < 4; ++b) reply->m_pData[countAt + b] = static_cast<uint8_t>(static_cast<uint32_t>(named) >> (8 * b));
}

int32_t Debug_WriteRoomCode(IBuffer* reply)
{
    const int32_t count = Room_Count();
    DebugReply_U32(reply, static_cast<uint32_t>(count));
    int32_t instanceCodes = 0;
    for (int32_t r = 0; r < count; ++r) {
        const CRoom* room = Room_Get(r);
        if (room == nullptr) {
            DebugReply_Text(reply, "");
            DebugReply_U32(reply, 0xFFFFFFFFu);
            DebugReply_U32(reply, 0);
            continue;
        }
        DebugReply_Text(reply, Room_GetName(r));
        if (room->m_CreationCode != nullptr) {
            WriteCodeRef(reply, room->m_CreationCode);
        } else {
            DebugReply_U32(reply, 0xFFFFFFFFu);
        }
        std::vector<std::pair<const CCode*, int32_t>> codes;
        if (const InstanceRecordBlock* block = room->m_pInstanceRecords) {
            for (int64_t i = 0; i < block->count; ++i) {
                const InstanceRecord* record = block->records[i];
                if (record == nullptr || record->creationCode == -1) continue;
                const CCode* code = Code_Get(record->creationCode);
                if (code == nullptr) continue;
                codes.emplace_back(code, record->id);
            }
        }
        DebugReply_U32(reply, static_cast<uint32_t>(codes.size()));
        for (const auto& [code, id] : codes) {
            WriteCodeRef(reply, code);
            DebugReply_Text(reply, Debug_InstanceName(instanceCodes));
            DebugReply_U32(reply, static_cast<uint32_t>(id));
            ++instanceCodes;
        }
    }
    return instanceCodes;
}

namespace {

struct UILayerListing {
    IBuffer* reply;
    int32_t firstName;
    int32_t written;
};

void WriteUILayerInstance(const qv::uilayer::InstanceRecord& instance, void* context)
{
    auto* listing = static_cast<UILayerListing*>(context);
    if (instance.objectIndex < 0 || instance.creationCode == -1) return;
    const CCode* code = Code_Get(instance.creationCode);
    if (code == nullptr || code->index == -1) return;
    WriteCodeRef(listing->reply, code);
    DebugReply_Text(listing->reply, Debug_InstanceName(listing->firstName + listing->written));
    DebugReply_U32(listing->reply, static_cast<uint32_t>(instance.instanceId));
    ++listing->written;
}

} // namespace

void Debug_WriteUILayerCode(IBuffer* reply, int32_t instanceCodesWritten)
{
    const uint32_t countAt = reply->m_Position;
    DebugReply_U32(reply, 0);
    UILayerListing listing{reply, instanceCodesWritten, 0};
    UILayerReader_ForEachInstance(&WriteUILayerInstance, &listing);
    for (int b = 0; b < 4; ++b)
        reply->m_pData[countAt + b] = static_cast<uint8_t>(static_cast<uint32_t>(listing.written) >> (8 * b));
}

void Debug_WriteTimelines(IBuffer* reply)
{
    const int32_t count = TimeLine_Count();
    DebugReply_U32(reply, static_cast<uint32_t>(count));
    for (int32_t t = 0; t < count; ++t) {
        const CTimeLine* timeline = TimeLine_Exists(t) ? TimeLine_Data(t) : nullptr;
        if (timeline == nullptr) {
            DebugReply_Text(reply, "Unused");
            DebugReply_U32(reply, 0);
            continue;
        }
        DebugReply_Text(reply, TimeLine_GetName(t));
        const int32_t moments = timeline->GetMomentCount();
        DebugReply_U32(reply, static_cast<uint32_t>(moments));
        for (int32_t m = 0; m < moments; ++m) {
            DebugReply_U32(reply, static_cast<uint32_t>(timeline->GetMomentTime(m)));
            const uintptr_t action = timeline->GetEvent(m);
            // A script moment has no event code of its own.
            const CEvent* event = action != 0 && (action & 1u) == 0 ? reinterpret_cast<const CEvent*>(action) : nullptr;
            const CCode* code = event != nullptr ? event->m_pCode : nullptr;
            if (code != nullptr) {
                WriteCodeRef(reply, code);
            } else {
                DebugReply_U32(reply, 0xFFFFFFFFu);
                DebugReply_U64(reply, 0);
            }
        }
    }
}
