/*
 * Projects a room-space rectangle to the target pixels it can cover, and reads, sets and combines
 * such pixel rectangles. The matrix and viewport are read afresh on each call, so a computed box
 * holds only until either changes.
 */
#include "game/kit/PixelBoxes.h"

#include <algorithm>
#include <cmath>

#include "engine/Files/Graphics_API/Matrices.h"

namespace kit {

namespace pixel_boxes {

bool whole_boxes = false;

} // namespace pixel_boxes

PixelBox scissor_get()
{
    int32_t r[4];
    GR_GetScissor(r);
    return {r[0], r[1], r[2], r[3]};
}

void scissor_set(const PixelBox& box)
{
    // The renderer draws what is batched before it changes the scissor.
    GR_SetScissor(box.x, box.y, box.w, box.h);
}

PixelBox room_box_pixels(double left, double top, double right, double bottom, int32_t margin)
{
    int32_t vp[4];
    GR_GetViewport(vp);
    const PixelBox whole = {vp[0], vp[1], vp[2], vp[3]};
    if (pixel_boxes::whole_boxes) return whole;
    // Row vectors: clip = (x, y, 0, 1) x M, as the renderer's shaders take it.
    const float* m = GR_Matrix_Ptr(MATRIX_WORLD_VIEW_PROJECTION);
    // With m[3] and m[7] zero, w is m[15] for every corner, so one divisor serves all four; a zero
    // m[15] could not be divided by.
    if (m == nullptr || m[3] != 0.0f || m[7] != 0.0f || m[15] == 0.0f) return whole;
    // All four corners are projected because a rotated view can put any of them outermost.
    const double corners[4][2] = {{left, top}, {right, top}, {left, bottom}, {right, bottom}};
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const auto& c : corners) {
        const double ndcX = (c[0] * m[0] + c[1] * m[4] + m[12]) / m[15];
        const double ndcY = (c[0] * m[1] + c[1] * m[5] + m[13]) / m[15];
        // The renderer's clip space puts the first row at the top.
        const double px = vp[0] + (ndcX + 1.0) * 0.5 * vp[2];
        const double py = vp[1] + (1.0 - ndcY) * 0.5 * vp[3];
        x0 = std::min(x0, px);
        y0 = std::min(y0, py);
        x1 = std::max(x1, px);
        y1 = std::max(y1, py);
    }
    // A NaN loses every comparison in min and max, so if all corners give NaN the bounds keep
    // their infinite starting values and are caught here.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return whole;
    // Kept to the viewport first, so the numbers fit the pixel type.
    const double l = std::clamp(std::floor(x0) - margin, double(vp[0]), double(vp[0]) + vp[2]);
    const double t = std::clamp(std::floor(y0) - margin, double(vp[1]), double(vp[1]) + vp[3]);
    const double r = std::clamp(std::ceil(x1) + margin, double(vp[0]), double(vp[0]) + vp[2]);
    const double b = std::clamp(std::ceil(y1) + margin, double(vp[1]), double(vp[1]) + vp[3]);
    // In a viewport 320 wide from 0, edges 10.4 and 20.2 with margin 1 give l = 9, r = 22 and
    // width 13. A box wholly off one side has both edges clamped to the same border, so its size
    // is zero.
    return {int32_t(l), int32_t(t), int32_t(r - l), int32_t(b - t)};
}

void pixel_boxes_set_whole(bool whole) { pixel_boxes::whole_boxes = whole; }

PixelBox pixel_box_intersect(const PixelBox& a, const PixelBox& b)
{
    const int32_t l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const int32_t r = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
    // Boxes that don't meet give a size of zero, not a negative one: spans 0 to 10 and 20 to 25
    // give 10 - 20, raised to 0.
    return {l, t, std::max(r - l, 0), std::max(bottom - t, 0)};
}

PixelBox pixel_box_union(const PixelBox& a, const PixelBox& b)
{
    // An empty box still has a position, which would stretch the union if it were not skipped.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    const int32_t l = std::min(a.x, b.x), t = std::min(a.y, b.y);
    const int32_t r = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    return {l, t, r - l, bottom - t};
}

} // namespace kit
