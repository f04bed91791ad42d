// Text and binary files of scripts, by slot number.

#include "engine/Files/Function/Function_FileHandles.h"

#include <charconv>
#include <cstring>
#include <string>

#include "engine/Files/Buffer/IBuffer.h"
#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/Code/Error/RuntimeError.h"
#include "engine/Files/Code/Registry/Code_Function.h"
#include "engine/Files/Code/Value/Arguments.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/IO/LoadSaveFOpen.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Each table therefore has 31 usable slots. Text and binary files are numbered separately, so text
// file 1 and binary file 1 can be open together.
constexpr int kSlots = 32; // slot 0 is never handed out
constexpr size_t kHandlePathBytes = 1024;
constexpr const char* kTooMany = "Cannot open another file (maximum exceeded).";

// The free state is 0 so that a zeroed slot counts as free. This lets the static table start out
// usable and lets a slot be reset by value-initialising it.
enum TextState : int32_t { TEXT_FREE = 0, TEXT_READ = 1, TEXT_WRITE = 2 };

struct BinarySlot {
    bool inUse;
    // The resolved path, not the name the script gave. The slot owns this copy, and
    // F_FileBinRewrite reopens the file from it.
    char* name;
    // The script's open mode. The byte calls check this number, not the letters the file was
    // opened with.
    int32_t mode;
    LoadSaveFile* file;
};

// The name and the file are owned by the slot while its state is not TEXT_FREE, and CloseText
// releases both.
struct TextSlot {
    int32_t state;
    char* name;
    LoadSaveFile* file;
};

BinarySlot Binary[kSlots];
TextSlot Text[kSlots];

// The file's path by the usual order: the save area when it holds the name,
// else the bundle area when that does; false (out empty) when neither does.
bool ResolveExisting(const char* name, char* out)
{
    // Emptied first so that a caller can tell from the path alone that nothing was found, as
    // F_FileBinOpen does.
    out[0] = '\0';
    if (LoadSave_SaveFileExists(name)) return LoadSave_ResolveSavePath(out, kHandlePathBytes, name) == 0;
    if (LoadSave_BundleFileExists(name)) return LoadSave_ResolveBundlePath(out, kHandlePathBytes, name) == 0;
    return false;
}

// Finds the lowest free slot but does not reserve it. The slot is taken only when the caller fills
// it after a successful open, so a failed open has nothing to give back.
int FreeTextSlot()
{
    for (int i = 1; i < kSlots; ++i)
        if (Text[i].state == TEXT_FREE) return i;
    ReportRuntimeError("%s", kTooMany);
    return -1;
}

int FreeBinarySlot()
{
    for (int i = 1; i < kSlots; ++i)
        if (!Binary[i].inUse) return i;
    ReportRuntimeError("%s", kTooMany);
    return -1;
}

// The slot number argument; -1 outside 1 .. 31.
int SlotArg(const RValue* args)
{
    const double value = Arg_GetReal(args, 0);
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    // Fractions are cut off after the test: 31.9 gives slot 31, while 0.9 and 32 give -1.
    if (!(value >= 1.0 && value < kSlots)) return -1;
    return static_cast<int>(value);
}

// The state must match exactly, so a file opened for writing cannot be read and the reverse. A
// null return means the error is already reported, and callers just leave.
LoadSaveFile* TextFor(const RValue* args, TextState wanted)
{
    const int slot = SlotArg(args);
    if (slot < 0 || Text[slot].state != wanted) {
        ReportRuntimeError("%s", wanted == TEXT_READ ? "File is not opened for reading." : "File not opened for writing.");
        return nullptr;
    }
    return Text[slot].file;
}

// Checks only that the slot is in use. Whether the mode allows reading or writing is left to the
// byte calls.
BinarySlot* BinaryFor(const RValue* args)
{
    const int slot = SlotArg(args);
    if (slot < 0 || !Binary[slot].inUse) {
        ReportRuntimeError("File is not opened.");
        return nullptr;
    }
    return &Binary[slot];
}

