/*
 * Starts the registry of built-in variables and keeps the working directory text. The directory is
 * cut from the game file's path once, into a buffer that stays allocated, so the pointer handed
 * out remains valid for later readers.
 */
#include "engine/Files/Variable/Variable_BuiltIn.h"

#include <cstring>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Variable/Variable_BuiltIn_List.h"
#include "engine/Platform/MemoryManager.h"

namespace {

constexpr const char* kWorkingDirectoryTag = "Files/Variable/Variable_BuiltIn";

char* WorkingDirectory = nullptr;
bool WorkingDirectorySet = false;

} // namespace

void Variable_BuiltIn_Init()
{
    // The reset must come first, since it would wipe whatever was already registered.
    Variable_BuiltIn_Reset();
    Variable_BuiltIn_RegisterInstance();
    Variable_BuiltIn_RegisterGlobals();
}

// ---- working directory ----------------------------------------------------------------

void Variable_BuiltIn_InitWorkingDirectory(const char* gameFilePath)
{
    if (WorkingDirectorySet) return;
    // Set before the allocation, so a failed allocation is not retried and the directory keeps
    // reading as "".
    WorkingDirectorySet = true;

    const char* path = gameFilePath != nullptr ? gameFilePath : "";
    const char* separator = std::strrchr(path, '/');
    if (separator == nullptr) separator = std::strrchr(path, '\\');
    // The + 1 keeps the separator: "/games/a/data.bin" has its last '/' at 8, so 9 characters,
    // "/games/a/", are copied.
    const size_t length = separator != nullptr ? static_cast<size_t>(separator - path) + 1 : 0;

    auto* text = static_cast<char*>(MemoryManager_Alloc(length + 1, kWorkingDirectoryTag, __LINE__, false));
    if (text == nullptr) return;
    std::memcpy(text, path, length);
    text[length] = '\0';
    WorkingDirectory = text;

    if (separator != nullptr) {
        static const char kRow[] = "#########################################################################\n";
        static_assert(sizeof kRow == 73 + 2, "a row of 73 '#'");
        DebugConsole.Puts(kRow);
        DebugConsole.Output("####!!!!$$$$$$ pwd - %s\n", WorkingDirectory);
        DebugConsole.Puts(kRow);
    }
}

const char* Variable_BuiltIn_GetWorkingDirectory()
{
    return WorkingDirectory != nullptr ? WorkingDirectory : "";
}
