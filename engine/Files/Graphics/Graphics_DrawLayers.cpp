// Layers and their elements inside a view, and the event passes over them.

#include "engine/Files/Graphics/Graphics_DrawLayers.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Object/Method.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Code_Conversion.h"
#include "engine/Files/Graphics/Graphics_DrawSequence.h"
#include "engine/Files/Graphics/Graphics_DrawText.h"
#include "engine/Files/Graphics/Graphics_DrawTiles.h"
#include "engine/Files/Graphics/Graphics_DrawPass.h"
#include "engine/Files/Graphics/Graphics_Matrix.h"
#include "engine/Files/Graphics/Graphics_Primitives.h"
#include "engine/Files/Graphics/Graphics_Services.h"
#include "engine/Files/Graphics/Graphics_Support/Camera.h"
#include "engine/Files/Graphics/Graphics_Texture.h"
#include "engine/Files/Graphics_API/DeviceStates.h"
#include "engine/Files/Graphics_API/Matrices.h"
#include "engine/Files/Graphics_API/RenderTargets.h"
#include "engine/Files/Graphics_API/NativeTexture.h"
#include "engine/Files/Graphics_API/StateManager.h"
#include "engine/Files/Graphics_API/VertexBuilder.h"
#include "engine/Files/Base/EventContext.h"
#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/Instance.h"
#include "engine/Files/Object/Object_Lists.h"
#include "engine/Files/Object/Object_Main.h"
#include "engine/Files/Particle/Particle_Draw.h"
#include "engine/Files/Room/Layer_Runtime.h"
#include "engine/Files/Room/Layer_Types.h"
#include "engine/Files/Room/Room_Class.h"
#include "engine/Files/Room/Room_Layers.h"
#include "engine/Files/Room/Room_Main.h"
#include "engine/Files/Room/Room_ScriptInstances.h"
#include "engine/Files/Room/UILayer_Draw.h"
#include "engine/Files/Script/Script_Main.h"
#include "engine/Files/Shader/Effect_Layer.h"
#include "engine/Files/Shader/Shader_Main.h"
#include "engine/Files/Sprite/Sprite_Main.h"
#include "engine/Files/Window/Window_Main.h"

namespace {

// Drawable tests this bit together with INSTANCE_FLAG_DRAWN_BY_SEQUENCE: an instance is kept out
// of the layer draw when both are set, not when one of them is.
constexpr uint32_t InstanceFlag_Bit23 = 1u << 23;

// The view rectangle shared by the passes. EventsOn and DrawPass_SetViewRect write it, and
// LayerHooks puts it back after a view-space UI layer.
DrawRect ViewRect = {0, 0, 0, 0};
// -1 outside any layer. LayerScope is the one writer, so nested scopes hand the outer layer's id
// back in reverse order.
int32_t CurrentLayer = -1;
// While on, ForcedDepth replaces the depth of whichever layer is walked, see SetLayerDepth.
bool ForcedDepthOn = false;
float ForcedDepth = 0.0f;
// Set only while an instance's own Draw event runs in DrawPass_DrawInstance; null while a plain
// sprite is drawn for an instance.
CInstance* DrawingInstance = nullptr;

// Saves and restores the current layer and event around a hook or a walk,
// however it is left (a script error unwinds through it).
class LayerScope {
public:
    // The initialisers read the old values before the body overwrites them. Scopes nest: a layer
    // walk holds one, and Layer_RunScript and Layer_CallEffectMethod open their own inside it.
    LayerScope(int32_t layer, int32_t type, int32_t subtype)
        : layer_(CurrentLayer), type_(EventContext.event_type), number_(EventContext.event_number)
    {
        CurrentLayer = layer;
        EventContext.event_type = type;
        EventContext.event_number = subtype;
    }
    ~LayerScope()
    {
        CurrentLayer = layer_;
        EventContext.event_type = type_;
        EventContext.event_number = number_;
    }
    LayerScope(const LayerScope&) = delete;
    LayerScope& operator=(const LayerScope&) = delete;

private:
    int32_t layer_, type_, number_;
};

// The layer's shader is set for its elements and reset after them, also
// when a script error leaves the layer early.
class LayerShader {
public:
    // A shader of -1 applies nothing here and resets nothing in the destructor, so a shader
    // applied outside the layer stays in force for a layer without one.
    explicit LayerShader(int32_t shader) : shader_(shader) { Layer_SetShader(shader); }
    ~LayerShader()
    {
        if (shader_ != -1) GR_Shader_Apply(nullptr);
    }
    LayerShader(const LayerShader&) = delete;
    LayerShader& operator=(const LayerShader&) = delete;

private:
    int32_t shader_;
};

// The screen space of view-space UI layers and the effect's layer_begin /
// layer_end around a layer. The screen space brings a view rectangle of its
// own; the view's comes back after it.
class LayerHooks {
public:
    // viewRect_ is taken in the initialisers, before Layer_BeginScreenSpaceDraw can change the
    // rectangle. The screen space is entered before layer_begin, so that the effect method already
    // runs in it.
    LayerHooks(CLayer* layer, int32_t type, int32_t subtype, bool uiSpace)
        : layer_(layer), type_(type), subtype_(subtype), uiSpace_(uiSpace), viewRect_(ViewRect)
    {
        if (uiSpace_) Layer_BeginScreenSpaceDraw(layer_);
        Layer_CallEffectMethod(layer_, "layer_begin", type_, subtype_);
    }
    ~LayerHooks()
    {
        // Mirror of the constructor: layer_end still runs in the screen space, which is left
        // afterwards. Callers declare LayerShader after this object, so the layer's shader is
        // already reset when layer_end is called.
        Layer_CallEffectMethod(layer_, "layer_end", type_, subtype_);
        if (!uiSpace_) return;
        Layer_EndScreenSpaceDraw(layer_);
        if (layer_->m_Kind == LayerKind_UIView) ViewRect = viewRect_;
    }
    LayerHooks(const LayerHooks&) = delete;
    LayerHooks& operator=(const LayerHooks&) = delete;

private:
    CLayer* layer_;
    int32_t type_, subtype_;
    bool uiSpace_;
    DrawRect viewRect_;
};

// Layer kinds are single bits here, so one mask can select several kinds; a mask of 0 selects
// none.
bool KindIn(const CLayer* layer, uint32_t mask) { return (layer->m_Kind & mask) != 0; }

// Elements read this depth back through GR_GetDrawDepth, for instance tilemaps and background
// fills, so it has to be set before they are drawn.
void SetLayerDepth(const CLayer* layer)
{
    GR_SetDrawDepth(ForcedDepthOn ? ForcedDepth : static_cast<float>(layer->m_Depth));
}

bool Alive(const CInstance* instance)
{
    return (instance->m_Instflags & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DESTROYED)) == 0;
}

