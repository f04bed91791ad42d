#pragma once
// The sequence and animation-curve built-ins, registered with the resource
// group (Function_Resource.cpp).

void SequenceFunctions_Register();
