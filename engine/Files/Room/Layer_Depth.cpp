/*
 * Gives the one shared default depth its storage and starting value.
 */
#include "engine/Files/Room/Layer_Depth.h"

float Layer_DefaultDepth = 0.0f;
