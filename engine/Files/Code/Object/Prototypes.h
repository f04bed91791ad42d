#pragma once
// The root prototype of script-language structs: class "struct", object kind
// 29, extensible, no prototype of its own, the ordinary member hooks, and one
// member "toString" (flags 6) holding a native function object that runs
// Struct_ToText. The global object and every struct made by JS_NewObject
// have it as prototype. It is made once, on first use, and kept alive in the
// root container. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class ZQObjectBase;

// The root prototype (made when missing).
ZQObjectBase* Prototypes_InitRoot();
// result (holding nothing) becomes a new empty struct: extensible, class
// "struct", the ordinary hooks, the root prototype as prototype.
void JS_NewObject(RValue* result);

// The variable slots of "toString" and "length", resolved when the root
// prototype is made (-1 before).
int32_t Prototypes_ToStringSlot();
int32_t Prototypes_LengthSlot();

// The game data may rebuild the variable-name table after the root prototype
// was made (the variable chunk starts it afresh): the members the root
// prototype and its "toString" function hold move to the slots their names
// have now, so no script variable can alias them. Nothing when the slots are
// still right. Prototypes_InitRoot runs it as well.
void Prototypes_RebindNames();

// Moves an own member from one slot to another (value and flags), replacing
// a member already at the new slot; nothing when the slots are equal or the
// member is absent. For objects made before the variable-name table was
// rebuilt.
void Prototypes_MoveMember(ZQObjectBase* object, int32_t from, int32_t to);
// The same for several members at once, so a member may move to a slot
// another one leaves.
struct SlotMove {
    int32_t from;
    int32_t to;
};
void Prototypes_MoveMembers(ZQObjectBase* object, const SlotMove* moves, int32_t count);

// Forgets the root prototype (game end, together with the root container);
// the next use makes a new one.
void Prototypes_ReleaseRoot();
