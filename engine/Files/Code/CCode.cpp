/*
 * Puts each new code object at the head of a global list and takes it off again on destruction, so
 * a search by index meets the newest first.
 */
#include "engine/Files/Code/CCode.h"

CCode* Code_ListHead = nullptr;
int32_t Code_ListCount = 0;

CCode::CCode(int32_t codeIndex, uint8_t kindByte)
    : kind(1 + kindByte),
      index(codeIndex & 0x7FFFFFFF),
      flags(static_cast<uint32_t>(codeIndex) & 0x80000000u)
{
    value.flags = 0;
    value.SetUnset();
    next = Code_ListHead;
    Code_ListHead = this;
    ++Code_ListCount;
}

CCode::~CCode()
{
    value.Free();
    if (detached != 0) return;
    for (CCode** link = &Code_ListHead; *link != nullptr; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            --Code_ListCount;
            break;
        }
    }
}

// Expects an index without bit 31, which the constructor moves into flags: 0x80000005 is stored as
// index 5.
CCode* Code_FindInList(int32_t codeIndex)
{
    for (CCode* code = Code_ListHead; code != nullptr; code = code->next) {
        if (code->index == codeIndex) return code;
    }
    return nullptr;
}
