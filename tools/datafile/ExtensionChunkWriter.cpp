/*
 * Writes extension packages as nested lists: packages hold files and options, and files hold
 * functions. Each of these lists is a count and a run of offset slots, and each slot is patched
 * when its record is written behind them. An item marked as not present keeps its slot at 0, so
 * the items after it keep their index. Texts go in as string table references, which Emit fills in
 * later.
 */
#include "tools/datafile/ExtensionChunkWriter.h"

#include "engine/Files/Extension/Extension_Main.h"

namespace {

uint32_t CountOf(size_t n, const char* what)
{
    if (n > (UINT32_MAX - 8) / 4) throw ChunkWriteError(std::string("too many ") + what);
    return static_cast<uint32_t>(n);
}

// u32 count, then count reserved offsets; returns the first reserved position.
std::vector<uint32_t> WriteList(ChunkWriter& out, size_t n, const char* what)
{
    // An empty list is just this count. Otherwise the result holds the position of each slot in
    // list order, for the caller to patch.
    out.U32(CountOf(n, what));
    std::vector<uint32_t> slots(n);
    for (uint32_t& slot : slots) slot = out.Reserve32();
    return slots;
}

void WriteFunction(ChunkWriter& out, const ExtensionChunkFunction& function, StringTable& strings)
{
    // Checked before the function's first field is written, though its slot has been patched by
    // then.
    if (function.id >= ExtensionFunctionIdLimit)
        throw ChunkWriteError("extension function \"" + function.name + "\": id " + std::to_string(function.id) +
                              " is out of range");
    strings.Ref(out, function.name);
    out.U32(function.id);
    out.U32(function.callType);
    out.U32(function.resultKind);
    strings.Ref(out, function.externalName);
    // The kinds follow in place with no offsets between, so the record's size varies: two kinds
    // make 24 + 8 = 32 bytes.
    out.U32(CountOf(function.argKinds.size(), "argument kinds"));
    for (uint32_t kind : function.argKinds) out.U32(kind);
}

void WriteFile(ChunkWriter& out, const ExtensionChunkFile& file, StringTable& strings)
{
    strings.Ref(out, file.fileName);
    strings.Ref(out, file.finalFunction);
    strings.Ref(out, file.initFunction);
    out.U32(file.kind);
    const std::vector<uint32_t> slots = WriteList(out, file.functions.size(), "functions");
    for (size_t i = 0; i < file.functions.size(); ++i) {
        out.PatchOffset(slots[i], out.Size());
        WriteFunction(out, file.functions[i], strings);
    }
}

void WritePackage(ChunkWriter& out, const ExtensionChunkPackage& package, StringTable& strings)
{
    strings.Ref(out, package.folderName);
    strings.Ref(out, package.name);
    strings.Ref(out, package.version);
    strings.Ref(out, package.extra);
    // Both offsets are reserved side by side because the option list can only be placed once all
    // files and their functions are written.
    const uint32_t fileList = out.Reserve32();
    const uint32_t optionList = out.Reserve32();

    out.PatchOffset(fileList, out.Size());
    const std::vector<uint32_t> files = WriteList(out, package.files.size(), "files");
    for (size_t i = 0; i < package.files.size(); ++i) {
        if (!package.files[i].present) continue;
        out.PatchOffset(files[i], out.Size());
        WriteFile(out, package.files[i], strings);
    }

    out.PatchOffset(optionList, out.Size());
    const std::vector<uint32_t> options = WriteList(out, package.options.size(), "options");
    for (size_t i = 0; i < package.options.size(); ++i) {
        const ExtensionChunkOption& option = package.options[i];
        if (!option.present) continue;
        out.PatchOffset(options[i], out.Size());
        strings.Ref(out, option.name);
        // Encoded text has no NUL byte, so a value that contains one still passes the string
        // table's check.
        strings.Ref(out, ExtensionChunk_Base64(option.value));
        out.U32(option.kind);
    }
}

} // namespace

void ExtensionChunk_Write(ChunkWriter& out, const std::vector<ExtensionChunkPackage>& packages, StringTable& strings)
{
    if (out.Size() != 0) throw ChunkWriteError("the EXTN payload must start an empty writer");
    const std::vector<uint32_t> slots = WriteList(out, packages.size(), "extension packages");
    for (size_t i = 0; i < packages.size(); ++i) {
        if (!packages[i].present) continue;
        out.PatchOffset(slots[i], out.Size());
        WritePackage(out, packages[i], strings);
    }
}

// Takes three bytes at a time as a 24-bit group and emits four 6-bit digits, padding a short last
// group with '='. Empty text gives an empty string.
std::string ExtensionChunk_Base64(const std::string& text)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (size_t i = 0; i < text.size(); i += 3) {
        const size_t n = text.size() - i < 3 ? text.size() - i : 3;
        uint32_t group = 0;
        // Missing bytes count as zero. The cast stops a char above 127 from being sign-extended
        // over the bytes before it.
        for (size_t j = 0; j < 3; ++j)
            group = group << 8 | (j < n ? static_cast<uint8_t>(text[i + j]) : 0u);
        // A group of n bytes gives n + 1 digits. "Hi" forms 0x486900, whose digits 18, 6 and 36
        // give "SGk", and one '=' completes it.
        for (size_t j = 0; j < 4; ++j)
            encoded += j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 63] : '=';
    }
    return encoded;
}
