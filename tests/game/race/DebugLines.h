// The texts the game passes to show_debug_message while a DebugLines lives
// (the built-in is swapped for a recorder and put back after): what the race
// tests read of the rival's and the recording tools' reports.

#pragma once

#include <string>
#include <vector>

namespace race_test {

struct DebugLines {
    DebugLines();
    ~DebugLines();
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;

    static const std::vector<std::string>& Lines();
    // Lines equal to text; lines that start with prefix.
    static int Count(const std::string& text);
    static int CountStarting(const std::string& prefix);
    static bool Has(const std::string& prefix) { return CountStarting(prefix) > 0; }
};

} // namespace race_test
