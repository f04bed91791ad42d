/*
 * Defines the one shared shader error context, filled before an error is reported.
 */
#include "engine/Files/Shader/ShaderErrorContext.h"

ShaderErrorContextState ShaderErrorContext;
