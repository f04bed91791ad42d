#include "engine/Files/Function/Function_String.h"

#include "engine/Files/Code/Error/RuntimeError.h"

void F_String(RValue&, CInstance*, CInstance*, int, RValue*)
{
    // The text formatting of the general built-ins is not written yet; a
    // visible error beats a silently empty string.
    ReportRuntimeError("%s is not available: the general built-in functions are not built yet", "@@string@@");
}