// Tests flags and the object pointer, not whether there is a Draw event: an instance without one
// is still drawn by its sprite.
bool Drawable(const CInstance* instance)
{
    const uint32_t f = instance->m_Instflags;
    if ((f & INSTANCE_FLAG_VISIBLE) == 0) return false;
    if ((f & (INSTANCE_FLAG_REMOVED | INSTANCE_FLAG_DEACTIVATED | INSTANCE_FLAG_DESTROYED)) != 0) return false;
    if ((f & InstanceFlag_Bit23) != 0 && (f & INSTANCE_FLAG_DRAWN_BY_SEQUENCE) != 0) return false;
    return instance->m_pObject != nullptr;
}

// The kind test comes first because the cast is valid for instance elements only. Null for other
// kinds lets the event walks pass over them.
CInstance* ElementInstance(CLayerElement* element)
{
    return element->Kind() == LayerElement_Instance ? static_cast<CLayerInstanceElement*>(element)->m_pInstance
                                                     : nullptr;
}

// ---- element clips -----------------------------------------------------------------------

class ClipState {
public:
    // The scissor is captured at construction, which DrawOneLayer does after LayerHooks has
    // entered the layer's space; that is the scissor End returns to.
    explicit ClipState(const CLayer* layer) : layer_(layer) { GR_GetScissor(saved_); }
    ~ClipState() { End(); }
    ClipState(const ClipState&) = delete;
    ClipState& operator=(const ClipState&) = delete;

    // Called before each enabled element is drawn. An element without a clip gets the saved
    // scissor back, so a clip does not leak from one element to the next.
    void For(const CLayerElement* element)
    {
        const float* clip = element->m_pClipRect;
        if (clip == nullptr) {
            End();
            return;
        }
        // Neighbouring elements with the same clip share the scissor and so stay in one batch.
        // active_ must be tested too, as rect_ keeps its old values after End.
        if (active_ && std::equal(clip, clip + 4, rect_)) return;
        std::copy(clip, clip + 4, rect_);
        active_ = true;
        float scaleX = 1.0f, scaleY = 1.0f, offsetX = 0.0f, offsetY = 0.0f;
        int32_t viewport[4];
        GR_GetViewport(viewport);
        // The clip's right and bottom are inclusive, hence the added 1: a clip of 10, 20, 109, 69
        // becomes the edges 10, 20, 110, 70, a scissor of 100 x 50.
        float x0 = clip[0], y0 = clip[1], x1 = clip[2] + 1.0f, y1 = clip[3] + 1.0f;
        if (layer_->m_Kind == LayerKind_UIView) {
            const CViewCamera* camera = CCameraSet::GetActiveCamera();
            // The zero tests guard the divisions; without a usable camera the scale stays 1. With
            // a viewport 1280 wide and a camera view 640 wide scaleX is 2, so the edges 10 and 110
            // become 20 and 220.
            if (camera != nullptr && camera->m_ViewWidth != 0.0f && camera->m_ViewHeight != 0.0f) {
                scaleX = static_cast<float>(viewport[2]) / camera->m_ViewWidth;
                scaleY = static_cast<float>(viewport[3]) / camera->m_ViewHeight;
            }
        }
        const CRoom* room = CurrentRoom;
        if (room != nullptr && room->m_EnableViews) {
            offsetX = static_cast<float>(viewport[0]);
            offsetY = static_cast<float>(viewport[1]);
        }
        if (layer_->m_Kind == LayerKind_UIGui) {
            // GUI layers go through the view matrix instead of the scale and offset. Points are
            // row vectors, so elements 12 and 13 hold the translation. With an unscaled view
            // translated by -640 in a window 1280 wide, x = 100 maps to 100 - 640 + 640 = 100.
            const float* v = GR_Matrix_Ptr(MATRIX_VIEW);
            const float halfW = static_cast<float>(Window_GetWidth() / 2);
            const float halfH = static_cast<float>(Window_GetHeight() / 2);
            auto mapX = [&](float x, float y) { return x * v[0] + y * v[4] + v[12] + halfW; };
            auto mapY = [&](float x, float y) { return x * v[1] + y * v[5] + v[13] + halfH; };
            // Only two opposite corners are mapped, and the scissor is spanned between them.
            const float wx0 = mapX(x0, y0), wy0 = mapY(x0, y0), wx1 = mapX(x1, y1), wy1 = mapY(x1, y1);
            x0 = wx0;
            y0 = wy0;
            x1 = wx1;
            y1 = wy1;
        } else {
            x0 = x0 * scaleX + offsetX;
            y0 = y0 * scaleY + offsetY;
            x1 = x1 * scaleX + offsetX;
            y1 = y1 * scaleY + offsetY;
        }
        // What is batched so far belongs to the previous scissor and has to be drawn before it
        // changes.
        GR_Batch_Flush();
        GR_SetScissor(static_cast<int32_t>(x0), static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
                      static_cast<int32_t>(y1 - y0));
    }

