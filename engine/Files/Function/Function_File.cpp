#include "engine/Files/Function/Function_File.h"

#include "engine/Files/Function/Function_AsyncEvent.h"
#include "engine/Files/Function/Function_Ini.h"
#include "engine/Files/Function/Function_Json.h"

void File_RegisterBuiltins()
{
    // The file, folder, name and environment built-ins come before the INI
    // ones and the HTTP, JSON and zip ones after them, as they are written.
    Ini_RegisterBuiltins();
    Json_RegisterBuiltins();
    AsyncEvent_RegisterBuiltins();
}
