// The sprite built-ins of the resource group: a sprite's size, origin,
// speed and bounding box; the setters that rebuild its box and collision
// masks or take its alpha from another sprite; and sprites added, copied,
// merged and deleted at run time. Queries of a sprite that does not exist
// answer -1.

#include "engine/Files/Sprite/Sprite_AssetFunctions.h"

#include <cstdint>

#include <memory>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/Asset_Functions.h"
#include "engine/Files/Code/Registry/Asset_Registry.h"
#include "engine/Files/Graphics/Graphics_Bitmap32.h"
#include "engine/Files/Graphics/Graphics_Surface.h"
#include "engine/Files/Object/Instance_System.h"
#include "engine/Files/Platform/TBitmap.h"
#include "engine/Files/Sequence/Sequence_Class.h"
#include "engine/Files/Sprite/Sprite_Add.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/Sprite_Variables.h"

namespace {

// Connects script functions to the sprite table. Handlers that work on an existing sprite resolve
// the reference in argument 0, then call CSprite or the Sprite_ functions and write any result; a
// failed argument count returns with the result untouched. Loading from files and URLs and copying
// slots are left to Sprite_Add and its neighbours, while surfaces are read here. Changes to a
// sprite's box, mask or frames made here are followed by a refresh of the instances' bounding
// boxes. Sprite_RegisterBuiltins ties the handlers to their script names.
constexpr int32_t RefType_Sprite = 0x1000001;

// Gives a handler the parameter list Function_Add expects; maybe_unused lets a body ignore some of
// the parameters without a warning.
#define BUILTIN(Name)                                                                                             \
    void Name([[maybe_unused]] RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)

// Resolves argument 0, with Sprite_Count() passed as the limit. Handlers that take a second sprite
// make the same call for argument 1.
int32_t SpriteIndex(RValue* a)
{
    return Arg_GetRefIndex(a, 0, RefType_Sprite, Sprite_Count(), nullptr, true, true);
}

CSprite* SpriteArg(RValue* a)
{
    return Sprite_Get(SpriteIndex(a));
}

// A query of one sprite: its value, or -1 when the sprite does not exist.
template <double (*Read)(const CSprite&)>
BUILTIN(F_Query)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const CSprite* sprite = SpriteArg(a);
    // Read is fixed at compile time, so each reader below becomes a separate function with the
    // handler signature. Readers take a reference because null is dealt with here.
    result.InitReal(sprite != nullptr ? Read(*sprite) : -1.0);
}

double Width(const CSprite& s) { return s.width; }
double Height(const CSprite& s) { return s.height; }
double Number(const CSprite& s) { return s.frameCount; }
double XOffset(const CSprite& s) { return s.originX; }
double YOffset(const CSprite& s) { return s.originY; }
double BBoxLeft(const CSprite& s) { return s.bboxLeft; }
double BBoxTop(const CSprite& s) { return s.bboxTop; }
double BBoxRight(const CSprite& s) { return s.bboxRight; }
double BBoxBottom(const CSprite& s) { return s.bboxBottom; }

// Speed and its unit come from the sprite's sequence when it has one; a
// missing sprite is also named on the debug output.
template <bool Type>
BUILTIN(F_Speed)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // Kept apart from the lookup because the message below names the index.
    const int32_t index = SpriteIndex(a);
    const CSprite* s = Sprite_Get(index);
    if (s == nullptr) {
        DebugConsole.Output("Sprite id %d not found\n", index);
        result.InitReal(-1.0);
        return;
    }
    // Type true asks for the unit, false for the speed. Both follow the same rule, so the two
    // values a script reads belong together: both from the sequence or both from the sprite's own
    // fields.
    if (Type) result.InitReal(s->sequence != nullptr ? s->sequence->playbackSpeedType : s->playbackSpeedType);
    else result.InitReal(s->sequence != nullptr ? s->sequence->playbackSpeed : s->playbackSpeed);
}

