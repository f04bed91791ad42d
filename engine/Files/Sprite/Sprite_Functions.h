#pragma once
// Registrar of the drawing, sprite, display and window built-ins.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Graphic.." group.
void Function_Graphic_Register();
