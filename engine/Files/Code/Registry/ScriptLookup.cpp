/*
 * Gives the table callable defaults by constant initialization, so code running in another file's
 * static initializer can already call an entry without a null check.
 */
#include "engine/Files/Code/Registry/ScriptLookup.h"

namespace {

CScript* NoScript(int32_t) { return nullptr; }
bool NoId(int32_t) { return false; }
const char* NoName(int32_t) { return "<undefined>"; }
int32_t NoIndex(const char*) { return -1; }
CScript* NoScriptOfFunction(CompiledScriptFunction) { return nullptr; }
ZQObjectBase* NoPrototype() { return nullptr; }

} // namespace

constinit ScriptLookupTable g_ScriptLookup{NoScript, NoId, NoName, NoIndex, NoScriptOfFunction, NoScript, NoPrototype};
