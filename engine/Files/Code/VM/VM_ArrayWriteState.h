#pragma once
// The interpreter's state for nested array writes (a[i][j] = v).
//
// A nested write first reaches the element to write through: the element
// access hands back a reference (a ptr value addressing the element) stamped
// with the reference counter, and remembers the array holding that element as
// the current array-write container, which the final store keeps alive on the
// collector root stack. The interpreter owns this state and grows it; until it
// exists only the element access writes it.

#include <cstdint>

class ZQObjectBase;

// Stamp written into the flags word of each element reference. Start-up seeds
// it from the microsecond clock.
extern uint32_t VM_ReferenceCounter;

// The collector object (array holder) of the array that the last nested
// access reached; null when none.
extern ZQObjectBase* VM_ArrayWriteContainer;
