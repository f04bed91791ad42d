#pragma once
// The anti-aliasing settings of the two vector sprite kinds (kind 1 "SWF",
// kind 3 "SVG"): each an enable flag (off at start) and a level in pixels of
// fringe width (1 at start, kept within 0..1). Main thread only.

struct VectorSpriteAASettings {
    bool swf = false;
    float swfLevel = 1.0f;
    bool svg = false;
    float svgLevel = 1.0f;
};

VectorSpriteAASettings& VectorSprite_AA();

// Sub-shapes drawn directly that the draw tables cannot hold are left out
// with these lines each time they are drawn.
extern const char* const VectorSprite_TooManyVertices;
extern const char* const VectorSprite_TooManyFringeVertices;
