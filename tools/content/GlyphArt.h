#pragma once
// The control icons' art: a gamepad button, stick, d-pad or trigger, a key
// cap with its legend, or a mouse button, drawn from a short description so
// that each icon reads as the control it stands for.
//
// The description is fields separated by ':', the first naming the form:
//
//   face:<legend>:<colour>    a round face button ("face:A:green"); the legends
//                             cross, circle, square and triangle are drawn
//   faces:<n|e|s|w>           the four face buttons, one of them lit
//   key:<legend>              a key cap with up to three characters
//   keyarrow:<up|down|left|right>   an arrow key
//   dpad:<up|down|left|right>:<colour>   a d-pad, one arm lit
//   stick:<L|R>:<up|down|left|right|click>   a thumbstick pushed or pressed
//   bumper:<legend>, trigger:<legend>, pill:<legend>   shoulder buttons,
//                             triggers, and small buttons such as start
//   mouse:<left|middle|right|wheelup|wheeldown>, touchpad, plain

#include <cstdint>
#include <string>
#include <vector>

// Draws the description into a width x height RGBA image; false for a
// description it does not know.
bool GlyphArt_Draw(const std::string& glyph, int32_t width, int32_t height, std::vector<uint8_t>* rgba);

// Letters text over a width x height image of a strip stripWidth wide, from
// column x0: the icons' capitals, light with a dark edge, centred and as
// large as whole pixels allow with a pixel of room around them.
void GlyphArt_Letter(const std::string& text, int32_t stripWidth, int32_t x0, int32_t width, int32_t height,
                     std::vector<uint8_t>* rgba);