// After the sprite come the separate flag, the mode, four box values, the shape and the alpha
// tolerance. For a missing sprite nothing is done and no result is written.
BUILTIN(F_SpriteCollisionMask)
{
    if (!Arg_CheckCount(argc, 9, 9)) return;
    CSprite* sprite = SpriteArg(a);
    if (sprite == nullptr) return;
    const bool separate = Arg_GetBool(a, 1);
    const int32_t mode = Arg_GetInt32(a, 2);
    const SpriteMaskBox box{Arg_GetFloat(a, 3), Arg_GetFloat(a, 4), Arg_GetFloat(a, 5), Arg_GetFloat(a, 6)};
    const int32_t shape = Arg_GetInt32(a, 7);
    // Limited below to 0..255 so that it fits one byte: 63 becomes 0x3F000000 and 300 becomes
    // 0xFF000000. The cast comes before the shift, as 255 << 24 does not fit a signed 32-bit int.
    const int32_t tolerance = Arg_GetInt32(a, 8);
    // The alpha test compares the top byte of each pixel.
    const uint32_t shifted = uint32_t(tolerance < 0 ? 0 : (tolerance > 255 ? 255 : tolerance)) << 24;
    sprite->CreateCollisionMask(separate, mode, box, shape, shifted);
    // Has to follow the rebuild, or the instances would be refreshed from the old box.
    Sprite_RefreshInstanceBBoxes(sprite->GetIndex());
}

BUILTIN(F_SpriteSetBBox)
{
    if (!Arg_CheckCount(argc, 5, 5)) return;
    CSprite* sprite = SpriteArg(a);
    if (sprite == nullptr) return;
    sprite->SetBBox(SpriteMaskBox{Arg_GetFloat(a, 1), Arg_GetFloat(a, 2), Arg_GetFloat(a, 3), Arg_GetFloat(a, 4)});
    Sprite_RefreshInstanceBBoxes(sprite->GetIndex());
}

BUILTIN(F_SpriteSetBBoxMode)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    CSprite* sprite = SpriteArg(a);
    if (sprite == nullptr) return;
    sprite->SetBBoxMode(Arg_GetInt32(a, 1));
    Sprite_RefreshInstanceBBoxes(sprite->GetIndex());
}

BUILTIN(F_SpriteSetAlphaFromSprite)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    // Both sprites are resolved before the test, so if either is missing the destination stays as
    // it was.
    CSprite* destination = SpriteArg(a);
    const CSprite* source = Sprite_Get(Arg_GetRefIndex(a, 1, RefType_Sprite, Sprite_Count(), nullptr, true, true));
    if (destination == nullptr || source == nullptr) return;
    destination->SetAlphaFromSprite(source);
}

// A new sprite's index as a sprite reference; -1 (a number) for none.
void SpriteResult(RValue& result, int32_t index)
{
    // Index 0 is a sprite like the others, hence >= and not >.
    if (index >= 0) Asset_MakeRef(result, AssetKind_Sprite, index);
    else result.InitReal(-1.0);
}

// Turns a null text into an empty one, so the functions called with it get a pointer they can
// search and compare.
const char* TextArg(RValue* a, int i)
{
    const char* text = Arg_GetString(a, i);
    return text != nullptr ? text : "";
}

// Argument 2 is background removal and 3 is smoothing. Sprite_Add's precise flag is fixed to
// false, so image files added this way get a box mask, while Sprite_Replace asks for a precise
// one.
BUILTIN(F_SpriteAdd)
{
    if (!Arg_CheckCount(argc, 6, 6)) return;
    SpriteResult(result, Sprite_Add(TextArg(a, 0), Arg_GetInt32(a, 1), false, Arg_GetBool(a, 2), Arg_GetBool(a, 3),
                                    Arg_GetInt32(a, 4), Arg_GetInt32(a, 5)));
}

BUILTIN(F_SpriteAddExt)
{
    if (!Arg_CheckCount(argc, 5, 5)) return;
    SpriteResult(result, Sprite_AddExt(TextArg(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), Arg_GetInt32(a, 3),
                                       Arg_GetBool(a, 4)));
}

BUILTIN(F_SpriteReplace)
{
    if (!Arg_CheckCount(argc, 7, 7)) return;
    const int32_t index = SpriteIndex(a);
    result.InitBool(Sprite_Replace(index, TextArg(a, 1), Arg_GetInt32(a, 2), Arg_GetBool(a, 3), Arg_GetBool(a, 4),
                                   Arg_GetInt32(a, 5), Arg_GetInt32(a, 6)));
}

