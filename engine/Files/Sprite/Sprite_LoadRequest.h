#pragma once
// Background loads of sprite_add_ext: a request made for the sprite's slot
// gets the image's bytes (a file read on a worker or at once, or a
// download), has them decoded on a worker and cut into frames there, and
// is then finished into the sprite by the texture load manager. A ".json"
// name is a skeleton instead: its files are read by the skeleton glue
// (SkeletonAsyncLoad.cpp) and its atlas pages by the load manager. The
// completions reach their request by id under "TextureLoadMutex"; a request
// that went away meanwhile makes them free what they made.

#include <cstdint>

struct SpriteLoadRequest;

// Makes the request's sprite from its decoded image; false when the sprite
// is gone or the request holds nothing it can be built from.
bool SpriteLoadRequest_BuildSprite(SpriteLoadRequest* request);

// Starts the decoder the bytes' first four bytes name (caller holds the
// lock): the request waits for it, or fails as an unknown format (state 14).
void SpriteLoadRequest_Decode(SpriteLoadRequest* request);
// A file read completed (bytes owned by the callee; null when it failed).
void SpriteLoadRequest_OnFileRead(uint8_t* bytes, uint32_t length, int32_t requestId);
// A decode completed (pixels owned by the callee; null when it failed):
// the image is cut into the request's frames.
void SpriteLoadRequest_OnDecoded(uint8_t* pixels, int32_t width, int32_t height, int32_t requestId);
