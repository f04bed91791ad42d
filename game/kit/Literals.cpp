// Struct literals and the compiler-support built-ins that array literals and
// `new` call.

#include "game/kit/Literals.h"

#include <algorithm>
#include <vector>

#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/Prototypes.h"

namespace kit {

namespace {

// The member flags struct literals give their members (those of the
// "@@NewObject@@" built-in).
constexpr uint32_t kLiteralMemberFlags = 7;

} // namespace

namespace detail {
const Builtin NewQVLArray{"@@NewQVLArray@@"};
const Builtin NewQVLObject{"@@NewQVLObject@@"};

FunctionStatics* StaticsRecords = nullptr;
uint32_t StaticsRecordCount = 0;

FunctionStatics* StaticsRecord(int32_t id)
{
    if (id < FunctionId_FirstScript) return nullptr;
    // Grown only as functions first ask, and never shrunk: a record found
    // again under a later load is told apart by its generation.
    static std::vector<FunctionStatics> records;
    const size_t index = static_cast<size_t>(id - FunctionId_FirstScript);
    if (index >= records.size()) {
        records.resize(std::max(index + 1, records.size() * 2));
        StaticsRecords = records.data();
        StaticsRecordCount = static_cast<uint32_t>(records.size());
    }
    return &records[index];
}
} // namespace detail

Value Struct(std::initializer_list<Field> fields)
{
    Value out;
    JS_NewObject(&out.v);
    ZQObjectBase* object = out.v.pObj;
    GCRootsGuard root(object);
    for (const Field& field : fields) {
        if (field.name.slot() < 0) {
            ReportRuntimeError("variable %s has no slot: the game's references are not bound", field.name.name());
            continue;
        }
        object->SetSlotValue(field.name.slot(), &field.value.v, kLiteralMemberFlags);
    }
    return out;
}

} // namespace kit
