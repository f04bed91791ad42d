// The controller mapping database: parsing, lookup, text output and the
// mapped value of one input.

#include "engine/Files/IO/Gamepad_Mapping.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "engine/Files/Code/Error/Console.h"
#include "engine/Files/IO/Gamepad_Class.h"
#include "engine/Files/IO/LoadSave.h"
#include "engine/Files/Support/Support_Various.h"
#include "engine/Files/Window/OS_Info.h"
#include "engine/Platform/MemoryManager.h"

namespace {

// Parses controller mapping lines into records, keeps them in a linked list and uses a record to
// turn raw axes, buttons and hats into the value of one standard input. Text reaches ParseLine
// through the table, file and environment loaders, and GamepadMapping_Link puts the result at
// Head, so a search from Head meets the newest record first. A pad either borrows a linked record
// or owns an unlinked one, and inDatabase tells the two apart. The position of a key in KeyNames
// is also its index in a record's entries and the input number callers pass, so the three must
// stay in step.
constexpr const char* KeyNames[GamepadInput_Count] = {
    "a",          "b",          "x",         "y",       "leftshoulder", "rightshoulder", "lefttrigger",
    "righttrigger", "guide",    "start",     "leftstick", "rightstick", "dpup",          "dpdown",
    "dpleft",     "dpright",    "leftx",     "+leftx",  "-leftx",       "lefty",         "+lefty",
    "-lefty",     "rightx",     "+rightx",   "-rightx", "righty",       "+righty",       "-righty",
    "back",       "misc1",      "misc2",     "misc3",   "misc4",        "paddle1",       "paddle2",
    "paddle3",    "paddle4",    "touchpad",  "misc5",   "misc6",
};

GamepadMapping* Head = nullptr;
bool Loaded = false;

// The sign is part of the key text, so "+leftx" gives 17 and "leftx" gives 16. An unknown key
// gives -1, which ParseLine skips without a message.
int32_t FindKey(const char* key)
{
    for (int32_t i = 0; i < GamepadInput_Count; ++i) {
        if (strcasecmp(KeyNames[i], key) == 0) return i;
    }
    return -1;
}

// Text that matches none of the names counts as Windows. That differs from a line with no platform
// field, which keeps the running system's number from the constructor.
int32_t PlatformOf(const char* value)
{
    if (strcasecmp(value, "windows") == 0) return GamepadPlatform_Windows;
    if (strcasecmp(value, "mac os x") == 0) return GamepadPlatform_MacOS;
    if (strcasecmp(value, "linux") == 0) return GamepadPlatform_Linux;
    if (strcasecmp(value, "android") == 0) return GamepadPlatform_Android;
    return GamepadPlatform_Windows;
}

// The spellings are ones PlatformOf reads back without regard to case, so written text parses to
// the same platform. Numbers outside the list are written as Windows.
const char* PlatformName(int32_t platform)
{
    switch (platform) {
    case GamepadPlatform_MacOS: return "Mac OS X";
    case GamepadPlatform_Android: return "android";
    case GamepadPlatform_Linux: return "linux";
    default: return "Windows";
    }
}

// Reads the decimal digits at *p into *out and moves past them. False when
// there is no digit or the number does not fit an int32 (a line from a file
// must not overflow).
bool ReadNumber(const char** p, int32_t* out, int32_t* digits)
{
    int64_t value = 0;
    int32_t count = 0;
    const char* s = *p;
    while (*s >= '0' && *s <= '9') {
        value = value * 10 + (*s - '0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the
        // digits run. "2147483648" fails on its last digit, and neither *p nor *out has changed by
        // then.
        if (value > INT32_MAX) return false;
        ++s;
        ++count;
    }
    if (count == 0) return false;
    *out = static_cast<int32_t>(value);
    *p = s;
    // Leading zeros count as digits, so "a02~" has two and its "~" is not taken as inversion.
    if (digits != nullptr) *digits = count;
    return true;
}

// One "key:value" value into an entry; a value that cannot be read leaves
// the entry as it was.
void ParseValue(const char* value, GamepadMappingEntry* entry)
{
    // The value is built in a local entry and copied at the end, so a failure half way, as in
    // "h0." with no mask, cannot leave a mixed entry. For "+a2~" the result is axis 2 with flags 1
    // | 4 = 5.
    GamepadMappingEntry parsed;
    const char* p = value;
    if (*p == '+') {
        parsed.flags = GamepadEntry_PositiveHalf;
        ++p;
    } else if (*p == '-') {
        parsed.flags = GamepadEntry_NegativeHalf;
        ++p;
    }
    const char letter = *p;
    // The pointer must not step past the terminator when the value is just a sign; such a value
    // falls to the default case and fails.
    if (letter != '\0') ++p;
    int32_t digits = 0;
    bool ok = false;
    switch (letter) {
    case 'a':
        parsed.type = GamepadEntry_Axis;
        ok = ReadNumber(&p, &parsed.index, &digits);
        // The inversion mark counts only right after a one-digit axis.
        if (ok && digits == 1 && *p == '~') parsed.flags |= GamepadEntry_Inverted;
        break;
    case 'b':
        parsed.type = GamepadEntry_Button;
        ok = ReadNumber(&p, &parsed.index, nullptr);
        break;
    case 'h':
        parsed.type = GamepadEntry_Hat;
        ok = ReadNumber(&p, &parsed.index, nullptr) && *p == '.';
        if (ok) {
            ++p;
            // The number after the dot is a bit mask, not a bit position: "h0.4" tests the bit
            // worth 4, and "h0.3" would answer to either of the two lowest bits.
            ok = ReadNumber(&p, &parsed.hatMask, nullptr);
        }
        break;
    default: break;
    }
    if (!ok) {
        DebugConsole.Output("Unable to parse gamepad mapping value - %s", value);
        return;
    }
    *entry = parsed;
}

// Parses one line; null when it holds no GUID and name.
GamepadMapping* ParseLine(const char* text)
{
    // Splits at the first two commas for GUID and name, then walks the "key:value" fields. The
    // GUID text is not checked, so a row such as "xinput,..." parses, though its GUID can't equal
    // the 32 digits GamepadMapping_Find looks for. The caller owns the new record.
    if (text == nullptr) return nullptr;
    const std::string line(text);
    const size_t first = line.find(',');
    if (first == std::string::npos) return nullptr;
    const size_t second = line.find(',', first + 1);
    if (second == std::string::npos) return nullptr;

    auto* mapping = new GamepadMapping(line.substr(0, first).c_str(), line.substr(first + 1, second - first - 1).c_str());
    size_t start = second + 1;
    while (true) {
        // Without a further comma find gives npos, and the minimum turns that into the end of the
        // line, so the last field needs no trailing comma.
        const size_t end = std::min(line.find(',', start), line.size());
        const std::string field = line.substr(start, end - start);
        const size_t colon = field.find(':');
        // A field without a colon (also the empty one after a trailing
        // comma) ends the line; what came before stays.
        if (colon == std::string::npos) break;
        const std::string key = field.substr(0, colon);
        const std::string value = field.substr(colon + 1);
        if (strcasecmp(key.c_str(), "platform") == 0) {
            mapping->platform = PlatformOf(value.c_str());
        } else if (!value.empty()) {
            const int32_t input = FindKey(key.c_str());
            // When a key occurs twice, the later value that can be read replaces the earlier one.
            if (input >= 0) ParseValue(value.c_str(), &mapping->entries[input]);
        }
        if (end >= line.size()) break;
        start = end + 1;
    }
    return mapping;
}

// Adds a line to the database; false (with the message) when it is no mapping.
bool AddLine(const char* line)
{
    GamepadMapping* mapping = ParseLine(line);
    if (mapping == nullptr) {
        OutputConsole.Output("Unable to parse mapping string - %s\n", line);
        return false;
    }
    GamepadMapping_Link(mapping);
    return true;
}

// How a key bends its value: a stick key covers both directions, a "-" key counts downwards, and
// the rest, including the "+" keys, count upwards.
enum class KeyShape { Stick, Negative, Positive };

// The numbers are positions in KeyNames: 16, 19, 22 and 25 are leftx, lefty, rightx and righty,
// each followed by its "+" key and then its "-" key. Reordering the names means changing these
// cases too.
KeyShape ShapeOf(int32_t key)
{
    switch (key) {
    case 16: case 19: case 22: case 25: return KeyShape::Stick;
    case 18: case 21: case 24: case 27: return KeyShape::Negative;
    default: return KeyShape::Positive;
    }
}

// What one entry adds to its input; false when it adds nothing. An entry
// reads an activation 0..1 (a half axis reads 0 at the centre and 1 at the
// end of its half); a "-" key pushes that towards -1, a stick key spans -1..1.
bool Contribution(const GamepadMappingEntry& e, KeyShape shape, const float* axes, int32_t axisCount,
                  const float* buttons, int32_t buttonCount, const int32_t* hats, int32_t hatCount, float* out)
{
    float activation = 0.0f;
    switch (e.type) {
    case GamepadEntry_Button:
        if (e.index < 0 || e.index >= buttonCount) return false;
        activation = buttons[e.index];
        break;
    case GamepadEntry_Hat:
        if (e.index < 0 || e.index >= hatCount) return false;
        // A mask of several bits is satisfied by any one of them, so a diagonal hat position can
        // drive two directions at once.
        activation = (hats[e.index] & e.hatMask) != 0 ? 1.0f : 0.0f;
        break;
    case GamepadEntry_Axis: {
        if (e.index < 0 || e.index >= axisCount) return false;
        float g = axes[e.index];
        // Inversion comes before the half test, so an inverted half axis answers to the opposite
        // raw direction.
        if ((e.flags & GamepadEntry_Inverted) != 0) g = -g;
        if ((e.flags & (GamepadEntry_PositiveHalf | GamepadEntry_NegativeHalf)) != 0) {
            // The test is written as a negated comparison so that NaN fails it as well. For "-a1",
            // a raw -0.75 passes and gives 0.75 on an upward key such as dpup, while a raw 0.5
            // adds nothing.
            if ((e.flags & GamepadEntry_PositiveHalf) != 0 ? !(g >= 0.0f) : !(g <= 0.0f)) return false;
            *out = shape == KeyShape::Stick ? g : shape == KeyShape::Negative ? -std::fabs(g) : std::fabs(g);
            return true;
        }
        if (!(g >= -1.0f && g <= 1.0f)) return false;
        // A full axis maps -1..1 onto 0..1, so a trigger axis resting at -1 reads 0 and its middle
        // reads 0.5. Values outside the range, and NaN, were turned away above.
        activation = (g + 1.0f) / 2.0f;
        break;
    }
    default:
        OutputConsole.Output("Unhandled pEntry->type (%d) in getMappedPadValueForMappingInput()\n", e.type);
        return false;
    }
    *out = shape == KeyShape::Stick ? -1.0f + 2.0f * activation : shape == KeyShape::Negative ? -activation : activation;
    return true;
}

// Clears the flags before looking at the mapping, so a null mapping leaves them all 0. Entries
// whose index lies outside the array are passed over.
void Mark(const GamepadMapping* mapping, int32_t type, uint8_t* flags, int32_t length)
{
    if (flags == nullptr || length <= 0) return;
    std::memset(flags, 0, static_cast<size_t>(length));
    if (mapping == nullptr) return;
    for (const GamepadMappingEntry& e : mapping->entries) {
        if (e.type == type && e.index >= 0 && e.index < length) flags[e.index] = 1;
    }
}

} // namespace

// Null texts become empty strings. The platform starts as the running system's, which is what a
// line without a platform field keeps.
GamepadMapping::GamepadMapping(const char* guidText, const char* nameText)
    : guid(guidText != nullptr ? guidText : ""), name(nameText != nullptr ? nameText : ""), platform(OS_GetType())
{
}

const char* GamepadMapping_KeyName(int32_t input)
{
    return input >= 0 && input < GamepadInput_Count ? KeyNames[input] : nullptr;
}

GamepadMapping* GamepadMapping_AddString(const char* text) { return ParseLine(text); }

// Works from the given length and needs no terminator. A run of CR and LF is skipped as one break,
// so CRLF files give no empty lines. The result counts the lines that were linked.
int32_t GamepadMapping_AddText(const char* buffer, size_t length)
{
    if (buffer == nullptr) return 0;
    int32_t added = 0;
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && buffer[end] != '\r' && buffer[end] != '\n') ++end;
        const std::string line(buffer + start, end - start);
        if (!line.empty() && line[0] != '#' && AddLine(line.c_str())) ++added;
        start = end;
        while (start < length && (buffer[start] == '\r' || buffer[start] == '\n')) ++start;
    }
    return added;
}

