// The text element's current page and the getters that hand the model's
// content on. Each getter looks the model up again, so it answers for the
// element's current settings.

#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

// page(page)
Value Script_anon_40_36_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value wanted = args[0];
    line(1);
    const Value previous = __page;
    line(2);
    const Value model = self[__get_model](false);
    line(3);
    if (!is_struct(model)) {
        __page = 0;
    } else if (wanted < 0) {
        line(4);
        __dozadovi_trace("Warning! Cannot set a text element's page to less than 0"_s);
        __page = 0;
    } else if (wanted > model[__get_page_count]() - 1) {
        line(5);
        __page = model[__get_page_count]() - 1;
        __dozadovi_trace("Warning! Page "_s, wanted, " is too big. Valid pages are from 0 to "_s, __page,
                         " (pages are 0-indexed)"_s);
    } else {
        line(6);
        __page = wanted;
    }
    line(7);
    if (__page != previous) __bbox_dirty = true;
    return self;
}

// get_page()
Value Script_anon_40_37_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __page;
}

// get_pages()
Value Script_anon_40_38_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    return __dozadovi_error(".get_pages() has been replaced by .get_page_count()"_s);
}

// get_page_count()
Value Script_anon_40_39_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_page_count]() : Value(0);
}

// on_last_page()
Value Script_anon_40_40_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    const Value last = self[get_page_count]() - 1;
    line(2);
    const Value current = self[get_page]();
    line(3);
    return current >= last;
}

// get_wrapped()
Value Script_anon_40_41_40_qvl_Script___dozadovi_class_element(Args)
{
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_wrapped]() : Value(false);
}

// get_text(page)
Value Script_anon_40_42_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value on_page = args.opt(0, __page);
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_text](on_page) : Value(""_s);
}

// get_line_data(line_index, page)
Value Script_anon_40_43_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value on_page = args.opt(1, __page);
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_line_data](args[0], on_page) : Value();
}

// get_glyph_data(glyph_index, page)
Value Script_anon_40_44_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value on_page = args.opt(1, __page);
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_glyph_data](args[0], on_page) : Value();
}

// get_glyph_count(page)
Value Script_anon_40_45_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value on_page = args.opt(0, __page);
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_glyph_count](on_page) : Value(0);
}

// get_line_count(page)
Value Script_anon_40_46_40_qvl_Script___dozadovi_class_element(Args args)
{
    const Value on_page = args.opt(0, __page);
    line(1);
    const Value model = self[__get_model](true);
    return is_struct(model) ? model[__get_line_count](on_page) : Value(0);
}

} // namespace game
