#pragma once
// The global object: the object that holds every global variable of the
// scripts as a member slot. Loading the game data creates it (the variables'
// Variable_Global_CreateObject); until then (and after shutdown releases it)
// it is null. The core reads it for global lookups, method calls and the
// collector's roots. Main thread only.

class ZQObjectBase;

extern ZQObjectBase* GlobalObject;

// The global object's member that keeps the root container (the prototypes
// and the native objects that must stay alive) reachable.
constexpr const char* GlobalObject_ContainerMember = "@@ObjectContainer@@";
