// The sprite-element built-ins: create, destroy, find and test sprite
// elements (kind 4), and the accessor table of their values.

#include <cmath>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/UILayer/UILayer.h"
#include "engine/Files/Sequence/Sequence_Queries.h"
#include "engine/Files/Sprite/Sprite_Class.h"
#include "engine/Files/Sprite/Sprite_Main.h"

using namespace layer_builtins;

namespace {

using SpriteElem = CLayerSpriteElement;

void F_LayerSpriteCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 4, "layer_sprite_create")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer =
        LayerOrError(room, args, 0, "layer_sprite_create() - could not find specified layer in current room\n");
    if (layer == nullptr) return;
    // Every argument is read before an element is taken, so a reader's error
    // cannot strand one outside both its layer and its free list.
    const int32_t sprite = Arg_GetInt32(args, 3);
    const float x = Arg_GetFloat(args, 1);
    const float y = Arg_GetFloat(args, 2);
    auto* element = static_cast<SpriteElem*>(LayerPool_TakeElement(LayerElement_Sprite));
    element->m_SpriteIndex = sprite;
    element->m_X = x;
    element->m_Y = y;
    SetReal(result, AddCreatedElement(room, layer, element));
}

void F_LayerSpriteDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_sprite_destroy")) return;
    DestroyElementArgument(args);
}

void F_LayerSpriteExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 2, "layer_sprite_exists")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    SetReal(result, LayerHoldsElementOfKind(layer, Arg_GetInt32(args, 1), LayerElement_Sprite) ? 1.0 : 0.0);
}

void F_LayerSpriteGetId(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_sprite_get_id")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    SetReal(result, ElementIdByName(layer, Arg_GetString(args, 1), LayerElement_Sprite));
}

// The image index; on a sprite whose frames come from a sequence's
// sprite-frames track it is wrapped into the track's keyframes and the
// track's head follows it into the keyframe.
void SetImageIndex(SpriteElem* e, Args args)
{
    const float v = Arg_GetFloat(args, 1);
    const CSprite* sprite = Sprite_Get(e->m_SpriteIndex);
    const int32_t n = sprite != nullptr ? Sequence_SpriteFramesKeyCount(sprite->sequence) : 0;
    // A value that is not finite names no keyframe; it is stored as it is.
    if (n <= 0 || !std::isfinite(v)) {
        e->m_ImageIndex = v;
        return;
    }
    const float wrapped = FModPositive(v, static_cast<float>(n));
    const float whole = std::trunc(wrapped);
    float frame = 0.0f;
    float length = 0.0f;
    // A linked track may count more keyframes than its own list holds: the
    // head then stays where it is.
    if (Sequence_SpriteFramesKey(sprite->sequence, static_cast<int32_t>(whole), &frame, &length)) {
        e->m_SequenceHeadPos = frame + (wrapped - whole) * length;
    }
    e->m_ImageIndex = wrapped;
}

// A position write to an element a UI layer placed: it keeps its place in
// its panel. The UI layer is laid out again first, then the move goes to the
// element's offsets in the panel and shows from the next layout on. A room's
// own elements (nearly every write) take the plain row setter and make no
// call into the UI layers.
void MovePlacedSpriteX(SpriteElem* e, Args args)
{
    if (UILayer_RelayoutElementOwner(e)) {
        UILayer_ShiftElementOwner(e, FloatArg(args, 1) - e->m_X, 0.0f);
        return;
    }
    e->m_X = FloatArg(args, 1);
}

void MovePlacedSpriteY(SpriteElem* e, Args args)
{
    if (UILayer_RelayoutElementOwner(e)) {
        UILayer_ShiftElementOwner(e, 0.0f, FloatArg(args, 1) - e->m_Y);
        return;
    }
    e->m_Y = FloatArg(args, 1);
}

constexpr AccessorRow<SpriteElem> kSpriteRows[] = {
    {"layer_sprite_change", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_SpriteIndex = IntArg(a, 1); }},
    {"layer_sprite_index", 2, true, 0, false, 0, nullptr, SetImageIndex},
    {"layer_sprite_speed", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_ImageSpeed = FloatArg(a, 1); }},
    {"layer_sprite_xscale", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_XScale = FloatArg(a, 1); }},
    {"layer_sprite_yscale", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_YScale = FloatArg(a, 1); }},
    {"layer_sprite_angle", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_Angle = FloatArg(a, 1); }},
    {"layer_sprite_blend", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_Blend = IntArg(a, 1); }},
    {"layer_sprite_alpha", 2, true, -1, false, 0, nullptr, [](SpriteElem* e, Args a) { e->m_Alpha = FloatArg(a, 1); }},
    {"layer_sprite_x", 2, false, 0, false, 0, nullptr, nullptr, nullptr, 0, MovePlacedSpriteX, &LayerElementPosition::x},
    {"layer_sprite_y", 2, false, 0, false, 0, nullptr, nullptr, nullptr, 0, MovePlacedSpriteY, &LayerElementPosition::y},
    {"layer_sprite_get_sprite", 1, true, -1, true, -1, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_SpriteIndex); }, nullptr},
    {"layer_sprite_get_index", 1, true, -1, true, -1, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_ImageIndex); }, nullptr},
    {"layer_sprite_get_speed", 1, true, -1, true, 0, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_ImageSpeed); }, nullptr},
    {"layer_sprite_get_xscale", 1, true, -1, true, 1, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_XScale); }, nullptr},
    {"layer_sprite_get_yscale", 1, true, -1, true, 1, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_YScale); }, nullptr},
    {"layer_sprite_get_angle", 1, true, -1, true, 0, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_Angle); }, nullptr},
    {"layer_sprite_get_blend", 1, true, -1, true, 0, [](SpriteElem* e, RValue& r) { SetReal(r, Unsigned(e->m_Blend)); }, nullptr},
    {"layer_sprite_get_alpha", 1, true, -1, true, 0, [](SpriteElem* e, RValue& r) { SetReal(r, e->m_Alpha); }, nullptr},
    {"layer_sprite_get_x", 1, true, -1, true, 0, nullptr, nullptr, nullptr, 0, nullptr, &LayerElementPosition::x},
    {"layer_sprite_get_y", 1, true, -1, true, 0, nullptr, nullptr, nullptr, 0, nullptr, &LayerElementPosition::y},
};

constexpr NamedRoutine kSpriteOthers[] = {
    {"layer_sprite_create", F_LayerSpriteCreate},
    {"layer_sprite_destroy", F_LayerSpriteDestroy},
    {"layer_sprite_exists", F_LayerSpriteExists},
    {"layer_sprite_get_id", F_LayerSpriteGetId},
};

} // namespace

TRoutine LayerSprite_BuiltinRoutine(const char* name)
{
    if (TRoutine routine = FindRoutine(kSpriteOthers, name)) return routine;
    return AccessorRoutine<SpriteElem, LayerElement_Sprite, kSpriteRows>(name);
}