// Vector and skeleton kinds are refused with an error and no result; a missing sprite gives -1
// without an error. The kind test lives here alone: Sprite_Duplicate called directly copies such a
// sprite and returns early, without reading frames back.
BUILTIN(F_SpriteDuplicate)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    const CSprite* sprite = SpriteArg(a);
    if (sprite != nullptr) {
        const int32_t kind = sprite->GetKind();
        if (kind == SPRITE_KIND_SWF || kind == SPRITE_KIND_VECTOR) {
            ReportRuntimeError("sprite_duplicate: not supported for vector sprites");
            return;
        }
        if (kind == SPRITE_KIND_SKELETON) {
            ReportRuntimeError("sprite_duplicate: not supported for skeleton based sprites");
            return;
        }
    }
    SpriteResult(result, sprite != nullptr ? Sprite_Duplicate(sprite->GetIndex()) : -1);
}

BUILTIN(F_SpriteAssign)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    // The destination comes first and the source second, in the order Sprite_Assign takes them.
    const int32_t destination = SpriteIndex(a);
    const int32_t source = Arg_GetRefIndex(a, 1, RefType_Sprite, Sprite_Count(), nullptr, true, true);
    result.InitBool(Sprite_Assign(destination, source));
}

BUILTIN(F_SpriteMerge)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    CSprite* destination = SpriteArg(a);
    const CSprite* source = Sprite_Get(Arg_GetRefIndex(a, 1, RefType_Sprite, Sprite_Count(), nullptr, true, true));
    if (destination == nullptr || source == nullptr) return;
    destination->Merge(source);
    // Merging changes the destination and leaves the source as it was, so one refresh is enough.
    Sprite_RefreshInstanceBBoxes(destination->GetIndex());
}

BUILTIN(F_SpriteDelete)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // Sprites added at run time have indexes from Sprite_GameFileCount() up: with 100 in the game
    // data, 99 gives false without Sprite_Delete being called, and 100 is passed on to it.
    const int32_t index = SpriteIndex(a);
    // The game data's sprites stay: only sprites added at run time go.
    result.InitBool(index >= Sprite_GameFileCount() && Sprite_Delete(index));
}

// The pixels of a surface rectangle, or null.
std::unique_ptr<TBitmap> SurfacePart(RValue* a, int first)
{
    // first is the position of the surface argument; x, y, width and height follow it. With first
    // = 1, as sprite_add_from_surface passes, the size is in arguments 4 and 5.
    const int32_t w = Arg_GetInt32(a, first + 3);
    const int32_t h = Arg_GetInt32(a, first + 4);
    // An empty rectangle is refused before the surface is read.
    if (w <= 0 || h <= 0) return nullptr;
    return std::unique_ptr<TBitmap>(
        GR_Surface_Screenshot_Part(Arg_GetInt32(a, first), Arg_GetInt32(a, first + 1), Arg_GetInt32(a, first + 2), w, h));
}

// Reads the surface, removes the background if asked, and adds the slot last, so the sprite table
// changes only once there is something to put in it.
BUILTIN(F_SpriteCreateFromSurface)
{
    if (!Arg_CheckCount(argc, 9, 9)) return;
    // Set up front so that the early returns below answer -1.
    result.InitReal(-1.0);
    const int32_t w = Arg_GetInt32(a, 3);
    const int32_t h = Arg_GetInt32(a, 4);
    if (w <= 0 || h <= 0) return;
    // The surface is read straight into the sprite's own frame: at start-up
    // the game makes a dozen fonts from 2048 x 2048 surfaces this way, and a
    // bitmap between the two would be one more 16 MB copy of each.
    // A size too big for a bitmap still makes a sprite, an empty one.
    auto bitmap = std::make_unique<CBitmap32>(w, h);
    // Null when the bitmap could not be made; the read is still called, and its result decides
    // whether a sprite is made.
    uint8_t* pixels = bitmap->IsValid() ? reinterpret_cast<uint8_t*>(bitmap->GetPixels()) : nullptr;
    // On a failed read no slot has been added yet, and the bitmap is freed with its unique_ptr.
    if (!GR_Surface_ReadPart(Arg_GetInt32(a, 0), Arg_GetInt32(a, 1), Arg_GetInt32(a, 2), w, h, pixels)) return;
    const bool removeBackground = Arg_GetBool(a, 5);
    const bool smooth = Arg_GetBool(a, 6);
    // As a bitmap made from a surface read: without background removal the
    // pixels are kept as they are, smooth or not.
    if (removeBackground) bitmap->RemoveBackground(smooth);
    const int32_t index = Sprite_AddEmpty(nullptr);
    CSprite* sprite = Sprite_Get(index);
    if (sprite == nullptr) return;
    // release() hands the bitmap to the sprite, so it must not be used afterwards. Background
    // removal has already been done on the pixels by this point.
    sprite->CreateFromBitmap32(bitmap.release(), SPRITE_COLLISION_PRECISE, removeBackground, smooth, false,
                               Arg_GetInt32(a, 7), Arg_GetInt32(a, 8));
    SpriteResult(result, index);
}