// Frees the slot's name and closes its handle; true when a file was written.
bool CloseText(TextSlot& slot)
{
    MemoryManager_Free(slot.name);
    slot.name = nullptr;
    // Tells whether closing wrote a file, which file_text_close passes on to the script as 1 or 0.
    const bool written = LoadSave_FClose(slot.file);
    slot.file = nullptr;
    slot.state = TEXT_FREE;
    return written;
}

bool CloseBinary(BinarySlot& slot)
{
    MemoryManager_Free(slot.name);
    slot.name = nullptr;
    // The handle may be null here, because a rewrite whose reopen failed leaves the slot in use
    // without one. The name and the slot are still released in that case.
    const bool written = slot.file != nullptr && LoadSave_FClose(slot.file);
    slot.file = nullptr;
    slot.inUse = false;
    return written;
}

int OpenText(int slot, const char* name, const char* path, const char* mode, TextState state)
{
    LoadSaveFile* file = LoadSave_FOpen(path, mode);
    if (file == nullptr) {
        // Falls back to the script's name when the path is empty, so that the message still says
        // which file was meant.
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", path[0] != '\0' ? path : name);
        return -1;
    }
    // Filled only once the file is open; a failure above leaves the slot free. The path is
    // duplicated because it lives in the caller's stack buffer.
    Text[slot] = TextSlot{state, String_Duplicate(path), file};
    return slot;
}

// ---- text files --------------------------------------------------------------------------

void F_FileTextOpenFromString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int slot = FreeTextSlot();
    if (slot < 0) return;
    // Only a real string is accepted. A number is refused, not converted to its text.
    if (args[0].Kind() != KIND_STRING) {
        DebugConsole.Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    const char* text = Arg_GetString(args, 0);
    const size_t length = std::strlen(text);
    // Builds by hand the kind of file object that LoadSave_FOpen returns elsewhere, with the
    // script's text as its contents, so the reading built-ins and CloseText work on it unchanged.
    auto* file = static_cast<LoadSaveFile*>(MemoryManager_Alloc(sizeof(LoadSaveFile), __FILE__, __LINE__, true));
    file->buffer = new Buffer_Standard(static_cast<int>(length), eBuffer_Grow, 1);
    if (length > 0) std::memcpy(file->buffer->m_pData, text, length);
    // The whole text counts as used. Its terminator is not part of the contents, since the length
    // comes from strlen.
    file->buffer->m_UsedSize = file->buffer->m_Size;
    file->textMode = true;
    // The label is duplicated because CloseText frees the name of each slot, and a literal must
    // not reach the memory manager.
    Text[slot] = TextSlot{TEXT_READ, String_Duplicate("FileFromString"), file};
    result.InitReal(slot);
}

void F_FileTextOpenRead(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int slot = FreeTextSlot();
    if (slot < 0) return;
    const char* name = Arg_GetString(args, 0);
    char path[kHandlePathBytes];
    // The save area wins over the bundle, so a saved file replaces one of the same name that came
    // with the game.
    if (!ResolveExisting(name, path)) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    result.InitReal(OpenText(slot, name, path, "rt", TEXT_READ));
}

void F_FileTextOpenWrite(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int slot = FreeTextSlot();
    if (slot < 0) return;
    const char* name = Arg_GetString(args, 0);
    char path[kHandlePathBytes];
    // New files go to the save area only; the bundle is not consulted.
    if (LoadSave_ResolveSavePath(path, sizeof path, name) != 0) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    // The folders must exist before the open below, so that a name such as "logs/today.txt" works
    // on first use.
    File_CreatePathDirectories(path);
    result.InitReal(OpenText(slot, name, path, "w", TEXT_WRITE));
}

void F_FileTextOpenAppend(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int slot = FreeTextSlot();
    if (slot < 0) return;
    const char* name = Arg_GetString(args, 0);
    char path[kHandlePathBytes];
    if (LoadSave_ResolveSavePath(path, sizeof path, name) != 0) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    // Appending to a file of the game's own: the save area gets a copy to
    // grow, and the bundle file stays as it shipped.
    if (!LoadSave_SaveFileExists(name) && LoadSave_BundleFileExists(name)) {
        int32_t size = 0;
        char* data = LoadSave_ReadBundleFile(name, &size);
        if (data != nullptr) {
            LoadSave_WriteSaveFile(name, data, static_cast<size_t>(size));
            MemoryManager_Free(data);
        }
    }
    File_CreatePathDirectories(path);
    result.InitReal(OpenText(slot, name, path, "a+", TEXT_WRITE));
}

