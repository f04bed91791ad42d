#pragma once
// Shared fixture pieces of the memory manager tests.

#include <string>

#include "engine/Files/Debug/ConsoleOutputHook.h"

// Collects everything written to the consoles while it lives.
class ConsoleCapture {
public:
    ConsoleCapture() : saved_(ConsoleOutputHook)
    {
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

private:
    ConsoleOutputHookFn saved_;
};
