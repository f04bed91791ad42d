#include "engine/Files/Debug/Debug_Condition.h"

#include "engine/Files/Debug/Debug_Reply.h"

void Debug_WriteString(IBuffer* buffer, const char* text)
{
    if (buffer == nullptr) return;
    DebugReply_Text(buffer, text);
}
