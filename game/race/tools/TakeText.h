#pragma once
// Plain text helpers of the segment tools over a take's lines: the lines of
// a text, a line trimmed and split at ",", a field read as a number.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace game::race::tools {

// The pieces of text between line feeds, empty ones dropped.
inline std::vector<std::string_view> TakeLines(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        if (end > at) out.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return out;
}

inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

inline std::string_view TrimText(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The fields of a line split at every ",".
inline void SplitFields(std::string_view s, std::vector<std::string_view>& out)
{
    out.clear();
    size_t from = 0;
    for (;;) {
        const size_t comma = s.find(',', from);
        if (comma == std::string_view::npos) {
            out.push_back(s.substr(from));
            return;
        }
        out.push_back(s.substr(from, comma - from));
        from = comma + 1;
    }
}

// A field read as a number as `real` reads one: blanks about it allowed,
// nothing else; false when it is no number.
inline bool ReadNumber(std::string_view s, double& value)
{
    s = TrimText(s);
    if (s.empty()) return false;
    const std::string text(s);
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

} // namespace game::race::tools
