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
// A getter's index is its only argument; a setter's follows the value.
int32_t SequenceView_GetIndex(int argc, RValue* args);
int32_t SequenceView_SetIndex(int argc, RValue* args);
// The text form of any value.
std::string SequenceView_TextOf(const RValue* value);
