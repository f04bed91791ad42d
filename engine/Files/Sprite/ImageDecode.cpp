// Stored-image readers, in their least form: nothing is understood yet.

#include "engine/Files/Sprite/ImageDecode.h"

bool Texture_ReadPNGHeader(const void*, uint32_t, int32_t*, int32_t*) { return false; }
bool ReadQOIHeader(const void*, uint32_t, int32_t*, int32_t*) { return false; }
bool ReadGIFHeader(const void*, uint32_t, int32_t*, int32_t*) { return false; }
bool ReadJPEGHeader(const void*, uint32_t, int32_t*, int32_t*) { return false; }
bool ReadDDSHeader(const void*, uint32_t, int32_t*, int32_t*, int32_t*, uint32_t*) { return false; }

uint8_t* Texture_DecodePNG(const void*, uint32_t, int32_t*, int32_t*, bool) { return nullptr; }
uint8_t* ReadQOI(const void*, uint32_t, int32_t*, int32_t*) { return nullptr; }
uint8_t* ReadGIF(const void*, uint32_t, int32_t*, int32_t*, bool) { return nullptr; }
uint8_t* ReadJPEG(const void*, uint32_t, int32_t*, int32_t*) { return nullptr; }
uint8_t* ReadDDS(const void*, uint32_t, int32_t*, int32_t*, uint64_t*) { return nullptr; }

void ReadPNG_Cleanup() {}
void ReadPNG_FreeImage(uint8_t*) {}
void FreeGIFPixels(uint8_t*) {}
void FreeJPEGPixels(uint8_t*) {}
void FreeDDSPixels(uint8_t*) {}

bool EmbeddedTextures_Contains(const void*) { return false; }
