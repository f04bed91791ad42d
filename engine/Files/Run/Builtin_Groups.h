#pragma once
// The start-up registration of every subsystem's built-ins into the core's
// registry. It names every subsystem, so it lives with the frame above them,
// not in the registry.

// Runs every registration group in its fixed order, writing each group's
// label to the DebugConsole before it runs, then "Fini\n".
void Function_RegisterAll();