    // Does nothing unless a clip is active, so For and the destructor can both call it. The flush
    // draws the clipped elements before the scissor widens again.
    void End()
    {
        if (!active_) return;
        active_ = false;
        GR_Batch_Flush();
        GR_SetScissor(saved_[0], saved_[1], saved_[2], saved_[3]);
    }

private:
    const CLayer* layer_;
    int32_t saved_[4];
    float rect_[4] = {0, 0, 0, 0};
    bool active_ = false;
};

// ---- elements ---------------------------------------------------------------------------

// A sprite part (tiles) culled by its box against the view.
void DrawTilePart(const DrawRect& rect, const CLayer* layer, int32_t sprite, float x, float y, int32_t left,
                  int32_t top, int32_t width, int32_t height, float xscale, float yscale, uint32_t colour, float alpha)
{
    // An index without a sprite draws nothing.
    CSprite* s = Sprite_Get(sprite);
    if (s == nullptr) return;
    // A negative scale puts the far corner before x: x = 100 with width 32 and scale -1 gives x1 =
    // 68. The test below therefore takes the minimum and maximum of both corners. A box that just
    // touches the view is still drawn.
    const float x1 = x + static_cast<float>(width) * xscale;
    const float y1 = y + static_cast<float>(height) * yscale;
    if (std::min(x, x1) > rect.right || std::min(y, y1) > rect.bottom || std::max(x, x1) < rect.left ||
        std::max(y, y1) < rect.top) {
        return;
    }
    s->DrawPart(0.0f, static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                static_cast<float>(height), layer->m_XOffset + x, layer->m_YOffset + y, xscale, yscale, colour, alpha);
}

// Drops the top byte, as alpha is passed on its own: 0xFF8040C0 becomes 0x8040C0.
uint32_t BlendOf(int32_t blend) { return static_cast<uint32_t>(blend) & 0xFFFFFF; }

// Draws one element by its kind; a kind not listed draws nothing. The caller has already tested
// m_DrawEnabled and set the layer's depth, clip and shader, while visibility flags particular to a
// kind are tested here.
void DrawElement(const DrawRect& rect, CLayer* layer, CLayerElement* element)
{
    switch (element->Kind()) {
    case LayerElement_Background:
        DrawPass_DrawBackgroundElement(rect, layer, static_cast<CLayerBackgroundElement*>(element));
        break;
    case LayerElement_Instance: {
        CInstance* instance = ElementInstance(element);
        if (instance != nullptr && Drawable(instance)) DrawPass_DrawInstance(instance);
        break;
    }
    case LayerElement_OldTilemap: {
        auto* old = static_cast<CLayerOldTilemapElement*>(element);
        // The tiles lie in a linked list of fixed-size blocks. The loop is bounded by the capacity
        // as well as by the count, so it cannot read past a block's array.
        for (LegacyTileBlock* block = old->m_pFirstBlock; block != nullptr; block = block->m_pNext) {
            for (int32_t i = 0; i < block->count && i < LegacyTileBlock_Capacity; ++i) {
                const LegacyTile& t = block->tiles[i];
                if (!t.visible) continue;
                DrawTilePart(rect, layer, t.index, t.x, t.y, t.left, t.top, t.width, t.height, t.xscale, t.yscale,
                             t.blend & 0xFFFFFF, t.alpha);
            }
        }
        break;
    }
    case LayerElement_Sprite: {
        auto* s = static_cast<CLayerSpriteElement*>(element);
        CSprite* sprite = Sprite_Get(s->m_SpriteIndex);
        if (sprite == nullptr) break;
        // Tiling in either direction takes the tiled path, which is given the tile area but no
        // angle; m_Angle counts only for a single sprite.
        if (s->m_TileH || s->m_TileV) {
            sprite->DrawTiled(s->m_ImageIndex, layer->m_XOffset + s->m_X, layer->m_YOffset + s->m_Y, s->m_XScale,
                              s->m_YScale, s->m_TileH, s->m_TileV, s->m_TileArea[0], s->m_TileArea[1],
                              s->m_TileArea[2], s->m_TileArea[3], BlendOf(s->m_Blend), s->m_Alpha);
        } else {
            sprite->Draw(s->m_ImageIndex, layer->m_XOffset + s->m_X, layer->m_YOffset + s->m_Y, s->m_XScale,
                         s->m_YScale, s->m_Angle, BlendOf(s->m_Blend), s->m_Alpha);
        }
        break;
    }
    case LayerElement_Tilemap: {
        auto* t = static_cast<CLayerTilemapElement*>(element);
        // The depth is the one SetLayerDepth put in place for this layer, a forced depth included.
        DrawPass_DrawTilemapElement(layer, t, 0.0f, 0.0f, GR_GetDrawDepth());
        break;
    }
    case LayerElement_ParticleSystem: {
        auto* p = static_cast<CLayerParticleElement*>(element);
        ParticleSystem_DrawElement(p->m_SystemID, p->m_Blend, p->m_Alpha);
        break;
    }
    case LayerElement_Tile: {
        auto* t = static_cast<CLayerTileElement*>(element);
        if (!t->m_Visible) break;
        DrawTilePart(rect, layer, t->m_Index, t->m_X, t->m_Y, t->m_Left, t->m_Top, t->m_Width, t->m_Height,
                     t->m_XScale, t->m_YScale, BlendOf(t->m_Blend), t->m_Alpha);
        break;
    }
    case LayerElement_Sequence:
        DrawPass_DrawSequenceElement(rect, layer, static_cast<CLayerSequenceElement*>(element));
        break;
    case LayerElement_Text:
        DrawPass_DrawTextElement(rect, layer, static_cast<CLayerTextElement*>(element));
        break;
    default:
        break;
    }
}

