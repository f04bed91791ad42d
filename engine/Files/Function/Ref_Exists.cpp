/*
 * Answers purely by lookup: Ref_Exists takes the top byte of the type code as a family, asks the
 * asset names, the data-structure tables or the instance map directly, and hands families 0x04 and
 * 0x08 to HandleExists, which picks a table by the full type code. Nothing is cached here, so an
 * answer holds only until those tables next change.
 */
#include "engine/Files/Function/Ref_Exists.h"

#include <cstring>

#include "engine/Files/Buffer/Buffer_Manager.h"
#include "engine/Files/Buffer/VertexBuffer.h"
#include "engine/Files/Buffer/VertexFormat.h"
#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Debug/DebugView_Refs.h"
#include "engine/Files/Code/Registry/Asset_Names.h"
#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "engine/Files/Function/TimeSource.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Object/Instance_Map.h"
#include "engine/Files/Particle/Particle_Arguments.h"
#include "engine/Files/Particle/ParticleSystem_Table.h"
#include "engine/Files/Particle/Particle_Types.h"
#include "engine/Files/UILayer/FlexNode.h"

namespace {

// The top byte must stay 0x04 or 0x08, or Ref_Exists would not route surfaces to HandleExists.
constexpr int32_t RefType_Surface = 0x8000004;

// Inverts DsKind_Tag by trying each kind in turn, so a kind numbered outside this range would have
// its references reported as gone. 0 means no kind matched.
int32_t DsKindOfTag(int32_t tag)
{
    for (int32_t kind = DS_KIND_MAP; kind <= DS_KIND_PRIORITY; ++kind) {
        if (DsKind_Tag(kind) == tag) return kind;
    }
    return 0;
}

int32_t VertexBufferSlots()
{
    int32_t capacity = 0;
    VertexBuffer_CountLive(nullptr, &capacity);
    return capacity;
}

// The runtime-object and engine-resource handles: an index into a table
// exists when it lies below the table's count; kinds addressed by ids from a
// counter exist when their table holds the id.
bool HandleExists(int32_t typeCode, int32_t index)
{
    // Must precede the switch: the vertex format case casts to unsigned, where -1 would become
    // 4294967295.
    if (index < 0) return false;
    switch (typeCode) {
    case REFTYPE_DBGREF: return index < DebugVariableRef_Count();
    case RefType_ParticleSystem: return index < ParticleSystem_SlotCount();
    case RefType_ParticleType: return index < ParticleType_SlotCount();
    case REFTYPE_BUFFER: return index < Buffer_GetCapacity();
    case REFTYPE_VERTEX_BUFFER: return index < VertexBufferSlots();
    case REFTYPE_VERTEX_FORMAT: return VertexFormat_Find(static_cast<uint32_t>(index)) != nullptr;
    case RefType_Surface: return GR_Surface_Exists(index);
    case TimeSource_RefType: return TimeSource_Exists(index);
    case RefType_FlexPanel: return index < FlexNode_NextHandle();
    // Emitters are numbered within their system and layers within their
    // room: no engine-wide table bounds them.
    default: return true;
    }
}

} // namespace

bool Ref_Exists(int32_t typeCode, int32_t index)
{
    // Shifted as unsigned so that a set top bit is not sign-extended; 0x8000004 gives 0x08.
    const uint32_t family = static_cast<uint32_t>(typeCode) >> 24;
    if (family == 0x01) {
        // The low 24 bits carry the asset type: 0x01000005 asks for type 5.
        const char* name = Asset_GetName(index, typeCode & 0xFFFFFF);
        return name != nullptr && std::strcmp(name, "<undefined>") != 0;
    }
    if (family == 0x02) {
        const int32_t kind = DsKindOfTag(typeCode);
        return kind != 0 && DsTable_At(kind, index) != nullptr;
    }
    if (typeCode == REFTYPE_INSTANCE) return index == -4 || FindInstanceById(index) != nullptr;
    if (family == 0x04 || family == 0x08) return HandleExists(typeCode, index);
    return true;
}
