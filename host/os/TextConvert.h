#pragma once
// UTF-8 <-> UTF-16 conversion. 16-bit text is char16_t (wchar_t is 4 bytes here).
//
// Invalid input never stops a conversion: every ill-formed part becomes one
// U+FFFD replacement character. In UTF-8 that is each maximal ill-formed
// subpart (a stray continuation byte, a truncated sequence, an overlong form,
// an encoded surrogate, a value above U+10FFFF, bytes F5-FF); in UTF-16 it is
// each unpaired surrogate. Well-formed text round-trips unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr char32_t kHostText_Replacement = 0xFFFD;

std::u16string HostText_Utf8ToUtf16(std::string_view utf8);
std::string HostText_Utf16ToUtf8(std::u16string_view utf16);

// Decodes one code point of UTF-8 at text[pos] (pos < text.size()) and returns
// it; pos advances past the code point, or past the maximal ill-formed subpart
// (at least one byte), for which U+FFFD is returned.
char32_t HostText_DecodeUtf8(std::string_view text, size_t& pos);

// Appends the UTF-8 form of a code point (1 to 4 bytes). Surrogates and values
// above U+10FFFF append U+FFFD.
void HostText_AppendUtf8(std::string& out, char32_t cp);
// The same into out (room for 4 bytes); returns the number of bytes written.
size_t HostText_EncodeUtf8(char32_t cp, char* out);

// Length of a NUL-terminated 16-bit text in units (0 for null).
size_t HostText_Length16(const char16_t* text);
