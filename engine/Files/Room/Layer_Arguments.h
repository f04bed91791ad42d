#pragma once
// How the layer built-ins read a layer argument, in the target room: a
// string names the first layer whose name equals it ignoring case; any
// other value is a layer reference (or a plain number taken as a layer id),
// read without a range test. Null when there is no room or no such layer.
// Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CRoom;
struct CLayer;

constexpr int32_t RefType_Layer = 0x8000006;
constexpr int32_t RefType_Tilemap = 0x100000C;
constexpr int32_t RefType_Tileset = 0x100000D;
constexpr int32_t RefType_Sprite = 0x1000001;

CLayer* Layer_FromArgument(CRoom* room, const RValue* args, int i);

// Makes result a reference of the type (index 0xFFFFFFFF for -1).
void Result_SetRef(RValue& result, int32_t type, int32_t index);
