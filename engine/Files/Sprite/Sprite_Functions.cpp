// Sprite, texture and tile-set queries for scripts, and the vector sprite
// cache's settings. Page entries named by script values are followed only
// when the engine handed them out.

#include "engine/Files/Sprite/Sprite_Functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Files/Background/Background_Main.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sprite/ImageDecode.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_ConvexHull.h"
#include "engine/Files/Sprite/Sprite_Info.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Sprite/VectorSpriteCache.h"

namespace {

constexpr int32_t RefType_Sprite = 0x1000001;

using Args = RValue*;

// Gives every built-in here the one signature that TRoutine needs, so that its address can stand
// in kTable. The parameters are marked maybe_unused because many bodies read only some of them.
#define BUILTIN(Name)                                                                                             \
    void Name([[maybe_unused]] RValue& result, [[maybe_unused]] CInstance* self, [[maybe_unused]] CInstance* other, \
              [[maybe_unused]] int argc, [[maybe_unused]] RValue* a)
// Raises a script error and leaves the caller (reports return while errors
// are suppressed).
#define RAISE(...)                                                                                                  \
    do {                                                                                                            \
        ReportRuntimeError(__VA_ARGS__);                                                                       \
        return;                                                                                                     \
    } while (false)

bool Need(int argc, int least, int most)
{
    return Arg_CheckCount(argc, least, most);
}

// A null self, as when no instance is running the call, gives false rather than being read.
bool IsInstance(CInstance* self)
{
    const ZQObjectBase* object = self;
    return object != nullptr && object->m_Kind == ZQOBJECT_KIND_INSTANCE;
}

// The result can be null, and the callers test it themselves so that each can raise its own
// message.
CSprite* SpriteArg(Args a)
{
    return Sprite_Get(Arg_GetRefIndex(a, 0, RefType_Sprite, Sprite_Count(), nullptr, true, false));
}

// The frame argument cut toward zero; negative from an instance: its image.
int32_t FrameArg(Args a, int i, CInstance* self, const char* who, bool* ok)
{
    // Cutting toward zero comes before the sign test, so -0.5 becomes frame 0 and does not count
    // as a request for the instance's image.
    const double v = std::trunc(Arg_GetReal(a, i));
    // Converting a double outside the int32 range is undefined in C++, so both ends are clamped
    // before the cast.
    const int32_t frame = v >= 2147483647.0 ? INT32_MAX : (v <= -2147483648.0 ? INT32_MIN : int32_t(v));
    *ok = true;
    if (frame >= 0) return frame;
    if (!IsInstance(self)) {
        // A null `who` means the caller accepts a negative frame from outside an instance: nothing
        // is raised, ok stays true and the negative number is returned as it is.
        if (who != nullptr) {
            *ok = false;
            ReportRuntimeError("%s() can only be called with a negative index from an instance\n", who);
        }
        return frame;
    }
    const double image = std::floor(double(self->GetImageIndex()));
    // An image index that is NaN or does not fit falls back to frame 0. The negated comparison is
    // what catches NaN, since any ordering test on NaN is false.
    return image >= 2147483647.0 || !(image > -2147483648.0) ? 0 : int32_t(image);
}

// The value is either the address of a page entry or a plain texture id such as -1. Both travel as
// KIND_PTR, and the texture_ functions tell them apart again through TexturePageEntry_FromValue.
void PtrResult(RValue& result, intptr_t value)
{
    result.flags = 0;
    result.kind = KIND_PTR;
    result.ptr = reinterpret_cast<void*>(value);
}

BUILTIN(F_SpriteGetUVs)
{
    if (!Need(argc, 2, 2)) return;
    CSprite* sprite = SpriteArg(a);
    bool ok = true;
    // The frame is resolved before the sprite is tested, so a negative frame from outside an
    // instance is the error reported even when the sprite does not exist either.
    const int32_t frame = FrameArg(a, 1, self, "sprite_get_uvs", &ok);
    if (!ok) return;
    if (sprite == nullptr) RAISE("Trying to get texture from non-existing sprite.");
    if (sprite->GetKind() != SPRITE_KIND_BITMAP) RAISE("sprite_get_uvs: not supported for non-bitmap sprites");
    // GetPageEntry is not asked for a frame of a sprite that has none; the null entry makes
    // Sprite_UVArray return its default array.
    Sprite_UVArray(&result, sprite->frameCount > 0 ? sprite->GetPageEntry(frame) : nullptr);
}

BUILTIN(F_SpriteGetTexture)
{
    if (!Need(argc, 2, 2)) return;
    CSprite* sprite = SpriteArg(a);
    bool ok = true;
    // With no name passed, a negative frame from a non-instance caller is no error here, unlike in
    // sprite_get_uvs, so ok needs no test.
    const int32_t frame = FrameArg(a, 1, self, nullptr, &ok);
    if (sprite == nullptr) RAISE("Trying to get texture from non-existing sprite.");
    const int32_t kind = sprite->GetKind();
    if (kind == SPRITE_KIND_SWF || kind == SPRITE_KIND_VECTOR)
        RAISE("sprite_get_texture: not supported for vector sprites");
    if (kind == SPRITE_KIND_SKELETON) RAISE("sprite_get_texture: not supported for skeleton based sprites");
    // A sprite without frames is not an error: scripts get -1, which Texture_IndexFromValue later
    // reads back as texture id -1.
    if (sprite->frameCount < 1) {
        PtrResult(result, -1);
        return;
    }
    // The entry's address is preferred to the texture id because it also carries the frame's place
    // on the page, which texture_get_uvs needs.
    if (TexturePageEntry* entry = sprite->GetPageEntry(frame)) {
        PtrResult(result, reinterpret_cast<intptr_t>(entry));
        return;
    }
    PtrResult(result, sprite->GetTextureId(frame));
}

BUILTIN(F_SpriteGetConvexHull)
{
    if (argc < 1 || argc > 3) {
        RAISE("sprite_get_convex_hull takes 1,2 or 3 parameters, called with %d\n", argc);
        return;
    }
    const int32_t index = Arg_GetRefIndex(a, 0, RefType_Sprite, Sprite_Count(), nullptr, true, false);
    // An optional argument passed as undefined counts as left out, so a script can give the
    // subimage and still keep the default of -1 for the point count.
    const int32_t maxPoints = argc > 1 && a[1].Kind() != KIND_UNDEFINED ? Arg_GetInt32(a, 1) : -1;
    const int32_t subimg = argc > 2 && a[2].Kind() != KIND_UNDEFINED ? Arg_GetInt32(a, 2) : 0;
    const std::vector<HullPoint> hull = Sprite_ComputeConvexHull(index, maxPoints, subimg);
    // The hull is flattened into x, y pairs: three points become six reals in the order x0, y0,
    // x1, y1, x2, y2.
    std::vector<double> reals;
    for (const HullPoint& p : hull) {
        reals.push_back(p.x);
        reals.push_back(p.y);
    }
    CreateArrayOfReals(&result, int32_t(reals.size()), reals.data());
}

BUILTIN(F_TextureGetWidth)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Texture_GetUVWidth(int64_t(Arg_GetPtr(a, 0))));
}

