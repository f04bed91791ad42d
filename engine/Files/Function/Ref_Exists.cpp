#include "engine/Files/Function/Ref_Exists.h"

#include <cstring>

#include "engine/Files/Code/Value/RefType.h"
#include "engine/Files/Function/Asset_Names.h"
#include "engine/Files/Function/Function_Data_Structures/DsHandleTables.h"
#include "engine/Files/Function/TimeSource.h"
#include "engine/Files/Object/Instance_Map.h"

namespace {

int32_t DsKindOfTag(int32_t tag)
{
    for (int32_t kind = DS_KIND_MAP; kind <= DS_KIND_PRIORITY; ++kind) {
        if (DsKind_Tag(kind) == tag) return kind;
    }
    return 0;
}

} // namespace

bool Ref_Exists(int32_t typeCode, int32_t index)
{
    const uint32_t family = static_cast<uint32_t>(typeCode) >> 24;
    if (family == 0x01) {
        const char* name = Asset_GetName(index, typeCode & 0xFFFFFF);
        return name != nullptr && std::strcmp(name, "<undefined>") != 0;
    }
    if (family == 0x02) {
        const int32_t kind = DsKindOfTag(typeCode);
        return kind != 0 && DsTable_At(kind, index) != nullptr;
    }
    if (typeCode == REFTYPE_INSTANCE) return index == -4 || FindInstanceById(index) != nullptr;
    if (typeCode == TimeSource_RefType) return TimeSource_Exists(index);
    return true;
}
