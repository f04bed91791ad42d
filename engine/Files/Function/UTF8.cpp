#include "engine/Files/Function/UTF8.h"

#include <cstring>
#include <string_view>

#include "host/os/TextConvert.h"

const char* UTF8_FindLast(const char* text, uint32_t a, uint32_t b)
{
    if (text == nullptr)
        return nullptr;
    // A forward decode finds the same last match as a scan from the
    // terminator, and it cannot be misled by ill-formed sequences.
    std::string_view view(text, std::strlen(text));
    const char* found = nullptr;
    size_t pos = 0;
    while (pos < view.size()) {
        size_t start = pos;
        char32_t cp = HostText_DecodeUtf8(view, pos);
        if (cp == a || cp == b)
            found = text + start;
    }
    return found;
}
