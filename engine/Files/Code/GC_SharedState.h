#pragma once
// Where the collector state shared with the script objects is declared.
//
// Script objects read and write part of the collector's state while they are
// created, marked and freed: the collection counter and collected generation,
// the generations' index ranges, the mark list, the release lists of the
// collector thread and the removal from the generation maps. The script
// object code declared and defined these itself while the collector did not
// exist yet (ObjectGCHooks.h/.cpp). While that header is still there, its
// declarations and definitions are the ones in use and the collector's files
// only build on them; once it is gone, the collector's own declarations
// (GC_Generation.h, GC_Mark.h, GC_ReleaseLists.h) and definitions take over,
// with the same names and signatures.

#if __has_include("engine/Files/Code/ObjectGCHooks.h")
#define GC_SHARED_STATE_IN_OBJECT_HOOKS 1
#include "engine/Files/Code/ObjectGCHooks.h"
#else
#define GC_SHARED_STATE_IN_OBJECT_HOOKS 0
#endif
