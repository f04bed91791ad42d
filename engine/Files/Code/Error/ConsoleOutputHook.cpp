/*
 * Starts null, so console output skips the mirror until one is installed.
 */
#include "engine/Files/Code/Error/ConsoleOutputHook.h"

ConsoleOutputHookFn ConsoleOutputHook = nullptr;
