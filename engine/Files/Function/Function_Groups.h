#pragma once
// Registrars of the general built-in groups.
// Each registers its built-ins by name with Function_Add; Function_RegisterAll
// runs it once at start-up.

// Registers the "Math.." group: mathematics.
void Function_Math_Register();
// Registers the "Resource.." group: asset queries.
void Function_Resource_Register();
// Registers the "Misc.." group: alarms, dates, events and the rest; also registers
// the flexible-panel built-ins (Function_FlexPanel_Register).
void Function_Misc_Register();
// Registers the "Time.." group: time sources.
void Function_Time_Register();
