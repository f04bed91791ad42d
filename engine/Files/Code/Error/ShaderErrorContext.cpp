/*
 * Defines the one shared shader error record, with no shader named at start.
 */
#include "engine/Files/Code/Error/ShaderErrorContext.h"

ShaderErrorContextState ShaderErrorContext;
