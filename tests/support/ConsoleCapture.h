/*
 * Swaps the global console hook for one that appends to a static string, and restores the previous
 * hook on destruction.
 */
#pragma once
// Collects everything written to the engine's consoles while it lives.

#include <string>

#include "engine/Files/Code/Error/ConsoleOutputHook.h"

class ConsoleCapture {
public:
    ConsoleCapture() : saved_(ConsoleOutputHook)
    {
        // The string outlives each capture, so text from an earlier one would otherwise still
        // satisfy Contains.
        Text().clear();
        ConsoleOutputHook = [](const char* text) { Text() += text; };
    }
    ~ConsoleCapture() { ConsoleOutputHook = saved_; }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    static std::string& Text()
    {
        static std::string text;
        return text;
    }
    static bool Contains(const std::string& part) { return Text().find(part) != std::string::npos; }

private:
    ConsoleOutputHookFn saved_;
};