void F_FileTextClose(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(0.0);
    const int slot = SlotArg(args);
    if (slot < 0) {
        ReportRuntimeError("Trying to close text file that has not been opened.");
        return;
    }
    // A valid number whose slot is already free is not an error: closing twice answers 0 the
    // second time. Only a number outside 1 to 31 is reported.
    if (Text[slot].state == TEXT_FREE) return;
    result.InitReal(CloseText(Text[slot]) ? 1.0 : 0.0);
}

void F_FileTextReadString(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_READ);
    if (file == nullptr) return;
    IBuffer* b = file->buffer;
    const uint8_t* data = b->m_pData;
    uint32_t at = b->m_Position;
    std::string text;
    // Stops in front of the line end and does not consume it. With "ab\r\ncd" this returns "ab"
    // and stays at offset 2; another call returns "" until file_text_readln moves on to offset 4.
    while (at < b->m_Size && data[at] != '\r' && data[at] != '\n') {
        // Bytes of 0xFF are left out of the string, but the position still moves past them.
        if (data[at] != 0xFF) text += static_cast<char>(data[at]);
        ++at;
    }
    b->m_Position = at;
    RValue_MakeString(&result, text.c_str());
}

void F_FileTextReadln(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_READ);
    if (file == nullptr) return;
    IBuffer* b = file->buffer;
    // Clamped to the size, because a position past the end would make the unsigned subtraction
    // below wrap to a huge length.
    const uint32_t start = b->m_Position < b->m_Size ? b->m_Position : b->m_Size;
    const auto* from = b->m_pData + start;
    const auto* lf = static_cast<const uint8_t*>(std::memchr(from, '\n', b->m_Size - start));
    // The end lies just after the line feed, so the returned text includes the line ending. In
    // "ab\r\ncd" a read from 0 returns the 4 bytes "ab\r\n" and the next returns "cd". At the end
    // of the file the length is 0 and the result is "".
    const uint32_t end = lf != nullptr ? static_cast<uint32_t>(lf - b->m_pData) + 1 : b->m_Size;
    const size_t length = end - start;
    // A line usually fits in the string body's own block: one allocation.
    char* text = RValue_MakeStringSpace(&result, length);
    if (text == nullptr) return; // the allocator has reported it; the line stays unread
    if (length > 0) std::memcpy(text, from, length);
    // Moved only after the text is in the result, so a failed allocation does not skip a line.
    b->m_Position = end;
}

void F_FileTextReadReal(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_READ);
    if (file == nullptr) return;
    // Zero is the answer if the reader stores no number.
    double value = 0.0;
    LoadSave_FReadReal(file, &value);
    result.InitReal(value);
}

void F_FileTextEof(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_READ);
    if (file == nullptr) return;
    result.InitReal(LoadSave_FEof(file) ? 1.0 : 0.0);
}

void F_FileTextEoln(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_READ);
    if (file == nullptr) return;
    result.InitReal(LoadSave_FEoln(file) ? 1.0 : 0.0);
}

void F_FileTextWriteString(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_WRITE);
    if (file == nullptr) return;
    LoadSave_FPutS(file, Arg_GetString(args, 1));
}

void F_FileTextWriteln(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_WRITE);
    if (file == nullptr) return;
    // Lines end in a carriage return and a line feed on every platform. F_FileTextReadString stops
    // at either of them.
    LoadSave_FWrite("\r\n", 1, 2, file);
}

