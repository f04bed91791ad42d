#pragma once
// The shared prototypes of script objects, each made once on first use and
// kept alive in the root container: the struct prototype ("___struct___")
// and the instance prototype ("[[Instance]]"). The struct prototype holds a
// "toString" member (flags 6): a native function object running the struct
// text routine. Native engine classes keep their own prototypes
// (ZQObjectBase::SetupNativeClass).

#include "engine/Files/Code/Object/ObjectBase.h"

ZQObjectBase* Object_GetStructPrototype();
ZQObjectBase* Object_GetInstancePrototype();

// Forgets the shared prototypes and the native classes' ones (game end,
// shutdown: the root container that keeps them is released); they are made
// again on next use.
void Object_ReleaseSharedPrototypes();
