/*
 * Turns a JSON manifest and the asset files it names into a GameDataProject. Manifest_Load finds
 * the file and its folder; Manifest_Parse parses the text, lets ContentTables_Prepare and
 * CodeFragment_Apply work on the tree, then gives each top-level key to its own reader function.
 * The readers walk the tree through Node, which carries the path of each value, and refuse bad
 * input by throwing from Fail; Manifest_Parse turns that into false and an error text. The order
 * of the readers matters, since some use or extend what earlier ones stored: general before code,
 * audio groups before sounds, texture pages and entries before sprites and fonts. The caller's
 * project is replaced only after every reader has succeeded.
 */
#include "tools/datawin/Manifest.h"

#include <json-c/json.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "engine/Files/Run/Chunk_OPTN.h"
#include "tools/content/LocalisationFile.h"
#include "tools/datafile/FontPageRenderer.h"
#include "tools/datafile/ImageEncoder.h"
#include "tools/datafile/SpriteSheet.h"
#include "tools/datafile/VectorPayloadWriter.h"
#include "tools/datawin/CodeFragment.h"
#include "tools/datawin/ContentTables.h"
#include "tools/datawin/SoundCheck.h"
#include "tools/vmasm/VMAssembler.h"

namespace {

// Thrown by Fail and caught in Manifest_Parse, so it does not leave this code. Track also catches
// it once, to replace an error without a place by one that has it.
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Never returns, which lets functions such as MeasureDuration and KeyFormOf end in a call to it
// without a return value. An empty path is shown as "manifest".
[[noreturn]] void Fail(const std::string& path, const std::string& what)
{
    throw ManifestError((path.empty() ? std::string("manifest") : path) + ": " + what);
}

// A JSON value and where it stands in the manifest, for error texts.
struct Node {
    // Borrowed from the parsed document, which must outlive the node. json-c represents a JSON
    // null as a null pointer, so an absent member and an explicit null look the same here.
    json_object* value;
    std::string path;

    bool IsNull() const { return value == nullptr; }
    json_type Type() const { return json_object_get_type(value); }

    // Gives "rooms[3].speed" for the key "speed" under "rooms[3]", and just "speed" at the root.
    // ContentTables_Locate expects errors in this form when it looks up the file that gave the
    // key.
    std::string Child(const std::string& key) const { return path.empty() ? key : path + "." + key; }
    std::string Item(size_t i) const { return path + "[" + std::to_string(i) + "]"; }

    // Readers call this before they fetch members: it proves the value is an object, and a
    // misspelt key is refused instead of being silently replaced by a default.
    void ExpectObject(std::initializer_list<const char*> allowed) const
    {
        if (IsNull() || Type() != json_type_object) Fail(path, "expected an object");
        json_object_object_foreach(value, key, unused)
        {
            (void)unused;
            bool known = false;
            for (const char* name : allowed) known = known || std::strcmp(name, key) == 0;
            if (!known) Fail(Child(key), "unknown key");
        }
    }

    // The member, or a null node when absent.
    Node Get(const char* key) const
    {
        // Absent and null members both come back as a null node that still knows its path, so a
        // later Fail can name the member that is missing.
        json_object* member = nullptr;
        if (!json_object_object_get_ex(value, key, &member)) member = nullptr;
        return Node{member, Child(key)};
    }

    // True also for a member whose value is null, unlike testing Get for null. So "sounds": null
    // at the top level reaches its reader and is refused there as not an array.
    bool Has(const char* key) const { return json_object_object_get_ex(value, key, nullptr); }

    // Doubles as the type check: readers ask for the length before they call At, and anything but
    // an array, null included, is refused here.
    size_t ArrayLength() const
    {
        if (IsNull() || Type() != json_type_array) Fail(path, "expected an array");
        return json_object_array_length(value);
    }

    // Past the end json-c gives null, which the value readers below turn into their fallback.
    Node At(size_t i) const { return Node{json_object_array_get_idx(value, i), Item(i)}; }
};

// Copies the text, so the result does not depend on the document. Null gives the fallback; a
// number or boolean is refused rather than converted.
std::string Text(const Node& node, const std::string& fallback = "")
{
    if (node.IsNull()) return fallback;
    if (node.Type() != json_type_string) Fail(node.path, "expected a string");
    const char* text = json_object_get_string(node.value);
    const size_t length = static_cast<size_t>(json_object_get_string_len(node.value));
    // JSON can write a NUL as an escape. It is refused because code that treats the text as a C
    // string would lose everything after it.
    if (std::memchr(text, '\0', length) != nullptr) Fail(node.path, "a text cannot hold a NUL character");
    return std::string(text, length);
}

// Takes only true and false; 0 and 1 are refused.
bool Bool(const Node& node, bool fallback)
{
    if (node.IsNull()) return fallback;
    if (node.Type() != json_type_boolean) Fail(node.path, "expected true or false");
    return json_object_get_boolean(node.value) != 0;
}

// A "0x..." text of 1 to 16 hexadecimal digits.
uint64_t Hex(const Node& node)
{
    const std::string text = Text(node);
    // Two characters of prefix and 1 to 16 digits make 3 to 18 characters. The upper limit also
    // means the shifts below cannot push a digit out of the 64 bits.
    if (text.size() < 3 || text.size() > 18 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        Fail(node.path, "expected a number or a \"0x\" hexadecimal text");
    }
    uint64_t bits = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) Fail(node.path, "\"" + text + "\" is not hexadecimal");
        // Each digit moves the earlier ones up by four bits: "0x1F" gives 1, then 1 * 16 + 15 =
        // 31.
        bits = bits << 4 | static_cast<uint64_t>(digit);
    }
    return bits;
}

// An integer given as a JSON number or as a "0x..." text.
int64_t Integer(const Node& node, int64_t low, int64_t high, int64_t fallback)
{
    // The fallback is returned before the range test, so low and high bind only values the
    // manifest gives.
    if (node.IsNull()) return fallback;
    int64_t value = 0;
    if (node.Type() == json_type_int) {
        // Cleared first, so that an error number left by an earlier call does not make a good
        // value look out of range.
        errno = 0;
        value = json_object_get_int64(node.value);
        if (errno != 0) Fail(node.path, "number out of range");
    } else if (node.Type() == json_type_string) {
        const uint64_t bits = Hex(node);
        // Hexadecimal texts are never read as negative: one above 0x7FFFFFFFFFFFFFFF is refused
        // instead of wrapping. A negative value has to be a JSON number.
        if (bits > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Fail(node.path, "number out of range");
        }
        value = static_cast<int64_t>(bits);
    } else {
        Fail(node.path, "expected an integer");
    }
    if (value < low || value > high) {
        Fail(node.path, std::to_string(value) + " is outside " + std::to_string(low) + " .. " + std::to_string(high));
    }
    return value;
}

// The range test in Integer makes the cast lossless; -1 is refused, not turned into 4294967295.
uint32_t U32(const Node& node, uint32_t fallback = 0)
{
    return static_cast<uint32_t>(Integer(node, 0, UINT32_MAX, fallback));
}

// A hexadecimal text is read by its value here too: "0xFFFFFFFF" is 4294967295 and so out of
// range, and -1 must be written as -1.
int32_t I32(const Node& node, int32_t fallback = 0)
{
    return static_cast<int32_t>(Integer(node, INT32_MIN, INT32_MAX, fallback));
}

// A 64-bit mask: a number, or a "0x..." text of up to 16 digits.
uint64_t Mask64(const Node& node, uint64_t fallback)
{
    if (node.IsNull()) return fallback;
    // Goes to Hex directly, past the signed limit in Integer, so that bit 63 can be set:
    // "0x8000000000000000" works as a text, while a plain number ends at 9223372036854775807.
    if (node.Type() == json_type_string) return Hex(node);
    return static_cast<uint64_t>(Integer(node, 0, std::numeric_limits<int64_t>::max(), 0));
}

// Whole numbers are accepted as well, so 30 and 30.0 mean the same.
double Real(const Node& node, double fallback)
{
    if (node.IsNull()) return fallback;
    if (node.Type() != json_type_double && node.Type() != json_type_int) Fail(node.path, "expected a number");
    const double value = json_object_get_double(node.value);
    // A number such as 1e999 overflows to infinity when converted, and is refused here instead of
    // reaching the game data.
    if (!std::isfinite(value)) Fail(node.path, "expected a finite number");
    return value;
}

// Reads a list of pairs such as [[4, 12], [4, 30]]: words 12 and 30 of code unit 4. No list gives
// no references.
std::vector<CodeReference> References(const Node& node)
{
    std::vector<CodeReference> refs;
    if (node.IsNull()) return refs;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node pair = node.At(i);
        if (pair.ArrayLength() != 2) Fail(pair.path, "expected [code unit, word index]");
        refs.push_back({U32(pair.At(0)), U32(pair.At(1))});
    }
    return refs;
}

// Reads a file whole. The last parameter is the manifest path of the entry that named it, used
// only to place an error.
std::vector<uint8_t> ReadAsset(const std::string& folder, const std::string& name, const std::string& path)
{
    if (name.empty()) Fail(path, "empty file name");
    // An absolute name is opened as it stands; other names are joined to the manifest's folder.
    const std::string full = name[0] == '/' || folder.empty() ? name : folder + "/" + name;
    std::ifstream file(full, std::ios::binary);
    if (!file) Fail(path, "cannot open \"" + full + "\"");
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) Fail(path, "cannot read \"" + full + "\"");
    return bytes;
}

// Members that are absent keep the defaults of GeneralChunkInfo, or 0 and empty text where no
// default is passed. Manifest_Parse reads this section first, since the version decides how code
// is assembled.
GeneralChunkInfo General(const Node& node)
{
    node.ExpectObject({"version", "debug_disabled", "game_name", "display_name", "project_name", "game_id",
                       "info_flags", "fps", "last_instance_id", "last_tile_id", "usage_mask", "room_order"});
    GeneralChunkInfo info;
    info.version = static_cast<uint8_t>(Integer(node.Get("version"), 1, 255, info.version));
    // The manifest's true becomes the number 1 in the stored flags.
    info.flags = Bool(node.Get("debug_disabled"), false) ? 1 : 0;
    info.gameName = Text(node.Get("game_name"));
    info.displayName = Text(node.Get("display_name"));
    info.projectName = Text(node.Get("project_name"));
    info.gameId = I32(node.Get("game_id"));
    info.infoFlags = U32(node.Get("info_flags"));
    info.fps = Real(node.Get("fps"), info.fps);
    info.lastInstanceId = I32(node.Get("last_instance_id"), info.lastInstanceId);
    info.lastTileId = I32(node.Get("last_tile_id"), info.lastTileId);
    // Read as a mask and not as an integer, so that all 64 bits can be given.
    info.usageMask = Mask64(node.Get("usage_mask"), info.usageMask);
    const Node order = node.Get("room_order");
    // Keeps the order of the list. Without one, roomOrder stays empty.
    if (!order.IsNull()) {
        const size_t count = order.ArrayLength();
        for (size_t i = 0; i < count; ++i) info.roomOrder.push_back(I32(order.At(i)));
    }
    return info;
}

struct NamedBit {
    const char* name;
    int bit;
};

// The names accepted in "flags", each with the bit number it sets. A new option needs an entry
// here to be usable by name; by number it can be given without one.
constexpr NamedBit kOptionBits[] = {
    {"all_errors_fatal", Optn_BitAllErrorsFatal},       {"array_copy_on_write", Optn_BitArrayCopyOnWrite},
    {"loose_number_parsing", Optn_BitLooseNumberParsing}, {"method_other_is_self", Optn_BitMethodOtherIsSelf},
    {"audio_no_throw", Optn_BitAudioNoThrow},           {"pixel_offsets", Optn_BitPixelOffsets},
    {"cursor_from_os", Optn_BitCursorFromOS},           {"sandbox_off", Optn_BitSandboxOff},
    {"loose_json", Optn_BitLooseJson},                  {"whole_pixel_collision", Optn_BitWholePixelCollision},
};

// Collects "flags" into one 64-bit mask and "values" into a list of named texts.
OptionsChunkInfo Options(const Node& node)
{
    node.ExpectObject({"flags", "values"});
    OptionsChunkInfo info;
    const Node flags = node.Get("flags");
    if (!flags.IsNull()) {
        const size_t count = flags.ArrayLength();
        for (size_t i = 0; i < count; ++i) {
            const Node flag = flags.At(i);
            int bit = -1;
            // A text that starts with "0x" is a bit number and falls through to Integer; any other
            // text must be one of the known names.
            if (!flag.IsNull() && flag.Type() == json_type_string && Text(flag).rfind("0x", 0) != 0) {
                const std::string name = Text(flag);
                for (const NamedBit& known : kOptionBits) {
                    if (name == known.name) bit = known.bit;
                }
                if (bit < 0) Fail(flag.path, "unknown option \"" + name + "\"");
            } else {
                // The limit of 63 keeps the shift below within 64 bits.
                bit = static_cast<int>(Integer(flag, 0, 63, 0));
            }
            // Sets one bit per flag, so the bit number 3 adds 8, and giving a flag twice changes
            // nothing.
            info.flags |= uint64_t{1} << bit;
        }
    }
    const Node values = node.Get("values");
    if (!values.IsNull()) {
        if (values.Type() != json_type_object) Fail(values.path, "expected an object of texts");
        // json-c walks members in the order they were written, so the values are stored in
        // manifest order.
        json_object_object_foreach(values.value, key, value)
        {
            info.values.emplace_back(key, Text(Node{value, values.Child(key)}));
            if (info.values.back().first.empty()) Fail(values.path, "a named value has an empty name");
        }
    }
    return info;
}

// Reads three nested levels: packages, their files and options, and the functions of each file.
// Null packages, files and options are kept as entries marked not present.
std::vector<ExtensionChunkPackage> Extensions(const Node& node)
{
    std::vector<ExtensionChunkPackage> packages;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node p = node.At(i);
        ExtensionChunkPackage package;
        if (p.IsNull()) {
            package.present = false;
            // The empty entry holds its place, so the packages after it keep their index.
            packages.push_back(package);
            continue;
        }
        p.ExpectObject({"folder", "name", "version", "extra", "files", "options"});
        package.folderName = Text(p.Get("folder"));
        package.name = Text(p.Get("name"));
        package.version = Text(p.Get("version"));
        package.extra = Text(p.Get("extra"));
        const Node files = p.Get("files");
        const size_t fileCount = files.IsNull() ? 0 : files.ArrayLength();
        for (size_t f = 0; f < fileCount; ++f) {
            const Node fn = files.At(f);
            ExtensionChunkFile file;
            if (fn.IsNull()) {
                file.present = false;
                package.files.push_back(file);
                continue;
            }
            fn.ExpectObject({"file_name", "final", "init", "kind", "functions"});
            file.fileName = Text(fn.Get("file_name"));
            file.finalFunction = Text(fn.Get("final"));
            file.initFunction = Text(fn.Get("init"));
            file.kind = U32(fn.Get("kind"), file.kind);
            const Node functions = fn.Get("functions");
            const size_t functionCount = functions.IsNull() ? 0 : functions.ArrayLength();
            for (size_t k = 0; k < functionCount; ++k) {
                const Node gn = functions.At(k);
                gn.ExpectObject({"name", "external_name", "id", "call_type", "result", "args"});
                ExtensionChunkFunction function;
                function.name = Text(gn.Get("name"));
                // Without an external name the function's own name is used for the lookup in the
                // library.
                function.externalName = Text(gn.Get("external_name"), function.name);
                function.id = U32(gn.Get("id"));
                function.callType = U32(gn.Get("call_type"), function.callType);
                function.resultKind = U32(gn.Get("result"), function.resultKind);
                const Node args = gn.Get("args");
                const size_t argCount = args.IsNull() ? 0 : args.ArrayLength();
                // One kind per argument, in call order; the length of this list is the number of
                // arguments described.
                for (size_t a = 0; a < argCount; ++a) function.argKinds.push_back(U32(args.At(a)));
                file.functions.push_back(function);
            }
            package.files.push_back(file);
        }
        const Node options = p.Get("options");
        const size_t optionCount = options.IsNull() ? 0 : options.ArrayLength();
        for (size_t o = 0; o < optionCount; ++o) {
            const Node on = options.At(o);
            ExtensionChunkOption option;
            if (on.IsNull()) {
                option.present = false;
                package.options.push_back(option);
                continue;
            }
            on.ExpectObject({"name", "value", "kind"});
            option.name = Text(on.Get("name"));
            option.value = Text(on.Get("value"));
            option.kind = U32(on.Get("kind"), option.kind);
            package.options.push_back(option);
        }
        packages.push_back(package);
    }
    return packages;
}

