// dozadovi(text, unique_id): the entry point game code draws every text
// through, with the element cache that hands back the same element while it
// is alive and not flushed; and the test for text elements.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dozadovi_entry {

// What a lookup of a text without a unique id found: the text's body (by
// address, to place the record), its text (a body freed and made again at
// that address may hold another; up to its first NUL, as the cache's
// lookup compares names), the cache's weak reference under its name and
// the cache's change count then. With the count unchanged the name still
// holds that weak reference, and the text gives the name.
struct Found {
    const void* body = nullptr;
    std::string text;
    ZQObjectBase* weak = nullptr;
    uint64_t changes = 0;
};

// A few records, placed by the body's address; a text whose place another
// took is looked up again.
constexpr int kFoundBits = 10;
Found found[size_t{1} << kFoundBits];

Found& FoundFor(const Value& text)
{
    return found[KeptAnswerPlace(text.v.pStr, kFoundBits)];
}

// The weak reference the cache held under the text's name when last looked
// up, while the cache has not changed since; undefined otherwise.
Value StillFound(const Value& text)
{
    const Found& record = FoundFor(text);
    if (record.body != text.v.pStr || record.changes != element_cache_changes || record.weak == nullptr) {
        return Value();
    }
    const char* bytes = text.Text();
    if (std::string_view(bytes != nullptr ? bytes : "") != record.text) return Value();
    return Value::Object(record.weak);
}

void NoteFound(const Value& text, const Value& weak)
{
    Found& record = FoundFor(text);
    if (!weak.IsStruct()) {
        record = Found();
        return;
    }
    const char* bytes = text.Text();
    record.body = text.v.pStr;
    record.text = bytes != nullptr ? bytes : "";
    record.weak = weak.v.pObj;
    record.changes = element_cache_changes;
}

} // namespace dozadovi_entry

Value Script_dozadovi(Args args)
{
    Value s = statics([](const Value& s) { s[_ecache_dict] = __dozadovi_system()[__cache_state][__ecache_dict]; });
    line(1);
    Value text = args[0];
    Value unique_id = args[1];
    line(2);
    if (is_struct(text) && instanceof(text) == "__dozadovi_class_element"_s) {
        __dozadovi_error("dozadovi() should not be used to access/draw text elements\nPlease instead call the "
                         ".draw() method on a text element e.g. dozadovi(\"text\").draw(x, y);"_s);
    }
    line(3);
    // A text drawn before, with the cache unchanged since, has the weak
    // reference its name found then.
    if (is_string(text) && is_undefined(unique_id)) {
        const Value weak = dozadovi_entry::StillFound(text);
        const Value element = weak_ref_target(weak);
        if (!is_undefined(element) && !element[__flushed]) return element;
    }
    // string() gives a string back unchanged: the call is made only for
    // values of other kinds.
    const Value converted = is_string(text) ? Value() : string(text);
    const Value& shown = is_string(text) ? text : converted;
    Value cache_name = is_undefined(unique_id) ? "default:"_s + shown : string(unique_id) + ":"_s + shown;
    line(4);
    Value weak = struct_get(s[_ecache_dict], cache_name);
    if (is_string(text) && is_undefined(unique_id)) dozadovi_entry::NoteFound(text, weak);
    line(5);
    // The element while the weak reference is alive, undefined otherwise.
    Value element = weak_ref_target(weak);
    if (!is_undefined(element) && !element[__flushed]) return element;
    line(6);
    return New(__dozadovi_class_element, string(text), unique_id);
}

// dozadovi_is_text_element(value): made by the element constructor (or one
// that inherits from it).
Value Script_dozadovi_is_text_element(Args args)
{
    line(1);
    return is_instanceof(args[0], Value(__dozadovi_class_element));
}

} // namespace game