// The row list must end in a null pointer, which is what stops the loop; a null list adds nothing.
int32_t GamepadMapping_AddTable(const char* const* lines)
{
    int32_t added = 0;
    for (; lines != nullptr && *lines != nullptr; ++lines) {
        if (AddLine(*lines)) ++added;
    }
    return added;
}

int32_t GamepadMapping_AddFile(const char* name)
{
    if (name == nullptr || name[0] == '\0') return 0;
    int32_t size = 0;
    // A file in the save area replaces the bundled one entirely; the two are not merged.
    char* text = LoadSave_SaveFileExists(name) ? LoadSave_ReadSaveFile(name, &size) : LoadSave_ReadBundleFile(name, &size);
    if (text == nullptr) return 0;
    const int32_t added = GamepadMapping_AddText(text, static_cast<size_t>(std::max(0, size)));
    // The parsed records hold their own strings, so the file's text can go at once.
    MemoryManager_Free(text);
    return added;
}

// Null is ignored, which lets a failed parse be passed straight in. A record must be linked just
// once: linking it again would overwrite its next pointer and break the list.
void GamepadMapping_Link(GamepadMapping* mapping)
{
    if (mapping == nullptr) return;
    mapping->inDatabase = true;
    mapping->next = Head;
    Head = mapping;
}

