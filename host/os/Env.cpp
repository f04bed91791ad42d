/*
 * Refuses names that no variable can have, then copies getenv's result into a string of its own.
 */
#include "host/os/Env.h"

#include <cstdlib>
#include <cstring>

std::optional<std::string> HostEnv_Get(const char* name)
{
    if (!name || !*name || std::strchr(name, '='))
        return std::nullopt;
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}