// A script points at a code entry by index or carries its source text. Null entries become empty
// slots, because scripts are referred to by their place in the list.
std::vector<ScriptChunkScript> Scripts(const Node& node)
{
    std::vector<ScriptChunkScript> scripts;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node s = node.At(i);
        if (s.IsNull()) {
            scripts.push_back(ScriptChunk_Empty());
            continue;
        }
        s.ExpectObject({"name", "code", "constructor", "source"});
        // "constructor" is refused together with "source" too, since it describes the code index
        // form only.
        if (s.Has("source") && (s.Has("code") || s.Has("constructor"))) {
            Fail(s.path, "a script has either a code index or a source text");
        }
        // With a source text the code index passed here is just the default 0.
        ScriptChunkScript script = ScriptChunk_Script(Text(s.Get("name")),
                                                      static_cast<uint32_t>(Integer(s.Get("code"), 0, INT32_MAX, 0)),
                                                      Bool(s.Get("constructor"), false));
        // Set only when the key is there, so that a script given by index does not look like one
        // with an empty source.
        if (s.Has("source")) script.source = Text(s.Get("source"));
        scripts.push_back(script);
    }
    return scripts;
}

// The bytecode of a code entry given as assembler text: its words, texts and
// start, and its references (unit numbered as the entry).
void AssembledUnit(const Node& text, const std::string& source, uint32_t index, int version, CodeChunkUnit* unit,
                   VMAsmProgram* references)
{
    // The assembler fills a program of its own. Only its single unit is taken over; its references
    // are copied out at the end with the unit number of the manifest entry.
    VMAsmProgram program;
    std::string error;
    // Passes the entry's name, which the check below expects to find again on the assembled unit.
    if (!VMAsm_Assemble(source, &program, &error, unit->name.c_str())) Fail(text.path, error);
    // A .code directive would start a second unit or rename this one. Either would break the rule
    // that one entry makes one unit, on which code indices depend.
    if (program.units.size() != 1 || program.units[0].code.name != unit->name) {
        Fail(text.path, "the text of a code entry is that one unit: no .code directive");
    }
    const VMAsmUnit& assembled = program.units[0];
    if (!assembled.scriptName.empty()) Fail(text.path, "scripts are listed under \"scripts\", not with .script");
    unit->words = assembled.code.words;
    unit->strings = assembled.code.strings;
    // A start set in the assembler text wins over the entry's "start"; an offset of 0 leaves the
    // entry's value in place.
    if (assembled.code.startOffset != 0) unit->startOffset = assembled.code.startOffset;
    if (version < 15) {
        // Older game data: older opcodes, and no variable references to patch.
        if (!program.variables.empty()) Fail(text.path, "bytecode below format version 15 cannot name variables");
        // Runs after the words were copied, because it rewrites the unit's words in place.
        if (!VMAsm_ToOldOpcodes(unit, &error)) Fail(text.path, error);
    }
    // The assembler numbered the unit within its own small program. The reference must carry the
    // index in the manifest's code list, or the later patching would reach into another unit.
    for (VMAsmReference ref : program.variables) {
        ref.unit = index;
        references->variables.push_back(ref);
    }
    for (VMAsmReference ref : program.functions) {
        ref.unit = index;
        references->functions.push_back(ref);
    }
}

// Reads the code entries in order; the position in the list is the unit index used by scripts,
// events and references. References found while assembling are added to the shared collection,
// which Manifest_Parse applies once variables and functions are read.
std::vector<CodeChunkUnit> Code(const Node& node, const std::string& folder, int version, VMAsmProgram* references)
{
    std::vector<CodeChunkUnit> units;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node c = node.At(i);
        c.ExpectObject({"name", "locals", "arguments", "arg_flags", "start", "words", "words_file", "asm", "asm_file"});
        CodeChunkUnit unit;
        unit.name = Text(c.Get("name"));
        unit.locals = static_cast<uint16_t>(Integer(c.Get("locals"), 0, 0xFFFF, 0));
        // Packs two values into 16 bits: the argument count in the low 13 and the flags in the top
        // 3. With 3 arguments and flags 1 this is 3 + 8192 = 8195.
        unit.argField = static_cast<uint16_t>(Integer(c.Get("arguments"), 0, 0x1FFF, 0) |
                                              Integer(c.Get("arg_flags"), 0, 7, 0) << 13);
        unit.startOffset = U32(c.Get("start"));
        const Node words = c.Get("words");
        const Node file = c.Get("words_file");
        const Node text = c.Get("asm");
        const Node textFile = c.Get("asm_file");
        // Counts how many of the four sources are given. None is allowed and leaves a unit without
        // words.
        const int given = !words.IsNull() + !file.IsNull() + !text.IsNull() + !textFile.IsNull();
        if (given > 1) Fail(c.path, "give one of words, words_file, asm and asm_file");
        if (!text.IsNull()) {
            AssembledUnit(text, Text(text), static_cast<uint32_t>(i), version, &unit, references);
        } else if (!textFile.IsNull()) {
            // The file's text goes through the same path as inline assembler text, with errors
            // placed at "asm_file".
            const std::vector<uint8_t> bytes = ReadAsset(folder, Text(textFile), textFile.path);
            AssembledUnit(textFile, std::string(bytes.begin(), bytes.end()), static_cast<uint32_t>(i), version, &unit,
                          references);
        } else if (!words.IsNull()) {
            const size_t n = words.ArrayLength();
            for (size_t w = 0; w < n; ++w) unit.words.push_back(U32(words.At(w)));
        } else if (!file.IsNull()) {
            const std::vector<uint8_t> bytes = ReadAsset(folder, Text(file), file.path);
            // Checked before the loop, which reads four bytes at a time without a further test.
            if (bytes.size() % 4 != 0) Fail(file.path, "the file is not a whole number of 4-byte words");
            for (size_t b = 0; b < bytes.size(); b += 4) {
                // Words are stored least significant byte first: the bytes 78 56 34 12 become
                // 0x12345678. Building them by shifts gives the same result on any host.
                unit.words.push_back(static_cast<uint32_t>(bytes[b]) | static_cast<uint32_t>(bytes[b + 1]) << 8 |
                                     static_cast<uint32_t>(bytes[b + 2]) << 16 |
                                     static_cast<uint32_t>(bytes[b + 3]) << 24);
            }
        }
        units.push_back(std::move(unit));
    }
    return units;
}

// The counts are taken as given and not compared with the entries.
VariableChunkInfo Variables(const Node& node)
{
    node.ExpectObject({"global_count", "instance_count", "flags", "entries"});
    VariableChunkInfo info;
    info.globalVariableCount = U32(node.Get("global_count"));
    info.instanceVariableCount = U32(node.Get("instance_count"));
    info.flags = U32(node.Get("flags"));
    const Node entries = node.Get("entries");
    const size_t count = entries.IsNull() ? 0 : entries.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node e = entries.At(i);
        e.ExpectObject({"name", "instance_kind", "id", "refs"});
        VariableChunkEntry entry;
        entry.name = Text(e.Get("name"));
        // The default comes from VariableChunkEntry, so an entry without this key keeps the kind
        // set there.
        entry.instanceKind = I32(e.Get("instance_kind"), entry.instanceKind);
        entry.variableId = I32(e.Get("id"));
        // The places in the bytecode that use this variable. VMAsm_AddReferences later works on
        // the project with those that come from assembler text.
        entry.refs = References(e.Get("refs"));
        info.entries.push_back(std::move(entry));
    }
    return info;
}

// Functions that the bytecode calls by name, each with the places that refer to it.
std::vector<FunctionChunkEntry> Functions(const Node& node)
{
    std::vector<FunctionChunkEntry> entries;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node f = node.At(i);
        f.ExpectObject({"name", "refs"});
        FunctionChunkEntry entry;
        entry.name = Text(f.Get("name"));
        // Code finds a function through its name, so an entry without one could not be bound.
        if (entry.name.empty()) Fail(f.Get("name").path, "a function needs a name");
        entry.refs = References(f.Get("refs"));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Page positions and sizes are stored in 16 bits; a value beyond 32767 is refused instead of being
// cut.
int16_t I16(const Node& node) { return static_cast<int16_t>(Integer(node, INT16_MIN, INT16_MAX, 0)); }

// Each entry is a rectangle on a texture page. The sizes fall back on one another, so an image
// that was not trimmed needs only its width and height.
std::vector<TexturePageRecord> TextureEntries(const Node& node)
{
    std::vector<TexturePageRecord> records;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node e = node.At(i);
        e.ExpectObject({"x", "y", "width", "height", "x_offset", "y_offset", "crop_width", "crop_height",
                        "untrimmed_width", "untrimmed_height", "texture"});
        TexturePageRecord r;
        r.x = I16(e.Get("x"));
        r.y = I16(e.Get("y"));
        r.width = I16(e.Get("width"));
        r.height = I16(e.Get("height"));
        r.xOffset = I16(e.Get("x_offset"));
        r.yOffset = I16(e.Get("y_offset"));
        // The trimmed and untrimmed sizes default to the size on the page.
        r.cropWidth = e.Has("crop_width") ? I16(e.Get("crop_width")) : r.width;
        r.cropHeight = e.Has("crop_height") ? I16(e.Get("crop_height")) : r.height;
        // Falls back on the crop size, not the page size: with width 32, crop_width 40 and nothing
        // else, the untrimmed width is 40.
        r.untrimmedWidth = e.Has("untrimmed_width") ? I16(e.Get("untrimmed_width")) : r.cropWidth;
        r.untrimmedHeight = e.Has("untrimmed_height") ? I16(e.Get("untrimmed_height")) : r.cropHeight;
        r.texture = I16(e.Get("texture"));
        records.push_back(r);
    }
    return records;
}

// A PNG file's pixels as 8-bit RGBA, rows top-down.
std::vector<uint8_t> DecodePng(const std::vector<uint8_t>& file, const std::string& path, uint32_t* width,
                               uint32_t* height)
{
    // libpng's simplified reading needs a zeroed structure with the version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, file.data(), file.size()) == 0) {
        Fail(path, std::string("not a PNG image: ") + image.message);
    }
    // Asks libpng to convert whatever the file holds to four bytes per pixel. It must be set
    // before the buffer size is worked out, since that depends on the format.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, top row first.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        // The message lives inside the image structure, so it is copied before that is released.
        const std::string why = image.message;
        png_image_free(&image);
        Fail(path, "the PNG image cannot be read: " + why);
    }
    *width = image.width;
    *height = image.height;
    return pixels;
}

// Builds the pages in manifest order; texture entries refer to them by that index. Pages for
// sprites and fonts are added behind these later.
std::vector<TextureChunkPage> Textures(const Node& node, const std::string& folder)
{
    std::vector<TextureChunkPage> pages;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node t = node.At(i);
        t.ExpectObject({"file", "raw", "scalable", "mips", "group_position", "width", "height"});
        TextureChunkPage page;
        page.scalable = Bool(t.Get("scalable"), false);
        page.mipLevels = U32(t.Get("mips"));
        page.groupPosition = U32(t.Get("group_position"));
        page.width = U32(t.Get("width"));
        page.height = U32(t.Get("height"));
        const Node file = t.Get("file");
        if (!file.IsNull()) {
            // Without "raw" the file's bytes are stored unchanged, in whatever format they are.
            page.data = ReadAsset(folder, Text(file), file.path);
            // A PNG given as raw pixels is stored decoded, so that it draws
            // without an image decoder.
            if (Bool(t.Get("raw"), false)) {
                // The decoded size overwrites any "width" and "height" from the manifest, so that
                // the stored size matches the pixels.
                const std::vector<uint8_t> rgba = DecodePng(page.data, file.path, &page.width, &page.height);
                page.data = TextureChunk_RawImage(static_cast<int32_t>(page.width),
                                                  static_cast<int32_t>(page.height), rgba);
            }
        } else if (t.Has("raw")) {
            // Refused even when "raw" is false: the key has no meaning without a file.
            Fail(t.Get("raw").path, "raw needs a file");
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

// A list of indices. An absent list is empty, while a null inside the list counts as 0.
std::vector<uint32_t> U32List(const Node& node)
{
    std::vector<uint32_t> items;
    const size_t count = node.IsNull() ? 0 : node.ArrayLength();
    for (size_t i = 0; i < count; ++i) items.push_back(U32(node.At(i)));
    return items;
}

// The lists hold indices of textures, sprites, fonts and tilesets. They are stored as given and
// not checked against those tables here.
std::vector<TextureGroupRecord> TextureGroups(const Node& node)
{
    std::vector<TextureGroupRecord> groups;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node g = node.At(i);
        g.ExpectObject({"name", "directory", "extension", "load_type", "textures", "sprites", "fonts", "tilesets"});
        TextureGroupRecord r;
        r.name = Text(g.Get("name"));
        r.directory = Text(g.Get("directory"));
        r.extension = Text(g.Get("extension"));
        r.loadType = I32(g.Get("load_type"));
        r.textures = U32List(g.Get("textures"));
        r.sprites = U32List(g.Get("sprites"));
        r.fonts = U32List(g.Get("fonts"));
        r.tilesets = U32List(g.Get("tilesets"));
        groups.push_back(std::move(r));
    }
    return groups;
}

// ---- sounds and audio groups --------------------------------------------------------------

uint32_t LoadLE32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }

