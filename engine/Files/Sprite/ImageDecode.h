#pragma once
// Readers of stored images: the kind is chosen by the first bytes (PNG, GIF,
// JPEG, the engine's own "fioq"/"2zoq" compressed format, DDS), and each
// decoder gives width x height 32-bit pixels (bytes red, green, blue, alpha;
// rows top-down) that go back through the decoder's own release. Bytes come
// from outside (game data, files scripts name, downloads): every reader
// checks every size against what remains and refuses images with a side
// above Image_MaxSide, and a failed decode never leaks or ends the process.

#include <cstdint>

// Larger sides than any device this engine targets can sample.
constexpr int32_t Image_MaxSide = 16384;
// Test hook: a lower side limit (0 restores Image_MaxSide), so a fuzzer's
// memory limit is not spent on the largest legal images.
void Image_SetSideLimitForTests(int32_t side);

// First-bytes tags, the first four bytes read little-endian.
constexpr uint32_t ImageTag_Raw = 0x20574152;  // "RAW "
constexpr uint32_t ImageTag_Gif = 0x38464947;  // "GIF8"
constexpr uint32_t ImageTag_Png = 0x474E5089;  // 0x89 "PNG"
constexpr uint32_t ImageTag_Qoi = 0x716F6966;  // "fioq"
constexpr uint32_t ImageTag_Qoz = 0x716F7A32;  // "2zoq"
constexpr uint32_t ImageTag_Dds = 0x20534444;  // "DDS "
constexpr uint32_t ImageTag_PreEncoded = 0x5CA1AB13;

// ---- size probes: true with the size, false (and -1, -1) when the header cannot be read ----

bool PNG_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool QOI_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool GIF_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool JPEG_GetSize(const void* data, uint32_t size, int32_t* width, int32_t* height);

// DDS formats this engine accepts: the renderer's surface formats of BC3 and
// BC7 blocks. The pre-encoded code (0xFFFFFFFF) has no device format here and
// is refused.
constexpr uint32_t DDS_FormatBC3 = 5;
constexpr uint32_t DDS_FormatBC7 = 16;
// True when the header is one this engine accepts (null mip count and
// format outputs are allowed).
bool DDS_GetInfo(const void* data, uint32_t size, int32_t* width, int32_t* height, int32_t* mipCount,
                 uint32_t* format);
// A new block of everything after the header and its byte count; null when
// the header is refused or nothing follows it.
uint8_t* DDS_ReadPixels(const void* data, uint32_t size, uint32_t* byteCount);

// ---- decoders: new pixels, or null (width and height -1) --------------------------------------

// PNG through the main thread's shared decoder, which holds one image until
// ReadPNG_Cleanup: the same bytes asked again give that image back without
// decoding; other bytes release it first. With halving allowed the image is
// halved while the texture global scale says so.
uint8_t* Texture_DecodePNG(const void* data, uint32_t size, int32_t* width, int32_t* height, bool halving);
void ReadPNG_Cleanup();
// A PNG decoded into a block of its own (any thread); free with ReadPNG_FreeImage.
uint8_t* ReadPNG(const void* data, uint32_t size, int32_t* width, int32_t* height);
uint8_t* ReadQOI(const void* data, uint32_t size, int32_t* width, int32_t* height);
// Edge bleed gives fully transparent pixels the average colour of their
// visible neighbours, so filtering at their border shows no dark fringe.
uint8_t* ReadGIF(const void* data, uint32_t size, int32_t* width, int32_t* height, bool edgeBleed);
uint8_t* ReadJPEG(const void* data, uint32_t size, int32_t* width, int32_t* height);

void ReadPNG_FreeImage(uint8_t* pixels);
void FreeGIFPixels(uint8_t* pixels);
void FreeJPEGPixels(uint8_t* pixels);
void FreeDDSPixels(uint8_t* pixels);

// ---- scaling ---------------------------------------------------------------------------------

// texture_global_scale: 1, 2, 4, 8 ...; PNG images are halved while it is
// 2 or more and both sides are.
void Texture_SetGlobalScale(int32_t scale);
int32_t Texture_GetGlobalScale();
// Shrinks old width x old height pixels to new width x new height by
// averaging 2 x 2 source pixels per destination pixel (16.16 fixed-point
// steps); destination may be the source.
void Image_HalveBox(int32_t newWidth, int32_t newHeight, uint8_t* destination, int32_t oldWidth,
                    int32_t oldHeight, const uint8_t* source);

// ---- decode jobs ------------------------------------------------------------------------------

// Called on the worker that decoded: the pixels (owned by the callback) or
// null with width and height -1.
using ImageDecodeCallback = void (*)(uint8_t* pixels, int32_t width, int32_t height, void* user);
// Queued on the job manager's workers; false for null data, size 0, no
// callback or a refused submission. The data must live until the callback.
bool SubmitDecodePNG(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                     bool halving);
bool SubmitDecodeQOI(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                     bool halving);
bool SubmitDecodeGIF(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                     bool halving);
bool SubmitDecodeJPEG(const void* data, uint32_t size, ImageDecodeCallback callback, void* user, int32_t worker,
                      bool halving);

// ---- the program's built-in image table ---------------------------------------------------

// Remembers the table and the extent of its images (null: the program's own).
void EmbeddedTextures_Init(const void* table);
// A texture id made from image n, -1 when n is not below the count.
int32_t EmbeddedTextures_CreateTexture(int32_t n);
// True when the pointer lies inside the table's images.
bool EmbeddedTextures_Contains(const void* pointer);
