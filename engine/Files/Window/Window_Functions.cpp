/*
 * Implements the script functions for the window, display, operating system, clipboard, digests
 * and URLs: the F_ handlers turn script arguments into calls on the window, display and OS modules
 * and write what comes back into result. The register functions at the end tie the handlers to
 * their script names, and Window_BindBuiltinVariables does the same for the mouse and browser
 * variables. While a raw record is active, focus and pause give fixed answers. The clipboard
 * belongs to the host window system, with a string in memory standing in when there is none.
 */
#include "engine/Files/Window/Window_Functions.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Function/Function_Data_Structures/DsMap_Engine.h"
#include "engine/Files/IO/IO_RawRecord.h"
#include "engine/Files/Graphics_API/Graphics_Device.h"
#include "engine/Files/Run/GameHeader.h"
#include "engine/Files/Base/RunnerState.h"
#include "engine/Files/Support/Checksum.h"
#include "engine/Files/Variable/Variable_BuiltIn.h"
#include "engine/Files/Variable/Variable_BuiltIn_Support.h"
#include "engine/Files/Window/Display.h"
#include "engine/Files/Window/OS_Info.h"
#include "engine/Files/Window/Window_Main.h"
#include "engine/Files/Window/Window_Mouse.h"
#include "host/window/WindowSystem.h"

namespace {

// ---- helpers -----------------------------------------------------------------------

std::string HexDigest(const uint8_t digest[16])
{
    // Writes the high half of each byte first, so 0x4F becomes "4f" and 16 bytes give 32
    // lower-case digits.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (int i = 0; i < 16; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0xF];
    }
    return text;
}

std::string Md5OfBytes(const void* bytes, size_t length)
{
    MD5Context ctx;
    MD5::Init(&ctx);
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (length > 0) {
        // The length is handed to MD5::Update as 32 bits, so longer input goes in pieces of at
        // most 1 GiB: 5 GiB takes five rounds. Empty input skips the loop and yields the digest of
        // no bytes.
        const uint32_t chunk = length > 0x40000000u ? 0x40000000u : static_cast<uint32_t>(length);
        MD5::Update(&ctx, p, chunk);
        p += chunk;
        length -= chunk;
    }
    MD5::Final(&ctx);
    return HexDigest(ctx.digest);
}

// A script-given file name made relative and checked: '\' reads as '/', and
// a name that is absolute or climbs out with ".." is refused (empty result).
std::string SandboxedName(const char* name)
{
    std::string path = name != nullptr ? name : "";
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    // Tested after the backslashes are turned, so a name starting with '\' is refused as absolute
    // as well.
    if (path.empty() || path[0] == '/') return {};
    size_t start = 0;
    // Whole parts are compared, so "a/../b" is refused while "a..b/c" passes. For a name ending in
    // '/', start equals the size; substr allows that and gives an empty last part, and the search
    // then ends the loop.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const std::string part = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return {};
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return path;
}

// The MD5 of a whole file; false when it cannot be opened or read.
bool Md5OfFile(const std::string& path, std::string* digest)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    MD5Context ctx;
    MD5::Init(&ctx);
    uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof(buffer), file);
        if (n > 0) MD5::Update(&ctx, buffer, static_cast<uint32_t>(n));
        // A short read means either the end or an error, and ferror tells which. A file of exactly
        // 65,536 bytes needs a second read, which returns 0 and ends the loop.
        if (n < sizeof(buffer)) {
            ok = std::ferror(file) == 0;
            break;
        }
    }
    std::fclose(file);
    // On a failed read *digest is left as it was, so no digest of a partial file gets out.
    if (!ok) return false;
    MD5::Final(&ctx);
    *digest = HexDigest(ctx.digest);
    return true;
}

// Adds the slash only when it is needed: "save" and "save/" both give "save/a.txt". An empty or
// null folder gives the bare name, which the system resolves against the process's current
// directory.
std::string JoinFolder(const char* folder, const std::string& name)
{
    std::string path = folder != nullptr ? folder : "";
    if (!path.empty() && path.back() != '/') path += '/';
    return path + name;
}

// Schemes that the desktop's URL handler may be given; anything else (local
// files, program launchers) is refused.
bool AllowedUrl(const char* url)
{
    for (const char* scheme : {"http://", "https://", "mailto:", "ftp://"}) {
        if (strncasecmp(url, scheme, std::strlen(scheme)) == 0) return true;
    }
    return false;
}

// Lets go of what the result held before the new string is written over it; the handlers that
// return text go through here.
void SetString(RValue& result, const char* text)
{
    result.FreeCounted();
    RValue_MakeString(&result, text);
}

