/*
 * Builds JSON text by recursion into a single string. Value picks the form by kind; scalars are
 * appended at once, while Array and Object call Value again for their children with the level
 * raised by one. That level drives both the indentation and the depth cut-off. Pretty mode only
 * adds line breaks and spaces, so both modes write the same tokens.
 */
#include "engine/Files/Support/Json_Stringify.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Files/Code/Value/Array.h"
#include "engine/Files/Code/Registry/Code_Variable.h"
#include "engine/Files/Code/Object/ObjectBase.h"
#include "engine/Files/Code/Value/RValue.h"
#include "engine/Files/Code/Value/RValueString.h"

namespace {

// Containers at levels 0 to 127 are written and one at level 128 becomes null. This also ends the
// recursion for an array or struct that contains itself.
constexpr int kMaxDepth = 128;

class JsonWriter {
public:
    explicit JsonWriter(bool pretty) : pretty_(pretty) {}

    void Value(const RValue* v, int level)
    {
        if (v == nullptr) {
            out_ += "null";
            return;
        }
        switch (v->Kind()) {
        case KIND_NUMBER:
            Real(v->val);
            break;
        case KIND_BOOL:
            out_ += v->val != 0.0 ? "true" : "false";
            break;
        case KIND_INT32:
            out_ += std::to_string(v->v32);
            break;
        case KIND_INT64:
            Int64(v->v64);
            break;
        case KIND_STRING: {
            const char* text = RValueString::Text(v->pStr);
            String(text != nullptr ? text : "");
            break;
        }
        case KIND_ARRAY:
            if (v->pArray == nullptr || level >= kMaxDepth) {
                out_ += "null";
            } else {
                Array(v->pArray, level);
            }
            break;
        case KIND_STRUCT:
            // Methods share the struct kind and are told apart only by the object's m_Kind.
            if (v->pObj == nullptr || v->pObj->m_Kind == ZQOBJECT_KIND_METHOD || level >= kMaxDepth) {
                out_ += "null";
            } else {
                Object(v->pObj, level);
            }
            break;
        default:
            out_ += "null";
            break;
        }
    }

    std::string& Text() { return out_; }

private:
    void Real(double d)
    {
        if (std::isnan(d)) {
            String("@@nan$$");
            return;
        }
        if (std::isinf(d)) {
            String(d > 0 ? "@@infinity$$" : "@@-infinity$$");
            return;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.17g", d);
        out_ += text;
        // "%.17g" prints 3.0 as "3", which would read back as an integer, so it becomes "3.0".
        // 1e20 prints as "1e+20" and stays as it is.
        if (std::strpbrk(text, ".eE") == nullptr) out_ += ".0";
    }

    void Int64(int64_t i)
    {
        // Both ends of the 32-bit range fall outside these bounds: 2147483647 goes on to the
        // double branch and is written as 2147483647.0.
        if (i >= -2147483647 && i <= 2147483646) {
            out_ += std::to_string(i);
            return;
        }
        const double d = static_cast<double>(i);
        // The range test must come before the cast back: the largest int64 rounds up to 2^63 as a
        // double, and converting that to int64 is undefined. 9007199254740993 is in range but
        // rounds to ...992, so it fails the comparison and becomes "@i64@20000000000001$i64$".
        if (d >= -9223372036854775808.0 && d < 9223372036854775808.0 && static_cast<int64_t>(d) == i) {
            Real(d);
            return;
        }
        char text[48];
        std::snprintf(text, sizeof text, "@i64@%" PRIx64 "$i64$", static_cast<uint64_t>(i));
        String(text);
    }

    void String(const char* text)
    {
        out_ += '"';
        // Read as unsigned so that UTF-8 bytes from 0x80 up don't turn negative and get caught by
        // the control character test; they are copied through unchanged.
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
            switch (*p) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '/': out_ += "\\/"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            default:
                if (*p < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", *p);
                    out_ += escape;
                } else {
                    out_ += static_cast<char>(*p);
                }
                break;
            }
        }
        out_ += '"';
    }

    void Indent(int level)
    {
        if (pretty_) out_.append(static_cast<size_t>(level) * 2, ' ');
    }

    void Open(char bracket)
    {
        out_ += bracket;
        if (pretty_) out_ += '\n';
    }

    void Separator()
    {
        out_ += ',';
        if (pretty_) out_ += '\n';
    }

    void Close(char bracket, bool hadChildren, int level)
    {
        if (pretty_) {
            // Ends the last child's line. An empty container already has the break from Open, so
            // its closing bracket still lands on a line of its own.
            if (hadChildren) out_ += '\n';
            Indent(level);
        }
        out_ += bracket;
    }

    void Array(const RValueArray* array, int level)
    {
        Open('[');
        for (int32_t i = 0; i < array->length; ++i) {
            if (i > 0) Separator();
            Indent(level + 1);
            Value(&array->elements[i], level + 1);
        }
        Close(']', array->length > 0, level);
    }

    void Object(const ZQObjectBase* object, int level)
    {
        Open('{');
        bool hadChildren = false;
        if (const SlotMap* members = object->varMap) {
            for (int32_t i = 0; i < members->Capacity(); ++i) {
                const auto* cell = members->CellAt(i);
                // Unset members are left out altogether, not written as null. As cells can be
                // skipped, the index can't tell whether a comma is due; hadChildren does.
                if (!SlotMap::IsUsed(*cell) || cell->value == nullptr || cell->value->Kind() == KIND_UNSET) continue;
                if (hadChildren) Separator();
                hadChildren = true;
                Indent(level + 1);
                String(Code_Variable_GetName(cell->key));
                out_ += ':';
                Value(cell->value, level + 1);
            }
        }
        Close('}', hadChildren, level);
    }

    bool pretty_;
    std::string out_;
};

} // namespace

std::string Json_Stringify(const RValue* value, bool pretty)
{
    JsonWriter writer(pretty);
    writer.Value(value, 0);
    // Text returns a reference, so without the move the whole text would be copied.
    return std::move(writer.Text());
}
