#include "game/platter/PlatterEntry.h"

#include <cstring>

namespace game {

namespace {

using namespace kit;

Builtin variable_struct_get{"variable_struct_get"};
Builtin struct_get_names{"struct_get_names"};
Builtin array_length{"array_length"};

} // namespace

Value PlatterField(const Value& entry, const ConstString& name)
{
    return variable_struct_get(entry, name);
}

Value PlatterUnsupportedKey(const Value& entry, std::initializer_list<const char*> allowed)
{
    const Value names = struct_get_names(entry);
    const int32_t count = array_length(names).Int();
    for (int32_t i = 0; i < count; ++i) {
        const Value name = names[i];
        bool known = false;
        for (const char* key : allowed) known = known || std::strcmp(name.Text(), key) == 0;
        if (!known) return name;
    }
    return undefined;
}

} // namespace game
