#pragma once
// The collector's root stack.
//
// Compiled code and the runtime push the object they are writing into and
// pop it afterwards; value copies and array writes run the write barrier with
// the top entry as holder. Marking never reads it: collections run only
// between frames' script code. Main thread only.

class ZQObjectBase;

// The deepest the stack grows. Far beyond any real nesting of writes (the
// native stack runs out long before); reaching it means pushes are not being
// popped, which is reported instead of growing without end.
constexpr int GCRoots_MaxDepth = 1 << 20;

// Pushes an entry. False, with nothing pushed, when the stack cannot grow
// (out of memory, or GCRoots_MaxDepth reached): the failure is reported, and
// returns here only while errors are suppressed.
bool GCRoots_Push(ZQObjectBase* object);
// Pops n entries; the depth never goes below 0.
void GCRoots_Pop(int n);
// The top entry, or null when the stack is empty.
ZQObjectBase* GCRoots_Top();
int GCRoots_Depth();

// Keeps an object on the root stack for a scope, so that an error thrown
// while it is being written cannot leave the stack unbalanced. Pops only
// what it pushed: a push that failed leaves the entries below alone.
class GCRootsGuard {
public:
    explicit GCRootsGuard(ZQObjectBase* object) : pushed_(GCRoots_Push(object)) {}
    ~GCRootsGuard()
    {
        if (pushed_) GCRoots_Pop(1);
    }
    GCRootsGuard(const GCRootsGuard&) = delete;
    GCRootsGuard& operator=(const GCRootsGuard&) = delete;

    bool Pushed() const { return pushed_; }

private:
    bool pushed_;
};
