#pragma once
// Readers of stored images (GIF, PNG, the QOI-style formats, JPEG, DDS) and
// the program's embedded-textures block, in the least form the texture code
// needs until the sprite subsystem builds them: no header is understood and
// nothing decodes, so a texture made from such bytes stays 1 x 1 and is
// created empty. Each reader takes (data, size); a decoder's pixels are
// 32-bit RGBA (rows top-down) and go back through its release.

#include <cstdint>

// Header readers: width and height (DDS also mip count and surface format);
// true on success.
bool Texture_ReadPNGHeader(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool ReadQOIHeader(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool ReadGIFHeader(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool ReadJPEGHeader(const void* data, uint32_t size, int32_t* width, int32_t* height);
bool ReadDDSHeader(const void* data, uint32_t size, int32_t* width, int32_t* height, int32_t* mipCount,
                   uint32_t* format);

// Decoders: the pixels and their size, or null. ReadDDS gives the image's
// own format (its blocks, with the mip chain after level 0) and their byte count.
uint8_t* Texture_DecodePNG(const void* data, uint32_t size, int32_t* width, int32_t* height, bool applyScale);
uint8_t* ReadQOI(const void* data, uint32_t size, int32_t* width, int32_t* height);
uint8_t* ReadGIF(const void* data, uint32_t size, int32_t* width, int32_t* height, bool edgeBleed);
uint8_t* ReadJPEG(const void* data, uint32_t size, int32_t* width, int32_t* height);
uint8_t* ReadDDS(const void* data, uint32_t size, int32_t* width, int32_t* height, uint64_t* bytes);

// Releases of the decoders' pixels (null is allowed): the PNG reader's
// shared state with the pixels it made, and the QOI-style reader's pixels.
void ReadPNG_Cleanup();
void ReadPNG_FreeImage(uint8_t* pixels);
void FreeGIFPixels(uint8_t* pixels);
void FreeJPEGPixels(uint8_t* pixels);
void FreeDDSPixels(uint8_t* pixels);

// True when the pointer lies inside the program's embedded-textures block
// (there is none: the game's images all come from its data file).
bool EmbeddedTextures_Contains(const void* pointer);
