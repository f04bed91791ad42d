#include "engine/Files/Object/Object_Names.h"

#include "engine/Files/Object/Object_Main.h"

const char* Object_GetName(int32_t objectIndex)
{
    const CObject* object = Object_Find(objectIndex);
    return object != nullptr ? object->GetName() : "<undefined>";
}
