#pragma once
// The collector's root stack.
//
// Compiled code and the runtime push the object they are writing into and
// pop it afterwards; value copies and array writes run the write barrier with
// the top entry as holder. Marking never reads it: collections run only
// between frames' script code. Main thread only.

class ZQObjectBase;

void GCRoots_Push(ZQObjectBase* object);
// Pops n entries; the depth never goes below 0.
void GCRoots_Pop(int n);
// The top entry, or null when the stack is empty.
ZQObjectBase* GCRoots_Top();
int GCRoots_Depth();

// Keeps an object on the root stack for a scope, so that an error thrown
// while it is being written cannot leave the stack unbalanced.
class GCRootsGuard {
public:
    explicit GCRootsGuard(ZQObjectBase* object) { GCRoots_Push(object); }
    ~GCRootsGuard() { GCRoots_Pop(1); }
    GCRootsGuard(const GCRootsGuard&) = delete;
    GCRootsGuard& operator=(const GCRootsGuard&) = delete;
};
