#pragma once
// The instance a number names: an object index (0 .. 99999) gives its first
// live instance, a larger number the instance with that id.

#include <cstdint>

class CInstance;

// The instance, or null after reporting "Unable to find any instance for
// object index '%d' name '%s'". Negative numbers always fail.
CInstance* FindInstanceOrObject(int32_t number);
