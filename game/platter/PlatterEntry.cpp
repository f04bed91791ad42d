/*
 * Reads single members of a configuration entry and searches its member names for one outside a
 * given key list, keeping no state between calls.
 */
#include "game/platter/PlatterEntry.h"
#include "game/platter/PlatterNames.h"

#include <cstring>

namespace game {

kit::Value PlatterField(const kit::Value& entry, const kit::ConstString& name)
{
    using namespace kit;
    using namespace platter;
    return variable_struct_get(entry, name);
}

kit::Value PlatterUnsupportedKey(const kit::Value& entry, std::initializer_list<const char*> allowed)
{
    using namespace kit;
    using namespace platter;
    const Value names = struct_get_names(entry);
    const int32_t count = array_length(names).Int();
    for (int32_t i = 0; i < count; ++i) {
        const Value name = names[i];
        bool known = false;
        // The match is exact and case-sensitive: "Gain" does not pass for "gain", and an empty
        // list rejects the entry's first name.
        for (const char* key : allowed) known = known || std::strcmp(name.Text(), key) == 0;
        if (!known) return name;
    }
    return undefined;
}

} // namespace game
