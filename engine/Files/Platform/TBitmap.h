#pragma once
// A device-independent bitmap in the layout of a Windows bitmap (an info
// header followed by the pixel rows) and the loader that wraps decoded
// pixels in one, the steps between a decoder and a sprite frame.
//
// Data block (little-endian): 0 u32 block size, 4 reserved, 8 u32 offset of
// the first pixel row from the block's start (52 for blocks made here),
// 12 u32 40 (the info header's size), 16 i32 width, 20 i32 height, 24 u16
// planes (1), 26 u16 bits per pixel, 28 u32 compression (0), then 20 bytes
// not filled; pixel rows top first, not padded.

#include <cstdint>

// Pixel formats and their bits per pixel: 1 (1), 2 (4), 3 (8), 4 (15), 5 (16), 6 (24), 7 (32).
constexpr int32_t TBitmap_Format24 = 6;
constexpr int32_t TBitmap_Format32 = 7;
constexpr uint32_t TBitmap_HeaderBytes = 52;

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void SetFormat(int32_t format) = 0;
    virtual int32_t GetFormat() const = 0;
    // Makes the block when there is none; the row's address and the stride;
    // returns the first row.
    virtual uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* stride) = 0;
    virtual void Unlock() = 0;
    virtual void Assign(const IBitmap* other) = 0;
    virtual void Free() = 0;
    virtual void* GetSecondary() const = 0;
    // Takes the block over.
    virtual void Attach(uint8_t* block, uint32_t size) = 0;
    // The data block and its size (null when none).
    virtual const uint8_t* GetBlock(uint32_t* size) const = 0;
};

class TBitmap final : public IBitmap {
public:
    static TBitmap* Create() { return new TBitmap(); }
    ~TBitmap() override { Free(); }
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    void SetWidth(int32_t width) override;
    int32_t GetWidth() const override { return m_width; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() const override { return m_height; }
    void SetFormat(int32_t format) override;
    int32_t GetFormat() const override { return m_format; }
    uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* stride) override;
    void Unlock() override {}
    void Assign(const IBitmap* other) override;
    void Free() override;
    void* GetSecondary() const override { return m_secondary; }
    void Attach(uint8_t* block, uint32_t size) override;
    const uint8_t* GetBlock(uint32_t* size) const override;

    int32_t GetStride() const { return m_stride; }
    // The first pixel row (null without a block).
    const uint8_t* GetPixels() const { return m_pixels; }

private:
    TBitmap() = default;
    void Recompute();

    uint8_t* m_block = nullptr;
    void* m_secondary = nullptr;
    uint8_t* m_pixels = nullptr;
    uint32_t m_blockSize = 0;
    int32_t m_format = TBitmap_Format32;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_stride = 0;
    int32_t m_changes = -1;
};

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool Query() const = 0;
    virtual int32_t GetCount() const = 0;
    // A new bitmap of image index, null past the last image.
    virtual TBitmap* CreateBitmap(int32_t index) const = 0;
};

class BitmapLoader final : public IBitmapLoader {
public:
    // A loader of one image made from 32-bit pixels; null for a bad size.
    static BitmapLoader* Create(const void* pixels, int32_t width, int32_t height);
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;

    bool Query() const override { return false; }
    int32_t GetCount() const override { return m_count; }
    TBitmap* CreateBitmap(int32_t index) const override;

private:
    BitmapLoader() = default;
    uint8_t* m_block = nullptr;
    uint32_t m_size = 0;
    int32_t m_count = 0;
    [[maybe_unused]] int32_t m_one = 1;
};