// Runs an instance's draw-type event with its layer's depth.
void PerformInstanceEvent(CInstance* instance, int32_t type, int32_t subtype)
{
    Instance_PerformEvent(instance, instance, type, subtype);
}

// The object is tested for null first, so an instance without an object simply has no events.
bool HasEvent(const CInstance* instance, int32_t type, int32_t subtype)
{
    return instance->m_pObject != nullptr && instance->m_pObject->HasEvent(type, subtype);
}

// Whether an event pass should run on this instance: visible, alive, active and with a handler.
// Unlike Drawable it requires the event itself and does not look at the sequence flags.
bool Eventful(const CInstance* instance, int32_t type, int32_t subtype)
{
    const uint32_t f = instance->m_Instflags;
    return (f & INSTANCE_FLAG_VISIBLE) != 0 && Alive(instance) && (f & INSTANCE_FLAG_DEACTIVATED) == 0 &&
           HasEvent(instance, type, subtype);
}

// The one instance the event concerns when a single object with a single
// live instance has it; null when the layers must be walked. *none is set
// when no object's first instance is live (nothing to do at all).
CInstance* SingleInstance(int32_t type, int32_t subtype, bool* none)
{
    *none = false;
    // The list holds the objects registered for this event; no list or an empty one means that no
    // walk is needed.
    int32_t count = 0;
    const int32_t* objects = ObjectLists_Get(type, subtype, &count);
    if (objects == nullptr || count == 0) {
        *none = true;
        return nullptr;
    }
    bool anyLive = false;
    CInstance* first = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        CObject* object = Object_Find(objects[i]);
        // Only the head of each object's instance list is looked at, which keeps the cost to one
        // step per object however many instances there are.
        CInstance* instance =
            object != nullptr && object->m_Instances.head != nullptr ? object->m_Instances.head->instance : nullptr;
        if (instance != nullptr && Alive(instance)) anyLive = true;
        if (i == 0) first = instance;
    }
    if (!anyLive) {
        *none = true;
        return nullptr;
    }
    // All three counts matter: one object, a live first instance and no second instance. Two
    // objects, or one object with two instances, return null with *none false, and EventsOn then
    // walks the layers.
    if (count == 1 && first != nullptr && Alive(first) && Object_Find(objects[0])->m_Instances.count == 1) return first;
    return nullptr;
}

// Null without a current room; the caller also tests the result before using it.
CLayer* LayerOf(const CInstance* instance)
{
    return CurrentRoom != nullptr ? Layer_FindById(CurrentRoom, instance->m_LayerID) : nullptr;
}

// The settings of one event pass and its result. The two public event functions fill it in,
// EventsOn reads it, and it reaches WalkLayerEvents as the untyped context. The aggregate is
// initialised by position, so a reordered or inserted field has to be matched in both
// initialisers.
struct EventWalk {
    const DrawRect* rect;
    int32_t type, subtype;
    uint32_t mask;
    bool allKinds;   // Pre Draw: every visible layer
    bool uiSpace;    // enter the UI kinds' space
    bool setDepth;
    bool scripts;    // run the begin and end scripts
    // The clear is put off until an instance really runs the event: with no such instance the
    // target keeps its contents.
    bool clear;      // clear before the first event that runs
    // Set by RunEvent at the first event, so one pass clears once, and returned by EventsOn to say
    // whether it did.
    bool cleared;
};

void RunEvent(EventWalk* walk, CInstance* instance)
{
    // The clear comes right before the first event, so that event draws onto a fresh target. The
    // top byte is filled in to make the window colour opaque: 0x336699 is cleared as 0xFF336699.
    if (walk->clear && !walk->cleared) {
        Draw_Clear(0xFF000000u | Window_GetColour());
        walk->cleared = true;
    }
    PerformInstanceEvent(instance, walk->type, walk->subtype);
}

// Visitor for one layer in an event pass. It returns true on each path, also for a layer it skips.
bool WalkLayerEvents(CLayer* layer, void* context)
{
    auto* walk = static_cast<EventWalk*>(context);
    if (!layer->m_Visible || (!walk->allKinds && !KindIn(layer, walk->mask))) return true;
    // The order of these three is needed: the hooks and the shader run with the layer already
    // current, and destruction in reverse resets the shader, calls layer_end and only then gives
    // back the outer layer and event.
    const LayerScope scope(layer->m_ID, walk->type, walk->subtype);
    const LayerHooks hooks(layer, walk->type, walk->subtype, walk->uiSpace);
    const LayerShader shader(layer->m_Shader);
    if (walk->scripts) Layer_RunScript(layer, layer->m_BeginScript, walk->type, walk->subtype);
    if (walk->setDepth) SetLayerDepth(layer);
    for (CLayerElement* e = layer->m_pFirst; e != nullptr;) {
        // Read before the event runs, because the event may take this element off the layer.
        CLayerElement* next = e->m_pNext;
        CInstance* instance = ElementInstance(e);
        // Kind-1 layers keep their instances first: the rest is skipped.
        if (instance != nullptr && Eventful(instance, walk->type, walk->subtype)) RunEvent(walk, instance);
        e = next;
    }
    if (walk->scripts) Layer_RunScript(layer, layer->m_EndScript, walk->type, walk->subtype);
    return true;
}

