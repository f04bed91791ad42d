#pragma once
// The root that keeps a fuzz target's small world alive across collections:
// a struct in the oldest generation, made a root of it, that holds the root
// container (and through it the instances and the shared prototypes) and
// whatever else hold() hangs on it. A full collection after each input then
// frees only what the input made.

#include <functional>

#include "engine/Files/Code/Collector/GC.h"
#include "engine/Files/Code/Collector/GC_Generation.h"
#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Object/ObjectContainer.h"
#include "engine/Files/Code/Registry/Code_Variable.h"

// The container is held under containerName; what hold() makes is made in
// the oldest generation too.
inline void FuzzRoots_Make(const char* containerName, const std::function<void(ZQObjectBase* root)>& hold = {})
{
    GC_Stop();
    GC_Reset();
    GC_SetNewObjectGeneration(4);
    ZQObjectBase* root = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
    GCRootsGuard keep(root);
    if (hold) hold(root);
    ZQObjectBase* container = ObjectContainer_GetRoot();
    GC_SetNewObjectGeneration(0);
    GC_AddRoot(GC_GetGeneration(4), root);
    root->SetSlotObject(Code_Variable_FindOrAdd(containerName), container, 0);
}