BUILTIN(F_SpriteAddFromSurface)
{
    if (!Arg_CheckCount(argc, 8, 8)) return;
    CSprite* sprite = SpriteArg(a);
    if (sprite == nullptr) return;
    if (sprite->GetKind() != SPRITE_KIND_BITMAP) {
        ReportRuntimeError("sprite_add_from_surface: not supported with vector sprites");
        return;
    }
    // The new frame joins bitmaps the sprite already holds. A sprite whose frames lie only on
    // texture pages has none; Sprite_Duplicate reads such frames back into bitmaps, which is why
    // the message asks for a duplicate.
    if (sprite->bitmaps == nullptr || sprite->bitmapCount < 1) {
        ReportRuntimeError("sprite_add_from_surface() requires the destination sprite to have been duplicated");
        return;
    }
    const std::unique_ptr<TBitmap> image = SurfacePart(a, 1);
    if (!image) return;
    const bool removeBackground = Arg_GetBool(a, 6);
    // The sprite gets a plain pointer here: image keeps ownership and frees the bitmap on return.
    sprite->AddFrameFromBitmap(image.get(), removeBackground, Arg_GetBool(a, 7), !removeBackground);
    Sprite_RefreshInstanceBBoxes(sprite->GetIndex());
}

} // namespace

// Binds script names to handlers. The number given must agree with the handler's own
// Arg_CheckCount, 9 for sprite_collision_mask for instance, so change both together. Naming
// F_Query with a reader makes the compiler generate that version. The sprite variables are bound
// by the same call.
void Sprite_RegisterBuiltins()
{
    Function_Add("sprite_get_width", F_Query<Width>, 1, true);
    Function_Add("sprite_get_height", F_Query<Height>, 1, true);
    Function_Add("sprite_get_number", F_Query<Number>, 1, true);
    Function_Add("sprite_get_speed", F_Speed<false>, 1, true);
    Function_Add("sprite_get_speed_type", F_Speed<true>, 1, true);
    Function_Add("sprite_get_xoffset", F_Query<XOffset>, 1, true);
    Function_Add("sprite_get_yoffset", F_Query<YOffset>, 1, true);
    Function_Add("sprite_get_bbox_left", F_Query<BBoxLeft>, 1, true);
    Function_Add("sprite_get_bbox_top", F_Query<BBoxTop>, 1, true);
    Function_Add("sprite_get_bbox_right", F_Query<BBoxRight>, 1, true);
    Function_Add("sprite_get_bbox_bottom", F_Query<BBoxBottom>, 1, true);
    Function_Add("sprite_collision_mask", F_SpriteCollisionMask, 9, true);
    Function_Add("sprite_set_bbox", F_SpriteSetBBox, 5, true);
    Function_Add("sprite_set_bbox_mode", F_SpriteSetBBoxMode, 2, true);
    Function_Add("sprite_set_alpha_from_sprite", F_SpriteSetAlphaFromSprite, 2, true);
    Function_Add("sprite_add", F_SpriteAdd, 6, true);
    Function_Add("sprite_add_ext", F_SpriteAddExt, 5, true);
    Function_Add("sprite_replace", F_SpriteReplace, 7, true);
    Function_Add("sprite_duplicate", F_SpriteDuplicate, 1, true);
    Function_Add("sprite_assign", F_SpriteAssign, 2, true);
    Function_Add("sprite_merge", F_SpriteMerge, 2, true);
    Function_Add("sprite_delete", F_SpriteDelete, 1, true);
    Function_Add("sprite_create_from_surface", F_SpriteCreateFromSurface, 9, true);
    Function_Add("sprite_add_from_surface", F_SpriteAddFromSurface, 8, true);
    Sprite_BindBuiltinVariables();
}