// Visitor that draws one layer: depth, hooks, shader, begin script, elements, end script. The
// context has to be the exact pair type DrawPass_DrawLayers builds, since it comes through an
// untyped pointer.
bool DrawOneLayer(CLayer* layer, void* context)
{
    const auto* walk = static_cast<const std::pair<const DrawRect*, uint32_t>*>(context);
    if (!layer->m_Visible || !KindIn(layer, walk->second)) return true;
    SetLayerDepth(layer);
    const LayerScope scope(layer->m_ID, EventKind_Draw, 0);
    const LayerHooks hooks(layer, EventKind_Draw, 0, true);
    // A layer drawn in screen space is culled there, not in the room.
    const DrawRect rect = layer->m_Kind == LayerKind_UIView ? ViewRect : *walk->first;
    const LayerShader shader(layer->m_Shader);
    Layer_RunScript(layer, layer->m_BeginScript, EventKind_Draw, 0);
    {
        // The block ends the clip before the end script runs, so that the script draws under the
        // layer's scissor and not under the last element's clip.
        ClipState clip(layer);
        for (CLayerElement* e = layer->m_pFirst; e != nullptr;) {
            // Taken before drawing, as a Draw event can change the layer's element list.
            CLayerElement* next = e->m_pNext;
            if (e->m_DrawEnabled) {
                clip.For(e);
                // Deactivated instances on kind-1 layers are skipped, not an
                // end to the walk: elements after them still draw.
                DrawElement(rect, layer, e);
            }
            e = next;
        }
    }
    // Runs while the layer's shader and screen space are still in place; both are undone as the
    // function returns.
    Layer_RunScript(layer, layer->m_EndScript, EventKind_Draw, 0);
    return true;
}

} // namespace

// ---- state --------------------------------------------------------------------------------

const DrawRect& DrawPass_GetViewRect() { return ViewRect; }
// Sets the rectangle by itself, without running a pass; a later event pass replaces it with its
// own.
void DrawPass_SetViewRect(const DrawRect& rect) { ViewRect = rect; }
int32_t DrawPass_GetCurrentLayer() { return CurrentLayer; }

// The depth is stored also when switching off, but SetLayerDepth ignores it until forcing is on
// again.
void DrawPass_SetForcedDepth(bool on, float depth)
{
    ForcedDepthOn = on;
    ForcedDepth = depth;
}

bool DrawPass_GetForcedDepthOn() { return ForcedDepthOn; }
float DrawPass_GetForcedDepth() { return ForcedDepth; }
CInstance* DrawPass_GetDrawingInstance() { return DrawingInstance; }

void DrawPass_DrawInstance(CInstance* instance)
{
    // An object with a Draw event takes over its drawing completely: the sprite is not drawn in
    // addition. Without the event the instance's sprite is drawn, and without a sprite nothing is.
    if (HasEvent(instance, EventKind_Draw, 0)) {
        struct Drawing {
            // A local object rather than two assignments, so that the pointer is cleared also when
            // a script error unwinds through the event.
            explicit Drawing(CInstance* i) { DrawingInstance = i; }
            ~Drawing() { DrawingInstance = nullptr; }
        } drawing(instance);
        Instance_PerformEvent(instance, instance, EventKind_Draw, 0);
        return;
    }
    CSprite* sprite = Sprite_Get(instance->i_spriteindex);
    if (sprite == nullptr) return;
    // The flag selects the simple draw for instances marked as having no transform.
    if ((instance->m_Instflags & INSTANCE_FLAG_UNTRANSFORMED) != 0) sprite->DrawSimpleInstance(instance);
    else sprite->DrawInstance(instance);
}

// ---- hooks ---------------------------------------------------------------------------------

void Layer_CallEffectMethod(CLayer* layer, const char* method, int32_t type, int32_t subtype)
{
    // Layers without an effect, or with it switched off, return here, so callers can invoke the
    // hooks for any layer, null included.
    if (layer == nullptr || layer->m_Effect.Kind() == KIND_UNDEFINED || !layer->m_EffectEnabled) return;
    const LayerScope scope(layer->m_ID, type, subtype);
    Effect_CallLayerMethod(layer->m_Effect, method, layer->m_ID);
}