// The length in seconds of a RIFF/WAVE file (its data bytes over its byte
// rate) or of Ogg Vorbis data (the last page's sample position over the
// rate of its identification header).
float MeasureDuration(const std::vector<uint8_t>& file, const std::string& path)
{
    // Decides by the first bytes of the data, not by the file name, so a wrongly named file is
    // still measured correctly.
    const uint8_t* p = file.data();
    const size_t n = file.size();
    if (n >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0) {
        uint32_t byteRate = 0;
        // Walks the chunks after the 12-byte RIFF header; each has a 4-byte name, a 4-byte size
        // and its data. Unknown chunks are stepped over.
        for (size_t at = 12; at + 8 <= n;) {
            const uint32_t size = LoadLE32(p + at + 4);
            // The byte rate stands 8 bytes into the format data, which begins after the 8-byte
            // chunk header, hence 16. The size tests keep the read inside both chunk and file.
            if (std::memcmp(p + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= n) byteRate = LoadLE32(p + at + 16);
            if (std::memcmp(p + at, "data", 4) == 0) {
                // The duration is a division by the byte rate, so data that comes before its
                // format is refused.
                if (byteRate == 0) Fail(path, "the WAV file has no format before its data");
                // A header may claim more data than the file holds, for example when recording was
                // cut off; only the bytes that are there count.
                const uint64_t bytes = std::min<uint64_t>(size, n - at - 8);
                // 88200 data bytes at 44100 bytes per second give 2 seconds.
                return static_cast<float>(static_cast<double>(bytes) / byteRate);
            }
            // RIFF chunks are padded to an even length: a chunk of 5 bytes moves on by 8 + 5 + 1 =
            // 14. The sum is made in 64 bits so that a huge size cannot wrap and loop for ever.
            at += 8 + uint64_t{size} + (size & 1u);
        }
        Fail(path, "the WAV file has no data");
    }
    if (n >= 4 && std::memcmp(p, "OggS", 4) == 0) {
        uint32_t rate = 0;
        for (size_t at = 0; at + 16 <= n; ++at) {
            // The Vorbis identification header starts with a packet type byte of 1 and the word
            // "vorbis".
            if (std::memcmp(p + at, "\x01vorbis", 7) == 0) {
                // After those 7 bytes come a 4-byte version and a 1-byte channel count, which puts
                // the sample rate at 12.
                rate = LoadLE32(p + at + 12);
                break;
            }
        }
        int64_t granule = -1;
        // Searches backwards from the last place where a 27-byte page header could start, so the
        // first match is the last page.
        for (size_t at = n >= 27 ? n - 27 : 0;; --at) {
            if (std::memcmp(p + at, "OggS", 4) == 0) {
                // The 64-bit sample position follows the 4-byte mark, the version and the flags,
                // so it begins at byte 6. It is read as two 32-bit halves, the lower first.
                granule = static_cast<int64_t>(LoadLE32(p + at + 6) | uint64_t{LoadLE32(p + at + 10)} << 32);
                break;
            }
            if (at == 0) break;
        }
        if (rate == 0 || granule < 0) Fail(path, "the Ogg Vorbis data has no rate or no last page");
        // The last page's position is the total number of samples per channel: 96000 at a rate of
        // 48000 gives 2 seconds.
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    Fail(path, "not a WAV or Ogg Vorbis file");
}

// "sounds/wind.ogg" gives "wind.ogg"; a name without a slash comes back unchanged.
std::string BaseName(const std::string& name)
{
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Sounds looks up its group numbers in this list, so Manifest_Parse reads it first.
std::vector<AudioGroupChunkGroup> AudioGroups(const Node& node)
{
    std::vector<AudioGroupChunkGroup> groups;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node g = node.At(i);
        AudioGroupChunkGroup group;
        if (g.IsNull()) {
            // The slot stays, so later groups keep their numbers; Sounds refuses a sound that
            // points at it.
            group.present = false;
            groups.push_back(group);
            continue;
        }
        g.ExpectObject({"name", "file"});
        group.name = Text(g.Get("name"));
        group.fileName = Text(g.Get("file"));
        // Group 0 needs no file because its sounds go into the game data itself.
        if (i != 0 && group.fileName.empty()) Fail(g.Get("file").path, "a group other than 0 needs its file name");
        // The file is written beside the game data and read from there.
        if (group.fileName.find('/') != std::string::npos || group.fileName == "." || group.fileName == "..")
            Fail(g.Get("file").path, "a group file is a plain file name");
        groups.push_back(group);
    }
    return groups;
}

// Reads both source files of each shader into memory.
std::vector<std::optional<ShaderChunkShader>> Shaders(const Node& node, const std::string& folder)
{
    std::vector<std::optional<ShaderChunkShader>> shaders;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node n = node.At(i);
        if (n.IsNull()) {
            // An empty optional keeps the index of a shader that is left out.
            shaders.emplace_back();
            continue;
        }
        n.ExpectObject({"name", "kind", "vertex", "pixel", "attributes"});
        ShaderChunkShader s;
        s.name = Text(n.Get("name"));
        s.kind = I32(n.Get("kind"), 1);
        // Both sources are required: without the key the name is empty, and ReadAsset refuses an
        // empty name under the path of the missing key.
        const std::vector<uint8_t> vertex = ReadAsset(folder, Text(n.Get("vertex")), n.Get("vertex").path);
        const std::vector<uint8_t> pixel = ReadAsset(folder, Text(n.Get("pixel")), n.Get("pixel").path);
        s.vertexSource.assign(vertex.begin(), vertex.end());
        s.pixelSource.assign(pixel.begin(), pixel.end());
        const Node attributes = n.Get("attributes");
        const size_t a = attributes.IsNull() ? 0 : attributes.ArrayLength();
        // The attribute names keep the order of the list.
        for (size_t k = 0; k < a; ++k) s.attributes.push_back(Text(attributes.At(k)));
        shaders.emplace_back(std::move(s));
    }
    return shaders;
}

// A character as an error names it: itself in quotes and its code.
std::string CharacterName(uint32_t c)
{
    // Encodes the code point as UTF-8 by hand, so that the error shows the character itself.
    std::string utf8;
    if (c < 0x80) {
        utf8 += static_cast<char>(c);
    } else {
        const int continuation = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
        // The shifted mask makes the lead byte's marker bits: for U+00E9 there is one further
        // byte, the marker is C0, and with 0xE9 >> 6 = 3 the byte is C3. The loop then adds 80 |
        // 29 = A9.
        utf8 += static_cast<char>(((0xFF00u >> (continuation + 1)) & 0xFFu) | c >> (6 * continuation));
        for (int k = continuation - 1; k >= 0; --k) utf8 += static_cast<char>(0x80 | (c >> (6 * k) & 0x3F));
    }
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", c);
    return "\"" + utf8 + "\" (" + code + ")";
}

// Where a character of the game's texts first stands: its row and language.
struct TextPlace {
    // Kept for error texts: they tell the reader which row and which language column hold the
    // character.
    std::string row, language;
    size_t order = 0; // the place's rank in the table's reading order
};

// The characters of the texts a font draws, each with its first place: the
// columns of the localisation table beside the manifest (localization.csv)
// that the entries name, an entry being a language code (every row of the
// column) or {"languages": [codes], "rows": [row keys]} (those rows of those
// columns). A language the header lacks, a row the table lacks, a cell that
// is not UTF-8 or a character beyond the 16 bits a glyph record holds is
// refused, naming the row.
std::map<uint32_t, TextPlace> TextCharacters(const Node& texts, const std::string& folder)
{
    const std::string file = "localization.csv";
    const std::vector<uint8_t> bytes = ReadAsset(folder, file, texts.path);
    // The first row is the header with the language codes, and the first cell of each row is its
    // key.
    const std::vector<std::vector<std::string>> rows = Localisation_Rows(std::string(bytes.begin(), bytes.end()));
    if (rows.empty()) Fail(texts.path, file + " holds no row");
    std::map<uint32_t, TextPlace> characters;
    // The characters of one column, of the rows named (all when keys is null).
    auto column = [&](const Node& language, const std::set<std::string>* keys) {
        const std::string code = Text(language);
        // Starts at the second cell, because the first column holds the row keys and is not a
        // language.
        const auto found = std::find(rows[0].begin() + 1, rows[0].end(), code);
        if (found == rows[0].end()) Fail(language.path, file + " has no column \"" + code + "\"");
        const auto at = static_cast<size_t>(found - rows[0].begin());
        for (size_t r = 1; r < rows.size(); ++r) {
            // A row too short to reach the column has no text in this language. That test comes
            // first; since the column index is at least 1, passing it also proves that the row has
            // a key to read.
            if (at >= rows[r].size() || (keys != nullptr && keys->count(rows[r][0]) == 0)) continue;
            const std::string& cell = rows[r][at];
            const std::string where = file + " row \"" + rows[r][0] + "\" (" + code + ")";
            for (size_t i = 0; i < cell.size();) {
                const auto lead = static_cast<uint8_t>(cell[i]);
                // The lead byte gives the length of the sequence: below 80 it is 1, then 110, 1110
                // and 11110 at the top mean 2, 3 and 4. Anything else gives 0 and is refused, as
                // is a sequence that runs past the end of the cell.
                const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
                if (length == 0 || i + length > cell.size()) Fail(texts.path, where + " is not UTF-8");
                // Removes the marker bits. For the bytes C3 A9 the length is 2, the mask is 7F >>
                // 2 = 1F, and 3 remains; the next byte adds six bits, 3 * 64 + 0x29 = 0xE9.
                uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
                for (size_t j = 1; j < length; ++j) {
                    const auto next = static_cast<uint8_t>(cell[i + j]);
                    // Every following byte must begin with the bits 10.
                    if ((next >> 6) != 2) Fail(texts.path, where + " is not UTF-8");
                    c = c << 6 | (next & 0x3Fu);
                }
                i += length;
                if (c > 0xFFFF) Fail(texts.path, where + " has " + CharacterName(c) + ", beyond the characters a font holds");
                // Does nothing when the character is already there, so its first place is kept.
                // The order is the map's size before the insertion: 0 for the first character
                // found, 1 for the second.
                characters.emplace(c, TextPlace{rows[r][0], code, characters.size()});
            }
        }
    };
    for (size_t k = 0; k < texts.ArrayLength(); ++k) {
        const Node entry = texts.At(k);
        if (!entry.IsNull() && entry.Type() == json_type_string) {
            // A plain language code takes every row of that column.
            column(entry, nullptr);
            continue;
        }
        entry.ExpectObject({"languages", "rows"});
        std::set<std::string> keys;
        const Node only = entry.Get("rows");
        // In the object form both lists are needed, since ArrayLength refuses an absent one.
        for (size_t i = 0; i < only.ArrayLength(); ++i) {
            const std::string key = Text(only.At(i));
            // Row keys are checked here because the column walk just skips rows that do not match,
            // and a misspelt key would go unnoticed.
            if (std::none_of(rows.begin() + 1, rows.end(), [&](const auto& row) { return row[0] == key; }))
                Fail(only.At(i).path, file + " has no row \"" + key + "\"");
            keys.insert(key);
        }
        const Node languages = entry.Get("languages");
        // The same set of rows is applied to each language named.
        for (size_t i = 0; i < languages.ArrayLength(); ++i) column(languages.At(i), &keys);
    }
    return characters;
}

// Fonts rendered from font files with FreeType, each onto a page of its own
// that joins the textures, with a page entry covering it:
//   {"name", "file" (relative to the manifest, or an absolute path), "size",
//    "first", "last", "ranges" ([[first, last], ...] in place of first and
//    last), "texts" (the texts of localization.csv the font draws, whose
//    every character it also gets, TextCharacters; a character neither file
//    holds is an error naming its row), "fallback" (a second file for the
//    characters the first lacks), "sdf_spread", "bold", "italic"}
void Fonts(const Node& node, const std::string& folder, GameDataProject* project)
{
    // Collected in a list of its own and stored at the end, while pages and entries are appended
    // to the project as each font is made.
    std::vector<std::optional<FontChunkFont>> fonts;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node n = node.At(i);
        if (n.IsNull()) {
            // A font that is left out keeps its slot but adds no page and no entry.
            fonts.emplace_back();
            continue;
        }
        n.ExpectObject({"name", "file", "size", "first", "last", "ranges", "texts", "fallback", "sdf_spread", "bold",
                        "italic"});
        FontPageRequest request;
        // Leaves an absolute path as it is and puts other names under the manifest's folder.
        const auto inFolder = [&](const std::string& file) {
            return !file.empty() && file[0] == '/' ? file : folder + "/" + file;
        };
        request.file = inFolder(Text(n.Get("file")));
        if (!n.Get("fallback").IsNull()) request.fallback = inFolder(Text(n.Get("fallback")));
        std::map<uint32_t, TextPlace> texts;
        if (!n.Get("texts").IsNull()) texts = TextCharacters(n.Get("texts"), folder);
        // The map is sorted by code point, so the characters are passed in rising order and
        // without repeats.
        for (const auto& entry : texts) request.characters.push_back(entry.first);
        request.size = static_cast<float>(Real(n.Get("size"), 12.0));
        // Without any range the font covers the characters 32 to 127.
        request.first = static_cast<uint32_t>(Integer(n.Get("first"), 0, 0xFFFF, 32));
        request.last = static_cast<uint32_t>(Integer(n.Get("last"), 0, 0xFFFF, 127));
        request.sdfSpread = static_cast<int32_t>(Integer(n.Get("sdf_spread"), 0, 64, 0));
        const Node ranges = n.Get("ranges");
        // When "ranges" is absent the loop does not run, and ArrayLength is not asked, since it
        // would refuse a null.
        for (size_t k = 0; !ranges.IsNull() && k < ranges.ArrayLength(); ++k) {
            const Node range = ranges.At(k);
            if (range.ArrayLength() != 2) Fail(range.path, "a range is [first, last]");
            const auto from = static_cast<uint32_t>(Integer(range.At(0), 0, 0xFFFF, 0));
            const auto to = static_cast<uint32_t>(Integer(range.At(1), 0, 0xFFFF, 0));
            // A range of one character, such as [65, 65], is allowed.
            if (to < from) Fail(range.path, "a range ends before it starts");
            request.ranges.emplace_back(from, to);
        }
        FontPage page;
        // The renderer reports problems with its own exception type. It is turned into a manifest
        // error here, so that it names the font entry and is caught by Manifest_Parse.
        try {
            page = FontPage_Render(request);
        } catch (const ChunkWriteError& e) {
            Fail(n.Get("file").path, e.what());
        }
        // The position stored by TextCharacters decides which missing character is reported, so
        // the error does not depend on the renderer's own order.
        if (!page.missing.empty()) {
            // The first the table's reader would meet.
            const uint32_t c = *std::min_element(page.missing.begin(), page.missing.end(), [&](uint32_t a, uint32_t b) {
                return texts.at(a).order < texts.at(b).order;
            });
            const TextPlace& place = texts.at(c);
            Fail(n.Get("texts").path, "localization.csv row \"" + place.row + "\" (" + place.language + ") has " +
                                          CharacterName(c) + ", which font " + Text(n.Get("name")) + " (" + request.file +
                                          (request.fallback.empty() ? "" : ", " + request.fallback) + ") lacks");
        }
        // A manifest may have fonts but no textures or texture entries of its own; the tables are
        // then started here.
        if (!project->textures) project->textures.emplace();
        if (!project->texturePageEntries) project->texturePageEntries.emplace();
        TextureChunkPage texture;
        texture.width = static_cast<uint32_t>(page.width);
        texture.height = static_cast<uint32_t>(page.height);
        texture.data = ImageEncoder_Png(page.rgba, texture.width, texture.height);
        project->textures->push_back(std::move(texture));
        TexturePageRecord entry;
        // One entry covers the whole page, so the size on the page, the trimmed size and the
        // untrimmed size are equal.
        entry.width = entry.cropWidth = entry.untrimmedWidth = static_cast<int16_t>(page.width);
        entry.height = entry.cropHeight = entry.untrimmedHeight = static_cast<int16_t>(page.height);
        // The page was just appended, so its index is the new size less one. The entry index for
        // the font below is found in the same way.
        entry.texture = static_cast<int16_t>(project->textures->size() - 1);
        project->texturePageEntries->push_back(entry);
        // The renderer fills in glyphs and measures; name, style and entry are known only here.
        page.font.name = Text(n.Get("name"));
        page.font.bold = Bool(n.Get("bold"), false);
        page.font.italic = Bool(n.Get("italic"), false);
        page.font.entry = static_cast<int32_t>(project->texturePageEntries->size() - 1);
        fonts.emplace_back(std::move(page.font));
    }
    project->fonts = std::move(fonts);
}

// An image without "texture_entry" gets -1, which cannot be a valid index.
std::vector<EmbeddedImageRecord> EmbeddedImages(const Node& node)
{
    std::vector<EmbeddedImageRecord> images;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node e = node.At(i);
        e.ExpectObject({"name", "texture_entry"});
        images.push_back({Text(e.Get("name")), I32(e.Get("texture_entry"), -1)});
    }
    return images;
}

// Sounds with their data: group 0's in the AUDO chunk, every other group's
// in its group file, streamed ones as files beside the game data.
void Sounds(const Node& node, const std::string& folder, GameDataProject* project)
{
    // Without "audio_groups" there is one group, number 0, so that sounds with no "group" key have
    // somewhere to go.
    if (!project->audioGroups) project->audioGroups = std::vector<AudioGroupChunkGroup>{{true, "audiogroup_default", ""}};
    const std::vector<AudioGroupChunkGroup>& groups = *project->audioGroups;
    // One data table per group. A sound's dataIndex counts within the table of its own group, not
    // over all sounds.
    std::vector<std::vector<AudioDataEntry>> tables(groups.size());
    std::vector<SoundChunkSound> sounds;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node s = node.At(i);
        SoundChunkSound sound;
        if (s.IsNull()) {
            sound.present = false;
            // An empty sound keeps the indices of those after it.
            sounds.push_back(sound);
            continue;
        }
        s.ExpectObject({"name", "file", "kind", "gain", "group"});
        sound.name = Text(s.Get("name"));
        sound.gain = static_cast<float>(Real(s.Get("gain"), 1.0));
        // The upper limit is the last group, so the index used below is inside the list for any
        // number given.
        sound.group = static_cast<int32_t>(Integer(s.Get("group"), 0, static_cast<int64_t>(groups.size()) - 1, 0));
        if (!groups[static_cast<size_t>(sound.group)].present) Fail(s.Get("group").path, "that audio group is empty");
        const std::string file = Text(s.Get("file"));
        const bool ogg = file.size() >= 4 && file.compare(file.size() - 4, 4, ".ogg") == 0;
        // The default depends on the file name: 102 for one that ends in ".ogg" and 101 for any
        // other. The ending is compared with its case.
        sound.kind = static_cast<uint32_t>(Integer(s.Get("kind"), 100, 104, ogg ? 102 : 101));
        // This kind has no data of its own: the entry is stored without opening a file, and its
        // duration and data index keep their defaults.
        if (sound.kind == 104) {
            sounds.push_back(sound);
            continue;
        }
        const std::vector<uint8_t> bytes = ReadAsset(folder, file, s.Get("file").path);
        // Runs before the duration is measured, so a file with a known problem is refused with
        // that reason.
        const std::string problem = SoundCheck_Problem(bytes);
        if (!problem.empty()) Fail(s.Get("file").path, "\"" + file + "\": " + problem);
        sound.duration = MeasureDuration(bytes, s.Get("file").path);
        if (sound.kind == 100) {
            // The file is written beside the game data, so only the last part of its path is kept
            // as the name.
            sound.fileName = BaseName(file);
            project->sideFiles.emplace_back(sound.fileName, bytes);
        } else {
            std::vector<AudioDataEntry>& table = tables[static_cast<size_t>(sound.group)];
            // Taken before the data is added, so it is the index the new entry will have.
            sound.dataIndex = static_cast<int32_t>(table.size());
            table.emplace_back(bytes);
        }
        sounds.push_back(sound);
    }
    project->sounds = std::move(sounds);
    // Group 0 goes into the game data; each other present group is built into its own side file
    // below, even when no sound uses it.
    project->audioData = tables[0];
    for (size_t g = 1; g < groups.size(); ++g)
        if (groups[g].present) project->sideFiles.emplace_back(groups[g].fileName, AudioGroupFile_Build(tables[g]));
}

// The range test is made on the double; the narrowing to float can round the value.
float Float(const Node& node, float fallback)
{
    return static_cast<float>(Real(node, fallback));
}

// ---- sprites -----------------------------------------------------------------------------

// Frames of a sprite: one PNG per frame ("files"), or a strip of "frames"
// equal columns of one PNG ("file").
constexpr const char* PunchSpriteName = "spr_punchingbag_tumbo_punch";
// Frames are counted from 0, so frame 6 exists only when there are at least 7.
constexpr size_t PunchSpriteFrames = 7;