std::string GamepadMapping_GuidText(const uint8_t guid[16])
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (int i = 0; i < 16; ++i) {
        // The high half of the byte comes first, so 0x3F is written "3f".
        text.push_back(Hex[guid[i] >> 4]);
        text.push_back(Hex[guid[i] & 0x0F]);
    }
    return text;
}

GamepadMapping* GamepadMapping_Find(const uint8_t guid[16])
{
    const std::string text = GamepadMapping_GuidText(guid);
    const int32_t platform = OS_GetType();
    // The first match is the newest because records are linked at the front. A record for another
    // platform is skipped even when its GUID matches.
    for (GamepadMapping* m = Head; m != nullptr; m = m->next) {
        if (m->platform == platform && strcasecmp(m->guid.c_str(), text.c_str()) == 0) return m;
    }
    return nullptr;
}

GamepadMapping* GamepadMapping_Head() { return Head; }

std::string GamepadMapping_ToString(const GamepadMapping& mapping)
{
    // Writes the form ParseLine reads. Each field ends in a comma, and the empty field after the
    // last one stops the parser.
    std::string text = mapping.guid + "," + mapping.name + ",platform:" + PlatformName(mapping.platform) + ",";
    for (int32_t i = 0; i < GamepadInput_Count; ++i) {
        const GamepadMappingEntry& e = mapping.entries[i];
        if (e.type == GamepadEntry_None) continue;
        text += KeyNames[i];
        text += ':';
        if ((e.flags & GamepadEntry_PositiveHalf) != 0) {
            text += '+';
        } else if ((e.flags & GamepadEntry_NegativeHalf) != 0) {
            text += '-';
        }
        switch (e.type) {
        case GamepadEntry_Axis:
            text += 'a' + std::to_string(e.index);
            if ((e.flags & GamepadEntry_Inverted) != 0) text += '~';
            break;
        case GamepadEntry_Button: text += 'b' + std::to_string(e.index); break;
        case GamepadEntry_Hat: text += 'h' + std::to_string(e.index) + '.' + std::to_string(e.hatMask); break;
        default: break;
        }
        text += ',';
    }
    return text;
}

