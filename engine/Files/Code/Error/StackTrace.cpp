/*
 * Defines the head of the frame chain, null until a frame is pushed.
 */
#include "engine/Files/Code/Error/StackTrace.h"

StackTraceFrame* StackTraceHead = nullptr;
