/*
 * Defines the lookup table, constant-initialized so that lookups registered during start-up are
 * not overwritten.
 */
#include "engine/Files/Code/VM/GameTexts.h"

namespace {

int32_t NoTexts() { return 0; }
const char* NoText(int32_t, uint32_t*) { return nullptr; }

} // namespace

constinit GameTextsTable g_GameTexts{NoTexts, NoText};
