#pragma once
// Whether a typed reference still names something, which JSON text checks as
// it reads a reference back (Function/Ref_Exists.h holds the rule): the
// answer needs the tables of buffers, surfaces, instances, particles and the
// rest above the core. The JSON built-ins put the rule in while the program
// starts (Function/Function_Json.cpp); until then, and in a program without
// them, no reference names anything. Main thread only.

#include <cstdint>

struct RefLookupTable {
    bool (*exists)(int32_t typeCode, int32_t index); // Ref_Exists
};

extern RefLookupTable g_RefLookup;
