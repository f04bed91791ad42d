#pragma once
// The global object: the object that holds every global variable of the
// scripts as a member slot. Loading the game data creates it; until then (and
// after shutdown releases it) it is null.

class ZQObjectBase;

extern ZQObjectBase* GlobalObject;
