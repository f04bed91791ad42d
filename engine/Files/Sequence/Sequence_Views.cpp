// Helpers shared by the native views of sequence objects.

#include "engine/Files/Sequence/Sequence_Views.h"

#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Platform/MemoryManager.h"

int32_t SequenceView_GetIndex(int argc, RValue* args)
{
    return argc >= 1 ? RValue_ToInt32(&args[0]) : SequenceView_NoIndex;
}

int32_t SequenceView_SetIndex(int argc, RValue* args)
{
    return argc >= 2 ? RValue_ToInt32(&args[1]) : SequenceView_NoIndex;
}

std::string SequenceView_TextOf(const RValue* value)
{
    char* start = nullptr;
    char* write = nullptr;
    int32_t capacity = 0;
    RValue_ToText(value, &write, &start, &capacity);
    std::string text = start != nullptr ? start : "";
    MemoryManager_Free(start);
    return text;
}