// Gives the frames as separate RGBA images. That the sizes agree is checked by the caller,
// Sprites.
std::vector<SpriteSheetFrame> SpriteFrames(const Node& s, const std::string& folder)
{
    std::vector<SpriteSheetFrame> frames;
    auto load = [&](const Node& file) {
        uint32_t w = 0, h = 0;
        std::vector<uint8_t> rgba = DecodePng(ReadAsset(folder, Text(file), file.path), file.path, &w, &h);
        return SpriteSheetFrame{std::move(rgba), int32_t(w), int32_t(h)};
    };
    // When both keys are given, "files" is used and "file" is not read.
    if (s.Has("files")) {
        const Node list = s.Get("files");
        for (size_t i = 0; i < list.ArrayLength(); ++i) frames.push_back(load(list.At(i)));
        return frames;
    }
    if (!s.Has("file")) Fail(s.path, "a sprite needs a file or files");
    const SpriteSheetFrame strip = load(s.Get("file"));
    const int32_t count = static_cast<int32_t>(Integer(s.Get("frames"), 1, 4096, 1));
    // Whole columns only: a strip 96 pixels wide with 4 frames gives 24 each.
    const int32_t w = strip.width / count;
    if (w <= 0) Fail(s.Get("frames").path, "more frames than the strip has columns");
    for (int32_t i = 0; i < count; ++i) {
        // Each row of a frame is copied on its own, because rows of the strip are longer than rows
        // of the frame. Frame i starts i * w pixels into each strip row, at four bytes per pixel.
        SpriteSheetFrame f{std::vector<uint8_t>(size_t(w) * strip.height * 4), w, strip.height};
        for (int32_t y = 0; y < strip.height; ++y)
            std::memcpy(&f.rgba[size_t(y) * w * 4], &strip.rgba[(size_t(y) * strip.width + size_t(i) * w) * 4], size_t(w) * 4);
        frames.push_back(std::move(f));
    }
    return frames;
}

// Bitmap items stored in a kind-1 payload before version 8: {"kind" 3 (PNG),
// 5 or 8 (palette rows; the pixels' distinct colours, at most 256, make the
// palette) or 6, 7, 9 (raw pixels), "width", "height", "pixels": width x
// height colours, each red in its lowest byte, then green, blue, alpha}.
VectorPayloadItem VectorBitmapItem(const Node& b, int32_t id)
{
    // Colours are first unpacked to RGBA bytes, then stored in the form the kind asks for: a PNG,
    // palette rows or raw pixels.
    b.ExpectObject({"kind", "width", "height", "pixels"});
    const auto kind = static_cast<int32_t>(Integer(b.Get("kind"), 3, 9, 6));
    // The range 3 to 9 would let 4 through, so it is refused on its own.
    if (kind == 4) Fail(b.Get("kind").path, "bitmap kinds here are 3 and 5 to 9");
    const auto width = static_cast<int32_t>(Integer(b.Get("width"), 1, 4096, 1));
    const auto height = static_cast<int32_t>(Integer(b.Get("height"), 1, 4096, 1));
    const Node list = b.Get("pixels");
    // The product is made in size_t, and both sides are at most 4096, so it cannot overflow.
    if (list.ArrayLength() != size_t(width) * size_t(height)) Fail(list.path, "expected width x height colours");
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < list.ArrayLength(); ++i) {
        const uint32_t c = U32(list.At(i));
        // The lowest byte comes first: 0xFF0000FF gives red 255, green 0, blue 0 and alpha 255.
        rgba.insert(rgba.end(), {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)});
    }
    VectorPayloadItem item;
    item.type = 2;
    item.id = id;
    if (kind == 3) {
        item.bitmapKind = 3;
        item.width = width;
        item.height = height;
        item.image = ImageEncoder_Png(rgba, uint32_t(width), uint32_t(height));
    } else if (kind == 5 || kind == 8) {
        std::vector<uint8_t> palette, indices;
        for (size_t i = 0; i < rgba.size(); i += 4) {
            size_t entry = 0;
            while (entry < palette.size() && std::memcmp(&palette[entry], &rgba[i], 4) != 0) entry += 4;
            // The search ran to the end of the palette, so this colour is new. Colours get their
            // places in the order in which they first appear; alpha counts as part of the colour.
            if (entry == palette.size()) {
                if (palette.size() == 256 * 4) Fail(list.path, "more than 256 colours for a palette");
                palette.insert(palette.end(), rgba.begin() + std::ptrdiff_t(i), rgba.begin() + std::ptrdiff_t(i + 4));
            }
            // The entry is a byte offset and a colour takes four bytes, so offset 8 is colour 2.
            // With at most 256 colours the index fits in one byte.
            indices.push_back(uint8_t(entry / 4));
        }
        VectorPayload_PaletteBitmap(&item, kind, width, height, indices, palette);
    } else {
        VectorPayload_RawBitmap(&item, kind, width, height, rgba);
    }
    return item;
}

// A vector sprite: "vector": {"kind" 1 or 3, "version" (the record's, 8 or
// 4 by default), "triangles": [x0, y0, x1, y1, x2, y2, ...] in shape units
// (twips for kind 1), "colour", "frames", "bitmaps" (kind 1 before version
// 8 only: bitmap items after the shape)}: one solid shape with fringes,
// placed once in every frame (kind 1) or shown by every frame (kind 3).
SpriteChunkSprite VectorSprite(const Node& s)
{
    // Builds the sprite without frames on a texture page: its picture is the shape data stored in
    // kindData.
    const Node v = s.Get("vector");
    v.ExpectObject({"kind", "version", "triangles", "colour", "frames", "bitmaps"});
    SpriteChunkSprite sprite;
    sprite.name = Text(s.Get("name"));
    if (sprite.name.empty()) Fail(s.Get("name").path, "a sprite needs a name");
    sprite.version = 3;
    sprite.kind = static_cast<int32_t>(Integer(v.Get("kind"), 1, 3, 1));
    // The range allows 2 as the middle value, but only 1 and 3 have a payload form here.
    if (sprite.kind == 2) Fail(v.Get("kind").path, "a vector sprite is of kind 1 or 3");
    sprite.vectorVersion = static_cast<int32_t>(Integer(v.Get("version"), 0, 8, sprite.kind == 1 ? 8 : 4));
    sprite.collisionKind = static_cast<int32_t>(Integer(s.Get("collision_kind"), 0, 3, 0));
    const Node origin = s.Get("origin");
    if (!origin.IsNull()) {
        sprite.originX = I32(origin.At(0));
        sprite.originY = I32(origin.At(1));
    }
    const Node list = v.Get("triangles");
    // Three corners with two coordinates each make one triangle.
    if (list.ArrayLength() % 6 != 0) Fail(list.path, "triangles are six numbers each");
    std::vector<float> corners;
    for (size_t i = 0; i < list.ArrayLength(); ++i) corners.push_back(Float(list.At(i), 0.0f));
    // The shape also carries its bounds, from which the sprite's size and box are worked out
    // below.
    const VectorPayloadShape shape = VectorPayload_SolidShape(corners, U32(v.Get("colour"), 0xFFFFFFFFu));
    const auto frames = static_cast<int32_t>(Integer(v.Get("frames"), 1, 4096, 1));
    // Kind 1 measures in twips, 20 to a pixel, so 0.05 turns them into pixels: 400 twips are 20.
    // Kind 3 is already in pixels.
    const float scale = sprite.kind == 1 ? 0.05f : 1.0f;
    // Width and height run from the origin to the far edge, not from the shape's left or top: with
    // left 100 and right 400 twips the width is 20 and the box begins at 5.
    sprite.width = static_cast<int32_t>(shape.right * scale);
    sprite.height = static_cast<int32_t>(shape.bottom * scale);
    sprite.bboxLeft = static_cast<int32_t>(shape.left * scale);
    sprite.bboxTop = static_cast<int32_t>(shape.top * scale);
    sprite.bboxRight = sprite.width;
    sprite.bboxBottom = sprite.height;
    if (sprite.kind == 1) {
        SwfPayload p;
        // Versions below 5 are all written as a payload of version 4 without the flag; from 5 on
        // the number is kept and the flag set. The sprite itself keeps the version from the
        // manifest.
        p.version = sprite.vectorVersion < 5 ? 4 : sprite.vectorVersion;
        p.versionFlag = p.version != 4;
        VectorPayloadItem item;
        item.shape = shape;
        p.items = {item};
        const Node bitmaps = v.Get("bitmaps");
        if (!bitmaps.IsNull()) {
            // Tests the payload's version, so versions 0 to 7 may carry bitmaps. Their ids start
            // at 1 and follow the list.
            if (p.version >= 8) Fail(bitmaps.path, "bitmaps are stored in payloads before version 8");
            for (size_t i = 0; i < bitmaps.ArrayLength(); ++i)
                p.items.push_back(VectorBitmapItem(bitmaps.At(i), static_cast<int32_t>(i) + 1));
        }
        // The payload's order is left, right, top, bottom, which differs from the order of the
        // sprite's box.
        p.bounds[0] = shape.left, p.bounds[1] = shape.right, p.bounds[2] = shape.top, p.bounds[3] = shape.bottom;
        VectorPayloadFrame frame;
        // One placement for the one shape; the same frame is then repeated for the whole length.
        frame.placements.resize(1);
        frame.placements[0].depth = 1;
        p.frames.assign(size_t(frames), frame);
        sprite.kindData = VectorPayload_WriteSwf(p);
    } else {
        // Refused instead of ignored, because a kind 3 payload has no place for them.
        if (v.Has("bitmaps")) Fail(v.Get("bitmaps").path, "bitmaps belong to kind 1");
        VectorPayload p;
        p.shapes = {shape};
        // One duration per frame, each 1, so all frames last equally long.
        p.durations.assign(size_t(frames), 1.0f);
        sprite.kindData = VectorPayload_WriteVector(p, sprite.vectorVersion);
    }
    return sprite;
}

// The sprites, packed onto one new texture page appended to the project's
// textures, stored in the page format asked ("raw", "png", "fioq" or "2zoq").
// Serial ids of named tracks, in the loader's creation order: the tracks of
// sprites' sequences, then those of "sequences", each before its children.
using TrackIds = std::vector<std::pair<std::string, int32_t>>;
// Declared ahead because Sprites needs it for a sprite's own sequence, while its definition stands
// with the other sequence readers.
SequenceChunkSequence Sequence(const Node& s, const TrackIds& ids);

void Sprites(const Node& node, const Node& pageFormat, const std::string& folder, const TrackIds& trackIds,
             GameDataProject* project)
{
    // Either table may be absent from the manifest; they are then started empty, so that the
    // indices below begin at 0.
    if (!project->textures) project->textures.emplace();
    if (!project->texturePageEntries) project->texturePageEntries.emplace();
    // Both numbers are taken before anything is added. The sprites refer to the new page and its
    // entries by them, so nothing else may append to these tables until the function ends.
    const auto pageIndex = static_cast<int16_t>(project->textures->size());
    const auto firstEntry = static_cast<int32_t>(project->texturePageEntries->size());
    std::vector<SpriteSheetFrame> all;
    std::vector<std::optional<SpriteChunkSprite>> sprites;
    for (size_t i = 0; i < node.ArrayLength(); ++i) {
        const Node s = node.At(i);
        s.ExpectObject({"name", "file", "files", "frames", "origin", "bbox_mode", "bbox", "mask", "collision_kind",
                        "nineslice", "speed", "speed_type", "sequence", "vector"});
        // Vector sprites have no pixels to pack and skip the rest of the loop.
        if (s.Has("vector")) {
            sprites.push_back(VectorSprite(s));
            continue;
        }
        std::vector<SpriteSheetFrame> frames = SpriteFrames(s, folder);
        SpriteChunkSprite sprite;
        sprite.name = Text(s.Get("name"));
        if (sprite.name.empty()) Fail(s.Get("name").path, "a sprite needs a name");
        // The punching-bag figure's fist lands on frame 6 of its punch; with
        // fewer frames the animation wraps first and the scene never leaves
        // its punch.
        if (sprite.name == PunchSpriteName && frames.size() < PunchSpriteFrames) {
            Fail(s.path, "the sprite \"" + sprite.name + "\" has " + std::to_string(frames.size()) +
                             " frames; the punch lands on frame 6, so it needs at least 7");
        }
        // The first frame sets the size; the others are compared with it below.
        sprite.width = frames.front().width;
        sprite.height = frames.front().height;
        const Node origin = s.Get("origin");
        if (!origin.IsNull()) {
            sprite.originX = I32(origin.At(0));
            sprite.originY = I32(origin.At(1));
        }
        sprite.bboxMode = static_cast<int32_t>(Integer(s.Get("bbox_mode"), 0, 2, 0));
        sprite.collisionKind = static_cast<int32_t>(Integer(s.Get("collision_kind"), 0, 3, 1));
        sprite.playbackSpeed = Float(s.Get("speed"), 30.0f);
        sprite.playbackSpeedType = I32(s.Get("speed_type"));
        // The mask: "shape" 0 precise (pixels whose alpha is above
        // "tolerance"), 2 ellipse, 3 diamond; "separate" false stores one
        // mask, the union of all frames.
        const Node mask = s.Get("mask");
        // Without a "mask" object the mask is precise, counts every pixel whose alpha is above 0
        // and is made for each frame.
        int32_t shape = 0, tolerance = 0;
        bool separate = true;
        if (!mask.IsNull()) {
            mask.ExpectObject({"shape", "tolerance", "separate"});
            shape = static_cast<int32_t>(Integer(mask.Get("shape"), 0, 3, 0));
            if (shape == 1) Fail(mask.Get("shape").path, "a rectangle has no mask: use collision_kind 0");
            tolerance = static_cast<int32_t>(Integer(mask.Get("tolerance"), 0, 255, 0));
            separate = Bool(mask.Get("separate"), true);
        }
        // The box: the full image, the manual "bbox", or every pixel any
        // frame shows above the tolerance.
        int32_t left = sprite.width - 1, top = sprite.height - 1, right = 0, bottom = 0;
        // The box starts inside out (left at the last column, right at 0), so that the first
        // visible pixel sets all four sides. For a sprite 16 pixels wide that shows only columns 3
        // to 9, left falls from 15 to 3 and right rises from 0 to 9.
        for (const SpriteSheetFrame& f : frames) {
            if (f.width != sprite.width || f.height != sprite.height) Fail(s.path, "frames of different sizes");
            for (int32_t y = 0; y < f.height; ++y)
                for (int32_t x = 0; x < f.width; ++x)
                    if (f.rgba[(size_t(y) * f.width + x) * 4 + 3] > tolerance) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
        }
        // The measured box is thrown away here, but the loop above was still needed to compare the
        // frame sizes.
        if (sprite.bboxMode == 2) {
            const Node box = s.Get("bbox");
            if (box.ArrayLength() != 4) Fail(box.path, "a manual box is [left, top, right, bottom]");
            left = I32(box.At(0));
            top = I32(box.At(1));
            right = I32(box.At(2));
            bottom = I32(box.At(3));
            if (left > right || top > bottom) Fail(box.path, "the box is inverted");
            // The differences are made in 64 bits, since two 32-bit sides far apart could
            // overflow.
            if (int64_t(right) - left >= 32768 || int64_t(bottom) - top >= 32768) Fail(box.path, "the box is too large");
        } else if (sprite.bboxMode == 1 || left > right) {
            // Also reached when no pixel passed the tolerance and the box is still inside out: a
            // fully transparent sprite gets the whole image as its box.
            left = top = 0;
            right = sprite.width - 1;
            bottom = sprite.height - 1;
        }
        sprite.bboxLeft = left;
        sprite.bboxTop = top;
        sprite.bboxRight = right;
        sprite.bboxBottom = bottom;
        // Other collision kinds store no mask, and "mask" then only affects the box through its
        // tolerance.
        if (sprite.collisionKind == 1) {
            // Holds pointers into the frames, so the masks must be made before the frames are
            // moved away further down.
            std::vector<const std::vector<uint8_t>*> pixels;
            for (const SpriteSheetFrame& f : frames) pixels.push_back(&f.rgba);
            sprite.masks = SpriteChunk_ShapeMasks(pixels, sprite.width, sprite.height, left, top, right, bottom, shape,
                                                  static_cast<uint8_t>(tolerance), separate);
        }
        const Node nine = s.Get("nineslice");
        if (!nine.IsNull()) {
            nine.ExpectObject({"left", "top", "right", "bottom", "enabled", "tilemodes"});
            SpriteChunkNineSlice n;
            n.left = I32(nine.Get("left"));
            n.top = I32(nine.Get("top"));
            n.right = I32(nine.Get("right"));
            n.bottom = I32(nine.Get("bottom"));
            n.enabled = Bool(nine.Get("enabled"), true);
            const Node modes = nine.Get("tilemodes");
            // At most five modes are taken; a shorter list leaves the rest at their defaults.
            for (size_t m = 0; m < 5 && m < modes.ArrayLength(); ++m) n.tileModes[m] = I32(modes.At(m));
            sprite.nineSlice = n;
        }
        sprite.version = 3;
        // Uses the track numbers worked out before any sprite was read, since a link may name a
        // track of a later sequence.
        if (s.Has("sequence")) sprite.sequence = Sequence(s.Get("sequence"), trackIds);
        // Entry numbers are handed out before packing: the frame's place among all frames so far,
        // added to the first free entry. With 10 entries there already and 4 frames collected,
        // this sprite begins at 14. It relies on the packer returning its records in the order of
        // the frames.
        for (size_t f = 0; f < frames.size(); ++f)
            sprite.frames.push_back(firstEntry + static_cast<int32_t>(all.size() + f));
        // Must follow the numbering above, which uses the size of the list before these frames
        // join it.
        for (SpriteSheetFrame& f : frames) all.push_back(std::move(f));
        sprites.push_back(std::move(sprite));
    }
    SpriteSheet sheet;
    try {
        // Packs the frames of all sprites at once. Every record it makes points at the page number
        // given here.
        sheet = SpriteSheet_Pack(all, pageIndex);
    } catch (const ChunkWriteError& e) {
        Fail(node.path, e.what());
    }
    TextureChunkPage page;
    page.width = sheet.width;
    page.height = sheet.height;
    // PNG is used when no format is asked for.
    const std::string format = Text(pageFormat, "png");
    if (format == "raw") page.data = TextureChunk_RawImage(int32_t(sheet.width), int32_t(sheet.height), sheet.rgba);
    else if (format == "png") page.data = ImageEncoder_Png(sheet.rgba, sheet.width, sheet.height);
    else if (format == "fioq") page.data = ImageEncoder_Fioq(sheet.rgba, sheet.width, sheet.height);
    else if (format == "2zoq") page.data = ImageEncoder_Packed(sheet.rgba, sheet.width, sheet.height);
    else Fail(pageFormat.path, "the page format is raw, png, fioq or 2zoq");
    // The page gets the index that the records were made with, as nothing was added since it was
    // taken.
    project->textures->push_back(std::move(page));
    project->texturePageEntries->insert(project->texturePageEntries->end(), sheet.records.begin(), sheet.records.end());
    project->sprites = std::move(sprites);
}

