// The character tables the library builds once: the bidirectional class of
// each character, the bracket mirrors, the four contextual forms of the
// Arabic letters with their joining flags, and the Thai mark sets.

#include <cstdint>

#include "game/dozadovi/Dozadovi.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {


// The ASCII punctuation of class 1 (symbol).
constexpr int32_t kSymbolPunctuation[] = {0x21, 0x22, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2C, 0x2D, 0x2E,
                                          0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x5B, 0x5C,
                                          0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E};

// The Arabic letters and their presentation forms (Presentation Forms-B):
// letter, isolated, final, medial, initial. Letters that join only to the
// letter before them take their final form as medial and their isolated
// form as initial (U+0649 too, whose Forms-A initial and medial are not used).
struct ArabicForms {
    int32_t letter, isolated, final_, medial, initial;
};
constexpr ArabicForms kArabicForms[] = {
    {0x0621, 0xFE80, 0xFE80, 0xFE80, 0xFE80}, {0x0622, 0xFE81, 0xFE82, 0xFE82, 0xFE81},
    {0x0623, 0xFE83, 0xFE84, 0xFE84, 0xFE83}, {0x0624, 0xFE85, 0xFE86, 0xFE86, 0xFE85},
    {0x0625, 0xFE87, 0xFE88, 0xFE88, 0xFE87}, {0x0626, 0xFE89, 0xFE8A, 0xFE8C, 0xFE8B},
    {0x0627, 0xFE8D, 0xFE8E, 0xFE8E, 0xFE8D}, {0x0628, 0xFE8F, 0xFE90, 0xFE92, 0xFE91},
    {0x0629, 0xFE93, 0xFE94, 0xFE94, 0xFE93}, {0x062A, 0xFE95, 0xFE96, 0xFE98, 0xFE97},
    {0x062B, 0xFE99, 0xFE9A, 0xFE9C, 0xFE9B}, {0x062C, 0xFE9D, 0xFE9E, 0xFEA0, 0xFE9F},
    {0x062D, 0xFEA1, 0xFEA2, 0xFEA4, 0xFEA3}, {0x062E, 0xFEA5, 0xFEA6, 0xFEA8, 0xFEA7},
    {0x062F, 0xFEA9, 0xFEAA, 0xFEAA, 0xFEA9}, {0x0630, 0xFEAB, 0xFEAC, 0xFEAC, 0xFEAB},
    {0x0631, 0xFEAD, 0xFEAE, 0xFEAE, 0xFEAD}, {0x0632, 0xFEAF, 0xFEB0, 0xFEB0, 0xFEAF},
    {0x0633, 0xFEB1, 0xFEB2, 0xFEB4, 0xFEB3}, {0x0634, 0xFEB5, 0xFEB6, 0xFEB8, 0xFEB7},
    {0x0635, 0xFEB9, 0xFEBA, 0xFEBC, 0xFEBB}, {0x0636, 0xFEBD, 0xFEBE, 0xFEC0, 0xFEBF},
    {0x0637, 0xFEC1, 0xFEC2, 0xFEC4, 0xFEC3}, {0x0638, 0xFEC5, 0xFEC6, 0xFEC8, 0xFEC7},
    {0x0639, 0xFEC9, 0xFECA, 0xFECC, 0xFECB}, {0x063A, 0xFECD, 0xFECE, 0xFED0, 0xFECF},
    {0x0640, 0x0640, 0x0640, 0x0640, 0x0640}, {0x0641, 0xFED1, 0xFED2, 0xFED4, 0xFED3},
    {0x0642, 0xFED5, 0xFED6, 0xFED8, 0xFED7}, {0x0643, 0xFED9, 0xFEDA, 0xFEDC, 0xFEDB},
    {0x0644, 0xFEDD, 0xFEDE, 0xFEE0, 0xFEDF}, {0x0645, 0xFEE1, 0xFEE2, 0xFEE4, 0xFEE3},
    {0x0646, 0xFEE5, 0xFEE6, 0xFEE8, 0xFEE7}, {0x0647, 0xFEE9, 0xFEEA, 0xFEEC, 0xFEEB},
    {0x0648, 0xFEED, 0xFEEE, 0xFEEE, 0xFEED}, {0x0649, 0xFEEF, 0xFEF0, 0xFEF0, 0xFEEF},
    {0x064A, 0xFEF1, 0xFEF2, 0xFEF4, 0xFEF3},
    // The lam-alef ligatures, in (isolated, final) pairs: either key takes
    // the pair's isolated code as isolated and initial, its final as final
    // and medial.
    {0xFEF5, 0xFEF5, 0xFEF6, 0xFEF6, 0xFEF5}, {0xFEF6, 0xFEF5, 0xFEF6, 0xFEF6, 0xFEF5},
    {0xFEF7, 0xFEF7, 0xFEF8, 0xFEF8, 0xFEF7}, {0xFEF8, 0xFEF7, 0xFEF8, 0xFEF8, 0xFEF7},
    {0xFEF9, 0xFEF9, 0xFEFA, 0xFEFA, 0xFEF9}, {0xFEFA, 0xFEF9, 0xFEFA, 0xFEFA, 0xFEF9},
    {0xFEFB, 0xFEFB, 0xFEFC, 0xFEFC, 0xFEFB}, {0xFEFC, 0xFEFB, 0xFEFC, 0xFEFC, 0xFEFB},
};

