/*
 * Looks reference types up in one constant table, by name or by code, and turns a packed asset
 * index into a ref value. Both lookups scan the rows from the top and fall back to a fixed answer,
 * so an unknown name or code is an ordinary result.
 */
#include "engine/Files/Code/Value/RefType.h"

#include <cstring>

#include "engine/Files/Code/Value/RValue.h"

namespace {

struct RefTypeRow {
    const char* name;
    int32_t code;
};

// The bound must equal the number of rows: a spare one would have a null name, which strcmp must
// not get.
constexpr RefTypeRow kRefTypes[32] = {
    {"instance", 0x4000001},
    {"ds_list", 0x2000001},
    {"ds_map", 0x2000002},
    {"ds_grid", 0x2000004},
    {"ds_queue", 0x2000008},
    {"ds_stack", 0x2000010},
    {"ds_priority", 0x2000020},
    {"object", 0x1000000},
    {"sprite", 0x1000001},
    {"sound", 0x1000002},
    {"room", 0x1000003},
    {"path", 0x1000004},
    {"script", 0x1000005},
    {"font", 0x1000006},
    {"timeline", 0x1000007},
    {"shader", 0x1000008},
    {"sequence", 0x1000009},
    {"animcurve", 0x100000a},
    {"particle_system_resource", 0x100000b},
    {"dbgref", 0x4000002},
    {"particle_system_instance", 0x4000004},
    {"particle_emitter", 0x4000008},
    {"particle_type", 0x4000010},
    {"buffer", 0x8000001},
    {"vertex_buffer", 0x8000002},
    {"vertex_format", 0x8000003},
    {"surface", 0x8000004},
    {"time_source", 0x8000005},
    {"layer", 0x8000006},
    {"flexpanel", 0x8000007},
    {"tilemap", 0x100000c},
    {"tileset", 0x100000d},
};

} // namespace

int32_t RefType_FromName(const char* name)
{
    if (name == nullptr) return -1;
    for (const RefTypeRow& row : kRefTypes) {
        if (std::strcmp(row.name, name) == 0) return row.code;
    }
    return -1;
}

const char* RefType_GetName(int32_t code)
{
    for (const RefTypeRow& row : kRefTypes) {
        if (row.code == code) return row.name;
    }
    return "unknown";
}

void RValue::InitAssetRef(int32_t assetIndex)
{
    // Unsigned, so the shift brings in zeros. For 0x01000005 the type is 1 and the index 5, giving
    // code 0x1000001 (sprite) and payload 0x0100000100000005. Types 14 and 15 map to
    // runtime-object codes instead of asset codes.
    const uint32_t bits = static_cast<uint32_t>(assetIndex);
    const uint32_t assetType = bits >> 24;
    int32_t code;
    if (assetType == 14) {
        code = REFTYPE_INSTANCE;
    } else if (assetType == 15) {
        code = REFTYPE_PARTICLE_SYSTEM_INSTANCE;
    } else {
        code = REFTYPE_ASSET_BASE + static_cast<int32_t>(assetType);
    }
    kind = KIND_REF;
    v64 = static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(code)) << 32) | (bits & 0xFFFFFFu));
}
