#include "engine/Files/Debug/Debug_Condition.h"

#include <climits>
#include <cstring>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Code/VM/VMBuffer.h"
#include "engine/Files/Code/VM/VM_State.h"
#include "engine/Platform/MemoryManager.h"

bool Debug_RuntimeErrorFlag = false;
int32_t g_DebugPollCount = 0;

RValue Debug_EvaluateCondition(IBuffer* condition)
{
    RValue result;
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
    if (condition == nullptr || condition->m_pData == nullptr || condition->m_Position >= condition->m_Size) {
        return result;
    }
    const uint32_t bytes = (condition->m_Size - condition->m_Position) & ~3u;
    if (bytes == 0) return result;

    // A unit of its own over a copy of the words: the buffer frees it.
    CCode unit(INT32_MAX, 0);
    auto* words = static_cast<uint32_t*>(MemoryManager_Alloc(bytes, "Files/Debug/Debug_Condition", __LINE__, false));
    if (words == nullptr) return result;
    std::memcpy(words, condition->m_pData + condition->m_Position, bytes);
    unit.vm = new VMBuffer();
    unit.vm->code = words;
    unit.vm->size = static_cast<int32_t>(bytes);
    unit.name = "<breakpoint condition>";

    CCode* running = VM_RunningCode();
    CInstance* self = nullptr;
    CInstance* other = nullptr;
    (void)running;
    if (ZQObjectBase* runningSelf = VM_RunningSelf()) self = reinterpret_cast<CInstance*>(runningSelf);
    other = self;

    ErrorSuppressionGuard suppress;
    try {
        unit.Execute(self, other, &result, nullptr, 0, nullptr);
    } catch (const ZQQVLException&) {
        Debug_RuntimeErrorFlag = true;
    }
    if (suppress.ErrorSeen()) Debug_RuntimeErrorFlag = true;
    return result;
}

void Debug_WriteString(IBuffer* buffer, const char* text)
{
    if (buffer == nullptr) return;
    if (text == nullptr) text = "<null>";
    RValue length;
    length.flags = 0;
    length.InitReal(static_cast<double>(std::strlen(text) + 1));
    buffer->Write(eBuffer_U32, &length);
    buffer->WriteString(text);
}
