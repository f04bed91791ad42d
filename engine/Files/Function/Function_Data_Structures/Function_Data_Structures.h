#pragma once
// The "DS.." built-in group: 137 data-structure built-ins, registered in a
// fixed order (their indices are what compiled code and bytecode hold), and
// the two that concern every kind, ds_exists and ds_set_precision.

// Registers the group; Function_RegisterAll runs it once after "DS..".
void Function_Data_Structures_Register();
