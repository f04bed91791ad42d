#pragma once
// What the texture load manager asks of sprites added at run time, in the
// least form until their background loads exist: nothing builds a sprite
// from a finished request yet.

struct SpriteLoadRequest;

// Makes the request's sprite from its decoded images; false when it cannot.
bool SpriteLoadRequest_BuildSprite(SpriteLoadRequest* request);
