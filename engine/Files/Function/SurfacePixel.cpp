/*
 * Turns the raw bytes of one pixel into a script value. The format picks a case, which reads
 * channels in host byte order through Load, widens half floats with HalfToDouble, and leaves
 * either one real or a four-element array in the result.
 */
#include "engine/Files/Function/SurfacePixel.h"

#include <cmath>
#include <cstring>

#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Function/ArrayResults.h"
#include "engine/Files/Graphics_API/NativeTexture.h"

namespace {

double HalfToDouble(uint16_t h)
{
    const int32_t exponent = (h >> 10) & 0x1F;
    const int32_t mantissa = h & 0x3FF;
    const double sign = (h & 0x8000) != 0 ? -1.0 : 1.0;
    // No implicit leading bit here: mantissa 1 gives 2^-24, and mantissa 0 gives a signed zero.
    if (exponent == 0) return sign * std::ldexp(static_cast<double>(mantissa), -24);
    if (exponent == 31) return mantissa == 0 ? sign * INFINITY : NAN;
    // Adding 1024 restores the implicit bit: 0x3C00 has exponent 15 and mantissa 0, so 1024 *
    // 2^-10 = 1.
    return sign * std::ldexp(static_cast<double>(mantissa + 1024), exponent - 25);
}

// The index counts elements of T, not bytes; memcpy allows a pixel pointer not aligned for T.
template <typename T>
T Load(const void* pixel, int index)
{
    T value{};
    std::memcpy(&value, static_cast<const uint8_t*>(pixel) + sizeof(T) * static_cast<size_t>(index), sizeof value);
    return value;
}

} // namespace

int32_t SurfacePixel_ToValue(RValue* result, const void* pixel, uint32_t format)
{
    if (result == nullptr) return -1;
    // Done before the null check, so both failing answers below still leave a valid number.
    result->AssignReal(0.0);
    if (pixel == nullptr) return 0;
    switch (format) {
    case SurfaceFormat_RGBA8:
        result->AssignReal(static_cast<double>(Load<uint32_t>(pixel, 0)));
        return 1;
    case SurfaceFormat_R16F: {
        const double channels[4] = {HalfToDouble(Load<uint16_t>(pixel, 0)), 0, 0, 0};
        CreateArrayOfReals(result, 4, channels);
        return 1;
    }
    case SurfaceFormat_R32F: {
        const double channels[4] = {Load<float>(pixel, 0), 0, 0, 0};
        CreateArrayOfReals(result, 4, channels);
        return 1;
    }
    case SurfaceFormat_RGBA4: {
        const uint16_t word = Load<uint16_t>(pixel, 0);
        auto channel = [](uint32_t c) {
            // The cast truncates; 15 gives exactly 255.
            const auto v = static_cast<uint32_t>(static_cast<float>(c) / 15.0f * 255.0f);
            return v > 255 ? 255u : v;
        };
        // Alpha sits in the top four bits, so 0xF00F unpacks to full alpha and blue and repacks as
        // 0xFFFF0000.
        const uint32_t a = channel(word >> 12 & 15), r = channel(word >> 8 & 15), g = channel(word >> 4 & 15),
                       b = channel(word & 15);
        result->AssignReal(static_cast<double>(r | g << 8 | b << 16 | a << 24));
        return 1;
    }
    case SurfaceFormat_R8:
        result->AssignReal(Load<uint8_t>(pixel, 0));
        return 1;
    case SurfaceFormat_RG8:
        result->AssignReal(Load<uint16_t>(pixel, 0));
        return 1;
    case SurfaceFormat_RGBA16F: {
        double channels[4];
        for (int i = 0; i < 4; ++i) channels[i] = HalfToDouble(Load<uint16_t>(pixel, i));
        CreateArrayOfReals(result, 4, channels);
        return 1;
    }
    case SurfaceFormat_RGBA32F: {
        double channels[4];
        for (int i = 0; i < 4; ++i) channels[i] = Load<float>(pixel, i);
        CreateArrayOfReals(result, 4, channels);
        return 1;
    }
    default:
        return -1;
    }
}
