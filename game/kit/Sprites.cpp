// The sprite's origin and size read in place, and the built-ins for every
// other value.

#include "game/kit/Sprites.h"

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "game/kit/Calls.h"

namespace kit {

namespace {

const Builtin x_offset_b{"sprite_get_xoffset"}, y_offset_b{"sprite_get_yoffset"}, width_b{"sprite_get_width"},
    height_b{"sprite_get_height"}, speed_b{"sprite_get_speed"};

// A reference of the sprite type, or a number: read without a message, as
// the built-ins read their argument.
bool NamesSpriteQuietly(const Value& sprite)
{
    const uint32_t kind = sprite.Kind();
    if (kind == KIND_NUMBER || kind == KIND_INT32 || kind == KIND_INT64) return true;
    return kind == KIND_REF && static_cast<int32_t>(static_cast<uint64_t>(sprite.v.v64) >> 32) == RefType_Sprite;
}

} // namespace

SpriteSize sprite_size(const Value& sprite)
{
    if (!NamesSpriteQuietly(sprite)) {
        return SpriteSize{x_offset_b(sprite), y_offset_b(sprite), width_b(sprite), height_b(sprite)};
    }
    const int32_t index = Arg_GetRefIndex(&sprite.v, 0, RefType_Sprite, Sprite_Count(), nullptr, true, true);
    const CSprite* found = Sprite_Get(index);
    if (found == nullptr) return SpriteSize{Value(-1.0), Value(-1.0), Value(-1.0), Value(-1.0)};
    return SpriteSize{Value(double(found->originX)), Value(double(found->originY)), Value(double(found->width)),
                      Value(double(found->height))};
}

Value sprite_get_speed(const Value& sprite)
{
    if (NamesSpriteQuietly(sprite)) {
        // As the built-in reads it: a sprite reference by its index, a
        // number cut toward zero.
        const int32_t index = sprite.Kind() == KIND_REF ? sprite.v.v32 : Arg_GetInt32(&sprite.v, 0);
        if (const CSprite* found = Sprite_Get(index)) {
            return Value(double(found->sequence != nullptr ? found->sequence->playbackSpeed : found->playbackSpeed));
        }
    }
    return speed_b(sprite);
}

} // namespace kit
