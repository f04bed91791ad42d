#pragma once
// Typed handles ("ref" values): the table of reference types.
//
// A ref value's payload is (type code << 32) | index. The high byte of a type
// code groups the handles: 0x01 asset kinds (the low 24 bits are the asset
// type number), 0x02 data structures, 0x04 runtime objects, 0x08 engine
// resources.

#include <cstdint>

constexpr int32_t REFTYPE_INSTANCE = 0x4000001;
constexpr int32_t REFTYPE_PARTICLE_SYSTEM_INSTANCE = 0x4000004;
constexpr int32_t REFTYPE_ASSET_BASE = 0x1000000;

// The type code of a name, or -1 when the table has no such name.
int32_t RefType_FromName(const char* name);
// The name of a type code, or "unknown" when the table has no such code.
const char* RefType_GetName(int32_t code);
