#pragma once
// The extension registry: the game's extension packages read from the game
// data, their libraries loaded and bound at start-up, their initialisation
// and finalisation calls, and the queries of the extension_* built-ins.
// Script code calls extension function i as function id 500000 + i.
//
// "EXTN" chunk (little-endian; every offset counts from the start of the game
// data image; a string offset points at NUL-terminated text, 0 = none):
//   payload:  u32 n, then n x u32 package record offset (0 = empty slot)
//   package:  u32 folder, u32 name, u32 version, u32 fourth text (strings);
//             u32 file list offset, u32 option list offset (neither 0)
//   list:     u32 count, then count x u32 record offset (0 = skip)
//   file:     u32 file name, u32 finalisation name, u32 initialisation name
//             (strings), u32 kind, u32 m, m x u32 function record offset
//             (never 0)
//   function: u32 name (string), u32 id, u32 calling convention (12 = cdecl),
//             u32 result kind, u32 external name (string), u32 k,
//             k x u32 argument kind (the first 16 are kept)
//   option:   u32 name, u32 value (base64 text), u32 kind
// Every count, offset and id is checked against the image before use; a
// chunk that fails a check loads nothing.
//
// Main thread only.

#include <cstdint>

struct RValue;
class CInstance;
class CExtensionPackage;

// Function ids must stay below this bound: the id tables have one entry per
// id up to the largest.
constexpr uint32_t ExtensionFunctionIdLimit = 1u << 20;

// ---- loading -------------------------------------------------------------------

// Builds the packages from the EXTN payload at payloadOffset (payloadSize
// bytes) inside the game data image. Packages read before are freed first.
// False, with a message naming the chunk and the offset on the OutputConsole,
// when the chunk is corrupt; then no package is kept.
bool Extension_LoadChunk(const uint8_t* image, uint64_t imageSize, uint64_t payloadOffset, uint64_t payloadSize);

// Loads every package's libraries, binds their functions, builds the id
// tables and hands each library that exports ZQExtensionInitialise the runner
// interface. Packages of the engine maker's own folder ("Zoquin") load nothing.
void Extension_LoadAll();

// Calls every file's initialisation function (a script "qvl_Script_<name>"
// when there is one, else the package's native function of that name).
// False after "Could not locate initialization function %s".
bool Extension_Initialize();
// The same with the finalisation functions.
bool Extension_Finalize();

// Frees every package and the id tables (bound native functions stay).
void Extension_FreePackages();

// ---- registry --------------------------------------------------------------------

int32_t Extension_GetPackageCount();
// Null outside 0 .. count - 1 and for an empty slot.
CExtensionPackage* Extension_GetPackage(int32_t index);
// The largest function id of a package that loads libraries (0 when none).
int32_t Extension_GetMaxFunctionId();
// The native index bound to an id (-1 when unbound or outside the table).
int32_t Extension_GetNativeIndex(int32_t id);
// 0 callable native function, 5 bound but not callable, -1 none.
int32_t Extension_GetFunctionKind(int32_t id);

// ---- queries ---------------------------------------------------------------------

// The first package whose name equals the text, -1 when none.
int32_t Extension_FindPackage(const char* name);
// The id of the first package function whose external or script name is the
// text, -1 when none.
int32_t Extension_FindFunctionId(const char* name);
// The name of the first function with that id, null when none.
const char* Extension_GetFunctionName(int32_t id);

// The following write out, which must hold nothing to release; a bad package
// index (or missing option) gives undefined.
void Extension_GetVersion(int32_t package, RValue* out);
void Extension_GetOptionCount(int32_t package, RValue* out);
// A new array of the option names in order.
void Extension_GetOptionNames(int32_t package, RValue* out);
// A new struct with one member per option holding its decoded value.
void Extension_GetOptions(int32_t package, RValue* out);
// The decoded option value: kind 0 a bool (true exactly for the text "True"),
// kind 1 a real read from the text, kind 2 the text; other kinds undefined.
void Extension_GetOptionValueAt(int32_t package, const char* option, RValue* out);

// ---- calls -----------------------------------------------------------------------

// Calls extension function id with argc contiguous values; what result held
// is released first. False (nothing called, result untouched) when the id
// names no callable function.
bool Extension_CallById(CInstance* self, CInstance* other, int32_t id, int argc, RValue* args, RValue* result);
