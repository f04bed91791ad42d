#pragma once
// The immediate-mode 2D shapes, the clears of the current render target and
// the primitive builder scripts assemble their own lists with. Every shape
// writes its vertices straight into the draw batch at the current drawing
// depth, with the renderer's white texture, so shapes, sprites and text
// drawn one after another share batches. Colours are 0xBBGGRR; "packed"
// colours carry their alpha byte in bits 24-31. Main thread only.

#include <cstdint>

struct NativeTexture;

// Where the shapes and the builder reserve their vertices: the draw batch's
// GR_Batch_AllocVertices; tests put a recorder of their own in its place.
extern void* (*Draw_BatchAlloc)(int32_t type, NativeTexture* texture, uint32_t format, int32_t n);

void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2);
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline);
void Draw_Roundrect(float x1, float y1, float x2, float y2, float radiusX, float radiusY, bool outline);
void Draw_RoundrectColour(float x1, float y1, float x2, float y2, float radiusX, float radiusY, uint32_t centre,
                          uint32_t edge, bool outline);
void Draw_RoundrectPrimitive(float x1, float y1, float x2, float y2, float radiusX, float radiusY,
                             uint32_t packedCentre, uint32_t packedEdge, bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centre, uint32_t edge, bool outline);
void Draw_Circle(float x, float y, float radius, bool outline);
void Draw_CircleColour(float x, float y, float radius, uint32_t centre, uint32_t edge, bool outline);
void Draw_EllipsePrimitive(float x1, float y1, float x2, float y2, uint32_t packedCentre, uint32_t packedEdge,
                           bool outline);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline);
// Only up == 1 counts as raised.
void Draw_Button(float x1, float y1, float x2, float y2, int32_t up);
// Amount 0..100; direction 0 grows right, 1 left, 2 down, 3 up.
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t back, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder);

// Each flushes the batch first.
void Draw_Clear(uint32_t packedColour);
void Draw_ClearAlpha(uint32_t colour, float alpha);
void Draw_ClearDepth(float depth);
void Draw_ClearStencil(int32_t stencil);
void Draw_ClearExt(bool hasColour, uint32_t packedColour, bool hasDepth, float depth, bool hasStencil, int32_t stencil);

// The builder: kinds 1..6 (point list .. triangle fan); texture -1 for
// none, a texture id, or a texture-page entry handed out to scripts.
// Anything else is the runtime error "Illegal texture supplied.".
// At most 1001 vertices; the end step leaves the builder as it is.
void Draw_PrimitiveBegin(int32_t kind, int64_t texture);
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha);
void Draw_VertexTexture(float x, float y, float u, float v);
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
void Draw_PrimitiveEnd();
