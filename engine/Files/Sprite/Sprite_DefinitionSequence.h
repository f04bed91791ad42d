#pragma once
// The sequence a texture-group sprite definition gives its sprite when it
// lists broadcast messages or frame timing: the messages as message-event
// keys, and a sprite-frames track saying which image shows when.

#include <cstdint>
#include <string>
#include <vector>

class CSprite;

struct DefinitionMessage {
    float frame;
    std::string text;
    bool hasText; // a message struct without "message" adds no text
};

struct DefinitionFrameInfo {
    float frame;    // start frame
    float duration; // frames shown
    int32_t imageIndex;
};

// Builds the sequence from the sprite's speed, origin, size and frame
// count and makes it the sprite's (kept alive through the sprite's handle).
void SpriteDefinition_BuildSequence(CSprite* sprite, const std::vector<DefinitionMessage>& messages,
                                    const std::vector<DefinitionFrameInfo>& frameInfo);
