#pragma once
// show_debug_message, debug_event, motion_add, gc_collect, gc_enable,
// gc_is_enabled, gc_get_stats, gc_target_frame_time,
// gc_get_target_frame_time, game_get_speed, game_set_speed.

#include <cstddef>

void DebugFunctions_Register();

// Writes a line of length bytes to the DebugConsole: in one piece up to 1024
// bytes, else in pieces of at most 1023 bytes, each ending on a character
// boundary, then the line end.
void DebugMessage_Write(const char* text, size_t length);
