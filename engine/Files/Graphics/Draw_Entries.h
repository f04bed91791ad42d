#pragma once
// Entries that compiled script code calls in place of the most frequent draw
// built-ins: plain functions with their arguments already converted.
// Colours are 0xBBGGRR. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

int32_t Colour_GetRed(int32_t colour);
int32_t Colour_GetGreen(int32_t colour);
int32_t Colour_GetBlue(int32_t colour);
int32_t Colour_MakeRGB(int32_t red, int32_t green, int32_t blue);
void Draw_SetFont(int32_t font);
void Draw_SetHalign(int32_t align);
void Draw_SetValign(int32_t align);
void Draw_Self(CInstance* self);
// A negative image index takes self's image, and is an error when self is
// not an instance.
void Draw_Sprite(CInstance* self, int32_t sprite, float image, float x, float y);
void Draw_SpriteExt(CInstance* self, int32_t sprite, float image, float x, float y, float xscale, float yscale,
                    float angle, uint32_t colour, float alpha);
void Draw_SpritePart(CInstance* self, int32_t sprite, float image, float left, float top, float width, float height,
                     float x, float y);
// A value of kind pointer holding the frame's texture-page entry.
RValue Sprite_GetTexture(int32_t sprite, float image);
// Pushes the surface (and a depth surface, -1: the surface itself) as the
// render target of stage 0.
bool Surface_SetTarget(int32_t surface, int32_t depthSurface);
