/*
 * Defines the console's output hook, null until something assigns it.
 */
#include "engine/Files/Debug/ConsoleOutputHook.h"

ConsoleOutputHookFn ConsoleOutputHook = nullptr;
