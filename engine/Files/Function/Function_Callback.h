#pragma once
// A callable argument of a built-in (a method value, or a number or script
// ref naming a function), held for as long as the built-in calls it.
//
// The holder keeps its own reference, so a callback that overwrites the
// variable it came from still runs to the end of the walk. Main thread only.

#include "engine/Files/Code/Value/ScopedRValue.h"

class CInstance;

// Whether a value is callable as scripts pass functions: a method value, a
// script ref, or a number naming a script. A plain number below the script
// ids is no function here even when it happens to be a built-in's index
// (compiled code passes true as 1, and an index is just a number).
bool Function_ValueIsCallable(const RValue& value);

class BuiltinCallback {
public:
    // Reports "%s :: argument %d is neither a method or a function" (the
    // running built-in's name, index i) unless args[i] can be called.
    BuiltinCallback(RValue* args, int i, CInstance* self, CInstance* other);
    BuiltinCallback(const BuiltinCallback&) = delete;
    BuiltinCallback& operator=(const BuiltinCallback&) = delete;

    bool Valid() const { return valid_; }

    // Calls with argc values (the caller keeps them); result must hold
    // nothing. False when an exception is unwinding after the call: the
    // built-in stops calling and returns.
    bool Call(RValue* result, int argc, RValue* args);

    // Call, then the result's truth (a number above 0.5, true, ...).
    bool Test(int argc, RValue* args, bool* truth);

private:
    ScopedRValue method_;
    CInstance* self_;
    CInstance* other_;
    bool valid_ = false;
};
