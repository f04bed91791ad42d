#include "engine/Files/Font/Font_Main.h"

#include <string>
#include <vector>

namespace {

// A slot holds the font's name; an empty slot has none.
struct FontSlot {
    bool live = false;
    std::string name;
};

std::vector<FontSlot>& Table()
{
    static std::vector<FontSlot> table;
    return table;
}

} // namespace

int32_t Font_Count()
{
    return static_cast<int32_t>(Table().size());
}

bool Font_Exists(int32_t index)
{
    return index >= 0 && index < Font_Count() && Table()[static_cast<size_t>(index)].live;
}

int32_t Font_AddEmpty(const char* name)
{
    Table().push_back(FontSlot{true, name != nullptr ? name : ""});
    return Font_Count() - 1;
}

bool Font_Delete(int32_t index)
{
    if (!Font_Exists(index)) return false;
    Table()[static_cast<size_t>(index)] = FontSlot{};
    return true;
}

bool Font_Restore(int32_t)
{
    // No font has a game-file definition until fonts load from the data.
    return false;
}

void Font_FreeAll()
{
    Table().clear();
}