// ---- window and display -----------------------------------------------------------

// A recorded or played-back run has the focus throughout and is never
// paused, as a headless run is: whether a window manager gave the window its
// focus is no input the recording holds.
void F_WindowHasFocus(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignBool(IO_RawRecord_IsActive() || Window_HasFocus());
}

void F_WindowHandle(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The kind and pointer are written directly below, so the old value has to be released first.
    result.FreeCounted();
    result.kind = KIND_PTR;
    result.ptr = Window_GetHandle();
}

void F_DisplayGetGuiWidth(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignReal(Window_GetGUIWidth());
}

void F_DisplayGetGuiHeight(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignReal(Window_GetGUIHeight());
}

void F_DisplaySetGuiSize(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    // Reads both arguments without looking at the count, relying on the 2 given at registration.
    Window_SetGUISize(Arg_GetInt32(args, 0), Arg_GetInt32(args, 1));
}

void F_DisplaySetGuiMaximise(RValue&, CInstance*, CInstance*, int argc, RValue* args)
{
    // Each missing argument gets its own default. A single argument of 2 scales x by 2 and leaves
    // y at 1; it is not used for both. WindowGUI_OffsetUnset tells Window_SetGUIMaximise that the
    // script gave no offset.
    const float sx = argc > 0 ? Arg_GetFloat(args, 0) : 1.0f;
    const float sy = argc > 1 ? Arg_GetFloat(args, 1) : 1.0f;
    const float ox = argc > 2 ? Arg_GetFloat(args, 2) : WindowGUI_OffsetUnset;
    const float oy = argc > 3 ? Arg_GetFloat(args, 3) : WindowGUI_OffsetUnset;
    Window_SetGUIMaximise(sx, sy, ox, oy);
}

void F_DisplayGetDpiX(RValue& result, CInstance*, CInstance*, int, RValue*) { result.AssignReal(Display_GetDpiX()); }
void F_DisplayGetDpiY(RValue& result, CInstance*, CInstance*, int, RValue*) { result.AssignReal(Display_GetDpiY()); }

// Returns an array of four reals, in the order in which Window_GetAppSurfaceRect fills its four
// outputs.
void F_ApplicationGetPosition(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    int32_t rect[4] = {};
    Window_GetAppSurfaceRect(&rect[0], &rect[1], &rect[2], &rect[3]);
    // Filled from the last element so the array is sized once.
    for (int32_t i = 3; i >= 0; --i) {
        RValue* element = Array_GetWritableElement(&result, i);
        if (element == nullptr) return;
        element->AssignReal(rect[i]);
    }
}

// ---- operating system ------------------------------------------------------------------

void F_OsGetLanguage(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetString(result, OS_GetLanguage().c_str());
}

void F_OsGetRegion(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetString(result, OS_GetRegion().c_str());
}

// A new map the caller destroys: the graphics adapter (the renderer the
// device runs on; the card's ids and memory when that renderer is the card,
// not a software rasteriser), the Direct3D objects (null: the device here is
// OpenGL), the machine id where there is one, and the 64-bit flag.
void F_OsGetInfo(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    const std::string renderer = GR_D3D_RendererName();
    // Starts as all zeros and stays so when the renderer is unnamed or runs in software, so those
    // ids and sizes are reported as 0 and not as those of a card that is not drawing.
    OS_VideoAdapter adapter;
    if (!renderer.empty() && !GR_D3D_IsSoftwareRenderer(renderer)) adapter = OS_GetVideoAdapter();
    const int map = CreateDsMap(0);
    // Without a map the script gets -1, which it must tell apart from a map id.
    if (map < 0) {
        result.AssignReal(-1.0);
        return;
    }
    DsMap_AddString(map, "video_adapter_description", renderer.c_str());
    // Script numbers are doubles, which hold whole numbers exactly up to 2^53, far above any PCI
    // id.
    DsMap_AddReal(map, "video_adapter_vendorid", static_cast<double>(adapter.vendorId));
    DsMap_AddReal(map, "video_adapter_deviceid", static_cast<double>(adapter.deviceId));
    DsMap_AddReal(map, "video_adapter_subsysid", static_cast<double>(adapter.subsysId));
    DsMap_AddReal(map, "video_adapter_revision", static_cast<double>(adapter.revision));
    DsMap_AddReal(map, "video_adapter_dedicatedvideomemory", static_cast<double>(adapter.dedicatedVideoMemory));
    DsMap_AddReal(map, "video_adapter_dedicatedsystemmemory", 0.0);
    DsMap_AddReal(map, "video_adapter_sharedsystemmemory", static_cast<double>(adapter.sharedSystemMemory));
    // A pointer value of null rather than a number, so the three keys exist in the map but hold no
    // object.
    RValue none{};
    none.kind = KIND_PTR;
    none.ptr = nullptr;
    for (const char* key : {"video_d3d11_device", "video_d3d11_context", "video_d3d11_swapchain"})
        DsMap_AddRValue(map, key, &none);
    const std::string id = OS_GetMachineId();
    // The key is left out when there is no id, so a script has to check that "udid" exists before
    // using it.
    if (id != "NOT SUPPORTED") DsMap_AddString(map, "udid", id.c_str());
    DsMap_AddReal(map, "is64bit", 1.0);
    result.AssignReal(static_cast<double>(map));
}

