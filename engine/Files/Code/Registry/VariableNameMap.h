#pragma once
// Map from NUL-terminated name texts to 32-bit values (variable slots), keyed
// by the 32-bit MurmurHash3 (x86, seed 0) of the text's bytes. The map points
// to the texts without owning them. Other tables keyed by names reuse it.

#include <cstdint>
#include <cstring>

#include "engine/Files/Support/Hash_Murmur3.h"
#include "engine/Platform/RobinHoodMap.h"

struct VariableNamePolicy {
    static uint32_t Hash(const char* key) { return Hash_Murmur3(key, std::strlen(key), 0); }
    static bool Equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
    static constexpr bool TrackLongestProbe = true;
};

using VariableNameMap = RobinHoodMap<const char*, int32_t, VariableNamePolicy>;
