#include "engine/Files/Run/Shutdown.h"

#include "engine/Files/Code/Code_Variable.h"

void ShutdownRunner()
{
    Code_Variable_Free();
}
