#pragma once
// Drawing a room's layers inside one view (or the GUI pass): each visible
// layer of the kinds asked for, in draw order (deepest first, the UI kinds
// last), with its hooks around it (effect, shader, begin and end scripts)
// and its elements by kind; and the two event passes that run the draw-type
// events other than Draw over the instances on the layers. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;
struct CLayer;
struct CLayerBackgroundElement;

// Left, top, right, bottom of the area being drawn, in the coordinates being
// drawn; what elements are culled against.
struct DrawRect {
    float left, top, right, bottom;
};

constexpr uint32_t LayerKindMask_Views = 3; // kinds 1 and 2
constexpr uint32_t LayerKindMask_Gui = 4;

void DrawPass_DrawLayers(const DrawRect& rect, uint32_t kindMask);
void DrawPass_PerformEventOnLayers(const DrawRect& rect, int32_t type, int32_t subtype, uint32_t kindMask);
// Pre Draw: every visible layer, layer scripts always; with clear, the target
// is cleared with the window colour just before the first event that runs.
// Whether it cleared.
bool DrawPass_PerformDrawEvent(const DrawRect& rect, int32_t type, int32_t subtype, bool clear);

// The per-layer hooks.
void Layer_RunScript(CLayer* layer, const RValue& script, int32_t type, int32_t subtype);
void Layer_CallEffectMethod(CLayer* layer, const char* method, int32_t type, int32_t subtype);
void Layer_SetShader(int32_t shader);
void DrawPass_DrawBackgroundElement(const DrawRect& rect, CLayer* layer, CLayerBackgroundElement* element);

// ---- state the layer built-ins read --------------------------------------------------

const DrawRect& DrawPass_GetViewRect();
void DrawPass_SetViewRect(const DrawRect& rect);
// The layer whose hooks or elements run now, -1 outside layers.
int32_t DrawPass_GetCurrentLayer();
// layer_force_draw_depth.
void DrawPass_SetForcedDepth(bool on, float depth);
bool DrawPass_GetForcedDepthOn();
float DrawPass_GetForcedDepth();
// The instance whose Draw event a layer runs now, null otherwise.
CInstance* DrawPass_GetDrawingInstance();
// Draws one instance as a layer would: its Draw event, else its sprite.
void DrawPass_DrawInstance(CInstance* instance);
