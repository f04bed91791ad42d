#include "engine/Files/Object/Object_Main.h"

CObject* Object_Find(int32_t)
{
    return nullptr;
}
