// Scripts' access to extension packages and to native library functions
// defined at run time.

#include "engine/Files/Function/Extension_Functions.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Extension/Extension_Call.h"
#include "engine/Files/Extension/Extension_Main.h"
#include "engine/Files/Networking/LiveWallpaper.h"

namespace {

// The most arguments a native function defined at run time takes, and the
// most it may take when one of them is a text.
constexpr int32_t kMaxNativeArguments = 16;
constexpr int32_t kMaxNativeArgumentsWithText = 4;

// Interns a text and returns a pointer that stays valid. Set nodes do not move when others are
// inserted, and the set is never deleted, so no destructor frees the texts at exit. The lock
// covers concurrent inserts; a null text shares the entry of the empty one.
const char* KeepText(const char* text)
{
    static std::mutex lock;
    static std::set<std::string>* texts = new std::set<std::string>();
    std::lock_guard<std::mutex> guard(lock);
    return texts->insert(text != nullptr ? text : "").first->c_str();
}

// Live-wallpaper hosts may not load libraries; false after the report.
bool AllowedHere(const char* builtin)
{
    if (!LiveWallpaperMode) return true;
    ReportRuntimeError("Error :: %s invalid in a Live Wallpaper\n", builtin);
    return false;
}

// external_define(dll, name, calltype, restype, argnumb, argtypes...): the
// native function's id for external_call.
void F_ExternalDefine(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!AllowedHere("external_define")) return;
    // args[4] is read next, so at least five arguments must be present before that.
    if (argc < 5) {
        ReportRuntimeError("Wrong number of arguments to external_define()");
        return;
    }
    const int32_t count = Arg_GetInt32(args, 4);
    if (count > kMaxNativeArguments) {
        ReportRuntimeError("DLL functions can have at most 16 arguments");
        return;
    }
    // The declared count must match what was passed: a function of two arguments needs argc 7. The
    // bounds on count also keep the loop below inside kinds.
    if (count < 0 || argc != 5 + count) {
        ReportRuntimeError("Wrong number of arguments to external_define()");
        return;
    }
    int32_t kinds[kMaxNativeArguments] = {};
    bool anyText = false;
    for (int32_t i = 0; i < count; ++i) {
        // Type 1 marks a text argument; every other type value is stored as 0.
        kinds[i] = Arg_GetInt32(args, 5 + i) == 1 ? 1 : 0;
        anyText = anyText || kinds[i] == 1;
    }
    // Four arguments with a text among them pass, five with one text are refused, and sixteen
    // without any text are accepted.
    if (anyText && count > kMaxNativeArgumentsWithText) {
        ReportRuntimeError("DLL functions with more than 4 arguments cannot have string arguments");
        return;
    }
    const int32_t id = Extension_DefineFunction(Arg_GetString(args, 0), Arg_GetString(args, 1), Arg_GetInt32(args, 2),
                                                count, kinds, Arg_GetInt32(args, 3) == 1);
    if (id == -1) {
        ReportRuntimeError("Error defining an external function.");
        return;
    }
    result.InitReal(id);
}

// external_call(id, args...): only an id that external_define handed out
// reaches the native call; anything else gives -1.
void F_ExternalCall(RValue& result, CInstance* self, CInstance* other, int argc, RValue* args)
{
    if (!AllowedHere("external_call")) return;
    if (!Arg_CheckCount(argc, 1, -1)) return;
    const int32_t id = Arg_GetInt32(args, 0);
    // The sign test comes first, so a negative id never reaches the lookup.
    if (id < 0 || Extension_GetNativeFunction(id) == nullptr) {
        result.InitReal(-1);
        return;
    }
    // The id is skipped, so the native function sees only the arguments after it.
    Extension_CallNative(self, other, id, argc - 1, args + 1, &result);
}

// Takes the library's name, not an id from external_define.
void F_ExternalFree(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!AllowedHere("external_free")) return;
    if (!Arg_CheckCount(argc, 1, 1)) return;
    Extension_FreeLibrary(Arg_GetString(args, 0));
}

void F_ExtensionExists(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // A negative index means that no package has this name.
    result.InitBool(Extension_FindPackage(Arg_GetString(args, 0)) >= 0);
}

// The shape of the by-package queries: (extension name) -> out.
template <void (*Query)(int32_t, RValue*)>
void PackageQuery(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 1, 1)) return;
    // The index is passed on unchecked, so each Query has to accept the negative index of an
    // unknown package. Making Query a template parameter gives every query its own function with
    // the built-in signature.
    Query(Extension_FindPackage(Arg_GetString(args, 0)), &result);
}

void F_ExtensionGetOptionValue(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (!Arg_CheckCount(argc, 2, 2)) return;
    Extension_GetOptionValue(&result, Arg_GetString(args, 0), Arg_GetString(args, 1));
}

} // namespace

// A null out is ignored. The package index goes on unchecked, so the lookup by index also handles
// an unknown extension.
void Extension_GetOptionValue(RValue* out, const char* extension, const char* option)
{
    if (out == nullptr) return;
    Extension_GetOptionValueAt(Extension_FindPackage(extension), option, out);
}

const char* Extension_GetOptionText(const char* extension, const char* option)
{
    ScopedRValue value;
    Extension_GetOptionValue(&value.v, extension, option);
    // The text is copied while value still holds it; value is released on return, and a pointer
    // into it could then dangle.
    return KeepText(Arg_GetString(&value.v, 0));
}

double Extension_GetOptionReal(const char* extension, const char* option)
{
    ScopedRValue value;
    Extension_GetOptionValue(&value.v, extension, option);
    const uint32_t kind = value.v.Kind();
    // val is read only for the two kinds listed, so an option decoded as the string "5" gives 0.0
    // instead of being parsed.
    return kind == KIND_NUMBER || kind == KIND_BOOL ? value.v.val : 0.0;
}

const char* Extension_GetVersionText(const char* extension)
{
    ScopedRValue value;
    Extension_GetVersion(Extension_FindPackage(extension), &value.v);
    // Interned for the same reason as an option's text: the local value ends with this call.
    return KeepText(Arg_GetString(&value.v, 0));
}

void ExtensionFunctions_Register()
{
    // Registered with -1 because the count varies; the handler compares argc with the declared
    // argument count itself.
    Function_Add("external_define", F_ExternalDefine, -1, true);
    Function_Add("external_call", F_ExternalCall, -1, true);
    Function_Add("external_free", F_ExternalFree, 1, true);
    Function_Add("extension_exists", F_ExtensionExists, 1, true);
    Function_Add("extension_get_version", PackageQuery<Extension_GetVersion>, 1, true);
    Function_Add("extension_get_option_count", PackageQuery<Extension_GetOptionCount>, 1, true);
    Function_Add("extension_get_option_names", PackageQuery<Extension_GetOptionNames>, 1, true);
    Function_Add("extension_get_options", PackageQuery<Extension_GetOptions>, 1, true);
    Function_Add("extension_get_option_value", F_ExtensionGetOptionValue, 2, true);
}
