#pragma once
// The names that stand for layout enumerations in flex panel structs. Names
// compare exactly; a reader takes the first row with the name, a writer the
// first row with the value.

#include <cstdint>

enum FlexNamesTable : int32_t {
    FlexNames_Align,
    FlexNames_Justify,
    FlexNames_FlexDirection,
    FlexNames_Wrap,
    FlexNames_Display,
    FlexNames_Direction,
    FlexNames_PositionType,
};

// False, leaving *value alone, for a name the table does not hold.
bool FlexNames_Read(FlexNamesTable table, const char* name, int32_t* value);
// Null for a value the table does not name.
const char* FlexNames_Write(FlexNamesTable table, int32_t value);
