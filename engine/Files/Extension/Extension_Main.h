#pragma once
// The extension registry: the functions of the game's extension packages,
// addressed by id (script code calls extension function i as 500000 + i).
//
// Until the game data's extension chunk is read here, no package is loaded:
// no name has an id and no id can be called.

#include <cstdint>

struct RValue;
class CInstance;

// The id of the first package function whose external or script name is the
// text, -1 when none.
int32_t Extension_FindFunctionId(const char* name);
// The name of the first function with that id, null when none.
const char* Extension_GetFunctionName(int32_t id);
// Calls extension function id with argc contiguous values; false (nothing
// called) when the id names no callable function.
bool Extension_CallById(CInstance* self, CInstance* other, int32_t id, int argc, RValue* args, RValue* result);
