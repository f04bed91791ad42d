#pragma once
// Environment variables. Linux keeps them as bytes, which the engine reads as UTF-8.

#include <optional>
#include <string>

// The value of the variable, or nothing when it is not set (or the name is
// null, empty or holds '='). A variable set to the empty text gives "".
std::optional<std::string> HostEnv_Get(const char* name);
