/*
 * Gives scripts and compiled game code one INI document at a time, reached through the shared
 * pointer Current. Opening a document first closes the one before it, which writes that one out if
 * it changed; closing hands its text back to the script. Reads, writes and deletes first pass
 * Need, which reports a runtime error when nothing is open, and writes then go through Store,
 * which refuses text the document can't hold. Numbers are kept as text: FormatNumber makes it on a
 * write and ParseNumber reads it back.
 */
#include "engine/Files/Function/Function_Ini.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/IO/IniFile.h"

namespace {

// Owned by this file and null when nothing is open. CloseCurrent and Ini_DiscardCurrent destroy
// the document, and both reset the pointer so that Need can rely on the null test.
IniFile* Current = nullptr;

constexpr const char* kNoDocumentToRead = "Trying to read from undefined INI file";
constexpr const char* kNoDocumentToWrite = "Trying to write to undefined INI file";
constexpr const char* kNoDocumentToChange = "Trying to change undefined INI file";

// The current document, or null after the runtime error.
IniFile* Need(const char* message)
{
    if (Current == nullptr) ReportRuntimeError("%s", message);
    return Current;
}

// Flushes (writing when changed) and forgets the current document.
std::string CloseCurrent()
{
    // Closing with nothing open is no error: ini_close then returns an empty string, and the open
    // functions can call this unconditionally.
    if (Current == nullptr) return std::string();
    // The text is taken into a string of its own before the document is destroyed, so it outlives
    // it.
    std::string text = IniFile_Flush(Current);
    IniFile_Destroy(Current);
    Current = nullptr;
    return text;
}

// Numbers in INI files never follow the process locale: a comma-decimal
// locale must not change what "1.5" means or how 1 is written.
double ParseNumber(const std::string& text)
{
    // Created on the first call and kept for the life of the process. strtod_l reads the longest
    // numeric start of the text, so "1.5abc" gives 1.5 and text without a number gives 0.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), nullptr, c);
}

std::string FormatNumber(double value)
{
    // Six decimals in fixed notation: 1 becomes "1.000000" and 0.1234567 becomes "0.123457". The
    // largest double needs 309 digits, a sign, a point and six decimals, 317 characters, so 512 is
    // enough. to_chars adds no terminator, so the length comes from r.ptr.
    char text[512];
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return std::string(text, r.ec == std::errc{} ? r.ptr : text);
}

void Store(const char* builtin, const char* section, const char* key, const char* value)
{
    IniFile* ini = Need(kNoDocumentToWrite);
    if (ini == nullptr) return;
    // A null answer means the three texts can be stored. Otherwise the document stays as it was
    // and the error starts with the built-in's name, as in "ini_write_real: ...".
    if (const char* why = IniFile_WhyUnstorable(section, key, value)) {
        ReportRuntimeError("%s: %s", builtin, why);
        return;
    }
    IniFile_Write(ini, section, key, value);
}

// ---- built-ins -------------------------------------------------------------------

void F_IniOpenFromString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const char* text = Arg_GetString(args, 0);
    CloseCurrent();
    Current = IniFile_CreateEmpty();
    IniFile_ParseString(Current, text);
}

void F_IniOpen(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Ini_Open(Arg_GetString(args, 0));
}

void F_IniClose(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    RValue_AssignString(&result, CloseCurrent().c_str());
}

void F_IniReadString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    IniFile* ini = Need(kNoDocumentToRead);
    if (ini == nullptr) return;
    const IniKey* key = IniFile_FindKey(ini, Arg_GetString(args, 0), Arg_GetString(args, 1));
    // The script's default is read only when the key is missing.
    RValue_AssignString(&result, key != nullptr ? key->value.c_str() : Arg_GetString(args, 2));
}

void F_IniReadReal(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (Need(kNoDocumentToRead) == nullptr) return;
    const IniKey* key = IniFile_FindKey(Current, Arg_GetString(args, 0), Arg_GetString(args, 1));
    result.InitReal(key != nullptr ? ParseNumber(key->value) : Arg_GetReal(args, 2));
}

void F_IniWriteString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Checked before the arguments are read, so with no document open they are never converted.
    // Store checks again because Ini_WriteReal also reaches it directly.
    if (Need(kNoDocumentToWrite) == nullptr) return;
    Store("ini_write_string", Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetString(args, 2));
}

void F_IniWriteReal(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (Need(kNoDocumentToWrite) == nullptr) return;
    Ini_WriteReal(Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetReal(args, 2));
}

void F_IniKeyExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (Need(kNoDocumentToRead) == nullptr) return;
    result.InitReal(IniFile_FindKey(Current, Arg_GetString(args, 0), Arg_GetString(args, 1)) != nullptr ? 1.0 : 0.0);
}

void F_IniSectionExists(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    if (Need(kNoDocumentToRead) == nullptr) return;
    result.InitReal(IniFile_FindSection(Current, Arg_GetString(args, 0)) != nullptr ? 1.0 : 0.0);
}

void F_IniKeyDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (Need(kNoDocumentToChange) == nullptr) return;
    IniFile_DeleteKey(Current, Arg_GetString(args, 0), Arg_GetString(args, 1));
}

void F_IniSectionDelete(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    if (Need(kNoDocumentToChange) == nullptr) return;
    IniFile_DeleteSection(Current, Arg_GetString(args, 0));
}

} // namespace

void Ini_RegisterBuiltins()
{
    // The argument count stands twice on each line and must agree. The bodies index args without a
    // check of their own: ini_read_string, with 3, reads args 0 to 2.
    Function_Add("ini_open_from_string", Arg_Exactly<F_IniOpenFromString, 1>, 1, true);
    Function_Add("ini_open", Arg_Exactly<F_IniOpen, 1>, 1, true);
    Function_Add("ini_close", Arg_Exactly<F_IniClose, 0>, 0, true);
    Function_Add("ini_read_string", Arg_Exactly<F_IniReadString, 3>, 3, true);
    Function_Add("ini_read_real", Arg_Exactly<F_IniReadReal, 3>, 3, true);
    Function_Add("ini_write_string", Arg_Exactly<F_IniWriteString, 3>, 3, true);
    Function_Add("ini_write_real", Arg_Exactly<F_IniWriteReal, 3>, 3, true);
    Function_Add("ini_key_exists", Arg_Exactly<F_IniKeyExists, 2>, 2, true);
    Function_Add("ini_section_exists", Arg_Exactly<F_IniSectionExists, 1>, 1, true);
    Function_Add("ini_key_delete", Arg_Exactly<F_IniKeyDelete, 2>, 2, true);
    Function_Add("ini_section_delete", Arg_Exactly<F_IniSectionDelete, 1>, 1, true);
}

void Ini_Open(const char* name)
{
    // A null or empty name leaves the current document open and unwritten.
    if (name == nullptr || *name == '\0') return;
    CloseCurrent();
    Current = IniFile_Open(name, false, false);
}

double Ini_ReadReal(const char* section, const char* key, double defaultValue)
{
    // Without a document the result is 0.0, not defaultValue, which stands for a missing key.
    if (Need(kNoDocumentToRead) == nullptr) return 0.0;
    const IniKey* record = IniFile_FindKey(Current, section, key);
    return record != nullptr ? ParseNumber(record->value) : defaultValue;
}

void Ini_WriteReal(const char* section, const char* key, double value)
{
    Store("ini_write_real", section, key, FormatNumber(value).c_str());
}

void Ini_DiscardCurrent()
{
    IniFile_Destroy(Current);
    Current = nullptr;
}