BUILTIN(F_TextureGetHeight)
{
    if (Need(argc, 1, 1)) result.InitReal(GR_Texture_GetUVHeight(int64_t(Arg_GetPtr(a, 0))));
}

BUILTIN(F_TextureGetUVs)
{
    if (!Need(argc, 1, 1)) return;
    // A plain texture id has no page entry, so it yields the default array and not an error.
    Sprite_UVArray(&result, TexturePageEntry_FromValue(int64_t(Arg_GetPtr(a, 0))));
}

BUILTIN(F_TexturePreload)
{
    if (Need(argc, 1, 1)) GR_Texture_Prefetch(Texture_IndexFromValue(int64_t(Arg_GetPtr(a, 0))));
}

// The second argument is required by the count check but is not read.
BUILTIN(F_TextureSetPriority)
{
    // The device has no residency priorities: the texture is only made resident.
    if (Need(argc, 2, 2)) GR_Texture_Touch(Texture_IndexFromValue(int64_t(Arg_GetPtr(a, 0))));
}

BUILTIN(F_TextureGlobalScale)
{
    if (!Need(argc, 1, 1)) return;
    const double scale = Arg_GetReal(a, 0);
    // The range test comes first so that the casts to int64 are defined, and NaN fails it too. A
    // power of two shares no bit with the number below it: 8 & 7 is 0 and passes, while 6 & 5 is 4
    // and fails. The upper bound is the largest power of two an int32 holds.
    const bool powerOfTwo = scale >= 1 && scale <= 1073741824.0 && scale == std::floor(scale) &&
                            (int64_t(scale) & (int64_t(scale) - 1)) == 0;
    if (!powerOfTwo) RAISE("texture global scale needs to be a positive power of 2 integer (i.e. 1, 2, 4, 8....)");
    Texture_SetGlobalScale(int32_t(scale));
}