void F_OsIsPaused(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    // The condition groups as (not recording and paused) ? 1 : 0. The answer is a real 1 or 0,
    // where window_has_focus gives a bool.
    result.AssignReal(!IO_RawRecord_IsActive() && OS_IsPaused() ? 1 : 0);
}

// ---- clipboard ------------------------------------------------------------------

void F_ClipboardSetText(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    Window_SetClipboardText(Arg_GetString(args, 0));
}

void F_ClipboardHasText(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    result.AssignBool(Window_HasClipboardText());
}

void F_ClipboardGetText(RValue& result, CInstance*, CInstance*, int, RValue*)
{
    SetString(result, Window_GetClipboardText().c_str());
}

// ---- digests and URLs -------------------------------------------------------------

void F_Md5StringUtf8(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    // Hashes the bytes before the terminating zero; the terminator itself is not part of the
    // digest.
    const char* text = Arg_GetString(args, 0);
    SetString(result, Md5OfBytes(text, std::strlen(text)).c_str());
}

// Looks in the save folder first and then in the working directory, so a file the game has saved
// hides one of the same name in the working directory. A refused name and a file that cannot be
// read both give an empty string.
void F_Md5File(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    const std::string name = SandboxedName(Arg_GetString(args, 0));
    std::string digest;
    if (!name.empty()) {
        const char* save = GetSavePrePend();
        const bool found = (save[0] != '\0' && Md5OfFile(JoinFolder(save, name), &digest)) ||
                           Md5OfFile(JoinFolder(Variable_BuiltIn_GetWorkingDirectory(), name), &digest);
        if (!found) digest.clear();
    }
    SetString(result, digest.c_str());
}

void F_UrlOpen(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const char* url = Arg_GetString(args, 0);
    if (!AllowedUrl(url)) {
        DebugConsole.Output("url_open: refused \"%s\" (only web and mail addresses are opened)\n", url);
        return;
    }
    HostWindowSystem* host = Window_GetHostSystem();
    // The tests run in this order so that OpenUrl is called only with a host and outside headless
    // runs. When the address is not opened it is logged instead.
    if (host == nullptr || Runner_IsHeadless() || !host->OpenUrl(url)) {
        DebugConsole.Output("url_open: %s\n", url);
    }
}

// ---- other platforms --------------------------------------------------------------------

void F_StubMinusOne(RValue& result, CInstance*, CInstance*, int, RValue*) { result.AssignReal(-1.0); }

// ---- built-in variables ----------------------------------------------------------------

bool InGuiSpace(CInstance* self)
{
    CInstance* instance = BuiltinSupport::AsInstance(self);
    return instance != nullptr && (instance->m_Instflags & INSTANCE_FLAG_COLLISION_SPACE_2) != 0;
}

bool GetMouseX(CInstance* self, int32_t, RValue* out)
{
    // Converting to GUI space takes both window coordinates even for one axis. Otherwise the
    // answer is the room position of device 0.
    const double x = InGuiSpace(self) ? Window_DeviceToGUIX(Window_GetMouseX(), Window_GetMouseY())
                                      : Window_GetDeviceMouseRoomX(0);
    out->InitReal(x);
    return true;
}

bool GetMouseY(CInstance* self, int32_t, RValue* out)
{
    // Must choose the space by the same test as GetMouseX, or a script would read x and y from
    // different coordinate systems.
    const double y = InGuiSpace(self) ? Window_DeviceToGUIY(Window_GetMouseX(), Window_GetMouseY())
                                      : Window_GetDeviceMouseRoomY(0);
    out->InitReal(y);
    return true;
}

