#include "engine/Files/Object/Object_Names.h"

const char* Object_GetName(int32_t) { return "<undefined>"; }

const char* TimeLine_GetName(int32_t) { return "<undefined>"; }
