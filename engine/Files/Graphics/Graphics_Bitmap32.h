#pragma once
// The engine's 32-bit image in memory: width x height pixels, rows top-down,
// bytes red, green, blue, alpha (read as a little-endian word, alpha is the
// top byte, so a pixel below 0x1000000 is fully transparent). Sprite frames
// kept in memory, the source of run-time textures and collision masks.
// Construction never fails loudly: a missing source, an unsupported bitmap
// format or a rectangle that does not fit gives an invalid, empty bitmap.

#include <cstdint>

class TBitmap;

struct BitmapBounds {
    float left, top, right, bottom;
};

class CBitmap32 {
public:
    // Every pixel the colour given as 0xRRGGBB, opaque; sides below 1 become 1.
    CBitmap32(int32_t width, int32_t height, uint32_t colour);
    // A copy of width x height pixel words (invalid for a size of 0 or less
    // or null pixels).
    CBitmap32(const void* pixels, int32_t width, int32_t height);
    // width x height pixels of zero (transparent black), to be written
    // through GetPixels (invalid for a size of 0 or less).
    CBitmap32(int32_t width, int32_t height);
    // From a bitmap: keeping its alpha (32-bit sources only) or opaque (24-
    // and 32-bit sources), then, with remove background, the colour of the
    // bottom-left pixel made transparent with its colour bled into the
    // transparent pixels, and with smooth also the edges softened.
    CBitmap32(const TBitmap* bitmap, bool removeBackground, bool smooth, bool keepAlpha);
    CBitmap32(const CBitmap32& other);
    // A copy of a rectangle that lies wholly inside a valid source.
    CBitmap32(const CBitmap32* source, int32_t x, int32_t y, int32_t width, int32_t height);
    virtual ~CBitmap32();
    CBitmap32& operator=(const CBitmap32&) = delete;

    bool IsValid() const { return m_valid; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // The pixels and their byte count.
    const uint32_t* GetData(uint32_t* byteSize) const;
    uint32_t* GetPixels() { return m_pixels; }

    // A new 32-bit bitmap of the same bytes; null when invalid.
    TBitmap* ToTBitmap() const;
    // The rectangle of pixels whose alpha is not 0 (inclusive); all zero
    // when there is none or the bitmap is invalid or empty.
    void GetOpaqueBounds(BitmapBounds* out) const;
    // Over the rows and columns both cover: alpha := min(own alpha, mean of
    // the source's red, green and blue).
    void SetAlphaFromBitmap(const CBitmap32* source);
    // Nearest-lower resampling to a new size.
    void Resize(int32_t width, int32_t height);
    // The background removal of the bitmap constructor above (on a valid,
    // non-empty bitmap).
    void RemoveBackground(bool smooth);

private:
    void Allocate(int32_t width, int32_t height);
    void FromTBitmap(const TBitmap* bitmap, bool keepAlpha);

    bool m_valid = false;
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_byteSize = 0;
    uint32_t* m_pixels = nullptr;
};
