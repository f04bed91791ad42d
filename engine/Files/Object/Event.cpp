/*
 * Makes an event's code unit from the game data and runs it. LoadCode finds the first action's
 * code index and stores a new CCode in m_pCode, which Execute later runs with argument_relative
 * cleared. Scope objects restore the flag and free the result even when the handler throws.
 */
#include "engine/Files/Object/Event.h"

#include "engine/Files/Code/VM/CCode.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Run/Chunk_Support.h"
#include "engine/Files/Run/GameData.h"
#include "engine/Files/Code/Compiled/CompiledGame.h"

namespace {

// Puts argument_relative back however the handler is left.
class RelativeFlagScope {
public:
    RelativeFlagScope() : saved_(EventContext.relative) { EventContext.relative = false; }
    ~RelativeFlagScope() { EventContext.relative = saved_; }
    RelativeFlagScope(const RelativeFlagScope&) = delete;
    RelativeFlagScope& operator=(const RelativeFlagScope&) = delete;

private:
    bool saved_;
};

// Releases a value however the handler is left.
struct ResultValue {
    RValue value{};
    ResultValue() { value.kind = KIND_UNDEFINED; }
    ~ResultValue() { value.Free(); }
};

} // namespace

CEvent::~CEvent()
{
    delete m_pCode;
}

bool CEvent::Execute(CInstance* self, CInstance* other)
{
    RelativeFlagScope relative;
    if (m_pCode != nullptr) {
        ResultValue result;
        Code_ExecuteChecked(self, other, m_pCode, &result.value, 1);
    }
    return true;
}

int32_t Event_ActionListCodeIndex(uint32_t actionListOffset)
{
    uint32_t count = 0;
    uint32_t first = 0;
    // A failed read counts as an absent list. For a list at 1000, the count is read at 1000, the
    // first record's offset at 1004, and the code index 32 bytes into that record.
    if (actionListOffset == 0 || !GameData_ReadU32(actionListOffset, &count) || count == 0) return -1;
    if (!GameData_ReadU32(uint64_t{actionListOffset} + 4, &first) || first == 0) return -1;
    uint32_t index = 0;
    if (!GameData_ReadU32(uint64_t{first} + EventAction_CodeIndexAt, &index)) return -1;
    return static_cast<int32_t>(index);
}

bool CEvent::LoadCode(uint32_t actionListOffset)
{
    const int32_t codeIndex = Event_ActionListCodeIndex(actionListOffset);
    if (codeIndex == -1) return true;
    if (CompiledGame_Get() == nullptr && !GameData_HasCodeChunk()) return true;
    // The old unit goes first, so loading twice does not leak it.
    delete m_pCode;
    m_pCode = new CCode(codeIndex, 0);
    return true;
}
