#include "engine/Files/Room/Room_Functions.h"

void Function_Layer_Register()
{
    // The group's built-ins join here as they are written.
}

void Function_FlexPanel_Register()
{
    // The group's built-ins join here as they are written.
}