// Accepts a method value or a script number; undefined, a null pointer and -1 mean no script. The
// scope makes this layer current for the call, and the script instance is the self in both forms.
void Layer_RunScript(CLayer* layer, const RValue& script, int32_t type, int32_t subtype)
{
    const uint32_t kind = script.Kind();
    if (kind == KIND_UNDEFINED || (kind == KIND_PTR && script.ptr == nullptr)) return;
    const LayerScope scope(layer->m_ID, type, subtype);
    RValue result{};
    result.kind = KIND_UNDEFINED;
    // The kind and the pointer are tested before the object's own kind is read. A struct that is
    // not a method falls through to the number conversion.
    if (kind == KIND_STRUCT && script.pObj != nullptr && script.pObj->m_Kind == ZQOBJECT_KIND_METHOD) {
        // The call may replace the layer's slot; the method runs from a copy.
        RValue method{};
        method.kind = KIND_UNDEFINED;
        method.Assign(script);
        CInstance* self = Layers_EnsureScriptInstance();
        Method_InvokeWithArgs(self, self, &result, &method, 0, nullptr);
        method.Free();
        result.Free();
        return;
    }
    const int32_t number = RValue_AsInt32(script);
    if (number == -1) return;
    CInstance* self = Layers_EnsureScriptInstance();
    if (self == nullptr) return;
    // For the length of the call the shared script instance is made to look like an instance on
    // this layer. The destructor takes it off again with id -1, also after a script error, so no
    // layer id is left for the next call.
    struct OnLayer {
        CInstance* instance;
        OnLayer(CInstance* i, int32_t layerId) : instance(i)
        {
            instance->m_Instflags |= INSTANCE_FLAG_ON_LAYER;
            instance->m_LayerID = layerId;
        }
        ~OnLayer()
        {
            instance->m_Instflags &= ~INSTANCE_FLAG_ON_LAYER;
            instance->m_LayerID = -1;
        }
    } onLayer(self, layer->m_ID);
    // Script numbers are accepted with or without the base of 100000: 12 becomes 100012, and
    // 100012 is passed as it is.
    CallFunctionIndex(number < 100000 ? number + 100000 : number, self, self, 0, &result, nullptr);
    result.Free();
}

// -1 stands for no shader and leaves the applied one alone. LayerShader relies on this and skips
// its reset for the same value.
void Layer_SetShader(int32_t shader)
{
    if (shader == -1) return;
    GR_Shader_Apply(Shader_Get(shader));
}

// ---- the walks ---------------------------------------------------------------------------

void DrawPass_DrawLayers(const DrawRect& rect, uint32_t kindMask)
{
    // Without a current room there are no layers to draw.
    CRoom* room = CurrentRoom;
    if (room == nullptr) return;
    // Lives on this stack and is passed by address, so it is valid only for the length of the
    // visit.
    std::pair<const DrawRect*, uint32_t> walk{&rect, kindMask};
    Room_VisitLayersInDrawOrder(room, &DrawOneLayer, &walk);
    // Draws what the last layers left in the batch before the caller changes any state.
    GR_Batch_Flush();
}

namespace {

// Runs one event pass and returns whether it cleared the target. It walks all layers, or goes
// straight to one layer when SingleInstance finds a lone instance.
bool EventsOn(const DrawRect& rect, EventWalk* walk)
{
    // Set before any early return, so the view rectangle is updated even when no event runs.
    ViewRect = rect;
    CRoom* room = CurrentRoom;
    if (room == nullptr) return false;
    // With a layer script instance present the layers may have scripts to run, so the shortcuts
    // below, which pass over layers without events, are not taken.
    if ((Room_GetLayerScriptInstance() != nullptr)) {
        Room_VisitLayersInDrawOrder(room, &WalkLayerEvents, walk);
        return walk->cleared;
    }
    bool none = false;
    CInstance* single = SingleInstance(walk->type, walk->subtype, &none);
    if (none) return false;
    if (single == nullptr) {
        Room_VisitLayersInDrawOrder(room, &WalkLayerEvents, walk);
        return walk->cleared;
    }
    CLayer* layer = LayerOf(single);
    // The same visibility and kind test as in WalkLayerEvents; the shortcut has to keep to the
    // same rules as the walk.
    if (layer == nullptr || !layer->m_Visible || (!walk->allKinds && !KindIn(layer, walk->mask))) return false;
    const LayerScope scope(layer->m_ID, walk->type, walk->subtype);
    const LayerHooks hooks(layer, walk->type, walk->subtype, walk->uiSpace);
    const LayerShader shader(layer->m_Shader);
    if (walk->scripts) Layer_RunScript(layer, layer->m_BeginScript, walk->type, walk->subtype);
    // The lone instance may still be invisible or deactivated, which SingleInstance does not test.
    // The layer's hooks and scripts run regardless.
    if (Eventful(single, walk->type, walk->subtype)) {
        if (walk->setDepth) SetLayerDepth(layer);
        RunEvent(walk, single);
    }
    if (walk->scripts) Layer_RunScript(layer, layer->m_EndScript, walk->type, walk->subtype);
    return walk->cleared;
}

} // namespace

void DrawPass_PerformEventOnLayers(const DrawRect& rect, int32_t type, int32_t subtype, uint32_t kindMask)
{
    // By position: only the kinds in the mask, UI space entered, depth set, scripts only when a
    // layer script instance exists, and no clear.
    EventWalk walk{&rect, type, subtype, kindMask, false, true, true, (Room_GetLayerScriptInstance() != nullptr), false, false};
    EventsOn(rect, &walk);
}

bool DrawPass_PerformDrawEvent(const DrawRect& rect, int32_t type, int32_t subtype, bool clear)
{
    // By position: mask 0 is harmless because all kinds are taken; no UI space, no layer depth,
    // scripts on, and a clear if asked for. The result tells the caller whether the clear took
    // place, so it is false when no event ran.
    EventWalk walk{&rect, type, subtype, 0, true, false, false, true, clear, false};
    return EventsOn(rect, &walk);
}

// ---- backgrounds ---------------------------------------------------------------------------

