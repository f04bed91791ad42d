#include "engine/Files/Object/Instance_Map.h"

CInstance* FindInstanceById(int32_t)
{
    return nullptr;
}
