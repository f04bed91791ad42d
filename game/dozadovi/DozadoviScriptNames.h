#pragma once
// Names the script handling shares: the parser's statics holding the
// glyph data's shaping tables (Arabic forms and joining, Thai mark sets)
// and the Devanagari step's statics holding the Krutidev tables.

#include "game/dozadovi/Dozadovi.h"

namespace game::dz::scripts {

inline const Var _arabic_isolated_map{"_arabic_isolated_map"};
inline const Var _arabic_initial_map{"_arabic_initial_map"};
inline const Var _arabic_medial_map{"_arabic_medial_map"};
inline const Var _arabic_final_map{"_arabic_final_map"};
inline const Var _arabic_join_prev_map{"_arabic_join_prev_map"};
inline const Var _arabic_join_next_map{"_arabic_join_next_map"};
inline const Var _thai_base_map{"_thai_base_map"};
inline const Var _thai_base_ascender_map{"_thai_base_ascender_map"};
inline const Var _thai_base_descender_map{"_thai_base_descender_map"};
inline const Var _thai_top_map{"_thai_top_map"};
inline const Var _thai_lower_map{"_thai_lower_map"};
inline const Var _thai_upper_map{"_thai_upper_map"};

inline const Var _krutidev_lookup_map{"_krutidev_lookup_map"};
inline const Var _krutidev_matra_lookup_map{"_krutidev_matra_lookup_map"};

// A Krutidev code k is stored as k plus this in a glyph row, as a Krutidev
// font stores its glyphs.
inline constexpr int64_t KRUTIDEV_CODE_OFFSET = DOZADOVI_KRUTIDEV_OFFSET;

} // namespace game::dz::scripts
