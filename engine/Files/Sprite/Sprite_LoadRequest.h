#pragma once
// Sprites finished from background loads: the texture load manager hands a
// request whose image has been read and decoded (with one page entry per
// frame already cut from it) to the request's sprite.

struct SpriteLoadRequest;

// Makes the request's sprite from its decoded image; false when the sprite
// is gone or the request holds nothing it can be built from.
bool SpriteLoadRequest_BuildSprite(SpriteLoadRequest* request);