void F_FileTextWriteReal(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    LoadSaveFile* file = TextFor(args, TEXT_WRITE);
    if (file == nullptr) return;
    // The shortest "%g" form with six significant digits, never in the
    // process locale's decimal comma.
    char text[64];
    // One byte is held back for the space added below. So 3.14159265 is written as "3.14159 " and
    // 1234567 as "1.23457e+06 ".
    std::to_chars_result r = std::to_chars(text, text + sizeof text - 1, Arg_GetReal(args, 1),
                                           std::chars_format::general, 6);
    *r.ptr++ = ' ';
    // The count runs up to the space and no terminator is written. The space keeps two numbers
    // written in a row apart.
    LoadSave_FWrite(text, 1, static_cast<int>(r.ptr - text), file);
}

// ---- binary files -------------------------------------------------------------------------

void F_FileBinOpen(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(-1.0);
    const int slot = FreeBinarySlot();
    if (slot < 0) return;
    const char* name = Arg_GetString(args, 0);
    const int32_t mode = Arg_GetInt32(args, 1);
    char path[kHandlePathBytes];
    // A name that exists nowhere resolves to the save area, which is where a new file is to be
    // created.
    if (!ResolveExisting(name, path)) LoadSave_ResolveSavePath(path, sizeof path, name);
    // Mode 0 reads and mode 1 writes; any other number opens for both.
    const char* letters = mode == 0 ? "rb" : mode == 1 ? "wb" : "rw";
    if (mode != 0) File_CreatePathDirectories(path);
    BinarySlot& entry = Binary[slot];
    if (entry.file != nullptr) CloseBinary(entry);
    // The path is still empty if no place could be resolved, and then no open is tried.
    LoadSaveFile* file = path[0] != '\0' ? LoadSave_FOpen(path, letters) : nullptr;
    if (file == nullptr) {
        DebugConsole.Output("Error opening binary file %s\n", name);
        return;
    }
    entry = BinarySlot{true, String_Duplicate(path), mode, file};
    result.InitReal(slot);
}

void F_FileBinRewrite(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    const int slot = SlotArg(args);
    if (slot < 0 || !Binary[slot].inUse) {
        ReportRuntimeError("Trying to rewrite unopened file.");
        return;
    }
    BinarySlot& entry = Binary[slot];
    // Closed before the reopen: closing a file open for writing puts its contents on disk, and
    // done the other way round that could overwrite the fresh, empty file.
    LoadSave_FClose(entry.file);
    entry.file = LoadSave_FOpen(entry.name, "wb+");
    if (entry.file != nullptr) LoadSave_FSeek(entry.file, 0, 0);
    // The slot becomes write-only whatever mode it was opened in, so file_bin_read_byte raises an
    // error from here on.
    entry.mode = 1;
}

void F_FileBinClose(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    result.InitReal(0.0);
    const int slot = SlotArg(args);
    if (slot < 0 || !Binary[slot].inUse) {
        ReportRuntimeError("Trying to close unopened file.");
        return;
    }
    result.InitReal(CloseBinary(Binary[slot]) ? 1.0 : 0.0);
}

void F_FileBinPosition(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    BinarySlot* entry = BinaryFor(args);
    if (entry == nullptr) return;
    result.InitReal(LoadSave_FTell(entry->file));
}

void F_FileBinSize(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    BinarySlot* entry = BinaryFor(args);
    if (entry == nullptr) return;
    const int at = LoadSave_FTell(entry->file);
    // The seek to the end returns the new position, which is the size. The old position is saved
    // before and restored after: at offset 10 of a 100-byte file this yields 100 and leaves the
    // file at 10.
    const int size = LoadSave_FSeek(entry->file, 0, 2);
    LoadSave_FSeek(entry->file, at, 0);
    result.InitReal(size);
}

void F_FileBinSeek(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    BinarySlot* entry = BinaryFor(args);
    if (entry == nullptr) return;
    // Offsets count from the start of the file, not from the current position.
    LoadSave_FSeek(entry->file, Arg_GetInt32(args, 1), 0);
}

