// Name tables of the layout enumerations in flex panel structs.

#include "engine/Files/UILayer/FlexNode_Names.h"

#include <cstring>

namespace {

// Turns layout enumeration values into their struct names and back, through one small table of
// rows per enumeration. FlexNames_Read and FlexNames_Write both pick their table with Get and scan
// it from the top, so where two rows share a value the earlier one decides what is written.
// Nothing here keeps state between calls.
struct NameRow {
    const char* name;
    int32_t value;
};

// Both stretch and initial stand for 4; stretch comes first, so 4 is written as stretch while
// either name reads as 4. Value 5 has no row, so FlexNames_Write returns null for it.
constexpr NameRow kAlign[] = {{"auto", 0},          {"stretch", 4},       {"center", 2},
                          {"flex-start", 1},    {"flex-end", 3},      {"space-between", 6},
                          {"space-around", 7},  {"space-evenly", 8},  {"initial", 4}};
constexpr NameRow kJustify[] = {{"flex-start", 0},    {"flex-end", 2},     {"center", 1},
                            {"space-between", 3}, {"space-around", 4}, {"space-evenly", 5}};
constexpr NameRow kFlexDirection[] = {{"row", 2}, {"row-reverse", 3}, {"column", 0}, {"column-reverse", 1}};
constexpr NameRow kWrap[] = {{"initial", 0}, {"no-wrap", 0}, {"wrap", 1}, {"wrap-reverse", 2}};
constexpr NameRow kDisplay[] = {{"flex", 0}, {"none", 1}};
constexpr NameRow kDirection[] = {{"ltr", 1}, {"rtl", 2}, {"inherit", 0}};
constexpr NameRow kPositionType[] = {{"static", 0}, {"relative", 1}, {"absolute", 2}};

struct NameTable {
    const NameRow* rows;
    int count;
};

template <int N>
constexpr NameTable Of(const NameRow (&rows)[N])
{
    return {rows, N};
}

NameTable Get(FlexNamesTable table)
{
    switch (table) {
    case FlexNames_Align: return Of(kAlign);
    case FlexNames_Justify: return Of(kJustify);
    case FlexNames_FlexDirection: return Of(kFlexDirection);
    case FlexNames_Wrap: return Of(kWrap);
    case FlexNames_Display: return Of(kDisplay);
    case FlexNames_Direction: return Of(kDirection);
    case FlexNames_PositionType: return Of(kPositionType);
    }
    // A table number outside the enumeration gets no rows, so both searches below run zero times
    // and report no match.
    return {nullptr, 0};
}

} // namespace

bool FlexNames_Read(FlexNamesTable table, const char* name, int32_t* value)
{
    if (name == nullptr) return false;
    const NameTable t = Get(table);
    for (int i = 0; i < t.count; ++i) {
        if (std::strcmp(t.rows[i].name, name) == 0) {
            *value = t.rows[i].value;
            return true;
        }
    }
    return false;
}

const char* FlexNames_Write(FlexNamesTable table, int32_t value)
{
    const NameTable t = Get(table);
    for (int i = 0; i < t.count; ++i)
        if (t.rows[i].value == value) return t.rows[i].name;
    return nullptr;
}