// ---- objects, timelines and rooms ---------------------------------------------------------


// An object given by index or by the name of an object of the manifest.
int32_t ObjectRef(const Node& node, const std::vector<std::string>& objectNames, int32_t fallback)
{
    // Each caller has its own default for a missing object.
    if (node.IsNull()) return fallback;
    if (node.Type() == json_type_string && Text(node).rfind("0x", 0) != 0) {
        const std::string name = Text(node);
        // The position in the list is the object's index, which is why ObjectNames keeps a slot
        // for empty objects too.
        for (size_t i = 0; i < objectNames.size(); ++i) {
            if (objectNames[i] == name) return static_cast<int32_t>(i);
        }
        Fail(node.path, "no object is named \"" + name + "\"");
    }
    // Numbers and hexadecimal texts are taken as an index without asking whether such an object
    // exists.
    return I32(node, fallback);
}

// A list of code unit indices (global initialisation, game end).
std::vector<int32_t> CodeIndices(const Node& list)
{
    // Negative numbers are refused, as each item must name a code unit; the upper end is not
    // compared with the code list.
    std::vector<int32_t> indices;
    const size_t count = list.ArrayLength();
    for (size_t i = 0; i < count; ++i) indices.push_back(static_cast<int32_t>(Integer(list.At(i), 0, INT32_MAX, 0)));
    return indices;
}

// Made before objects and rooms are read, so that a parent or an instance can name an object that
// stands later in the list.
std::vector<std::string> ObjectNames(const Node& node)
{
    std::vector<std::string> names;
    if (node.IsNull()) return names;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node o = node.At(i);
        // Entries that are null or of a wrong type give an empty name, which keeps names and
        // indices in step. A wrong type is reported when Objects reads it.
        names.push_back(!o.IsNull() && o.Type() == json_type_object ? Text(o.Get("name")) : std::string());
    }
    return names;
}

// Takes the defaults from ObjectChunkObject for every member except the name, the physics flag and
// the events.
std::vector<ObjectChunkObject> Objects(const Node& node, const std::vector<std::string>& names)
{
    std::vector<ObjectChunkObject> objects;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node o = node.At(i);
        ObjectChunkObject object;
        if (o.IsNull()) {
            // Keeps the place of an unused index; other entries refer to objects by number.
            object.present = false;
            objects.push_back(object);
            continue;
        }
        o.ExpectObject({"name", "sprite", "mask", "parent", "depth", "solid", "visible", "persistent", "managed",
                        "physics", "events"});
        object.name = Text(o.Get("name"));
        object.sprite = I32(o.Get("sprite"), object.sprite);
        object.mask = I32(o.Get("mask"), object.mask);
        // The parent may be a name or an index, and may stand before or after this object.
        object.parent = ObjectRef(o.Get("parent"), names, object.parent);
        object.depth = I32(o.Get("depth"), object.depth);
        object.solid = Bool(o.Get("solid"), object.solid);
        object.visible = Bool(o.Get("visible"), object.visible);
        object.persistent = Bool(o.Get("persistent"), object.persistent);
        object.managed = Bool(o.Get("managed"), object.managed);
        const Node physics = o.Get("physics");
        if (!physics.IsNull()) {
            physics.ExpectObject({"shape", "density", "restitution", "group", "linear_damping", "angular_damping",
                                  "friction", "sensor", "awake", "kinematic", "points"});
            // The presence of the section turns physics on; an empty object does so with all
            // values at their defaults.
            object.usesPhysics = true;
            object.shape = static_cast<int32_t>(Integer(physics.Get("shape"), 0, 2, object.shape));
            object.density = Float(physics.Get("density"), object.density);
            object.restitution = Float(physics.Get("restitution"), object.restitution);
            object.group = I32(physics.Get("group"), object.group);
            object.linearDamping = Float(physics.Get("linear_damping"), object.linearDamping);
            object.angularDamping = Float(physics.Get("angular_damping"), object.angularDamping);
            object.friction = Float(physics.Get("friction"), object.friction);
            object.sensor = Bool(physics.Get("sensor"), object.sensor);
            object.awake = Bool(physics.Get("awake"), object.awake);
            object.kinematic = Bool(physics.Get("kinematic"), object.kinematic);
            const Node points = physics.Get("points");
            const size_t n = points.IsNull() ? 0 : points.ArrayLength();
            for (size_t p = 0; p < n; ++p) {
                const Node point = points.At(p);
                if (point.ArrayLength() != 2) Fail(point.path, "expected [x, y]");
                // The points are stored flat, x then y, so two points take four numbers.
                object.points.push_back(Float(point.At(0), 0));
                object.points.push_back(Float(point.At(1), 0));
            }
        }
        const Node events = o.Get("events");
        const size_t eventCount = events.IsNull() ? 0 : events.ArrayLength();
        for (size_t e = 0; e < eventCount; ++e) {
            const Node ev = events.At(e);
            ev.ExpectObject({"kind", "subkind", "code"});
            ObjectChunkEvent event;
            event.kind = static_cast<int32_t>(Integer(ev.Get("kind"), 0, 14, 0));
            event.subkind = static_cast<int32_t>(Integer(ev.Get("subkind"), 0, INT32_MAX, 0));
            // -1 means that the event has no code, and is what an entry without "code" gets.
            event.code = static_cast<int32_t>(Integer(ev.Get("code"), -1, INT32_MAX, -1));
            object.events.push_back(event);
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// Each timeline is a list of moments, a time and the code unit that belongs to it.
std::vector<TimelineChunkTimeline> Timelines(const Node& node)
{
    std::vector<TimelineChunkTimeline> timelines;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node t = node.At(i);
        TimelineChunkTimeline timeline;
        if (t.IsNull()) {
            timeline.present = false;
            // An empty timeline keeps its slot, as timelines too are known by their index.
            timelines.push_back(timeline);
            continue;
        }
        t.ExpectObject({"name", "moments"});
        timeline.name = Text(t.Get("name"));
        const Node moments = t.Get("moments");
        const size_t n = moments.IsNull() ? 0 : moments.ArrayLength();
        for (size_t m = 0; m < n; ++m) {
            const Node mo = moments.At(m);
            mo.ExpectObject({"time", "code"});
            TimelineChunkMoment moment;
            moment.time = I32(mo.Get("time"));
            moment.code = static_cast<int32_t>(Integer(mo.Get("code"), -1, INT32_MAX, -1));
            // Equal times are refused as well, so each time has at most one moment and the list is
            // strictly sorted. The first moment has nothing to be compared with.
            if (!timeline.moments.empty() && moment.time <= timeline.moments.back().time) {
                Fail(mo.path, "moment times must rise");
            }
            timeline.moments.push_back(moment);
        }
        timelines.push_back(std::move(timeline));
    }
    return timelines;
}

// "ui_layers": [node], a node being {"type": "layer" | "panel" | "instance" |
// "sequence" | "sprite" | "text" | a number, "children": [node], and the
// fields of its type (UILayerChunkNode)}.
UILayerChunkValue UIValue(const Node& n)
{
    // An absent pair gives the default value and unit of UILayerChunkValue.
    UILayerChunkValue v;
    if (n.IsNull()) return v;
    if (n.ArrayLength() != 2) Fail(n.path, "expected [value, unit]");
    v.value = Float(n.At(0), 0);
    v.unit = static_cast<int32_t>(Integer(n.At(1), 0, 3, 0));
    return v;
}

void UIValues(const Node& n, UILayerChunkValue* out, size_t count)
{
    // An absent list leaves the caller's defaults untouched; a list that is given must have the
    // full count, so no side is left out by mistake.
    if (n.IsNull()) return;
    if (n.ArrayLength() != count) Fail(n.path, "expected " + std::to_string(count) + " [value, unit] pairs");
    for (size_t i = 0; i < count; ++i) out[i] = UIValue(n.At(i));
}

// Reads one node and then its children through itself. Fields of all types are accepted on every
// node and stored; the type does not limit them here.
UILayerChunkNode UINode(const Node& n, int depth)
{
    // Top nodes have depth 0, so levels 0 to 64 are allowed. The limit keeps the recursion from
    // using up the stack.
    if (depth > 64) Fail(n.path, "UI layer nodes nested too deeply");
    n.ExpectObject({"type", "name", "layer_type", "visible", "container", "children", "sizes", "clip_content",
                    "position_type", "align_self", "margins", "flex_grow", "flex_shrink", "x", "y", "index",
                    "instance_id", "creation_code", "pre_creation_code", "xscale", "yscale", "image_speed",
                    "image_index", "position", "speed_type", "colour", "angle", "text", "alignment", "origin",
                    "xorigin", "yorigin", "character_spacing", "line_spacing", "paragraph_spacing", "frame_width",
                    "frame_height", "wrap", "wrap_mode", "flex"});
    UILayerChunkNode u;
    const Node type = n.Get("type");
    if (type.Type() == json_type_string) {
        const std::string t = Text(type);
        // The place in this list is the type number. Number 2 has no name, and the empty text is
        // skipped in the comparison, so it can be given only as a number.
        const char* names[] = {"layer", "panel", "", "instance", "sequence", "sprite", "text"};
        bool found = false;
        for (uint32_t i = 0; i < 7; ++i) {
            if (names[i][0] != '\0' && t == names[i]) {
                u.type = i;
                found = true;
            }
        }
        if (!found) Fail(type.path, "unknown UI node type \"" + t + "\"");
    } else {
        // A missing type is a panel, number 1.
        u.type = U32(type, 1);
    }
    u.name = Text(n.Get("name"));
    u.layerType = I32(n.Get("layer_type"), u.layerType);
    u.visible = Bool(n.Get("visible"), u.visible);
    const Node c = n.Get("container");
    // Without a "container" the node keeps the defaults of its container fields.
    if (!c.IsNull()) {
        c.ExpectObject({"align_items", "flex_direction", "flex_wrap", "align_content", "row_gap", "column_gap",
                        "padding", "justify_content", "direction"});
        u.container.alignItems = I32(c.Get("align_items"), u.container.alignItems);
        u.container.flexDirection = I32(c.Get("flex_direction"), u.container.flexDirection);
        u.container.flexWrap = I32(c.Get("flex_wrap"), u.container.flexWrap);
        u.container.alignContent = I32(c.Get("align_content"), u.container.alignContent);
        u.container.rowGap = Float(c.Get("row_gap"), 0);
        u.container.columnGap = Float(c.Get("column_gap"), 0);
        UIValues(c.Get("padding"), u.container.padding, 4);
        u.container.justifyContent = I32(c.Get("justify_content"), u.container.justifyContent);
        u.container.direction = I32(c.Get("direction"), u.container.direction);
    }
    const Node children = n.Get("children");
    // The depth is passed on by one more, which is what the limit at the top counts.
    if (!children.IsNull())
        for (size_t i = 0; i < children.ArrayLength(); ++i) u.children.push_back(UINode(children.At(i), depth + 1));
    // Either all ten pairs or none.
    UIValues(n.Get("sizes"), u.sizes, 10);
    u.clipContent = Bool(n.Get("clip_content"), false);
    u.positionType = I32(n.Get("position_type"), u.positionType);
    u.alignSelf = I32(n.Get("align_self"), u.alignSelf);
    UIValues(n.Get("margins"), u.margins, 4);
    u.flexGrow = Float(n.Get("flex_grow"), 0);
    u.flexShrink = Float(n.Get("flex_shrink"), 0);
    u.x = I32(n.Get("x"));
    u.y = I32(n.Get("y"));
    u.index = I32(n.Get("index"), u.index);
    u.instanceId = I32(n.Get("instance_id"), u.instanceId);
    u.creationCode = I32(n.Get("creation_code"), u.creationCode);
    u.preCreationCode = I32(n.Get("pre_creation_code"), u.preCreationCode);
    u.xScale = Float(n.Get("xscale"), u.xScale);
    u.yScale = Float(n.Get("yscale"), u.yScale);
    u.imageSpeed = Float(n.Get("image_speed"), u.imageSpeed);
    u.imageIndex = I32(n.Get("image_index"), u.imageIndex);
    u.position = Float(n.Get("position"), u.position);
    u.speedType = I32(n.Get("speed_type"), u.speedType);
    u.colour = U32(n.Get("colour"), u.colour);
    u.angle = Float(n.Get("angle"), u.angle);
    u.text = Text(n.Get("text"));
    u.alignment = I32(n.Get("alignment"));
    u.origin = I32(n.Get("origin"));
    u.xOrigin = Float(n.Get("xorigin"), 0);
    u.yOrigin = Float(n.Get("yorigin"), 0);
    u.characterSpacing = Float(n.Get("character_spacing"), 0);
    u.lineSpacing = Float(n.Get("line_spacing"), 0);
    u.paragraphSpacing = Float(n.Get("paragraph_spacing"), 0);
    u.frameWidth = Float(n.Get("frame_width"), 0);
    u.frameHeight = Float(n.Get("frame_height"), 0);
    u.wrap = Bool(n.Get("wrap"), false);
    u.wrapMode = Bool(n.Get("wrap_mode"), false);
    const Node f = n.Get("flex");
    // The defaults in this block apply only when "flex" is given; otherwise those of the structure
    // remain.
    if (!f.IsNull()) {
        f.ExpectObject({"visible", "anchor", "stretch_width", "stretch_height", "tile_horizontal", "tile_vertical",
                        "keep_aspect"});
        u.flex.visible = Bool(f.Get("visible"), true);
        u.flex.anchor = static_cast<int32_t>(Integer(f.Get("anchor"), 0, 9, 0));
        u.flex.stretchWidth = Bool(f.Get("stretch_width"), false);
        u.flex.stretchHeight = Bool(f.Get("stretch_height"), false);
        u.flex.tileHorizontal = Bool(f.Get("tile_horizontal"), false);
        u.flex.tileVertical = Bool(f.Get("tile_vertical"), false);
        u.flex.keepAspect = Bool(f.Get("keep_aspect"), false);
    }
    // Checked last, after the type has been worked out from a name or a number; other node types
    // may stay unnamed.
    if (u.type == 0 && u.name.empty()) Fail(n.path, "a UI layer needs a name");
    return u;
}

// Each item is a top node and starts its own depth count.
std::vector<UILayerChunkNode> UILayers(const Node& node)
{
    std::vector<UILayerChunkNode> out;
    for (size_t i = 0; i < node.ArrayLength(); ++i) out.push_back(UINode(node.At(i), 0));
    return out;
}

// "tags": [{"kind": asset kind, "index": asset index, "tags": [texts]}]
std::vector<TagChunkEntry> Tags(const Node& node)
{
    // The entries name assets by kind and index and are not checked against the asset tables here.
    std::vector<TagChunkEntry> entries;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node e = node.At(i);
        e.ExpectObject({"kind", "index", "tags"});
        TagChunkEntry entry;
        entry.kind = static_cast<int32_t>(Integer(e.Get("kind"), 0, 13, 0));
        // Lies inside the range above, so it has to be refused separately.
        if (entry.kind == 12) Fail(e.Get("kind").path, "kind 12 has no assets");
        entry.index = static_cast<int32_t>(Integer(e.Get("index"), 0, INT32_MAX, 0));
        const Node tags = e.Get("tags");
        // The list is required, though it may be empty.
        const size_t n = tags.ArrayLength();
        for (size_t t = 0; t < n; ++t) entry.tags.push_back(Text(tags.At(t)));
        entries.push_back(std::move(entry));
    }
    return entries;
}

