// Plain JSON text to script values in one pass over the text.

#include "engine/Files/Support/Json_Reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Files/Code/Collector/GC_Roots.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Value/RValueString.h"
#include "engine/Files/Code/Value/ScopedRValue.h"
#include "engine/Files/Support/Json_SurrogatePairs.h"
#include "engine/Files/Support/Json_Value.h"
#include "engine/Files/Support/UTF8.h"

// A namespace of its own: unity builds put this file beside others with
// helpers of the same names.
namespace json_reader {
namespace {

// Containers nested deeper than this are left to json-c, which counts its
// levels its own way (a scalar inside the innermost container takes one
// too) and refuses text past JSON_MAX_DEPTH of them.
constexpr int kDeepestNesting = JSON_MAX_DEPTH - 16;

void SetUndefined(RValue* out)
{
    out->flags = 0;
    out->kind = KIND_UNDEFINED;
    out->v64 = 0;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The character of the one-letter escape of b, f, n, r or t.
char ControlCharacter(char letter)
{
    switch (letter) {
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    default:
        return '\t';
    }
}

class Reader {
public:
    Reader(const char* text, bool inhibitTags) : p_(text), inhibit_(inhibitTags) {}
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    ~Reader()
    {
        // Elements of unfinished arrays, when the text was declined or an
        // error unwound the read.
        for (RValue& v : pending_) v.Free();
    }

    // The whole text: one value between white space.
    bool Document(RValue* out)
    {
        SkipSpace();
        if (!Value(out, 0)) return false;
        SkipSpace();
        return *p_ == '\0';
    }

private:
    void SkipSpace()
    {
        while (IsSpace(*p_)) ++p_;
    }

    bool Value(RValue* out, int depth)
    {
        switch (*p_) {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"':
            return StringValue(out);
        case 't':
            return Word("true", 4, out, [](RValue* v) { v->InitBool(true); });
        case 'f':
            return Word("false", 5, out, [](RValue* v) { v->InitBool(false); });
        case 'n':
            return Word("null", 4, out, [](RValue*) {});
        default:
            return Number(out);
        }
    }

    template <class Make>
    bool Word(const char* word, size_t length, RValue* out, Make make)
    {
        if (std::strncmp(p_, word, length) != 0) return false;
        p_ += length;
        make(out);
        return true;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool Number(RValue* out)
    {
        const char* start = p_;
        const char* q = p_;
        const bool negative = *q == '-';
        if (negative) ++q;
        if (*q == '0') {
            ++q;
        } else if (IsDigit(*q)) {
            while (IsDigit(*q)) ++q;
        } else {
            return false;
        }
        const char* digitsEnd = q;
        bool real = false;
        if (*q == '.') {
            ++q;
            if (!IsDigit(*q)) return false;
            while (IsDigit(*q)) ++q;
            real = true;
        }
        if (*q == 'e' || *q == 'E') {
            ++q;
            if (*q == '+' || *q == '-') ++q;
            if (!IsDigit(*q)) return false;
            while (IsDigit(*q)) ++q;
            real = true;
        }
        if (real) {
            // strtod, as json-c reads doubles: out-of-range magnitudes become
            // infinity or zero as it gives them.
            char* end = nullptr;
            const double d = std::strtod(start, &end);
            if (end != q) return false;
            out->InitReal(d);
        } else {
            Json_IntToRValue(Integer(start + (negative ? 1 : 0), digitsEnd, negative), out);
        }
        p_ = q;
        return true;
    }

    // Decimal digits as json-c's int64 gives them: magnitudes beyond the
    // 64-bit range stop at its nearest end.
    static int64_t Integer(const char* digits, const char* end, bool negative)
    {
        const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
        uint64_t magnitude = 0;
        for (const char* d = digits; d != end; ++d) {
            const auto digit = static_cast<uint64_t>(*d - '0');
            if (magnitude > (limit - digit) / 10) {
                magnitude = limit;
                break;
            }
            magnitude = magnitude * 10 + digit;
        }
        return negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    }

    // The text of the string at p_ (its opening quote) into text_, escapes
    // undone; false for text to decline.
    bool StringText()
    {
        text_.clear();
        const char* q = ++p_;
        for (;;) {
            const char* run = q;
            while (*q != '"' && *q != '\\' && *q != '\0') ++q;
            text_.append(run, q);
            if (*q == '"') break;
            if (*q == '\0') return false;
            ++q;
            switch (*q) {
            case '"':
            case '\\':
            case '/':
                text_ += *q++;
                break;
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't':
                text_ += ControlCharacter(*q++);
                break;
            case 'u': {
                int32_t unit = Json_EscapedUnit(q - 1);
                if (unit < 0) return false;
                q += 5;
                if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    // Only a whole pair: json-c turns a lone half into U+FFFD.
                    const int32_t low = Json_EscapedUnit(q);
                    if (low < 0xDC00 || low > 0xDFFF) return false;
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                    q += 6;
                }
                char bytes[4];
                UTF8Writer writer{bytes};
                writer.PutChar(static_cast<uint32_t>(unit));
                text_.append(bytes, writer.cursor);
                break;
            }
            default:
                return false;
            }
        }
        p_ = q + 1;
        return true;
    }

    bool StringValue(RValue* out)
    {
        // Most strings hold no escape and no tag: their text is copied from
        // the document once.
        const char* start = p_ + 1;
        const char* q = start;
        while (*q != '"' && *q != '\\' && *q != '\0') ++q;
        if (*q == '"' && (inhibit_ || *start != '@')) {
            char* copy = RValue_MakeStringSpace(out, static_cast<size_t>(q - start));
            if (copy != nullptr) std::memcpy(copy, start, static_cast<size_t>(q - start));
            p_ = q + 1;
            return true;
        }
        if (!StringText()) return false;
        Json_StringToRValue(text_.c_str(), text_.size(), inhibit_, out);
        return true;
    }

    bool Object(RValue* out, int depth)
    {
        if (depth > kDeepestNesting) return false;
        ZQObjectBase* object = ZQObjectBase_Alloc(0, KIND_UNSET, ZQOBJECT_KIND_STRUCT);
        if (object == nullptr) return false;
        out->InitObject(object);
        ZQObjectBase_InitAsStruct(out);
        ++p_;
        SkipSpace();
        if (*p_ == '}') {
            ++p_;
            return true;
        }
        std::string key;
        for (;;) {
            if (*p_ != '"' || !StringText()) return false;
            // A key ends at its first NUL, as json-c hands keys out.
            key.assign(text_.c_str());
            SkipSpace();
            if (*p_ != ':') return false;
            ++p_;
            SkipSpace();
            ScopedRValue member;
            if (!Value(&member.v, depth)) return false;
            {
                GCRootsGuard root(object);
                // A repeated key keeps its first place and takes the last
                // value, as in json-c's object.
                object->AddValue(key.c_str(), &member.v, 0);
            }
            SkipSpace();
            if (*p_ == '}') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            SkipSpace();
        }
    }

    bool Array(RValue* out, int depth)
    {
        if (depth > kDeepestNesting) return false;
        ++p_;
        SkipSpace();
        // The elements wait on the shared stack until the array's length is
        // known; the array is then sized once.
        const size_t first = pending_.size();
        if (*p_ != ']') {
            for (;;) {
                ScopedRValue element;
                if (!Value(&element.v, depth)) return false;
                pending_.push_back(element.v);
                SetUndefined(&element.v);
                SkipSpace();
                if (*p_ == ']') break;
                if (*p_ != ',') return false;
                ++p_;
                SkipSpace();
            }
        }
        ++p_;
        RValueArray* array = Array_Create();
        if (array == nullptr) return false;
        out->kind = KIND_ARRAY;
        out->pArray = array;
        GCRootsGuard root(array->holder);
        // Last element first, as the tree's conversion stores them.
        for (size_t i = pending_.size(); i-- > first;) {
            RValue_SetIndexed(out, &pending_[i], nullptr, static_cast<int32_t>(i - first));
            pending_[i].Free();
            pending_.pop_back();
        }
        return true;
    }

    const char* p_;
    bool inhibit_;
    std::string text_;
    std::vector<RValue> pending_;
};

} // namespace
} // namespace json_reader

bool Json_ReadToRValue(const char* text, RValue* out)
{
    json_reader::SetUndefined(out);
    if (text == nullptr) return false;
    // A parse filter sees the values in the tree's order (array elements
    // last to first, a repeated key's value only once): json-c's path.
    const RValue* filter = Json_ParseFilter();
    if (filter != nullptr && RValue_IsMethodOrFunction(filter)) return false;
    ScopedRValue value;
    {
        json_reader::Reader reader(text, Json_InhibitTags());
        if (!reader.Document(&value.v)) return false;
    }
    *out = value.v;
    json_reader::SetUndefined(&value.v);
    return true;
}