void SetRange(const Value& map, int32_t first, int32_t last, int64_t bidi_class)
{
    for (int32_t cp = first; cp <= last; ++cp) ds_map_set(map, cp, integer(bidi_class));
}

void SetMembers(const Value& map, std::initializer_list<int32_t> members)
{
    for (int32_t cp : members) ds_map_set(map, cp, true);
}

} // namespace

Value Script___dozadovi_glyph_data_initialize(Args)
{
    line(1);
    Value data = Struct({
        {__bidi_map, ds_map_create()},
        {__mirror_map, ds_map_create()},
        {__arabic_isolated_map, ds_map_create()},
        {__arabic_initial_map, ds_map_create()},
        {__arabic_medial_map, ds_map_create()},
        {__arabic_final_map, ds_map_create()},
        {__arabic_join_prev_map, ds_map_create()},
        {__arabic_join_next_map, ds_map_create()},
        {__thai_base_map, ds_map_create()},
        {__thai_base_descender_map, ds_map_create()},
        {__thai_base_ascender_map, ds_map_create()},
        {__thai_top_map, ds_map_create()},
        {__thai_lower_map, ds_map_create()},
        {__thai_upper_map, ds_map_create()},
    });

    line(2);
    // Blocks first, so the individual entries inside them hold.
    Value bidi = data[__bidi_map];
    SetRange(bidi, 0x0900, 0x097F, 5);
    SetRange(bidi, 0x0590, 0x05FF, 6);
    SetRange(bidi, 0x0600, 0x06FF, 7);
    SetRange(bidi, 0xFB50, 0xFDFF, 7);
    SetRange(bidi, 0xFE70, 0xFEFF, 7);
    SetRange(bidi, 0x0020, 0x0020, 0);
    SetRange(bidi, 0x202A, 0x202E, 0);
    SetRange(bidi, 0x2066, 0x2069, 0);
    SetRange(bidi, -2, -1, 1);
    SetRange(bidi, 0x0000, 0x0009, 1);
    SetRange(bidi, 0x000B, 0x000D, 1);
    for (int32_t cp : kSymbolPunctuation) SetRange(bidi, cp, cp, 1);
    SetRange(bidi, 0x00A0, 0x00A0, 1);
    SetRange(bidi, 0x060C, 0x060C, 1);
    SetRange(bidi, 0x000A, 0x000A, 2);
    SetRange(bidi, 0x200E, 0x200E, 4);
    SetRange(bidi, 0x066B, 0x066C, 6);
    SetRange(bidi, 0x200F, 0x200F, 6);

    line(3);
    Value mirror = data[__mirror_map];
    for (auto [a, b] : {std::pair{0x28, 0x29}, std::pair{0x3C, 0x3E}, std::pair{0x5B, 0x5D}, std::pair{0x7B, 0x7D}}) {
        ds_map_set(mirror, a, b);
        ds_map_set(mirror, b, a);
    }

    line(4);
    Value isolated = data[__arabic_isolated_map];
    Value initial = data[__arabic_initial_map];
    Value medial = data[__arabic_medial_map];
    Value final_ = data[__arabic_final_map];
    for (const ArabicForms& f : kArabicForms) {
        ds_map_set(isolated, f.letter, f.isolated);
        ds_map_set(initial, f.letter, f.initial);
        ds_map_set(medial, f.letter, f.medial);
        ds_map_set(final_, f.letter, f.final_);
    }

    line(5);
    // A letter joins the one before it when its initial and medial forms
    // differ, the one after it when its initial and isolated forms differ.
    Value join_prev = data[__arabic_join_prev_map];
    Value join_next = data[__arabic_join_next_map];
    Value keys = ds_map_keys_to_array(isolated);
    const int32_t key_count = keys.ArrayLength();
    for (int32_t i = 0; i < key_count; ++i) {
        Value key = keys[Value(i)];
        Value ini = ds_map_find_value(initial, key);
        ds_map_set(join_prev, key, ini != ds_map_find_value(medial, key));
        ds_map_set(join_next, key, ini != ds_map_find_value(isolated, key));
    }
    ds_map_set(join_prev, 0x0640, true);
    ds_map_set(join_next, 0x0640, true);

    line(6);
    Value base = data[__thai_base_map];
    for (int32_t cp = 0x0E01; cp <= 0x0E2F; ++cp) ds_map_set(base, cp, true);
    SetMembers(base, {0x0E30, 0x0E40, 0x0E41});
    SetMembers(data[__thai_base_descender_map], {0x0E0E, 0x0E0F});
    SetMembers(data[__thai_base_ascender_map], {0x0E1B, 0x0E1D, 0x0E1F, 0x0E2C});
    SetMembers(data[__thai_top_map], {0x0E48, 0x0E49, 0x0E4A, 0x0E4B, 0x0E4C});
    SetMembers(data[__thai_lower_map], {0x0E38, 0x0E39, 0x0E3A});
    SetMembers(data[__thai_upper_map], {0x0E31, 0x0E34, 0x0E35, 0x0E36, 0x0E37, 0x0E47, 0x0E4D});

    line(7);
    return data;
}

} // namespace game
