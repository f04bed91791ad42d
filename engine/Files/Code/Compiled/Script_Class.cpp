#include "engine/Files/Code/Compiled/Script_Class.h"

#include "engine/Files/Code/Compiled/CompiledCode.h"
#include "engine/Files/Code/VM/CCode.h"
#include "engine/Platform/MemoryManager.h"

// The destructor is the class's one virtual function, so the class's type
// information is emitted where the destructor is defined: here, in the core,
// whose code asks for it (the sanitizer builds check the type behind every
// script pointer they follow), and not in the script table above it, which
// only loads scripts.
CScript::CScript(const char* scriptName) : name(scriptName != nullptr ? scriptName : "") {}

CScript::~CScript()
{
    delete code;
    code = nullptr;
    compiledEntry = nullptr;
    staticStruct = nullptr;
    GetStaticStruct_ForgetAll();
    MemoryManager_Free(sourceText);
    sourceText = nullptr;
}