BUILTIN(F_VectorCacheLimit)
{
    if (Need(argc, 1, 1)) VectorSpriteCache_SetLimit(Arg_GetInt64(a, 0));
}

BUILTIN(F_VectorCachePruneFraction)
{
    if (!Need(argc, 1, 1)) return;
    const float f = Arg_GetFloat(a, 0);
    // Keeps the fraction within 0 to 1: -0.2 becomes 0 and 1.5 becomes 1. NaN passes both
    // comparisons, is caught by f == f being false, and becomes 0.
    VectorSpriteCache_Settings().pruneFraction = f < 0 ? 0.0f : (f > 1 ? 1.0f : (f == f ? f : 0.0f));
}

BUILTIN(F_VectorCachePruneAge)
{
    if (Need(argc, 1, 1)) VectorSpriteCache_Settings().pruneAge = Arg_GetInt32(a, 0);
}

// Saturates instead of wrapping, so a cache size of 3000000000 is reported as 2147483647 and not
// as a negative number.
int32_t ClampToInt32(int64_t v)
{
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : int32_t(v));
}

// The getters from here on do not check the argument count; extra arguments are ignored.
BUILTIN(F_VectorCacheGetLimit)
{
    result.InitInt32(ClampToInt32(VectorSpriteCache_Settings().limit));
}

BUILTIN(F_VectorCacheGetPruneFraction)
{
    result.InitReal(VectorSpriteCache_Settings().pruneFraction);
}

BUILTIN(F_VectorCacheGetPruneAge)
{
    result.InitInt32(VectorSpriteCache_Settings().pruneAge);
}

BUILTIN(F_VectorCacheGetUsed)
{
    result.InitInt32(ClampToInt32(VectorSpriteCache_Settings().used));
}

BUILTIN(F_VectorCacheGetMaxUsed)
{
    result.InitInt32(ClampToInt32(VectorSpriteCache_Settings().maxUsed));
}

BUILTIN(F_VectorCacheGetOldestEntryAge)
{
    result.InitInt64(VectorSpriteCache_GetOldestEntryAge());
}

// Reports the error itself, so a caller that receives null only has to return.
CBackground* TileSetArg(Args a)
{
    const int32_t index = Arg_GetInt32(a, 0);
    if (Background_Exists(index)) return Background_Get(index);
    ReportRuntimeError("Trying to get texture from non-existing tileset.");
    return nullptr;
}

BUILTIN(F_TilesetGetUVs)
{
    if (!Need(argc, 1, 1)) return;
    const CBackground* set = TileSetArg(a);
    if (set == nullptr) return;
    // The set's texture value goes through the same lookup as a script value; one that names no
    // page entry gives the default array.
    Sprite_UVArray(&result, TexturePageEntry_FromValue(set->GetTexture()));
}

BUILTIN(F_TilesetGetTexture)
{
    if (!Need(argc, 1, 1)) return;
    const CBackground* set = TileSetArg(a);
    if (set == nullptr) return;
    // The value is passed on unresolved, so the texture_ functions can treat it like one from
    // sprite_get_texture.
    PtrResult(result, intptr_t(set->GetTexture()));
}

struct Entry {
    const char* name;
    TRoutine function;
};

