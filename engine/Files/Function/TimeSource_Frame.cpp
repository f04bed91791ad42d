/*
 * Supplies the definition of TimeSource_Tick, whose body is empty and returns at once.
 */
#include "engine/Files/Function/TimeSource_Frame.h"

void TimeSource_Tick() {}
