#pragma once
// The sprite built-ins the resource group takes from the sprite subsystem:
// size, origin, speed and box queries, sprite_collision_mask, the box
// setters, sprite_set_alpha_from_sprite, and the built-ins that add, copy,
// merge and delete sprites at run time. Main thread only.

// Registers them (the resource group runs it with its other additions).
void Sprite_RegisterBuiltins();
