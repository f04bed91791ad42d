#pragma once
// Registers the distance and containment built-ins of the "Game.." group
// (Function_Game_Register calls it).
void Collision_RegisterFunctions();
