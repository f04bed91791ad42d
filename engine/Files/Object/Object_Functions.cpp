#include "engine/Files/Object/Object_Functions.h"

#include "engine/Files/Object/Event_Dispatch.h"
#include "engine/Files/Object/TimeLine.h"
#include "engine/Files/Room/Room_Variables.h"

void Function_Game_Register()
{
    Event_RegisterFunctions();
    TimeLine_RegisterFunctions();
    Room_BindBuiltinVariables();
}
