// dozadovi(text, unique_id): the entry point game code draws every text
// through, with the element cache that hands back the same element while it
// is alive and not flushed; and the test for text elements.

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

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
    // string() gives a string back unchanged: the call is made only for
    // values of other kinds.
    const Value converted = is_string(text) ? Value() : string(text);
    const Value& shown = is_string(text) ? text : converted;
    Value cache_name = is_undefined(unique_id) ? "default:"_s + shown : string(unique_id) + ":"_s + shown;
    line(4);
    Value weak = struct_get(s[_ecache_dict], cache_name);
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
