// Gradient colour lookup of vector fills.

#include "engine/Files/Sprite/VectorSprite_Gradient.h"

uint32_t SWF_GradientColour(const GradientStop* stops, int32_t count, int32_t ratio)
{
    if (stops == nullptr || count <= 0) return 0;
    ratio = ratio < 0 ? 0 : (ratio > 255 ? 255 : ratio);
    if (ratio < stops[0].ratio) return stops[0].colour;
    if (ratio >= stops[count - 1].ratio) return stops[count - 1].colour;
    int32_t next = 0;
    while (next < count - 1 && stops[next].ratio < ratio) ++next;
    // The ratio sits on the first stop itself.
    if (next == 0) return stops[0].colour;
    const GradientStop& a = stops[next - 1];
    const GradientStop& b = stops[next];
    // The walk leaves a.ratio < ratio <= b.ratio; f runs 1..256.
    const int64_t span = int64_t{b.ratio} - a.ratio;
    const int64_t f = span > 0 ? (int64_t{ratio} - a.ratio) * 256 / span : 0;
    uint32_t colour = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int64_t byte0 = (a.colour >> shift) & 0xFF;
        const int64_t byte1 = (b.colour >> shift) & 0xFF;
        const int64_t mixed = (f * byte1) / 256 + ((256 - f) * byte0) / 256;
        colour |= static_cast<uint32_t>(mixed & 0xFF) << shift;
    }
    return colour;
}