// "effects": [{"name", "description": the effect's JSON description, as an
// object or as the text of one}]
std::vector<EffectChunkEntry> Effects(const Node& node)
{
    // The effect's description ends up as text in either form.
    std::vector<EffectChunkEntry> entries;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node e = node.At(i);
        e.ExpectObject({"name", "description"});
        EffectChunkEntry entry;
        entry.name = Text(e.Get("name"));
        if (entry.name.empty()) Fail(e.Get("name").path, "an effect needs a name");
        const Node description = e.Get("description");
        // Tested for its own message; otherwise Text would quietly turn a missing description into
        // an empty one.
        if (description.IsNull()) Fail(description.path, "missing");
        if (description.Type() == json_type_object) {
            // Written without added blanks or line breaks. A description given as a text is stored
            // exactly as it was written and is not parsed here.
            entry.description = json_object_to_json_string_ext(description.value, JSON_C_TO_STRING_PLAIN);
        } else {
            entry.description = Text(description);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Used by Layer for both "sprites" and "sequences", which share one record type.
RoomChunkSprite SpriteItem(const Node& n)
{
    n.ExpectObject({"name", "index", "x", "y", "xscale", "yscale", "colour", "speed", "speed_type", "frame", "angle"});
    RoomChunkSprite s;
    s.name = Text(n.Get("name"));
    s.index = I32(n.Get("index"), s.index);
    s.x = I32(n.Get("x"));
    s.y = I32(n.Get("y"));
    s.xscale = Float(n.Get("xscale"), s.xscale);
    s.yscale = Float(n.Get("yscale"), s.yscale);
    s.colour = U32(n.Get("colour"), s.colour);
    s.speed = Float(n.Get("speed"), s.speed);
    s.speedType = I32(n.Get("speed_type"), s.speedType);
    s.frame = Float(n.Get("frame"), s.frame);
    s.angle = Float(n.Get("angle"), s.angle);
    return s;
}

// Calls read for each item and collects the results. Most later readers use it, so they share its
// rule that an absent list is an empty one.
template <typename T, typename F>
std::vector<T> List(const Node& node, F&& read)
{
    std::vector<T> out;
    const size_t n = node.IsNull() ? 0 : node.ArrayLength();
    // Null items are passed on to read, which decides whether they are an empty slot or an error.
    for (size_t i = 0; i < n; ++i) out.push_back(read(node.At(i)));
    return out;
}

// ---- particles ---------------------------------------------------------------------------------

// Exactly n numbers into out; absent keeps out.
void Floats(const Node& node, float* out, size_t n)
{
    // The defaults must already be in out, since an absent list changes nothing.
    if (node.IsNull()) return;
    if (node.ArrayLength() != n) Fail(node.path, "expected " + std::to_string(n) + " numbers");
    // A null inside the list keeps the default at that place.
    for (size_t i = 0; i < n; ++i) out[i] = Float(node.At(i), out[i]);
}

// "particle_emitters": [null or {"name", "enabled", "mode", "number", "relative",
// "delay": [min, max], "delay_unit", "interval": [min, max], "interval_unit",
// "distribution", "region_shape", "region": [cx, cy, w, h], "sprite", "shape",
// "frame", "animate", "stretch", "random_frame", "colours": [3 x 0xAABBGGRR],
// "additive", "life": [min, max], "scale": [x, y], "size": [8], "speed": [4],
// "gravity": [amount, direction], "direction": [4], "angle": [4],
// "angle_relative", "death": [type, number], "step": [type, number]}]
std::vector<std::optional<ParticleEmitterChunkEntry>> ParticleEmitters(const Node& node)
{
    // Emitters are referred to by index from the particle systems, so a null entry stays as an
    // empty slot.
    return List<std::optional<ParticleEmitterChunkEntry>>(node, [](const Node& n) -> std::optional<ParticleEmitterChunkEntry> {
        if (n.IsNull() || n.Type() == json_type_null) return std::nullopt;
        n.ExpectObject({"name", "enabled", "mode", "number", "relative", "delay", "delay_unit", "interval",
                        "interval_unit", "distribution", "region_shape", "region", "sprite", "shape", "frame", "animate",
                        "stretch", "random_frame", "colours", "additive", "life", "scale", "size", "speed", "gravity",
                        "direction", "angle", "angle_relative", "death", "step"});
        ParticleEmitterChunkEntry e;
        e.name = Text(n.Get("name"));
        e.enabled = Bool(n.Get("enabled"), e.enabled);
        e.mode = I32(n.Get("mode"), e.mode);
        e.number = Float(n.Get("number"), e.number);
        e.relative = Bool(n.Get("relative"), e.relative);
        // Delay and interval start from 0, not from the entry's own defaults as life, scale and
        // gravity do further down.
        float delay[2] = {0, 0};
        Floats(n.Get("delay"), delay, 2);
        e.delayMin = delay[0];
        e.delayMax = delay[1];
        e.delayUnit = I32(n.Get("delay_unit"), e.delayUnit);
        float interval[2] = {0, 0};
        Floats(n.Get("interval"), interval, 2);
        e.intervalMin = interval[0];
        e.intervalMax = interval[1];
        e.intervalUnit = I32(n.Get("interval_unit"), e.intervalUnit);
        e.distribution = I32(n.Get("distribution"), e.distribution);
        e.regionShape = I32(n.Get("region_shape"), e.regionShape);
        float region[4] = {0, 0, 0, 0};
        Floats(n.Get("region"), region, 4);
        // The region's order is centre x, centre y, width, height.
        e.centreX = region[0];
        e.centreY = region[1];
        e.width = region[2];
        e.height = region[3];
        e.sprite = I32(n.Get("sprite"), e.sprite);
        e.shape = I32(n.Get("shape"), e.shape);
        e.frame = Float(n.Get("frame"), e.frame);
        e.animate = Bool(n.Get("animate"), e.animate);
        e.stretch = Bool(n.Get("stretch"), e.stretch);
        e.randomFrame = Bool(n.Get("random_frame"), e.randomFrame);
        const Node colours = n.Get("colours");
        if (!colours.IsNull()) {
            if (colours.ArrayLength() != 3) Fail(colours.path, "expected 3 colours");
            // Each colour that is null keeps its default.
            for (size_t i = 0; i < 3; ++i) e.colours[i] = U32(colours.At(i), e.colours[i]);
        }
        e.additive = Bool(n.Get("additive"), e.additive);
        // Starts from the defaults, so that leaving out "life" writes back the same values.
        float life[2] = {e.lifeMin, e.lifeMax};
        Floats(n.Get("life"), life, 2);
        e.lifeMin = life[0];
        e.lifeMax = life[1];
        float scale[2] = {e.xscale, e.yscale};
        Floats(n.Get("scale"), scale, 2);
        e.xscale = scale[0];
        e.yscale = scale[1];
        Floats(n.Get("size"), e.size, 8);
        Floats(n.Get("speed"), e.speed, 4);
        float gravity[2] = {e.gravityAmount, e.gravityDirection};
        Floats(n.Get("gravity"), gravity, 2);
        e.gravityAmount = gravity[0];
        e.gravityDirection = gravity[1];
        Floats(n.Get("direction"), e.direction, 4);
        Floats(n.Get("angle"), e.angle, 4);
        e.angleRelative = Bool(n.Get("angle_relative"), e.angleRelative);
        // Both keys hold a pair of the same form, so one loop reads them; the first letter tells
        // which of the two it is.
        for (const char* key : {"death", "step"}) {
            const Node pair = n.Get(key);
            if (pair.IsNull()) continue;
            if (pair.ArrayLength() != 2) Fail(pair.path, "expected [type, number]");
            const int32_t type = I32(pair.At(0)), number = I32(pair.At(1));
            if (key[0] == 'd') {
                e.deathType = type;
                e.deathNumber = number;
            } else {
                e.stepType = type;
                e.stepNumber = number;
            }
        }
        return e;
    });
}

// "particle_systems": [null or {"name", "xorigin", "yorigin", "new_to_old",
// "global_space", "emitters": [particle_emitters indices]}]
std::vector<std::optional<ParticleSystemChunkEntry>> ParticleSystems(const Node& node, size_t emitterCount)
{
    // Takes the number of emitters so that a wrong index is found here, with its path.
    return List<std::optional<ParticleSystemChunkEntry>>(node, [emitterCount](const Node& n)
                                                             -> std::optional<ParticleSystemChunkEntry> {
        if (n.IsNull() || n.Type() == json_type_null) return std::nullopt;
        n.ExpectObject({"name", "xorigin", "yorigin", "new_to_old", "global_space", "emitters"});
        ParticleSystemChunkEntry s;
        if (n.Has("name")) s.name = Text(n.Get("name"));
        s.xorigin = I32(n.Get("xorigin"));
        s.yorigin = I32(n.Get("yorigin"));
        // Stored as a number, 1 for true.
        s.newToOld = Bool(n.Get("new_to_old"), false) ? 1 : 0;
        s.globalSpace = Bool(n.Get("global_space"), false);
        s.emitters = List<int32_t>(n.Get("emitters"), [emitterCount](const Node& e) {
            // With 3 emitters the indices 0 to 2 pass. Without emitters the upper limit is -1, so
            // every number is refused.
            return static_cast<int32_t>(Integer(e, 0, static_cast<int64_t>(emitterCount) - 1, 0));
        });
        return s;
    });
}

// ---- curves and sequences -------------------------------------------------------------------

// "curves": [ null | {"name", "channels": [{"name", "type", "iterations",
//     "points": [{"x", "value", "in_x", "in_y", "out_x", "out_y"}]}]} ]
CurveChunkCurve Curve(const Node& node, bool named)
{
    // A curve in the "curves" list has a name. One embedded in a key or a track has none, and a
    // "name" there is refused as an unknown key.
    if (named) {
        node.ExpectObject({"name", "channels"});
    } else {
        node.ExpectObject({"channels"});
    }
    CurveChunkCurve curve;
    if (named) curve.name = Text(node.Get("name"));
    curve.channels = List<CurveChunkChannel>(node.Get("channels"), [](const Node& c) {
        c.ExpectObject({"name", "type", "iterations", "points"});
        CurveChunkChannel channel;
        channel.name = Text(c.Get("name"));
        channel.type = I32(c.Get("type"));
        // Without the key a channel gets 16 iterations.
        channel.iterations = I32(c.Get("iterations"), 16);
        channel.points = List<CurveChunkPoint>(c.Get("points"), [](const Node& p) {
            p.ExpectObject({"x", "value", "in_x", "in_y", "out_x", "out_y"});
            return CurveChunkPoint{Float(p.Get("x"), 0),    Float(p.Get("value"), 0), Float(p.Get("in_x"), 0),
                                   Float(p.Get("in_y"), 0), Float(p.Get("out_x"), 0), Float(p.Get("out_y"), 0)};
        });
        return channel;
    });
    return curve;
}

// A null curve leaves an empty slot, so that curve_index values keep their meaning.
std::vector<std::optional<CurveChunkCurve>> Curves(const Node& node)
{
    return List<std::optional<CurveChunkCurve>>(node, [](const Node& c) -> std::optional<CurveChunkCurve> {
        if (c.IsNull() || c.Type() == json_type_null) return std::nullopt;
        return Curve(c, true);
    });
}

// Gives each track the next number, then does the same for its children before going on. For a
// track A with a child B, followed by C, the numbers are A 0, B 1, C 2.
void NumberTracks(const Node& tracks, TrackIds* ids, int32_t* next)
{
    if (tracks.IsNull()) return;
    for (size_t i = 0; i < tracks.ArrayLength(); ++i) {
        const Node t = tracks.At(i);
        if (t.IsNull() || t.Type() != json_type_object) continue; // reported when read
        const Node name = t.Get("name");
        // Counted even when the track has no name, because the numbers must agree with the order
        // in which the tracks are created, named or not.
        const int32_t id = (*next)++;
        // Only named tracks are recorded, since the list serves to find a number by its name. A
        // name of a wrong type is reported by Track.
        if (!name.IsNull() && name.Type() == json_type_string) ids->emplace_back(Text(name), id);
        NumberTracks(t.Get("tracks"), ids, next);
    }
}

// Runs over the whole manifest before any sequence is read, so that a link can name a track that
// comes later or belongs to another sequence. One counter runs through all of them.
TrackIds TrackIdsOf(const Node& root)
{
    TrackIds ids;
    int32_t next = 0;
    const Node sprites = root.Get("sprites");
    for (size_t i = 0; !sprites.IsNull() && i < sprites.ArrayLength(); ++i) {
        const Node s = sprites.At(i);
        // Sprites without a sequence use up no numbers.
        if (!s.IsNull() && s.Type() == json_type_object && s.Has("sequence"))
            NumberTracks(s.Get("sequence").Get("tracks"), &ids, &next);
    }
    // Must come after the sprites: swapping the two loops would give every track another number
    // and links would reach the wrong ones.
    const Node sequences = root.Get("sequences");
    for (size_t i = 0; !sequences.IsNull() && i < sequences.ArrayLength(); ++i) {
        const Node s = sequences.At(i);
        if (!s.IsNull() && s.Type() == json_type_object) NumberTracks(s.Get("tracks"), &ids, &next);
    }
    return ids;
}

// Says how the keys of a track are to be read. Message and Moment are not track types; Sequence
// passes them for its own two lists.
enum class ManifestKeyForm { Index, Audio, Real, Colour, String, Text, None, Message, Moment };

// Several track types share one form. The names are those of the manifest, without the "GM" that
// Track puts in front.
ManifestKeyForm KeyFormOf(const std::string& type)
{
    if (type == "RealTrack" || type == "AudioEffectTrack") return ManifestKeyForm::Real;
    if (type == "ColourTrack") return ManifestKeyForm::Colour;
    if (type == "AudioTrack") return ManifestKeyForm::Audio;
    if (type == "StringTrack") return ManifestKeyForm::String;
    if (type == "TextTrack") return ManifestKeyForm::Text;
    if (type == "GroupTrack" || type == "ClipMaskTrack" || type == "ClipMask_Mask" || type == "ClipMask_Subject")
        return ManifestKeyForm::None;
    if (type == "GraphicTrack" || type == "InstanceTrack" || type == "ParticleTrack" || type == "SpriteFramesTrack" ||
        type == "SequenceTrack" || type == "BoolTrack")
        return ManifestKeyForm::Index;
    // No path is known here, so Track catches this and reports the type with its place.
    Fail("", "unknown track type \"" + type + "\"");
}

// Keeps "no text" apart from an empty text, which Text alone would not do.
std::optional<std::string> OptionalText(const Node& node)
{
    if (node.IsNull() || node.Type() == json_type_null) return std::nullopt;
    return Text(node);
}

// A keyframe: {"frame", "length", "stretch", "disabled", "keys": [key]}; a
// key's fields by form: index ("index"), audio ("sound", "emitter", "mode"),
// real ("value"), colour ("colour"), both with "curve_index" and an
// embedded "curve": {"channels"}, string ("text"), text ("text", "wrap",
// "alignment", "font", "wrap_mode", "origin"), message ("messages": [text |
// null]), moment ("event", "count").
SequenceChunkKeyframe Keyframe(const Node& k, ManifestKeyForm form)
{
    // The form changes just two things here: the default index and the key that the text comes
    // from. The other fields are read in the same way for every form.
    k.ExpectObject({"frame", "length", "stretch", "disabled", "keys"});
    SequenceChunkKeyframe keyframe;
    keyframe.frame = Float(k.Get("frame"), 0);
    keyframe.length = Float(k.Get("length"), 0);
    keyframe.stretch = Bool(k.Get("stretch"), false) ? 1 : 0;
    keyframe.disabled = Bool(k.Get("disabled"), false) ? 1 : 0;
    keyframe.keys = List<SequenceChunkKey>(k.Get("keys"), [form](const Node& n) {
        // The fields of all forms are accepted in every key; one that does not belong to the form
        // is not refused.
        n.ExpectObject({"channel", "index", "sound", "emitter", "mode", "value", "colour", "curve_index", "curve",
                        "text", "wrap", "alignment", "font", "wrap_mode", "origin", "messages", "event", "count"});
        SequenceChunkKey key;
        key.channel = I32(n.Get("channel"));
        // In a key that refers to an asset, a missing index must not mean asset 0, so it becomes
        // -1.
        key.index = I32(n.Get("index"), form == ManifestKeyForm::Index ? -1 : 0);
        key.soundIndex = I32(n.Get("sound"), -1);
        key.emitterIndex = I32(n.Get("emitter"), -1);
        key.playbackMode = I32(n.Get("mode"));
        key.value = Float(n.Get("value"), 0);
        key.colour = U32(n.Get("colour"), 0xFFFFFFFFu);
        key.curveIndex = I32(n.Get("curve_index"), -1);
        // An embedded curve is marked as such; curve_index stays -1 unless it is given too.
        if (n.Has("curve")) {
            key.embedded = 1;
            key.curve = Curve(n.Get("curve"), false);
        }
        // A moment's event name is stored in the same field as the text of other keys.
        key.text = OptionalText(form == ManifestKeyForm::Moment ? n.Get("event") : n.Get("text"));
        key.wrap = Bool(n.Get("wrap"), false) ? 1 : 0;
        key.alignment = I32(n.Get("alignment"));
        key.fontIndex = I32(n.Get("font"), -1);
        key.wrapMode = I32(n.Get("wrap_mode"));
        key.origin = I32(n.Get("origin"));
        // A null message stays in the list as an empty optional and keeps its place.
        key.messages = List<std::optional<std::string>>(n.Get("messages"), OptionalText);
        // One event when a name is given, none otherwise, unless "count" says something else.
        key.momentCount = I32(n.Get("count"), key.text ? 1 : 0);
        return key;
    });
    return keyframe;
}

// Reads a track together with its child tracks, passing the same table of names down, so a link
// works across all levels.
SequenceChunkTrack Track(const Node& t, const TrackIds& ids)
{
    t.ExpectObject({"type", "name", "sub_type", "traits", "creation_only", "visible", "enabled", "link", "tags",
                    "curves", "tracks", "interpolation", "keyframes"});
    SequenceChunkTrack track;
    const std::string type = Text(t.Get("type"));
    ManifestKeyForm form = ManifestKeyForm::None;
    // KeyFormOf does not know where the type stands; the error is raised again with the path of
    // "type".
    try {
        form = KeyFormOf(type);
    } catch (const ManifestError&) {
        Fail(t.Get("type").path, "unknown track type \"" + type + "\"");
    }
    // The stored type name has this prefix: "RealTrack" becomes "GMRealTrack".
    track.typeName = "GM" + type;
    track.name = OptionalText(t.Get("name"));
    track.subType = I32(t.Get("sub_type"));
    track.traits = I32(t.Get("traits"));
    track.creationOnly = Bool(t.Get("creation_only"), false) ? 1 : 0;
    const Node link = t.Get("link");
    if (!link.IsNull()) {
        SequenceChunkTag tag;
        if (link.Type() == json_type_string) {
            const std::string target = Text(link);
            // Takes the first track of that name in numbering order; when several tracks share a
            // name, a link to a later one has to use its number.
            const auto found = std::find_if(ids.begin(), ids.end(), [&](const auto& e) { return e.first == target; });
            if (found == ids.end()) Fail(link.path, "no track is named \"" + target + "\"");
            tag.link = found->second;
        } else {
            // A number is taken as it stands, without asking whether such a track exists.
            tag.link = I32(link);
        }
        track.tags.push_back(tag);
    }
    // Only the unusual state is stored: a visible, enabled track gets no tag for either.
    if (!Bool(t.Get("visible"), true)) track.tags.push_back(SequenceChunkTag{1, 0});
    if (!Bool(t.Get("enabled"), true)) track.tags.push_back(SequenceChunkTag{2, 0});
    // Further tag kinds as they stand (the engine skips those it does not know).
    for (const int32_t kind : List<int32_t>(t.Get("tags"), [](const Node& n) { return I32(n); }))
        track.tags.push_back(SequenceChunkTag{kind, 0});
    // Curves that belong to the track itself are stored as resources under this type name, without
    // a name of their own.
    track.resources = List<SequenceChunkResource>(t.Get("curves"), [](const Node& c) {
        return SequenceChunkResource{std::string("QVAnimCurve"), Curve(c, false)};
    });
    track.children = List<SequenceChunkTrack>(t.Get("tracks"), [&ids](const Node& c) { return Track(c, ids); });
    track.interpolation = U32(t.Get("interpolation"));
    // Refused instead of dropped, because a track of this form has no way to store keys.
    if (form == ManifestKeyForm::None && t.Has("keyframes")) Fail(t.Get("keyframes").path, "this track has no keys");
    track.keyframes = List<SequenceChunkKeyframe>(t.Get("keyframes"), [form](const Node& k) { return Keyframe(k, form); });
    return track;
}

// A sequence: {"name", "loop_mode", "playback_speed", "playback_speed_type",
// "length", "x_origin", "y_origin", "volume", "messages": [keyframe],
// "tracks": [track], "bindings": [{"event", "function"}], "moments":
// [keyframe]}. A track: {"type" ("RealTrack" ...), "name", "sub_type",
// "traits", "creation_only", "visible", "enabled", "link" (a track's
// name or serial id), "tags": [other kinds], "curves": [{"channels"}],
// "tracks", "interpolation", "keyframes"}.
SequenceChunkSequence Sequence(const Node& s, const TrackIds& ids)
{
    // The whole sequence is read here, both for the "sequences" list and for the one inside a
    // sprite.
    s.ExpectObject({"name", "loop_mode", "playback_speed", "playback_speed_type", "length", "x_origin", "y_origin",
                    "volume", "messages", "tracks", "bindings", "moments"});
    SequenceChunkSequence sequence;
    sequence.name = OptionalText(s.Get("name"));
    sequence.loopmode = I32(s.Get("loop_mode"));
    // Without the key a sequence runs at 30, and its volume below is 1; the length defaults to 0.
    sequence.playbackSpeed = Float(s.Get("playback_speed"), 30);
    sequence.playbackSpeedType = I32(s.Get("playback_speed_type"));
    sequence.length = Float(s.Get("length"), 0);
    sequence.xorigin = I32(s.Get("x_origin"));
    sequence.yorigin = I32(s.Get("y_origin"));
    sequence.volume = Float(s.Get("volume"), 1);
    // Messages and moments are stored as keyframes as well, but their form is fixed here instead
    // of coming from a track type.
    sequence.messages = List<SequenceChunkKeyframe>(s.Get("messages"),
                                                    [](const Node& k) { return Keyframe(k, ManifestKeyForm::Message); });
    sequence.tracks = List<SequenceChunkTrack>(s.Get("tracks"), [&ids](const Node& t) { return Track(t, ids); });
    sequence.bindings = List<SequenceChunkBinding>(s.Get("bindings"), [](const Node& b) {
        b.ExpectObject({"event", "function"});
        return SequenceChunkBinding{I32(b.Get("event")), Text(b.Get("function"))};
    });
    sequence.moments = List<SequenceChunkKeyframe>(s.Get("moments"),
                                                   [](const Node& k) { return Keyframe(k, ManifestKeyForm::Moment); });
    return sequence;
}

// A null sequence keeps its index as an empty slot.
std::vector<std::optional<SequenceChunkSequence>> Sequences(const Node& node, const TrackIds& ids)
{
    return List<std::optional<SequenceChunkSequence>>(node, [&ids](const Node& s) -> std::optional<SequenceChunkSequence> {
        if (s.IsNull() || s.Type() == json_type_null) return std::nullopt;
        return Sequence(s, ids);
    });
}

// Null entries are not allowed here, unlike in most asset lists: ExpectObject refuses them.
std::vector<BackgroundChunkTileSet> TileSets(const Node& node)
{
    std::vector<BackgroundChunkTileSet> sets;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node t = node.At(i);
        t.ExpectObject({"name", "preload", "texture_entry", "version", "tile_width", "tile_height", "separator_x",
                        "separator_y", "border_x", "border_y", "columns", "frames_per_tile", "tile_count", "sprite",
                        "frame_length", "frames"});
        BackgroundChunkTileSet s;
        s.name = Text(t.Get("name"));
        s.preload = Bool(t.Get("preload"), false);
        s.textureEntry = I32(t.Get("texture_entry"), -1);
        s.version = static_cast<int32_t>(Integer(t.Get("version"), 1, 2, 2));
        s.tileWidth = I32(t.Get("tile_width"));
        s.tileHeight = I32(t.Get("tile_height"));
        s.horizontalSeparator = I32(t.Get("separator_x"));
        s.verticalSeparator = I32(t.Get("separator_y"));
        s.borderX = I32(t.Get("border_x"));
        s.borderY = I32(t.Get("border_y"));
        s.columns = I32(t.Get("columns"));
        // Tile count and frames per tile are limited, as their product decides how many entries
        // the frame table has.
        s.tileCount = static_cast<int32_t>(Integer(t.Get("tile_count"), 0, 1 << 19, 0));
        s.framesPerTile = static_cast<int32_t>(Integer(t.Get("frames_per_tile"), 0, 1 << 12, 1));
        s.sprite = I32(t.Get("sprite"), -1);
        s.frameLength = static_cast<uint64_t>(Integer(t.Get("frame_length"), 0, INT64_MAX, 0));
        if (t.Has("frames")) {
            s.frames = List<uint32_t>(t.Get("frames"), [](const Node& n) { return U32(n); });
        } else {
            // Each tile shows its own image, one frame after the other.
            for (int32_t tile = 0; tile < s.tileCount; ++tile) {
                // The table lists the frames of tile 0, then those of tile 1 and so on: 3 tiles
                // with 2 frames give 0, 0, 1, 1, 2, 2.
                for (int32_t f = 0; f < s.framesPerTile; ++f) s.frames.push_back(static_cast<uint32_t>(tile));
            }
        }
        // Version 1 is not held to this count. The product is made in size_t, so it does not
        // overflow 32 bits.
        if (s.version >= 2 && s.frames.size() != static_cast<size_t>(s.tileCount) * s.framesPerTile) {
            Fail(t.Get("frames").path, "expected tile_count x frames_per_tile entries");
        }
        sets.push_back(std::move(s));
    }
    return sets;
}

// A point without "speed" gets 100, and a path without "precision" gets 4.
std::vector<PathChunkPath> Paths(const Node& node)
{
    std::vector<PathChunkPath> paths;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node p = node.At(i);
        p.ExpectObject({"name", "kind", "closed", "precision", "points"});
        PathChunkPath path;
        path.name = Text(p.Get("name"));
        path.kind = static_cast<int32_t>(Integer(p.Get("kind"), 0, 1, 0));
        path.closed = Bool(p.Get("closed"), false);
        path.precision = static_cast<uint32_t>(Integer(p.Get("precision"), 0, 8, 4));
        path.points = List<PathChunkPoint>(p.Get("points"), [](const Node& n) {
            n.ExpectObject({"x", "y", "speed"});
            return PathChunkPoint{Float(n.Get("x"), 0), Float(n.Get("y"), 0), Float(n.Get("speed"), 100)};
        });
        paths.push_back(std::move(path));
    }
    return paths;
}

