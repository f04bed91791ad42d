// The draw colour, alpha and corner colours.

#include "engine/Files/Graphics/Graphics_DrawState.h"

#include <cmath>

#include "engine/Files/Graphics/Graphics_Support/Colour.h"

namespace {

constexpr uint32_t White = 0xFFFFFFFF;
// White with the corner number in bit 0 of red and blue.
constexpr uint32_t WhiteCorners[4] = {0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE, 0xFFFFFFFF};
constexpr uint32_t PlainWhite[4] = {White, White, White, White};
// Bit 0 of red carries the low bit of the corner number and bit 0 of blue the high bit: corner 2
// is 0x10000, blue set and red clear. WhiteCorners follows the same scheme.
constexpr uint32_t CornerBits[4] = {0x00000, 0x00001, 0x10000, 0x10001};

uint32_t DrawColour = White;
uint32_t AlphaByte = 255;
bool CornerIds = false;
uint32_t Corners[4];

constexpr int32_t MaxPrecision = 64;
constexpr float Pi = 3.1415927f;
float OffsetX = 1.0f;
float OffsetY = 1.0f;
int32_t Precision = 24;
// All zero until Draw_SetCirclePrecision has filled them, although Precision reads 24 from the
// start, so Draw_Init has to run before the tables are used.
float CircleCos[MaxPrecision + 4];
float CircleSin[MaxPrecision + 4];

} // namespace

uint32_t Draw_SetColour(uint32_t colour)
{
    DrawColour = Colour_WithAlpha(colour, AlphaByte);
    return DrawColour;
}

uint32_t Draw_GetColour() { return DrawColour; }

void Draw_SetAlpha(float alpha)
{
    AlphaByte = Colour_AlphaToByte(alpha);
    DrawColour = Colour_WithAlpha(DrawColour, AlphaByte);
}

// Rebuilt from the byte, so the result is a multiple of 1/255 and may differ slightly from the
// value set.
float Draw_GetAlpha() { return static_cast<float>(AlphaByte) / 255.0f; }

void Draw_SetCornerIds(bool on) { CornerIds = on; }

bool Draw_GetCornerIds() { return CornerIds; }

void Draw_MarkCorners(uint32_t colours[4])
{
    if (!CornerIds) return;
    // Both bits are cleared before the number goes in, so a channel moves by at most 1. Corner 2
    // of 0xFF0000FF becomes 0xFF0100FE.
    for (int i = 0; i < 4; ++i) colours[i] = (colours[i] & ~0x10001u) | CornerBits[i];
}

const uint32_t* Draw_CornerColours(uint32_t colour, float alpha)
{
    if ((colour & 0xFFFFFF) == 0xFFFFFF && alpha >= 1.0f) return CornerIds ? WhiteCorners : PlainWhite;
    // Truncated, then limited to a byte.
    const float scaled = alpha * 255.0f;
    // 0.5 gives 127.5 and so 127. Negative alphas and NaN fail both tests and stay 0.
    uint32_t byte = 0;
    if (scaled > 255.0f) byte = 255;
    else if (scaled >= 1.0f) byte = static_cast<uint32_t>(scaled);
    for (uint32_t& corner : Corners) corner = Colour_WithAlpha(colour, byte);
    Draw_MarkCorners(Corners);
    return Corners;
}

uint32_t Colour_Pack(uint32_t red, uint32_t green, uint32_t blue)
{
    return (blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF);
}

void Draw_SetPixelOffsets(float x, float y)
{
    OffsetX = x;
    OffsetY = y;
}
float Draw_GetPixelOffsetX() { return OffsetX; }
float Draw_GetPixelOffsetY() { return OffsetY; }

void Draw_SetCirclePrecision(int32_t segments)
{
    int32_t p = segments < 4 ? 4 : segments;
    // Rounded down to a multiple of 4: 30 becomes 28.
    p = p > MaxPrecision ? MaxPrecision : p - p % 4;
    Precision = p;
    // Runs to p inclusive, so the closing point has its own entry. With p = 24, entry 6 is the
    // quarter turn.
    for (int32_t i = 0; i <= p; ++i) {
        const float angle = static_cast<float>(2 * i) * Pi / static_cast<float>(p);
        CircleCos[i] = std::cos(angle);
        CircleSin[i] = std::sin(angle);
    }
}

int32_t Draw_GetCirclePrecision() { return Precision; }
const float* Draw_CircleCos() { return CircleCos; }
const float* Draw_CircleSin() { return CircleSin; }

void Draw_Init() { Draw_SetCirclePrecision(24); }
