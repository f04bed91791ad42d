#pragma once
// A 32-bit RGBA image in memory (alpha in bits 24-31 of each pixel word,
// rows top-down), in the least form the texture table reads until the
// sprite subsystem grows it: made from pixels, read and destroyed.

#include <cstdint>

class CBitmap32 {
public:
    // A copy of width x height pixel words; invalid (and empty) for a size
    // of 0 or less or null pixels.
    CBitmap32(const void* pixels, int32_t width, int32_t height);
    ~CBitmap32();
    CBitmap32(const CBitmap32&) = delete;
    CBitmap32& operator=(const CBitmap32&) = delete;

    bool IsValid() const { return m_pixels != nullptr; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // The pixels and their byte count.
    const uint32_t* GetData(uint32_t* byteSize) const;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    uint32_t m_byteSize = 0;
    uint32_t* m_pixels = nullptr;
};
