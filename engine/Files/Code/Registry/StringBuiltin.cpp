/*
 * Constant initialization makes the record usable before any dynamic initializer runs.
 */
#include "engine/Files/Code/Registry/StringBuiltin.h"

namespace {

void NoStringText(RValue&, CInstance*, CInstance*, int, RValue*) {}

RFunction NoStringBuiltin = {"@@string@@", NoStringText, -1};

} // namespace

constinit RFunction* g_StringBuiltin = &NoStringBuiltin;
