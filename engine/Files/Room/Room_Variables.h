#pragma once
// The built-in variables of rooms, layers and event dispatch: room_first,
// room_last, room_width, room_height, room_caption, room_persistent,
// instance_count, instance_id, layer, on_ui_layer, depth and
// argument_relative. Bound to the registry at start-up (the "Game.." group).

void Room_BindBuiltinVariables();