// Sums what the entries for an input add, then limits the total. A missing mapping or an input
// outside the list reads 0.
float getMappedPadValueForMappingInput(const GamepadMapping* mapping, int32_t input, const float* axes,
                                       int32_t axisCount, const float* buttons, int32_t buttonCount,
                                       const int32_t* hats, int32_t hatCount)
{
    if (mapping == nullptr || input < 0 || input >= GamepadInput_Count) return 0.0f;
    int32_t keys[3] = {input, -1, -1};
    const bool stick = ShapeOf(input) == KeyShape::Stick;
    if (stick) {
        // A stick input gathers three keys, for example 17, 18 and 16 for leftx. With buttons on
        // "+leftx" and "-leftx", holding both gives 1 - 1 = 0.
        keys[0] = input + 1; // "+" key
        keys[1] = input + 2; // "-" key
        keys[2] = input;
    }
    float sum = 0.0f;
    for (const int32_t key : keys) {
        if (key < 0) continue;
        float add = 0.0f;
        // An unset entry is skipped here because Contribution logs any type it does not handle.
        if (mapping->entries[key].type == GamepadEntry_None) continue;
        if (Contribution(mapping->entries[key], ShapeOf(key), axes, axisCount, buttons, buttonCount, hats, hatCount,
                         &add)) {
            sum += add;
        }
    }
    // Several entries may push the same way, so a sum such as 1 + 0.5 is brought back to 1.
    return stick ? std::clamp(sum, -1.0f, 1.0f) : std::clamp(sum, 0.0f, 1.0f);
}