// Searched from the top with the first match winning, so a name must appear once. F_SpriteGetInfo
// is defined in Sprite_Info.cpp; the other functions are above.
constexpr Entry kTable[] = {
    {"sprite_get_uvs", F_SpriteGetUVs},
    {"sprite_get_texture", F_SpriteGetTexture},
    {"sprite_get_convex_hull", F_SpriteGetConvexHull},
    {"sprite_get_info", F_SpriteGetInfo},
    {"texture_get_width", F_TextureGetWidth},
    {"texture_get_height", F_TextureGetHeight},
    {"texture_get_uvs", F_TextureGetUVs},
    {"texture_preload", F_TexturePreload},
    {"texture_set_priority", F_TextureSetPriority},
    {"texture_global_scale", F_TextureGlobalScale},
    {"vector_sprite_cache_limit", F_VectorCacheLimit},
    {"vector_sprite_cache_prune_fraction", F_VectorCachePruneFraction},
    {"vector_sprite_cache_prune_age", F_VectorCachePruneAge},
    {"vector_sprite_cache_get_limit", F_VectorCacheGetLimit},
    {"vector_sprite_cache_get_prune_fraction", F_VectorCacheGetPruneFraction},
    {"vector_sprite_cache_get_prune_age", F_VectorCacheGetPruneAge},
    {"vector_sprite_cache_get_used", F_VectorCacheGetUsed},
    {"vector_sprite_cache_get_max_used", F_VectorCacheGetMaxUsed},
    {"vector_sprite_cache_get_oldest_entry_age", F_VectorCacheGetOldestEntryAge},
    {"tileset_get_uvs", F_TilesetGetUVs},
    {"tileset_get_texture", F_TilesetGetTexture},
};

} // namespace

// The match is exact and case-sensitive, and name must not be null because strcmp reads it.
TRoutine Sprite_FindBuiltin(const char* name)
{
    for (const Entry& e : kTable)
        if (std::strcmp(e.name, name) == 0) return e.function;
    return nullptr;
}

void Sprite_UVArray(RValue* result, const TexturePageEntry* entry)
{
    // These defaults are replaced together or not at all, so scripts get eight reals in every
    // case.
    double uv[8] = {0, 0, 1, 1, 0, 0, 1, 1};
    const TextureSlot* slot = entry != nullptr ? GR_Texture_Acquire(entry->textureId, true, false, false, true) : nullptr;
    // A slot without a size would make the divisions below run by zero, so it is treated like a
    // missing texture.
    if (slot != nullptr && slot->nativeWidth > 0 && slot->nativeHeight > 0) {
        const float iw = 1.0f / float(slot->nativeWidth);
        const float ih = 1.0f / float(slot->nativeHeight);
        // Pixels become shares of the page: an entry at x 64 and 32 wide on a page 256 wide gives
        // left 0.25 and right 0.375.
        uv[0] = float(entry->x) * iw;
        uv[1] = float(entry->y) * ih;
        uv[2] = float(entry->x + entry->width) * iw;
        uv[3] = float(entry->y + entry->height) * ih;
        uv[4] = entry->xOffset;
        uv[5] = entry->yOffset;
        // A crop of 48 pixels from an untrimmed width of 64 gives 0.75. An untrimmed size of 0
        // counts as nothing cropped, which also avoids dividing by zero.
        uv[6] = entry->untrimmedWidth != 0 ? double(entry->cropWidth) / double(entry->untrimmedWidth) : 1.0;
        uv[7] = entry->untrimmedHeight != 0 ? double(entry->cropHeight) / double(entry->untrimmedHeight) : 1.0;
    }
    CreateArrayOfReals(result, 8, uv);
}

int32_t Texture_IndexFromValue(int64_t value)
{
    if (const TexturePageEntry* entry = TexturePageEntry_FromValue(value)) return entry->textureId;
    // A value too large for an id becomes -1. Cutting it down instead could hit an unrelated
    // texture, as 4294967297 would turn into 1.
    return value >= INT32_MIN && value <= INT32_MAX ? int32_t(value) : -1;
}