// Turns a layer's type name into its stored number. Types without a name here can be given by
// number, which is not checked.
int32_t LayerType(const Node& node)
{
    if (!node.IsNull() && node.Type() == json_type_string) {
        const std::string name = Text(node);
        if (name == "background") return 1;
        if (name == "instances") return 2;
        if (name == "assets") return 3;
        if (name == "tilemap") return 4;
        if (name == "effect") return 6;
        Fail(node.path, "unknown layer type \"" + name + "\"");
    }
    // A layer without a type is an instance layer.
    return I32(node, 2);
}

// Reads every section a layer may have, whatever its type: a list that does not suit the type is
// stored and not refused.
RoomChunkLayer Layer(const Node& l)
{
    l.ExpectObject({"name", "id", "type", "depth", "x", "y", "hspeed", "vspeed", "visible", "effect_enabled", "effect",
                    "background", "instances", "tiles", "sprites", "sequences", "particles", "texts", "tilemap"});
    RoomChunkLayer layer;
    layer.name = Text(l.Get("name"));
    layer.id = I32(l.Get("id"));
    layer.type = LayerType(l.Get("type"));
    layer.depth = I32(l.Get("depth"));
    layer.x = Float(l.Get("x"), 0);
    layer.y = Float(l.Get("y"), 0);
    layer.hspeed = Float(l.Get("hspeed"), 0);
    layer.vspeed = Float(l.Get("vspeed"), 0);
    layer.visible = Bool(l.Get("visible"), true);
    layer.effectEnabled = Bool(l.Get("effect_enabled"), true);
    const Node effect = l.Get("effect");
    if (!effect.IsNull()) {
        effect.ExpectObject({"type", "properties"});
        layer.effectType = Text(effect.Get("type"));
        layer.properties = List<RoomChunkFxProperty>(effect.Get("properties"), [](const Node& p) {
            p.ExpectObject({"type", "name", "value"});
            RoomChunkFxProperty property;
            property.type = static_cast<int32_t>(Integer(p.Get("type"), 0, 2, 0));
            property.name = Text(p.Get("name"));
            // Left unset when the key is absent; CheckWindLayers passes over values that are unset
            // or empty.
            if (p.Has("value")) property.value = Text(p.Get("value"));
            return property;
        });
    }
    const Node background = l.Get("background");
    if (!background.IsNull()) {
        background.ExpectObject({"visible", "foreground", "sprite", "htiled", "vtiled", "stretch", "colour",
                                 "image_index", "image_speed", "speed_type"});
        // A reference into the layer, so the lines below change the layer's own record and use its
        // defaults.
        RoomChunkBackground& b = layer.background;
        b.visible = Bool(background.Get("visible"), b.visible);
        b.foreground = Bool(background.Get("foreground"), b.foreground);
        b.sprite = I32(background.Get("sprite"), b.sprite);
        b.htiled = Bool(background.Get("htiled"), b.htiled);
        b.vtiled = Bool(background.Get("vtiled"), b.vtiled);
        b.stretch = Bool(background.Get("stretch"), b.stretch);
        b.colour = U32(background.Get("colour"), b.colour);
        b.imageIndex = Float(background.Get("image_index"), b.imageIndex);
        b.imageSpeed = Float(background.Get("image_speed"), b.imageSpeed);
        b.speedType = I32(background.Get("speed_type"), b.speedType);
    }
    // These are instance ids, matching "id" in the room's instance list, and are not compared with
    // that list here.
    layer.instances = List<int32_t>(l.Get("instances"), [](const Node& n) { return I32(n); });
    layer.tiles = List<RoomChunkTile>(l.Get("tiles"), [](const Node& n) {
        n.ExpectObject({"x", "y", "index", "left", "top", "width", "height", "depth", "id", "xscale", "yscale", "colour"});
        RoomChunkTile t;
        t.x = I32(n.Get("x"));
        t.y = I32(n.Get("y"));
        t.index = I32(n.Get("index"), t.index);
        t.left = I32(n.Get("left"));
        t.top = I32(n.Get("top"));
        t.width = I32(n.Get("width"));
        t.height = I32(n.Get("height"));
        t.depth = I32(n.Get("depth"));
        t.id = I32(n.Get("id"));
        t.xscale = Float(n.Get("xscale"), t.xscale);
        t.yscale = Float(n.Get("yscale"), t.yscale);
        t.colour = U32(n.Get("colour"), t.colour);
        return t;
    });
    // The same reader serves both lists; only the table that the index refers to differs.
    layer.sprites = List<RoomChunkSprite>(l.Get("sprites"), SpriteItem);
    layer.sequences = List<RoomChunkSprite>(l.Get("sequences"), SpriteItem);
    layer.particles = List<RoomChunkParticle>(l.Get("particles"), [](const Node& n) {
        n.ExpectObject({"name", "system", "asset", "x", "y", "xscale", "yscale", "colour", "angle"});
        RoomChunkParticle p;
        p.name = Text(n.Get("name"));
        p.system = I32(n.Get("system"), p.system);
        p.asset = I32(n.Get("asset"), p.asset);
        p.x = I32(n.Get("x"));
        p.y = I32(n.Get("y"));
        p.xscale = Float(n.Get("xscale"), p.xscale);
        p.yscale = Float(n.Get("yscale"), p.yscale);
        p.colour = U32(n.Get("colour"), p.colour);
        p.angle = Float(n.Get("angle"), p.angle);
        return p;
    });
    layer.texts = List<RoomChunkText>(l.Get("texts"), [](const Node& n) {
        n.ExpectObject({"name", "x", "y", "font", "xscale", "yscale", "angle", "colour", "xorigin", "yorigin", "text",
                        "alignment", "char_spacing", "line_spacing", "paragraph_spacing", "frame_width",
                        "frame_height", "wrap", "wrap_mode", "origin"});
        RoomChunkText t;
        t.name = Text(n.Get("name"));
        t.x = I32(n.Get("x"));
        t.y = I32(n.Get("y"));
        t.font = I32(n.Get("font"), t.font);
        t.xscale = Float(n.Get("xscale"), t.xscale);
        t.yscale = Float(n.Get("yscale"), t.yscale);
        t.angle = Float(n.Get("angle"), t.angle);
        t.colour = U32(n.Get("colour"), t.colour);
        t.xorigin = Float(n.Get("xorigin"), t.xorigin);
        t.yorigin = Float(n.Get("yorigin"), t.yorigin);
        t.text = Text(n.Get("text"));
        t.alignment = I32(n.Get("alignment"), t.alignment);
        t.charSpacing = Float(n.Get("char_spacing"), t.charSpacing);
        t.lineSpacing = Float(n.Get("line_spacing"), t.lineSpacing);
        t.paragraphSpacing = Float(n.Get("paragraph_spacing"), t.paragraphSpacing);
        t.frameWidth = Float(n.Get("frame_width"), t.frameWidth);
        t.frameHeight = Float(n.Get("frame_height"), t.frameHeight);
        t.wrap = Bool(n.Get("wrap"), t.wrap);
        t.wrapMode = I32(n.Get("wrap_mode"), t.wrapMode);
        t.origin = static_cast<int32_t>(Integer(n.Get("origin"), 0, 8, 0));
        return t;
    });
    const Node tilemap = l.Get("tilemap");
    if (!tilemap.IsNull()) {
        tilemap.ExpectObject({"tile_set", "width", "height", "cells"});
        layer.tileSet = I32(tilemap.Get("tile_set"), layer.tileSet);
        // Both sides are limited to 1048576.
        layer.width = static_cast<int32_t>(Integer(tilemap.Get("width"), 0, 1 << 20, 0));
        layer.height = static_cast<int32_t>(Integer(tilemap.Get("height"), 0, 1 << 20, 0));
        layer.cells = List<uint32_t>(tilemap.Get("cells"), [](const Node& n) { return U32(n); });
        // Multiplied in 64 bits, because two sides at their limit give 2 to the power of 40. A map
        // of 2 by 3 needs exactly 6 cells.
        if (static_cast<int64_t>(layer.cells.size()) != int64_t{layer.width} * layer.height) {
            Fail(tilemap.Get("cells").path, "expected width x height cells");
        }
    }
    return layer;
}

