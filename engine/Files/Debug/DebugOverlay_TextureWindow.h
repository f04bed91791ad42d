#pragma once
// The overlay's "Texture" window (bit 0x400): one texture page with its
// properties, a checkerboard, its alpha and a magnifying tooltip, shown
// without ever starting a texture load. Main thread only.

#include <cstdint>

// The display width of a texture: the largest power of two below the width
// available (0 when less than 2 is available: nothing is drawn then).
int32_t TextureView_DisplayWidth(float available);

// The magnified square of the tooltip: zoom 1 ... 5 gives z = 2^zoom and a
// side of 128 / z display pixels centred on the mouse (x, y from the image's
// top left), kept inside the d x e image (at 0 when the image is smaller).
struct TextureZoomRegion {
    float left, top, side;
    float shownSide; // pixels of the tooltip: min(64 z, 256)
};
TextureZoomRegion TextureView_ZoomRegion(float x, float y, float d, float e, int32_t zoom);
