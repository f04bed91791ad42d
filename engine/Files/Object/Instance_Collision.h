#pragma once
// What the tilemap tests share with the instance shape tests: the sprite an
// instance collides by and where it stands.

#include "engine/Files/Sprite/Sprite_Collision.h"

class CInstance;

// Its mask sprite, else its own sprite; null when neither exists.
const CSprite* Instance_CollisionSprite(const CInstance* instance);
// The instance's sprite, frame, box, position (to whole pixels when whole),
// scales and angle for the sprite tests.
SpritePlacement Instance_SpritePlacement(CInstance* instance, const CSprite* sprite, bool whole);
