#pragma once
// Shared fixture pieces of the memory manager tests.

#include <string>

#include "tests/support/ConsoleCapture.h"