namespace {

// The fill is given in clip space, so the layer's depth goes through the view
// and projection it would have been drawn with: taken as it is, any depth
// outside 0..1 would put the whole fill beyond the near or far plane.
float ClipDepth(float depth, const float* view, const float* projection)
{
    // View first, then projection, the order row vectors need. Passing them the other way round
    // would give a different depth.
    float viewProjection[16];
    Matrix_Multiply(viewProjection, view, projection);
    // Row vectors: (0, 0, depth, 1) x M.
    const float z = depth * viewProjection[10] + viewProjection[14];
    // The division by w makes perspective projections work as well. With an orthographic matrix w
    // is 1 and z passes through: elements 10 = 1/32000 and 14 = 0.5 turn depth 100 into 0.503125.
    const float w = depth * viewProjection[11] + viewProjection[15];
    const float clip = w != 0.0f ? z / w : 0.0f;
    // Finiteness is tested before the clamp, which would let NaN through. A w of 0 or a result
    // that is not finite gives 0.
    return std::isfinite(clip) ? std::clamp(clip, 0.0f, 1.0f) : 0.0f;
}

// Whether the depth test passes at every pixel for a fill at depth z over a
// buffer holding `held` everywhere, by a margin wider than the rounding of
// either to the buffer's steps. Functions as the device numbers them.
bool DepthTestPassesEverywhere(uint32_t function, float z, float held)
{
    // With held at 1 and LessEqual, z = 0.5 passes as it lies below 0.99999. z = 1 is refused
    // although equal depths would pass, because rounding could tip single pixels; a refusal only
    // costs the ordinary fill.
    constexpr float kMargin = 1e-5f;
    constexpr uint32_t Less = 2, LessEqual = 4, Greater = 5, GreaterEqual = 7, Always = 8;
    if (function == Always) return true;
    if (function == Less || function == LessEqual) return z < held - kMargin;
    if (function == Greater || function == GreaterEqual) return z > held + kMargin;
    return false;
}

// Whether an opaque fill of the whole view at depth z with the built-in
// colour shader leaves exactly the pixels a clear of the target would: every
// channel written, the source taken whole (blending off, or adding the source
// at one or its alpha to the destination at zero or one minus the source's
// alpha), solid filling, no stencil test, no alpha test that could discard it,
// the scissor over the whole viewport and one colour target, and either no
// depth test or one that every pixel passes, the depth buffer holding one
// known depth since its clear; *depthToo then says the fill writes z into
// it, which the clear does as well. A software rasteriser shades every pixel
// of the quad; the clear costs next to nothing. Most rooms draw with the
// depth test on and clear the depth at the frame's start, so their deepest
// fill, and a fill over it nearer the view, pass everywhere.
bool OpaqueFillIsAClear(float z, bool* depthToo)
{
    using RS = RenderStateManager;
    *depthToo = false;
    // The device's blend factors and operation as DeviceStates maps them.
    constexpr uint8_t Zero = 1, One = 2, SourceAlpha = 5, InverseSourceAlpha = 6, Add = 1;
    // The low four bits are the colour channels; with one masked off, a clear would write more
    // than the fill.
    if ((RS::GetState(RS_ColourWriteEnable) & 15) != 15) return false;
    // Both sides go through the device mapping, so state values that map to the same fill mode
    // count as equal.
    if (DeviceStates_Fill(RS::GetState(RS_FillMode)) != DeviceStates_Fill(3)) return false;
    if (RS::GetState(RS_StencilEnable) != 0) return false;
    // Without the depth test nothing writes depth either.
    if (RS::GetState(RS_ZEnable) != 0) {
        float held = 0.0f;
        // A depth that is not known to be the same everywhere rules the clear out, as some pixels
        // of the fill might fail the test.
        if (!GR_KnownDepth(GR_RenderTargetTop().depth, &held) ||
            !DepthTestPassesEverywhere(RS::GetState(RS_ZFunc), z, held))
            return false;
        *depthToo = RS::GetState(RS_ZWriteEnable) != 0;
    }
    // The fill's alpha is 255, so a reference of 255 or more could discard it.
    if (RS::GetState(RS_AlphaTestEnable) != 0 && RS::GetState(RS_AlphaRef) >= 255) return false;
    if (RS::GetState(RS_AlphaBlendEnable) != 0) {
        // At alpha 255 the source's alpha factor is 1 and its inverse 0, so each accepted pair
        // comes to source x 1 + destination x 0. The colour and alpha factors are checked
        // separately because they can differ.
        auto whole = [](uint8_t source, uint8_t destination) {
            return (source == One || source == SourceAlpha) && (destination == Zero || destination == InverseSourceAlpha);
        };
        if (DeviceStates_BlendOperation(RS::GetState(RS_BlendOp)) != Add ||
            DeviceStates_BlendOperation(RS::GetState(RS_BlendOpAlpha)) != Add)
            return false;
        if (!whole(DeviceStates_ColourFactor(RS::GetState(RS_SrcBlend)),
                   DeviceStates_ColourFactor(RS::GetState(RS_DestBlend))) ||
            !whole(DeviceStates_AlphaFactor(RS::GetState(RS_SrcBlendAlpha)),
                   DeviceStates_AlphaFactor(RS::GetState(RS_DestBlendAlpha))))
            return false;
    }
    const RenderTargetEntry& top = GR_RenderTargetTop();
    // Slot 0 is the target being filled. Any further one bound would be touched differently by a
    // clear than by the fill.
    for (int32_t slot = 1; slot < RenderTarget_Colours; ++slot) {
        if (top.colour[slot] != nullptr) return false;
    }
    int32_t viewport[4], scissor[4];
    GR_GetViewport(viewport);
    GR_GetScissor(scissor);
    // The scissor must contain the viewport. For a viewport of 0, 0, 1280, 720 an equal scissor
    // passes, while one starting at x = 10 fails, as the fill would leave the first ten columns
    // alone.
    return scissor[0] <= viewport[0] && scissor[1] <= viewport[1] &&
           scissor[0] + scissor[2] >= viewport[0] + viewport[2] && scissor[1] + scissor[3] >= viewport[1] + viewport[3];
}

} // namespace

