#pragma once
// Mirror of console output: the debug overlay installs a function here to copy
// every console line into its log window. Null while no overlay is set up.

using ConsoleOutputHookFn = void (*)(const char* text);

extern ConsoleOutputHookFn ConsoleOutputHook;
