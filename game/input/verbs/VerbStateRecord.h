#pragma once
// The names the verb state snapshot and record sources share: the snapshot
// struct's fields, their statics, and the buffer types of the record.

#include "game/kit/Calls.h"
#include "game/kit/Variables.h"

namespace game::input {

// The snapshot struct.
inline const kit::Var prevHeld{"prevHeld"};
inline const kit::Var held{"held"};
inline const kit::Var valueRaw{"valueRaw"};
inline const kit::Var valueClamp{"valueClamp"};
inline const kit::Var duration{"duration"};

// Functions' statics.
inline const kit::Var _funcGenerate{"_funcGenerate"};
inline const kit::Var _staticArray{"_staticArray"};
inline const kit::Var _length{"_length"};

inline const kit::Builtin buffer_write{"buffer_write"};

// The engine's buffer types the record is written in.
inline constexpr double kRecordU16 = 3;    // the verb count
inline constexpr double kRecordS32 = 6;    // frames since the last press
inline constexpr double kRecordF32 = 8;    // the raw and clamped values
inline constexpr double kRecordBool = 10;  // the previous frame's held state
inline constexpr double kRecordText = 11;  // header and footer, ended by a zero byte

// The record's header and footer texts.
inline constexpr const char* kRecordHeader = "<PWP";
inline constexpr const char* kRecordFooter = ">";

} // namespace game::input
