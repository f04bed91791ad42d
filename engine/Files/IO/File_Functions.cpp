#include "engine/Files/IO/File_Functions.h"

void Function_File_Register()
{
    // The group's built-ins join here as they are written.
}
