// The text element's model lookup: its layout settings joined into the
// model cache name, and the shared model filed under that name found or
// built. Drawing-only settings are not in the name, so changing them never
// rebuilds a model.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/dozadovi/CacheChanges.h"
#include "game/dozadovi/elements/ElementNames.h"

namespace game {

using namespace kit;
using namespace game::dz;
using namespace game::dz::el;

namespace element_model {

// The field's text as string() writes it, then its separator.
void Field(std::string& name, const Value& field, char separator)
{
    name += string(field).Text();
    name += separator;
}

// The 29 fields of the model cache name, each followed by its separator.
Value ModelCacheName()
{
    std::string name;
    name.reserve(160);
    Field(name, __text, ':');
    Field(name, __starting_font, ':');
    Field(name, __starting_colour, ':');
    Field(name, __starting_halign, ':');
    Field(name, __starting_valign, ':');
    Field(name, __pre_scale, ':');
    Field(name, __line_height_min, ':');
    Field(name, __line_height_max, ':');
    Field(name, __line_spacing, ':');
    Field(name, __wrap_apply, ':');
    Field(name, __wrap_max_width - __padding_l - __padding_r, ':');
    Field(name, __wrap_max_height - __padding_t - __padding_b, ':');
    Field(name, __wrap_per_char, ':');
    Field(name, __wrap_no_pages, ':');
    Field(name, __wrap_max_scale, ':');
    const Value bezier_array = __bezier_array;
    for (int32_t i = 0; i < 6; ++i) Field(name, bezier_array[Value(i)], i < 5 ? ',' : ':');
    Field(name, __bidi_hint, ':');
    Field(name, __ignore_command_tags, ':');
    Field(name, __randomize_animation, ':');
    Field(name, __allow_text_getter, ':');
    Field(name, __allow_glyph_data_getter, ':');
    Field(name, __allow_line_data_getter, ':');
    Field(name, __visual_bboxes, ':');
    const Value preprocessor_func = __preprocessorFunc;
    if (is_nullish(preprocessor_func)) {
        name += "null:";
    } else {
        Field(name, ptr(preprocessor_func), ':');
    }
    return Value::String(name);
}

// A model with fewer pages than the element's current page would have its
// missing page drawn, boxed and asked for events: the page moves to the
// model's last one.
void ClampPage(const Value& model)
{
    const Value last = model[__get_page_count]() - 1;
    if (__page > last) {
        __page = last < 0 ? Value(0) : last;
        __bbox_dirty = true;
    }
}

// What an element's last lookup found: the element, the model it kept and
// the name it looked up (the objects themselves, compared by address), and
// the cache's change count then. An element whose model and name are still
// those, with the cache unchanged since, would find the same model again.
// The record is filled by the lookup that set the element's model (its only
// writer), so an element made later at a freed one's address, whose model
// starts unset, never matches a record it did not fill.
struct Found {
    const void* element = nullptr;
    const void* model = nullptr;
    const void* name = nullptr;
    uint64_t changes = 0;
};

// A few records in sets placed by the element's address, each set holding
// up to kWays elements, so that two elements whose addresses fall in the
// same place do not push each other out every frame; an element whose
// record another pushed out looks its name up again. An element has at most
// one record: its set is searched for it before a way is taken.
constexpr int kFoundSetBits = 8;
constexpr int kWays = 4;
struct FoundSet {
    Found ways[kWays];
    uint32_t next = 0; // the way taken when every way holds another element
};
FoundSet found[size_t{1} << kFoundSetBits];

FoundSet& SetFor(const Value& element)
{
    return found[KeptAnswerPlace(element.v.pObj, kFoundSetBits)];
}

const Found* RecordOf(const Value& element)
{
    for (const Found& record : SetFor(element).ways) {
        if (record.element == element.v.pObj) return &record;
    }
    return nullptr;
}

bool StillFound(const Value& element, const Cell& model, const Cell& name)
{
    const Found* record = RecordOf(element);
    return record != nullptr && model.Kind() == KIND_STRUCT && model.pObj != nullptr && record->model == model.pObj &&
           name.Kind() == KIND_STRING && record->name == name.pStr && record->changes == model_cache_changes;
}

void NoteFound(const Value& element, const Value& model, const Value& name)
{
    FoundSet& set = SetFor(element);
    Found* place = nullptr;
    for (Found& record : set.ways) {
        if (record.element == element.v.pObj) place = &record;
    }
    if (!model.IsStruct() || !name.IsString()) {
        if (place != nullptr) *place = Found();
        return;
    }
    for (Found& record : set.ways) {
        if (place == nullptr && record.element == nullptr) place = &record;
    }
    if (place == nullptr) place = &set.ways[set.next++ % kWays];
    *place = {element.v.pObj, model.v.pObj, name.v.pStr, model_cache_changes};
}

// Whether a member of self holds a text with characters, read where it
// lives (as HoldsFalse reads).
bool HoldsText(const Var& member)
{
    const Cell* cell = member.Peek();
    return cell != nullptr && cell->Kind() == KIND_STRING && Value::TextOf(*cell)[0] != '\0';
}

} // namespace element_model

namespace dz::el {

const Cell* KeptModel()
{
    // Not flushed, with text and a clean name: the lookup's first tests
    // would pass without changing anything.
    if (!HoldsFalse(__flushed) || !element_model::HoldsText(__text) || !HoldsFalse(__model_cache_name_dirty)) {
        return nullptr;
    }
    // The kept answer is checked on the members where they live: only the
    // model handed back is copied, by the caller.
    const Cell* kept_model = __model.Peek();
    const Cell* kept_name = __model_cache_name.Peek();
    if (kept_model == nullptr || kept_name == nullptr) return nullptr;
    return element_model::StillFound(self, *kept_model, *kept_name) ? kept_model : nullptr;
}

} // namespace dz::el

// __get_model(allow_create)
Value Script_anon_40_89_40_qvl_Script___dozadovi_class_element(Args args)
{
    Value s = statics([](const Value& s) { s[__mcache_dict] = __dozadovi_system()[__cache_state][__mcache_dict]; });
    const bool allow_create = args[0].Truth();
    line(2);
    if (const Cell* kept = KeptModel()) return Value::Copy(*kept);
    if (__flushed == true || __text == ""_s) {
        __model = undefined;
        return undefined;
    }
    line(3);
    if (__model_cache_name_dirty == true) {
        __model_cache_name_dirty = false;
        __bbox_dirty = true;
        __scale_to_box_dirty = true;
        __model_cache_name = element_model::ModelCacheName();
    }
    line(4);
    const Value previous = __model;
    const Value name = __model_cache_name;
    const Value entry = struct_get(s[__mcache_dict], name);
    line(5);
    // The model while its weak reference lives and it was not flushed.
    const Value cached = weak_ref_target(entry);
    prefetch_members(cached);
    if (!is_undefined(cached) && !cached[__flushed]) {
        __model = cached;
    } else if (allow_create) {
        line(6);
        __model = New(__dozadovi_class_model, self, name);
    } else {
        __model = undefined;
    }
    line(7);
    const Value model = __model;
    element_model::NoteFound(self, model, name);
    if (is_struct(model) && model != previous) element_model::ClampPage(model);
    return model;
}

} // namespace game
