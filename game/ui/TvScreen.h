#pragma once
// What the halves of the television's Draw share: the values the event
// computes first, the grey set-up and the second half's entry.

#include "game/kit/Kit.h"

namespace game::level_select {

struct Shared {
    kit::Value frame_time; // real_current_time in 60-per-second frames
    kit::Value wobble;     // a small angle in degrees
    kit::Value prefix, suffix; // the text around every displayed count
    kit::Value entry;      // SaveFile.CanEnterLevel(level_address)
    bool open = false;     // the entry check's success
    kit::Value base_depth;
};

// The grey shader set, its grey amount g (0 keeps colour, 1 fully grey);
// the caller ends it with shader_reset(). In obj_tv_screen.cpp.
void GreySetup(const kit::Value& grey);

// The totals, the selected level's record and the lock text. In
// obj_tv_records.cpp.
void DrawRecords(const Shared& shared);

} // namespace game::level_select
