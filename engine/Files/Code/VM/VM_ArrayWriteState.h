#pragma once
// The interpreter's state for nested array writes (a[i][j] = v).
//
// A nested write first reaches the element to write through: the element
// access hands back a reference (a ptr value addressing the element) stamped
// with the reference counter, and remembers the array holding that element as
// the current array-write container, which the final store keeps alive on the
// collector root stack.
//
// A reference is only ever followed through VM_FollowArrayReference: the
// array it points into may have grown (and moved its elements) since it was
// made, so each new reference is recorded with its array and index, and
// following it gives the element where it is now.

#include <cstdint>

class ZQObjectBase;
struct RValue;

// Stamp written into the flags word of each element reference; every new
// reference takes the next one. Start-up seeds it from the microsecond clock.
extern uint32_t VM_ReferenceCounter;

// The collector object (array holder) of the array that the last nested
// access reached; null when none.
extern ZQObjectBase* VM_ArrayWriteContainer;

// Records a new reference to element index of the array whose holder is
// given; returns the stamp to write into the reference's flags word.
uint32_t VM_RecordArrayReference(ZQObjectBase* holder, int32_t index);

// The element a reference (a ptr value with a recorded stamp) addresses
// now, or null when the reference is unknown or its array no longer holds
// the element.
RValue* VM_FollowArrayReference(const RValue& reference);

// Forgets every recorded reference (tests, restart).
void VM_ClearArrayReferences();
