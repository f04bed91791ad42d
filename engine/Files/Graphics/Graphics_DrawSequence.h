#pragma once
// Sequence elements: the evaluated state of a sequence instance drawn track
// by track. Main thread only.

struct CLayer;
struct CLayerSequenceElement;
struct DrawRect;

void DrawPass_DrawSequenceElement(const DrawRect& rect, CLayer* layer, CLayerSequenceElement* element);
