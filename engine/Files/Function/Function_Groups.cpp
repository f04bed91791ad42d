#include "engine/Files/Function/Function_Groups.h"

#include "engine/Files/Room/Room_Functions.h"

void Function_Math_Register()
{
    // The group's built-ins join here as they are written.
}

void Function_Resource_Register()
{
    // The group's built-ins join here as they are written.
}

void Function_Misc_Register()
{
    // The group's own built-ins join here as they are written.
    Function_FlexPanel_Register();
}

void Function_Time_Register()
{
    // The group's built-ins join here as they are written.
}
