// Reading the plain-text map form.

#include "engine/Files/Support/Support_Data_Structures/DS_TextLegacyMap.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Support/Support_Data_Structures/DS_Map.h"

namespace {

constexpr size_t kNumberDigits = 16;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool EndsField(char c)
{
    return c == ',' || c == ':';
}

struct Field {
    const char* start;
    size_t length;
};

// The decoded bytes of a field; false for an odd length or a non-hex digit.
bool FieldBytes(const Field& field, std::string* bytes)
{
    if (field.length % 2 != 0) return false;
    bytes->clear();
    for (size_t i = 0; i < field.length; i += 2) {
        const int high = HexDigit(field.start[i]);
        const int low = HexDigit(field.start[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes->push_back(static_cast<char>((high << 4) | low));
    }
    return true;
}

// One field as a value: a string (its text ends at a zero byte) or a number
// from big-endian bytes. When out is null only the field is checked.
bool FieldValue(const Field& field, bool isString, RValue* out)
{
    if (!isString && field.length > kNumberDigits) return false;
    std::string bytes;
    if (!FieldBytes(field, &bytes)) return false;
    if (out == nullptr) return true;
    out->flags = 0;
    if (isString) {
        RValue_MakeString(out, bytes.c_str());
        return true;
    }
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) {
        const uint8_t byte = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
        bits = (bits << 8) | byte;
    }
    double number;
    std::memcpy(&number, &bits, sizeof number);
    out->InitReal(number);
    return true;
}

// Walks the entries; with a map they are added, without one only checked.
bool Walk(const char* text, CDS_Map* map)
{
    const size_t length = std::strlen(text);
    size_t at = 0;
    // Runs to the next ',' or ':' or the end; at is left on that character.
    auto nextField = [&]() {
        Field field{text + (at < length ? at : length), 0};
        while (at < length && !EndsField(text[at])) {
            ++at;
            ++field.length;
        }
        return field;
    };
    while (at < length) {
        const int flags = text[at] - '0';
        at += 2; // the flags character and the separator after it
        const Field keyField = nextField();
        ++at;
        const Field valueField = nextField();
        ++at;
        const bool keyIsString = (flags & 1) != 0;
        const bool valueIsString = (flags & 2) != 0;
        if (map == nullptr) {
            if (!FieldValue(keyField, keyIsString, nullptr) || !FieldValue(valueField, valueIsString, nullptr))
                return false;
            continue;
        }
        RValue key{};
        RValue value{};
        FieldValue(keyField, keyIsString, &key);
        FieldValue(valueField, valueIsString, &value);
        map->Add(key, value);
        key.Free();
        value.Free();
    }
    return true;
}

} // namespace

bool DsMapText_ReadLegacy(CDS_Map* map, const char* text)
{
    if (!Walk(text, nullptr)) return false;
    return Walk(text, map);
}