// By now ContentTables_Prepare has turned rooms given as files into inline objects, so one form is
// left to read.
std::vector<RoomChunkRoom> Rooms(const Node& node, const std::vector<std::string>& objectNames)
{
    std::vector<RoomChunkRoom> rooms;
    const size_t count = node.ArrayLength();
    for (size_t i = 0; i < count; ++i) {
        const Node r = node.At(i);
        RoomChunkRoom room;
        if (r.IsNull()) {
            // An empty room keeps its index, which room_order and other lists use.
            room.present = false;
            rooms.push_back(room);
            continue;
        }
        r.ExpectObject({"name", "caption", "width", "height", "speed", "persistent", "creation_code", "views_enabled",
                        "clear_viewport", "keep_display_buffer", "version", "views", "instances", "creation_order",
                        "sequences", "physics", "layers"});
        room.name = Text(r.Get("name"));
        room.caption = Text(r.Get("caption"));
        room.width = U32(r.Get("width"), room.width);
        room.height = U32(r.Get("height"), room.height);
        room.speed = U32(r.Get("speed"), room.speed);
        room.persistent = Bool(r.Get("persistent"), false);
        room.creationCode = static_cast<int32_t>(Integer(r.Get("creation_code"), -1, INT32_MAX, -1));
        // Three switches share one number, 1, 2 and 4: views_enabled with keep_display_buffer
        // gives 5.
        room.flags = static_cast<uint16_t>((Bool(r.Get("views_enabled"), false) ? 1 : 0) |
                                           (Bool(r.Get("clear_viewport"), false) ? 2 : 0) |
                                           (Bool(r.Get("keep_display_buffer"), false) ? 4 : 0));
        room.version = static_cast<int16_t>(Integer(r.Get("version"), 1, 4, room.version));
        const Node views = r.Get("views");
        // Tested on its own, as List accepts any length.
        if (!views.IsNull() && views.ArrayLength() > 8) Fail(views.path, "at most 8 views");
        room.views = List<RoomChunkView>(views, [](const Node& n) {
            n.ExpectObject({"visible", "xview", "yview", "wview", "hview", "xport", "yport", "wport", "hport",
                            "hborder", "vborder", "hspeed", "vspeed", "object"});
            RoomChunkView v;
            v.enabled = Bool(n.Get("visible"), v.enabled);
            v.xview = I32(n.Get("xview"), v.xview);
            v.yview = I32(n.Get("yview"), v.yview);
            v.wview = I32(n.Get("wview"), v.wview);
            v.hview = I32(n.Get("hview"), v.hview);
            v.xport = I32(n.Get("xport"), v.xport);
            v.yport = I32(n.Get("yport"), v.yport);
            v.wport = I32(n.Get("wport"), v.wport);
            v.hport = I32(n.Get("hport"), v.hport);
            v.hborder = I32(n.Get("hborder"), v.hborder);
            v.vborder = I32(n.Get("vborder"), v.vborder);
            v.hspeed = I32(n.Get("hspeed"), v.hspeed);
            v.vspeed = I32(n.Get("vspeed"), v.vspeed);
            v.object = I32(n.Get("object"), v.object);
            return v;
        });
        room.instances = List<RoomChunkInstance>(r.Get("instances"), [&](const Node& n) {
            n.ExpectObject({"x", "y", "object", "id", "creation_code", "xscale", "yscale", "image_speed",
                            "image_index", "colour", "angle", "pre_creation_code"});
            RoomChunkInstance inst;
            inst.x = I32(n.Get("x"));
            inst.y = I32(n.Get("y"));
            // The object may be given by name, which stays right when objects are moved in their
            // list.
            inst.objectIndex = ObjectRef(n.Get("object"), objectNames, 0);
            inst.id = I32(n.Get("id"));
            inst.creationCode = static_cast<int32_t>(Integer(n.Get("creation_code"), -1, INT32_MAX, -1));
            inst.xscale = Float(n.Get("xscale"), inst.xscale);
            inst.yscale = Float(n.Get("yscale"), inst.yscale);
            inst.imageSpeed = Float(n.Get("image_speed"), inst.imageSpeed);
            inst.imageIndex = I32(n.Get("image_index"), inst.imageIndex);
            inst.colour = U32(n.Get("colour"), inst.colour);
            inst.angle = Float(n.Get("angle"), inst.angle);
            inst.preCreationCode = static_cast<int32_t>(Integer(n.Get("pre_creation_code"), -1, INT32_MAX, -1));
            return inst;
        });
        // The game's first room creates its instances in the order this list
        // gives, and only those it names: without a list of its own a room
        // takes the order of its instance records, so none is left uncreated.
        if (r.Get("creation_order").IsNull()) {
            for (const RoomChunkInstance& inst : room.instances) room.creationOrder.push_back(inst.id);
        } else {
            // A list in the manifest is used as it stands, even an empty one; whether it names all
            // instances is not checked.
            room.creationOrder = List<int32_t>(r.Get("creation_order"), [](const Node& n) { return I32(n); });
        }
        room.sequences = List<int32_t>(r.Get("sequences"), [](const Node& n) { return I32(n); });
        const Node physics = r.Get("physics");
        if (!physics.IsNull()) {
            physics.ExpectObject({"gravity_x", "gravity_y", "pixels_to_metres"});
            // The section itself turns physics on for the room, also when it is empty.
            room.physics = true;
            room.gravityX = Float(physics.Get("gravity_x"), room.gravityX);
            room.gravityY = Float(physics.Get("gravity_y"), room.gravityY);
            room.pixToMeters = Float(physics.Get("pixels_to_metres"), room.pixToMeters);
        }
        room.layers = List<RoomChunkLayer>(r.Get("layers"), Layer);
        rooms.push_back(std::move(room));
    }
    return rooms;
}

// Owns a parsed document.
struct Document {
    // Everything that Node points at hangs on this root. The readers copy what they keep, so the
    // finished project does not need it.
    json_object* root = nullptr;
    // Frees the tree on every way out of Manifest_Parse, also when a reader throws;
    // json_object_put accepts the null of a failed parse.
    ~Document() { json_object_put(root); }
};

} // namespace

// The stored values of a windblown-particles layer that the effect cannot
// use: a colour that is not four bytes ("#" and eight hex digits) and a
// particle sprite that names no sprite.
static void CheckWindLayers(const GameDataProject& project)
{
    // Without rooms there are no layers to look at.
    if (!project.rooms) return;
    // Stays empty when the manifest has no sprites, and then any sprite name in such a layer is
    // refused.
    std::set<std::string> sprites;
    if (project.sprites) {
        for (const auto& sprite : *project.sprites) {
            if (sprite) sprites.insert(sprite->name);
        }
    }
    for (const RoomChunkRoom& room : *project.rooms) {
        for (const RoomChunkLayer& layer : room.layers) {
            // Layers with other effects are left alone, since the rules below hold for this
            // effect's properties only.
            if (layer.effectType != "_effect_windblown_particles") continue;
            const std::string where = "room \"" + room.name + "\" layer \"" + layer.name + "\"";
            for (const RoomChunkFxProperty& p : layer.properties) {
                // An absent or empty value is accepted and left to the effect.
                if (!p.value || p.value->empty()) continue;
                const std::string& value = *p.value;
                if (p.type == 1) {
                    // Exactly nine characters: "#FF00FF00" passes, "#00FF00" is too short. The
                    // loop stops at the first character that is not a hexadecimal digit.
                    bool four = value.size() == 9 && value[0] == '#';
                    for (size_t i = 1; four && i < value.size(); ++i) {
                        four = std::isxdigit(static_cast<unsigned char>(value[i])) != 0;
                    }
                    if (!four) {
                        Fail(where, "the colour \"" + p.name + "\" is not four numbers (#AABBGGRR): \"" + value + "\"");
                    }
                } else if (p.type == 2 && p.name == "param_sprite" && sprites.count(value) == 0) {
                    // Goes out with a room and layer name instead of a manifest path, because the
                    // check runs on the finished project.
                    Fail(where, "\"" + p.name + "\" names no sprite: \"" + value + "\"");
                }
            }
        }
    }
}

// Does the work for a manifest text already in memory; folder is the base for relative file names.
// On failure it returns false, leaves out as it was and writes the reason when error is not null.
bool Manifest_Parse(const std::string& text, const std::string& folder, GameDataProject* out, std::string* error,
                    const ManifestOptions& options)
{
    Document document;
    json_tokener* tokener = json_tokener_new();
    if (tokener == nullptr) {
        if (error != nullptr) *error = "manifest: out of memory";
        return false;
    }
    // Strict mode makes json-c refuse forms that its default parser lets through.
    json_tokener_set_flags(tokener, JSON_TOKENER_STRICT);
    document.root = json_tokener_parse_ex(tokener, text.c_str(), static_cast<int>(text.size()));
    const json_tokener_error status = json_tokener_get_error(tokener);
    // Must be read before the tokener is freed; it tells how far the parser came.
    const size_t end = json_tokener_get_parse_end(tokener);
    json_tokener_free(tokener);
    if (status != json_tokener_success || document.root == nullptr || text.size() > INT32_MAX) {
        size_t line = 1;
        for (size_t i = 0; i < end && i < text.size(); ++i) line += text[i] == '\n' ? 1 : 0;
        if (error != nullptr) {
            *error = "manifest line " + std::to_string(line) + ": " +
                     (status == json_tokener_success ? std::string("incomplete JSON")
                                                     : std::string(json_tokener_error_desc(status)));
        }
        return false;
    }
    ContentOrigins origins;
    std::string refusal;
    // Must run before the keys are checked, as it removes "include" and "fixed", which are not in
    // the list of known keys. It also fills origins, used for errors further down.
    if (!ContentTables_Prepare(document.root, folder, options.assetFolders, &origins, &refusal)) {
        if (error != nullptr) *error = refusal;
        return false;
    }
    // Changes the tree as well, so it too has to come before the readers.
    if (!CodeFragment_Apply(document.root, options.codeFragment, error)) return false;
    try {
        // The path of the root is empty, which makes top-level keys appear in errors without a
        // prefix.
        const Node root{document.root, ""};
        root.ExpectObject({"general", "options", "extensions", "tilesets", "paths", "audio_groups", "sounds", "scripts",
                           "global_init", "code", "game_end", "timelines", "objects", "rooms", "tags", "variables", "functions",
                           "texture_entries", "textures", "sprites", "sprite_page_format", "strings", "texture_groups",
                           "embedded_images", "shaders", "effects", "curves", "sequences", "fonts", "ui_layers",
                           "particle_emitters", "particle_systems"});
        // Filled here and moved to the caller at the very end, so a refusal halfway leaves no
        // half-read project behind.
        GameDataProject project;
        // The one key that is required; the others are read only when present, and their tables
        // stay unset otherwise.
        if (!root.Has("general")) Fail("general", "missing");
        project.general = General(root.Get("general"));
        if (root.Has("options")) project.options = Options(root.Get("options"));
        if (root.Has("extensions")) project.extensions = Extensions(root.Get("extensions"));
        if (root.Has("tilesets")) project.tileSets = TileSets(root.Get("tilesets"));
        if (root.Has("paths")) project.paths = Paths(root.Get("paths"));
        // Before the sounds, which check their group numbers against this list and would otherwise
        // start a default one.
        if (root.Has("audio_groups")) project.audioGroups = AudioGroups(root.Get("audio_groups"));
        if (root.Has("sounds")) Sounds(root.Get("sounds"), folder, &project);
        if (root.Has("scripts")) project.scripts = Scripts(root.Get("scripts"));
        if (root.Has("global_init")) project.globalInit = CodeIndices(root.Get("global_init"));
        if (root.Has("game_end")) project.gameEnd = CodeIndices(root.Get("game_end"));
        // Gathers the variable and function references of all code entries given as assembler
        // text, until the tables they belong to have been read.
        VMAsmProgram references;
        // Needs the version from "general", because bytecode below version 15 is assembled to the
        // older opcodes.
        if (root.Has("code")) project.code = Code(root.Get("code"), folder, project.general.version, &references);
        if (root.Has("timelines")) project.timelines = Timelines(root.Get("timelines"));
        // Empty when there are no objects; a reference by name is then refused, while one by
        // number still works.
        const std::vector<std::string> objectNames = ObjectNames(root.Get("objects"));
        if (root.Has("objects")) project.objects = Objects(root.Get("objects"), objectNames);
        if (root.Has("rooms")) project.rooms = Rooms(root.Get("rooms"), objectNames);
        if (root.Has("tags")) project.tags = Tags(root.Get("tags"));
        if (root.Has("ui_layers")) project.uiLayers = UILayers(root.Get("ui_layers"));
        // One table for the sequences here and those inside sprites further down, so both agree on
        // the numbers.
        const TrackIds trackIds = TrackIdsOf(root);
        if (root.Has("curves")) project.curves = Curves(root.Get("curves"));
        if (root.Has("sequences")) project.sequences = Sequences(root.Get("sequences"), trackIds);
        if (root.Has("particle_emitters")) project.particleEmitters = ParticleEmitters(root.Get("particle_emitters"));
        if (root.Has("particle_systems")) {
            // The systems come after the emitters because their indices are checked against this
            // count.
            const size_t emitters = project.particleEmitters ? project.particleEmitters->size() : 0;
            project.particleSystems = ParticleSystems(root.Get("particle_systems"), emitters);
        }
        if (root.Has("variables")) project.variables = Variables(root.Get("variables"));
        if (root.Has("functions")) project.functions = Functions(root.Get("functions"));
        // Entries and pages of the manifest must be stored before sprites and fonts run: these
        // append to the tables, and an assignment afterwards would wipe out what they added.
        if (root.Has("texture_entries")) project.texturePageEntries = TextureEntries(root.Get("texture_entries"));
        if (root.Has("textures")) project.textures = Textures(root.Get("textures"), folder);
        if (root.Has("texture_groups")) project.textureGroups = TextureGroups(root.Get("texture_groups"));
        if (root.Has("embedded_images")) project.embeddedImages = EmbeddedImages(root.Get("embedded_images"));
        if (root.Has("shaders")) project.shaders = Shaders(root.Get("shaders"), folder);
        if (root.Has("effects")) project.effects = Effects(root.Get("effects"));
        // Sprites come before fonts, so the sprite page follows the manifest's own pages and the
        // font pages follow that. Changing the order would change the page and entry numbers.
        if (root.Has("sprites")) Sprites(root.Get("sprites"), root.Get("sprite_page_format"), folder, trackIds, &project);
        if (root.Has("fonts")) Fonts(root.Get("fonts"), folder, &project);
        // Needs both the rooms and the sprites in the project.
        CheckWindLayers(project);
        // Comes after "variables" and "functions" were read, as it works on the tables they
        // filled.
        VMAsm_AddReferences(references.variables, references.functions, &project);
        if (root.Has("strings")) {
            const Node list = root.Get("strings");
            const size_t count = list.ArrayLength();
            for (size_t i = 0; i < count; ++i) project.strings.push_back(Text(list.At(i)));
        }
        *out = std::move(project);
        return true;
    } catch (const ManifestError& e) {
        // Adds the file that gave the key, so an error in an included table names that table and
        // not the manifest.
        if (error != nullptr) *error = ContentTables_Locate(origins, e.what());
        return false;
    }
}

// Accepts the manifest file or the folder that holds it, reads the text and passes it on to
// Manifest_Parse.
bool Manifest_Load(const std::string& path, GameDataProject* out, std::string* error, const ManifestOptions& options)
{
    std::string file = path;
    struct stat info {};
    // When the path does not exist it is left as it is, and opening it below gives the error.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) file = path + "/manifest.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot open the manifest \"" + file + "\"";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const size_t slash = file.rfind('/');
    // Relative asset names start from here: "game/manifest.json" gives "game", a bare
    // "manifest.json" gives ".", and for "/manifest.json" the slash itself is kept so that the
    // folder is not empty.
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    // An error that already begins with the folder names its file; any other gets the manifest's
    // file name in front.
    if (!Manifest_Parse(text.str(), folder, out, error, options)) {
        // An error of an included file or a room file names that file.
        if (error != nullptr && error->rfind(folder + "/", 0) != 0) *error = file + ": " + *error;
        return false;
    }
    return true;
}
