#pragma once
// The instance-command, collision-query and motion-planning built-ins of
// the "Game.." group, and the built-in variables room, async_load and
// timeline_*. Main thread only.

// Registers them (Function_Game_Register calls it). position_change is
// registered only while deprecated functions are enabled.
void Command_RegisterFunctions();
void Command_BindBuiltinVariables();

// Whether deprecated built-ins are registered; off unless the runner turns
// it on before the built-ins are registered.
extern bool Function_DeprecatedEnabled;