void F_FileBinReadByte(RValue& result, CInstance*, CInstance*, int, RValue* args)
{
    BinarySlot* entry = BinaryFor(args);
    if (entry == nullptr) return;
    uint8_t byte = 0;
    // The mode is tested first, so a write-only file is not read at all. Reading at the end of the
    // file raises the same error, so scripts should compare position and size beforehand.
    if ((entry->mode != 0 && entry->mode != 2) || LoadSave_FRead(&byte, 1, 1, entry->file) != 1) {
        ReportRuntimeError("Error reading byte.");
        return;
    }
    result.InitReal(byte);
}

void F_FileBinWriteByte(RValue&, CInstance*, CInstance*, int, RValue* args)
{
    BinarySlot* entry = BinaryFor(args);
    // A file opened for reading ignores the write silently, whereas reading from a write-only file
    // raises an error.
    if (entry == nullptr || (entry->mode != 1 && entry->mode != 2)) return;
    // Keeps the low eight bits: 300 is written as 44, 256 as 0 and -1 as 255.
    const auto byte = static_cast<uint8_t>(Arg_GetInt32(args, 1) & 0xFF);
    LoadSave_FWrite(&byte, 1, 1, entry->file);
}

} // namespace

void FileHandles_RegisterBuiltins()
{
    // Releases whatever an earlier registration left open before the tables are cleared; clearing
    // alone would lose the handles and the names.
    for (BinarySlot& slot : Binary) {
        if (slot.inUse) CloseBinary(slot);
        slot = BinarySlot{};
    }
    for (TextSlot& slot : Text) {
        if (slot.state != TEXT_FREE) CloseText(slot);
        slot = TextSlot{};
    }
    Function_Add("file_bin_open", Arg_Exactly<F_FileBinOpen, 2>, 2, true);
    Function_Add("file_bin_rewrite", Arg_Exactly<F_FileBinRewrite, 1>, 1, true);
    Function_Add("file_bin_close", Arg_Exactly<F_FileBinClose, 1>, 1, true);
    Function_Add("file_bin_position", Arg_Exactly<F_FileBinPosition, 1>, 1, true);
    Function_Add("file_bin_size", Arg_Exactly<F_FileBinSize, 1>, 1, true);
    Function_Add("file_bin_seek", Arg_Exactly<F_FileBinSeek, 2>, 2, true);
    Function_Add("file_bin_read_byte", Arg_Exactly<F_FileBinReadByte, 1>, 1, true);
    Function_Add("file_bin_write_byte", Arg_Exactly<F_FileBinWriteByte, 2>, 2, true);

    Function_Add("file_text_open_from_string", Arg_Exactly<F_FileTextOpenFromString, 1>, 1, true);
    Function_Add("file_text_open_read", Arg_Exactly<F_FileTextOpenRead, 1>, 1, true);
    Function_Add("file_text_open_write", Arg_Exactly<F_FileTextOpenWrite, 1>, 1, true);
    Function_Add("file_text_open_append", Arg_Exactly<F_FileTextOpenAppend, 1>, 1, true);
    Function_Add("file_text_close", Arg_Exactly<F_FileTextClose, 1>, 1, true);
    Function_Add("file_text_read_string", Arg_Exactly<F_FileTextReadString, 1>, 1, true);
    Function_Add("file_text_read_real", Arg_Exactly<F_FileTextReadReal, 1>, 1, true);
    Function_Add("file_text_readln", Arg_Exactly<F_FileTextReadln, 1>, 1, true);
    Function_Add("file_text_eof", Arg_Exactly<F_FileTextEof, 1>, 1, true);
    Function_Add("file_text_eoln", Arg_Exactly<F_FileTextEoln, 1>, 1, true);
    Function_Add("file_text_write_string", Arg_Exactly<F_FileTextWriteString, 2>, 2, true);
    Function_Add("file_text_write_real", Arg_Exactly<F_FileTextWriteReal, 2>, 2, true);
    Function_Add("file_text_writeln", Arg_Exactly<F_FileTextWriteln, 1>, 1, true);
}

// Covers the binary table only. It also catches a slot that holds a file without being marked as
// in use, and a second call finds nothing to close.
void FileHandles_CloseAllBinary()
{
    for (BinarySlot& slot : Binary)
        if (slot.inUse || slot.file != nullptr) CloseBinary(slot);
}
