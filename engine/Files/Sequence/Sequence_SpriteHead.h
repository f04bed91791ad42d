#pragma once
// A sprite whose frames come from its own sequence, played by a head that
// belongs to whatever shows the sprite (a room sprite element, an object
// instance): one step of that head. Main thread only.

#include <cstdint>

class CSprite;

struct SpriteSequenceHead {
    float* position;  // frames into the sprite's sequence, in and out
    float* direction; // +1 or -1, in and out (a ping-pong bounce turns it)
    float* image;     // the frame shown; left alone unless the sequence leads with a sprite-frames track
};

// Moves the head by the sprite's speed (per second at fps, or per step for
// speed type 1) times imageSpeed, fits it to the sequence's loop mode,
// takes the frame from the sprite-frames key under it (-1 when none holds
// it) and collects the message keys crossed as sprite events reported with
// id. The sprite must have a sequence. True when the loop mode wrapped,
// bounced or stopped the head.
bool SpriteSequence_Step(const CSprite* sprite, double fps, float imageSpeed, int32_t id,
                         const SpriteSequenceHead& head);
