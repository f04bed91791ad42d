#include "engine/Files/Object/Object_Functions.h"

#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Variables.h"

void Function_Game_Register()
{
    TimeLine_RegisterFunctions();
    Room_BindBuiltinVariables();
}
