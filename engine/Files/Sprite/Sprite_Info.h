#pragma once
// sprite_get_info: a new struct that describes a sprite for scripts; the
// result stays as the caller set it for a value that names no sprite.

struct RValue;
class CInstance;

void F_SpriteGetInfo(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