void DrawPass_DrawBackgroundElement(const DrawRect& rect, CLayer* layer, CLayerBackgroundElement* element)
{
    // An element without settings or with its visible flag off draws nothing.
    const LayerBackgroundSettings* b = element->m_pSettings;
    if (b == nullptr || !b->visible) return;
    const uint32_t colour = b->blend & 0xFFFFFF;
    CSprite* sprite = Sprite_Get(b->spriteIndex);
    if (sprite != nullptr) {
        float xscale = b->xscale, yscale = b->yscale;
        const CRoom* room = CurrentRoom;
        if (b->stretch && room != nullptr && sprite->width > 0 && sprite->height > 0) {
            // Stretching replaces the element's own scale: a room 1366 wide with a sprite 683 wide
            // gives 2. The sizes were tested above 0 first, which guards the divisions.
            xscale = static_cast<float>(room->m_Width) / static_cast<float>(sprite->width);
            yscale = static_cast<float>(room->m_Height) / static_cast<float>(sprite->height);
        }
        // Tested before the origin is changed, so this way out leaves the sprite untouched.
        if (sprite->NineSliceEnabled()) {
            ReportRuntimeError("Background can't draw sprites that have nine-slice drawing enabled\n");
            return;
        }
        // The tiling starts at the sprite's top-left, whatever its origin.
        struct Origin {
            // The origin belongs to the sprite that others draw with too, so it is zeroed for this
            // one call and restored by the destructor.
            CSprite* s;
            int32_t x, y;
            explicit Origin(CSprite* sprite) : s(sprite), x(sprite->originX), y(sprite->originY)
            {
                s->originX = 0;
                s->originY = 0;
            }
            ~Origin()
            {
                s->originX = x;
                s->originY = y;
            }
        } origin(sprite);
        // The image index is cut to a whole frame, 2.7 to 2. The view rectangle is turned from
        // edges into a position and a size to bound the tiling.
        sprite->DrawTiled(std::trunc(b->imageIndex), layer->m_XOffset, layer->m_YOffset, xscale, yscale, b->htiled,
                          b->vtiled, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, colour,
                          b->alpha);
        return;
    }
    // No sprite: the whole target in the colour.
    float saved[3][16];
    // Saved for two uses: the restore at the end and ClipDepth, which needs the real view and
    // projection after they have been replaced.
    GR_Matrix_Get(MATRIX_WORLD, saved[0]);
    GR_Matrix_Get(MATRIX_VIEW, saved[1]);
    GR_Matrix_Get(MATRIX_PROJECTION, saved[2]);
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // With identity matrices the corners at -1 and 1 are clip-space positions, so the quad covers
    // the whole viewport wherever the camera is.
    GR_Matrix_SetViewProjWorld(identity, identity, identity);
    RenderStateManager::PushState();
    // Culling off, so that the winding of the quad does not matter; fog off, so that the colour
    // arrives unchanged. PopState undoes both.
    RenderStateManager::SetState(RS_CullMode, 0);
    RenderStateManager::SetState(RS_FogEnable, 0);
    const float a = b->alpha * 255.0f;
    // The limits are tested before the cast, since converting an out-of-range or NaN float to an
    // integer is undefined. An alpha of 1 gives 255, 0.5 gives 127, and 2 gives 255.
    const uint32_t alpha = a >= 256.0f ? 255u : a < 0.0f || std::isnan(a) ? 0u : static_cast<uint32_t>(a);
    const uint32_t packed = alpha << 24 | colour;
    // With a shader applied the quad carries texture coordinates and the white texture, so that a
    // shader sampling the base texture reads white and the vertex colour decides.
    const bool textured = GR_Shader_GetApplied() != nullptr && GR_WhiteTexture() != nullptr;
    const float z = ClipDepth(GR_GetDrawDepth(), saved[1], saved[2]);
    bool depthToo = false;
    // The cheap way out for an opaque fill without the textured path: a clear gives the same
    // pixels. depthToo carries over whether the fill would have written z.
    if (!textured && alpha == 255 && OpaqueFillIsAClear(z, &depthToo)) {
        Draw_ClearExt(true, packed, depthToo, z, false, 0);
    } else if (textured) {
        // Written straight into the batch's memory, so the order and size of the fields must match
        // VertexFormat_Textured; the untextured vertex below has a different order.
        struct V {
            float u, v;
            uint32_t c;
            float x, y, z;
        };
        auto* v = static_cast<V*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, GR_WhiteTexture(),
                                                         VertexFormat_Textured, 4));
        // Strip order: bottom left, top left, bottom right, top right, which makes two triangles
        // covering the target.
        v[0] = {0, 1, packed, -1, -1, z};
        v[1] = {0, 0, packed, -1, 1, z};
        v[2] = {1, 1, packed, 1, -1, z};
        v[3] = {1, 0, packed, 1, 1, z};
    } else {
        struct V {
            float x, y, z;
            uint32_t c;
        };
        auto* v = static_cast<V*>(GR_Batch_AllocVertices(Primitive_TriangleStrip, nullptr, VertexFormat_Colour, 4));
        v[0] = {-1, -1, z, packed};
        v[1] = {-1, 1, z, packed};
        v[2] = {1, -1, z, packed};
        v[3] = {1, 1, z, packed};
    }
    // The quad has to be drawn while the identity matrices and changed states are still in force;
    // flushed later it would be transformed by the restored camera.
    GR_Batch_Flush();
    GR_Matrix_SetViewProjWorld(saved[0], saved[1], saved[2]);
    RenderStateManager::PopState(true);
}
