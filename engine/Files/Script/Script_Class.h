#pragma once
// The script record is declared in the core, which runs it; its loading from
// the game data stays with the script table (Script_Class.cpp).
#include "engine/Files/Code/Compiled/Script_Class.h"
