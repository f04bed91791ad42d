/*
 * Stores the descriptions of extension packages and searches them by name or id. Text setters go
 * through Extension_SetText, which swaps in a private copy and reports that names changed; the
 * destructors release their texts by the same path. The searches walk files, functions or options
 * in stored order, skip empty slots and return pointers that the package still owns.
 */
#include "engine/Files/Extension/Extension_Class.h"

#include <cstdio>
#include <cstring>

#include "engine/Files/Base/Random.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Extension/Extension_Names.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kClassTag = "Files/Extension/Extension_Class";

// Null matches nothing, not even another null, so a description whose text was never set is not
// found by accident.
bool SameClassText(const char* a, const char* b)
{
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

} // namespace

void Extension_SetText(char** field, const char* text)
{
    // The copy is made before the old text is freed, so passing the field's own current text
    // works.
    char* copy = String_Duplicate(text);
    if (*field != nullptr) MemoryManager_Free(*field);
    *field = copy;
    // A function's name or external name is what Function_Find matches.
    Function_NamesChanged();
}

// Backs ExtensionOwnedArray::Resize, which passes null items for its first allocation and takes a
// null result as failure, keeping the old block and count.
void* Extension_ReallocArray(void* items, uint64_t bytes)
{
    return MemoryManager_Realloc(items, bytes, kClassTag, __LINE__, false);
}

void Extension_FreeArray(void* items)
{
    if (items != nullptr) MemoryManager_Free(items);
}

// ---- functions ---------------------------------------------------------------

CExtensionFunction::CExtensionFunction()
{
    for (int32_t& kind : argKinds_) kind = ExtensionKind_Real;
}

CExtensionFunction::~CExtensionFunction()
{
    Extension_SetText(&name_, nullptr);
    Extension_SetText(&externalName_, nullptr);
}

// The declared argument count is stored apart from the kinds and may exceed them; index 16, for
// example, reads as real.
int32_t CExtensionFunction::GetArgKind(int32_t index) const
{
    return index >= 0 && index < ExtensionMaxArgKinds ? argKinds_[index] : ExtensionKind_Real;
}

void CExtensionFunction::SetArgKind(int32_t index, int32_t kind)
{
    if (index >= 0 && index < ExtensionMaxArgKinds) argKinds_[index] = kind;
}

// ---- files and options -------------------------------------------------------

CExtensionFile::~CExtensionFile()
{
    Extension_SetText(&fileName_, nullptr);
    Extension_SetText(&initFunction_, nullptr);
    Extension_SetText(&finalFunction_, nullptr);
}

CExtensionOption::~CExtensionOption()
{
    Extension_SetText(&name_, nullptr);
    Extension_SetText(&value_, nullptr);
}

// ---- packages ----------------------------------------------------------------

CExtensionPackage::CExtensionPackage()
{
    char folder[32];
    std::snprintf(folder, sizeof folder, "temp%u", static_cast<unsigned>(Random_Int(999)));
    SetFolderName(folder);
}

CExtensionPackage::~CExtensionPackage()
{
    Extension_SetText(&name_, nullptr);
    Extension_SetText(&version_, nullptr);
    Extension_SetText(&folderName_, nullptr);
    Extension_SetText(&extra_, nullptr);
}

CExtensionFunction* CExtensionPackage::FindFunction(const char* name) const
{
    if (name == nullptr) return nullptr;
    for (int32_t f = 0; f < files_.Count(); ++f) {
        const CExtensionFile* file = files_.At(f);
        if (file == nullptr) continue;
        for (int32_t i = 0; i < file->GetFunctionCount(); ++i) {
            CExtensionFunction* function = file->GetFunction(i);
            if (function == nullptr) continue;
            // Position decides before the kind of name: if the first function has the name "a" and
            // the second the external name "a", the first is returned.
            if (SameClassText(function->GetExternalName(), name) || SameClassText(function->GetName(), name)) return function;
        }
    }
    return nullptr;
}

CExtensionFunction* CExtensionPackage::FindFunctionById(int32_t id) const
{
    for (int32_t f = 0; f < files_.Count(); ++f) {
        const CExtensionFile* file = files_.At(f);
        if (file == nullptr) continue;
        for (int32_t i = 0; i < file->GetFunctionCount(); ++i) {
            CExtensionFunction* function = file->GetFunction(i);
            // Ids start at -1, so a search for -1 returns the first function that was never given
            // an id.
            if (function != nullptr && function->GetId() == id) return function;
        }
    }
    return nullptr;
}

CExtensionOption* CExtensionPackage::FindOption(const char* name) const
{
    if (name == nullptr) return nullptr;
    for (int32_t i = 0; i < options_.Count(); ++i) {
        CExtensionOption* option = options_.At(i);
        if (option != nullptr && SameClassText(option->GetName(), name)) return option;
    }
    return nullptr;
}

bool CExtensionPackage::IsEngineOwn() const
{
    return SameClassText(folderName_, ExtensionEngineOwnFolder);
}
