#pragma once
// The motion-planning built-ins (mp_grid_*, mp_linear_*, mp_potential_*);
// Function_Game_Register registers them.

void Motion_RegisterFunctions();
