#pragma once
// Game state that lives as long as the process and that scripts reach through
// built-in variables: score, lives and health with their display settings
// and captions, the room transition kind and the cursor sprite. The window
// caption, the saved game, the room change and the cursor drawing read and
// write them too. Main thread only.

#include <cstdint>

#include "engine/Files/Code/Value/RValue.h"

struct BuiltinGameGlobals {
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100.0;
    bool showScore = false;
    bool showLives = false;
    bool showHealth = false;
    // Set once a script has written show_score.
    bool showScoreSet = false;
    int32_t transitionKind = 0;
    int32_t cursorSprite = -1;
};

extern BuiltinGameGlobals GameGlobals;

// The caption texts shown before score, lives and health ("Score: ",
// "Lives: ", "Health: " at start).
enum CaptionKind : int32_t {
    Caption_Score = 0,
    Caption_Lives = 1,
    Caption_Health = 2,
};

// A counted copy of the caption's string value into out (which holds nothing).
void Caption_Get(CaptionKind which, RValue* out);
// The caption's text; never null. Valid until the caption changes.
const char* Caption_GetText(CaptionKind which);
// The caption becomes the string value (the string gains a reference). Values
// of other kinds change nothing.
void Caption_Set(CaptionKind which, const RValue* value);
