#pragma once
// What the native views of sequence objects share: how an accessor finds its
// object and its element index, and the text form of a written value.

#include <climits>
#include <cstdint>
#include <string>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;
class ZQObjectBase;

// The element index of an access without one.
constexpr int32_t SequenceView_NoIndex = INT32_MIN;

// The object an accessor runs on.
inline ZQObjectBase* SequenceView_Self(CInstance* self)
{
    return reinterpret_cast<ZQObjectBase*>(self);
}
// A native class whose member table the script views fill in; until then
// an object of it carries the class and prototype names. The prototype is
// made with the first object.
struct SequenceViewClass {
    const char* className;
    const char* prototypeName;
    ZQObjectBase* prototype = nullptr;
};
void SequenceView_Attach(ZQObjectBase* object, SequenceViewClass& view);

// A getter's index is its only argument; a setter's follows the value.
int32_t SequenceView_GetIndex(int argc, RValue* args);
int32_t SequenceView_SetIndex(int argc, RValue* args);
