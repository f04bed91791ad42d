#pragma once
// The text form of a struct: the native routine behind the root prototype's
// "toString".
//
// "{ ", then "name : value" for each set member in member-map order (names
// starting with "@@" and the hidden slot skipped; accessor members read
// through their getters on self), then the same for the accessor members
// (object kind 4) of every object on self's prototype chain, separated by
// ", ", then " }". An empty struct gives "{  }". A struct already being
// converted higher up the same conversion prints "Warning: recursive struct
// found" in double quotes.

#include "engine/Files/Code/Value/RValue.h"

class CInstance;

// Built-in signature: result (holding nothing) becomes the text of self.
void Struct_ToText(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args);
