#pragma once
// The draw pass's own built-ins: the application surface's two switches
// (application_surface_enable, application_surface_draw_enable) and the
// visibility of a sphere in the view being drawn (sphere_is_visible).
// The "Misc.." group adds them. Main thread only.

void DrawPass_RegisterBuiltins();