void GamepadMapping_MarkAxes(const GamepadMapping* mapping, uint8_t* flags, int32_t length)
{
    Mark(mapping, GamepadEntry_Axis, flags, length);
}

void GamepadMapping_MarkButtons(const GamepadMapping* mapping, uint8_t* flags, int32_t length)
{
    Mark(mapping, GamepadEntry_Button, flags, length);
}

// The load order sets the priority, since later records are found first. The environment text is
// parsed as one mapping, and text that is no mapping is dropped without a message.
void GamepadMapping_LoadDatabase()
{
    if (Loaded) return;
    Loaded = true;
    GamepadMapping_AddTable(GamepadMapping_BuiltInTable());
    GamepadMapping_AddFile("gamecontrollerdb.txt");
    char* environment = Env_GetUTF8("SDL_GAMECONTROLLERCONFIG");
    if (environment != nullptr) {
        GamepadMapping_Link(GamepadMapping_AddString(environment));
        MemoryManager_Free(environment);
    }
}

// Pads that borrow a linked record must let go of it first, because ReleaseMapping reads
// inDatabase through the pointer.
void GamepadMapping_FreeAll()
{
    while (Head != nullptr) {
        // The link is read before the record holding it is deleted.
        GamepadMapping* next = Head->next;
        delete Head;
        Head = next;
    }
    Loaded = false;
}

// ---- the pad's mapping --------------------------------------------------------------

void CGamepadDevice::ReleaseMapping()
{
    // A linked record belongs to the database and may serve other pads, so only an unlinked one,
    // made by TestMapping, is deleted here.
    if (mapping_ != nullptr && !mapping_->inDatabase) delete mapping_;
    mapping_ = nullptr;
}

// The GUID text is stored even when no record matches, in which case the pad is left without a
// mapping.
void CGamepadDevice::FindMapping(const uint8_t guid[16])
{
    ReleaseMapping();
    guid_ = GamepadMapping_GuidText(guid);
    mapping_ = GamepadMapping_Find(guid);
    if (mapping_ == nullptr) OutputConsole.Output("No gamepad mapping found for GUID %s\n", guid_.c_str());
}

// The parsed record is not linked, so it serves this pad alone and the pad owns it. Text that does
// not parse leaves the pad with no mapping, not with its former one.
void CGamepadDevice::TestMapping(const char* text)
{
    ReleaseMapping();
    mapping_ = GamepadMapping_AddString(text);
}

void CGamepadDevice::RemoveMapping() { ReleaseMapping(); }

// Without a mapping the text is empty.
std::string CGamepadDevice::GetMappingString() const
{
    return mapping_ != nullptr ? GamepadMapping_ToString(*mapping_) : std::string();
}
