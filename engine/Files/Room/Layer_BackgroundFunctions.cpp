// The background-element built-ins: backgrounds (kind 1) drawn over their
// layer from a settings record each element owns.

#include <strings.h>

#include "engine/Files/Room/Layer_Animation.h"
#include "engine/Files/Room/Layer_Arguments.h"
#include "engine/Files/Room/Layer_Builtins.h"
#include "engine/Files/Room/Layer_ElementFunctions.h"
#include "engine/Files/Room/Layer_Pools.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Sequence/Sequence_Queries.h"

using namespace layer_builtins;

namespace {

using BackgroundElem = CLayerBackgroundElement;
using Settings = LayerBackgroundSettings;

// The sprite index is stored as given, with no test here that such a sprite exists.
void F_LayerBackgroundCreate(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    // Stands as the answer for each early return below.
    SetReal(result, -1.0);
    if (!CountIs(argc, 2, "layer_background_create")) return;
    CRoom* room = Layer_GetTargetRoom();
    CLayer* layer =
        LayerOrError(room, args, 0, "layer_background_create() - could not find specified layer in current room");
    if (layer == nullptr) return;
    // Read before anything is allocated, so the returns above have nothing to free.
    const int32_t sprite = Arg_GetInt32(args, 1);
    auto* settings = new Settings();
    settings->spriteIndex = sprite;
    settings->blend = 0xFFFFFFFFu;
    settings->imageSpeed = 1.0f;
    auto* element = static_cast<BackgroundElem*>(LayerPool_TakeElement(LayerElement_Background));
    // Attached before the element joins the layer, because the animation step and the accessors
    // reach a background only through this pointer and pass over an element where it is null.
    element->m_pSettings = settings;
    SetReal(result, AddCreatedElement(room, layer, element));
}

// The helper is not given result, so the answer is -1 even when an element was destroyed.
void F_LayerBackgroundDestroy(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_background_destroy")) return;
    DestroyElementArgument(args);
}

// A layer that is not found answers 0 here without the error text that layer_background_create
// passes along. An element of another kind with the given id also answers 0.
void F_LayerBackgroundExists(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, 0.0);
    if (!CountIs(argc, 2, "layer_background_exists")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    SetReal(result, LayerHoldsElementOfKind(layer, Arg_GetInt32(args, 1), LayerElement_Background) ? 1.0 : 0.0);
}

// Searches twice: first for an element named like the layer, then for the last background in the
// list. With "Sky" holding a background "sky" of id 7 and then an unnamed one of id 9, the answer
// is 7; without the name match it would be 9.
void F_LayerBackgroundGetId(RValue& result, CInstance*, CInstance*, int argc, Args args)
{
    SetReal(result, -1.0);
    if (!CountIs(argc, 1, "layer_background_get_id")) return;
    const CLayer* layer = Layer_FromArgument(Layer_GetTargetRoom(), args, 0);
    if (layer == nullptr) return;
    // Room data names a layer's background after its layer.
    if (layer->m_pName != nullptr) {
        for (const CLayerElement* e = layer->m_pFirst; e != nullptr; e = e->m_pNext) {
            if (e->m_pName == nullptr || strcasecmp(e->m_pName, layer->m_pName) != 0) continue;
            if (e->m_Kind == LayerElement_Background) {
                SetReal(result, e->m_ID);
                return;
            }
            // Only the first element with the layer's name counts. If it is a tilemap, say, the
            // search by name ends and the walk from the tail decides.
            break;
        }
    }
    // Walks backwards, so of several backgrounds the one nearest the end of the list wins. With
    // none, the preset -1 remains.
    for (const CLayerElement* e = layer->m_pLast; e != nullptr; e = e->m_pPrev) {
        if (e->m_Kind == LayerElement_Background) {
            SetReal(result, e->m_ID);
            return;
        }
    }
}

// The accessors reach a background through its settings record; an element
// without one fails the kind test.
template <void (*Store)(Settings*, Args)>
void Set(BackgroundElem* e, Args args)
{
    // Without a record Store is not called, so the value argument is not even converted.
    if (e->m_pSettings != nullptr) Store(e->m_pSettings, args);
}

// Read is a template argument, so each field gets a plain function of its own that fits a table
// row. Without a record, result keeps what the caller put in it.
template <double (*Read)(const Settings*)>
void Get(BackgroundElem* e, RValue& result)
{
    if (e->m_pSettings != nullptr) SetReal(result, Read(e->m_pSettings));
}

// Apart from Get because the answer is a sprite reference, while Get writes a real.
void GetSprite(BackgroundElem* e, RValue& result)
{
    if (e->m_pSettings != nullptr) Result_SetRef(result, RefType_Sprite, e->m_pSettings->spriteIndex);
}

void StoreIndex(Settings* s, Args a)
{
    // The limit is the frame count of the sprite set at this moment: 5 on a sprite of 4 frames is
    // stored as 1. Setting the sprite later does not touch the index, so a script that changes
    // both should set the sprite first. The full reduction matters because the animation step
    // takes off at most one sprite length at a time.
    s->imageIndex = FModPositive(FloatArg(a, 1), static_cast<float>(Sprite_GetFrameCount(s->spriteIndex)));
}

// One row for each accessor: name, argument count, then the reader and the writer in fixed
// positions, with nullptr in the one that does not apply. Rows with a count of 2 write and rows
// with a count of 1 read. The lambdas capture nothing, which lets them serve as template
// arguments. Readers widen to double, so the unsigned blend 0xFFFFFFFF that
// layer_background_create stores reads back as 4294967295, not -1.
constexpr AccessorRow<BackgroundElem> kBackgroundRows[] = {
    {"layer_background_visible", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->visible = Arg_GetBool(a, 1); }>},
    {"layer_background_htiled", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->htiled = Arg_GetBool(a, 1); }>},
    {"layer_background_vtiled", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->vtiled = Arg_GetBool(a, 1); }>},
    {"layer_background_xscale", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->xscale = FloatArg(a, 1); }>},
    {"layer_background_yscale", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->yscale = FloatArg(a, 1); }>},
    {"layer_background_stretch", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->stretch = Arg_GetBool(a, 1); }>},
    {"layer_background_blend", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->blend = static_cast<uint32_t>(IntArg(a, 1)); }>},
    {"layer_background_alpha", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->alpha = FloatArg(a, 1); }>},
    {"layer_background_index", 2, true, -1, false, 0, nullptr, Set<StoreIndex>},
    {"layer_background_speed", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->imageSpeed = FloatArg(a, 1); }>},
    {"layer_background_sprite", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->spriteIndex = Arg_GetRefChecked(a, 1, RefType_Sprite, nullptr, true, false); }>},
    // The same built-in under a second name, and so the same message.
    {"layer_background_change", 2, true, -1, false, 0, nullptr,
     Set<[](Settings* s, Args a) { s->spriteIndex = Arg_GetRefChecked(a, 1, RefType_Sprite, nullptr, true, false); }>,
     "layer_background_sprite() - wrong number of arguments"},
    {"layer_background_get_visible", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return s->visible ? 1.0 : 0.0; }>, nullptr},
    {"layer_background_get_sprite", 1, true, -1, false, 0, GetSprite, nullptr, nullptr, RefType_Sprite},
    {"layer_background_get_htiled", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return s->htiled ? 1.0 : 0.0; }>, nullptr},
    {"layer_background_get_vtiled", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return s->vtiled ? 1.0 : 0.0; }>, nullptr},
    {"layer_background_get_xscale", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return static_cast<double>(s->xscale); }>, nullptr},
    {"layer_background_get_yscale", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return static_cast<double>(s->yscale); }>, nullptr},
    {"layer_background_get_stretch", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return s->stretch ? 1.0 : 0.0; }>, nullptr},
    {"layer_background_get_blend", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return static_cast<double>(s->blend); }>, nullptr},
    {"layer_background_get_alpha", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return static_cast<double>(s->alpha); }>, nullptr},
    {"layer_background_get_index", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return static_cast<double>(s->imageIndex); }>, nullptr},
    {"layer_background_get_speed", 1, true, -1, false, 0,
     Get<[](const Settings* s) { return static_cast<double>(s->imageSpeed); }>, nullptr},
};

// These take a layer, or do more than touch one field, so they are whole routines instead of rows.
constexpr NamedRoutine kBackgroundOthers[] = {
    {"layer_background_create", F_LayerBackgroundCreate},
    {"layer_background_destroy", F_LayerBackgroundDestroy},
    {"layer_background_exists", F_LayerBackgroundExists},
    {"layer_background_get_id", F_LayerBackgroundGetId},
};

} // namespace

// Maps a built-in's name to its routine. The four whole routines are tried first; any other name
// goes to the accessor table, whose answer is returned as it is.
TRoutine LayerBackground_BuiltinRoutine(const char* name)
{
    if (TRoutine routine = FindRoutine(kBackgroundOthers, name)) return routine;
    return AccessorRoutine<BackgroundElem, LayerElement_Background, kBackgroundRows>(name);
}
