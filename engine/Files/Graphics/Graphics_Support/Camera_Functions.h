#pragma once
// The camera and view built-ins and the view variables.
//
// camera_* address a camera of the process-wide set by id; an id naming no
// camera leaves the result at its preset and does nothing. view_* address
// view 0-7 of the current room (any other number addresses view 0), through
// the same accessors as the view_ built-in variables. Main thread only.

// Registers the 48 camera and view built-ins (before every other group) and
// binds the view_ variables.
void Function_Camera_Register();