// Not in a browser: the browser's size is the window's.
bool GetBrowserWidth(CInstance*, int32_t, RValue* out)
{
    out->InitReal(Window_GetWidth());
    return true;
}

bool GetBrowserHeight(CInstance*, int32_t, RValue* out)
{
    out->InitReal(Window_GetHeight());
    return true;
}

} // namespace

// Without a host window (headless, tests) the clipboard lives in memory.
namespace {
// The string is built on the first call, so it is ready whatever the order in which the program's
// globals are set up. The reference returned lets callers assign through it.
std::string& MemoryClipboard()
{
    static std::string text;
    return text;
}
} // namespace

// The text must not be null, because the fallback assigns it to a std::string.
void Window_SetClipboardText(const char* text)
{
    HostWindowSystem* host = Window_GetHostSystem();
    if (host == nullptr || !host->SetClipboardText(text)) MemoryClipboard() = text;
}

bool Window_HasClipboardText()
{
    HostWindowSystem* host = Window_GetHostSystem();
    // The host is asked whenever there is one, and the memory string only without it. An empty
    // memory string counts as no text.
    return host != nullptr ? host->HasClipboardText() : !MemoryClipboard().empty();
}

std::string Window_GetClipboardText()
{
    HostWindowSystem* host = Window_GetHostSystem();
    return host != nullptr ? host->GetClipboardText() : MemoryClipboard();
}

// Knows the single name "os_is_paused" and returns null for others. The name must not be null, as
// strcmp reads it.
TRoutine Window_FindBuiltin(const char* name)
{
    return std::strcmp(name, "os_is_paused") == 0 ? F_OsIsPaused : nullptr;
}

// The number after each handler has to agree with what that handler reads: display_set_gui_size
// uses arguments 0 and 1 and is entered with 2. display_set_gui_maximise is entered with -1 and
// checks argc itself, so its arguments may be left out.
void Function_Window_Register()
{
    Function_Add("window_has_focus", F_WindowHasFocus, 0, true);
    Function_Add("window_handle", F_WindowHandle, 0, true);
    Function_Add("display_get_gui_width", F_DisplayGetGuiWidth, 0, true);
    Function_Add("display_get_gui_height", F_DisplayGetGuiHeight, 0, true);
    Function_Add("display_set_gui_size", F_DisplaySetGuiSize, 2, true);
    Function_Add("display_set_gui_maximise", F_DisplaySetGuiMaximise, -1, true);
    Function_Add("display_get_dpi_x", F_DisplayGetDpiX, 0, true);
    Function_Add("display_get_dpi_y", F_DisplayGetDpiY, 0, true);
    Function_Add("application_get_position", F_ApplicationGetPosition, 0, true);
    Function_Add("os_get_language", F_OsGetLanguage, 0, true);
    Function_Add("os_get_region", F_OsGetRegion, 0, true);
    Function_Add("os_get_info", F_OsGetInfo, 0, true);
    Function_Add("os_is_paused", F_OsIsPaused, 0, true);
    Function_Add("clipboard_set_text", F_ClipboardSetText, 1, true);
    Function_Add("clipboard_has_text", F_ClipboardHasText, 0, true);
    Function_Add("clipboard_get_text", F_ClipboardGetText, 0, true);
    Function_Add("md5_string_utf8", F_Md5StringUtf8, 1, true);
    Function_Add("md5_file", F_Md5File, 1, true);
    Function_Add("url_open", F_UrlOpen, 1, true);
}

// All four names share one handler, which ignores its arguments, so they are entered with -1 and
// not a fixed count.
void Function_WindowStubs_Register()
{
    Function_Add("ps5_gamepad_set_trigger_effect_off", F_StubMinusOne, -1, true);
    Function_Add("ps5_gamepad_set_trigger_effect_feedback", F_StubMinusOne, -1, true);
    Function_Add("ps5_gamepad_set_trigger_effect_weapon", F_StubMinusOne, -1, true);
    Function_Add("ps5_gamepad_set_trigger_effect_vibration", F_StubMinusOne, -1, true);
}

// The mouse getters answer differently depending on the instance that asks, while the browser
// getters ignore it and return the window's size.
void Window_BindBuiltinVariables()
{
    Variable_BuiltIn_Bind("mouse_x", GetMouseX, nullptr);
    Variable_BuiltIn_Bind("mouse_y", GetMouseY, nullptr);
    Variable_BuiltIn_Bind("browser_width", GetBrowserWidth, nullptr);
    Variable_BuiltIn_Bind("browser_height", GetBrowserHeight, nullptr);
}
