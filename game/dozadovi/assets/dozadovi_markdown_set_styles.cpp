// The Markdown style table the game gives the conversion: checked member
// by member (unless the caller says not to) and kept as the game's own
// struct, so later changes to it reach the next conversion unchecked.

#include "game/dozadovi/DozadoviAssetNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace dz::markdown_set_styles {

// The permitted root names, in the order a name is compared against them.
inline bool IsRootName(const Value& name)
{
    // A name must match one of these exactly, case included. Nine of them name style structs;
    // "bullet_sprite" alone holds a sprite, so the caller handles its value separately.
    static const char* const kRoots[] = {"body",   "header1",     "header2", "header3",       "bold",
                                         "italic", "bold_italic", "quote",   "bullet_sprite", "link"};
    for (const char* root : kRoots) {
        if (name == Value::String(root)) return true;
    }
    return false;
}

// One member of a style struct.
inline void CheckMember(const Value& root, const Value& member, const Value& value)
{
    // A member set to undefined passes before its name is looked at, since the conversion reads it
    // the same as an absent one.
    if (is_undefined(value)) return;
    if (member == "font"_s) {
        if (!is_string(value)) {
            __dozadovi_error("Child struct property \"font\" must be the name of a font as a string (datatype="_s,
                             typeof_(value), ", style=\""_s, root, "\")"_s);
        }
        if (!dozadovi_font_exists(value)) {
            __dozadovi_error("\"font\" property \""_s, value, "\" is not a font (style=\""_s, root, "\")"_s);
        }
    } else if (member == "color"_s || member == "scale"_s) {
        // Only the datatype is tested here: the conversion turns both values into tag text with
        // string(), so a scale of 2 becomes "[scale,2]".
        if (!is_numeric(value)) {
            __dozadovi_error("Child struct property \""_s, member, "\" must be a number (datatype="_s, typeof_(value),
                             ", style=\""_s, root, "\")"_s);
        }
    } else if (member == "bold"_s || member == "italic"_s) {
        // A number is refused even though the conversion reads these members by truth: bold: 1
        // fails here, bold: true passes.
        if (!is_bool(value)) {
            __dozadovi_error("Child struct property \""_s, member, "\" must be <true> or <false> (datatype="_s,
                             typeof_(value), ", style=\""_s, root, "\")"_s);
        }
    } else if (member == "prefix"_s || member == "suffix"_s) {
        // The conversion appends these directly to the tag text it builds, a suffix when leaving
        // the style and a prefix when entering it.
        if (!is_string(value)) {
            __dozadovi_error("Child struct property \""_s, member, "\" must be a string (datatype="_s, typeof_(value),
                             ", style=\""_s, root, "\")"_s);
        }
    } else {
        __dozadovi_error("Child struct property <"_s, member, "> not permitted (style="_s, root, ")"_s);
    }
}

// Accepts the two forms the conversion can write into a bullet tag: a string goes in as it stands,
// anything else through sprite_get_name.
inline void CheckBulletSprite(const Value& value)
{
    if (is_undefined(value)) return;
    if (is_numeric(value)) {
        if (!sprite_exists(value)) __dozadovi_error("<bullet_sprite> sprite"_s, value, " does not exist"_s);
    } else if (is_string(value)) {
        // A name that belongs to no asset fails here just like the name of another kind of asset.
        if (asset_get_type(value) != asset_sprite) {
            __dozadovi_error("<bullet_sprite> sprite \""_s, value, "\" is not a sprite"_s);
        }
    } else {
        __dozadovi_error("<bullet_sprite> is the wrong datatype. It must be a sprite index or the name of a sprite "
                         "(datatype="_s,
                         typeof_(value), ")"_s);
    }
}

} // namespace dz::markdown_set_styles

// dozadovi_markdown_set_styles(table, skip_checks)
Value Script_dozadovi_markdown_set_styles(Args args)
{
    namespace here = dz::markdown_set_styles;
    Value table = args[0];
    line(1);
    const bool skip_checks = args.opt(1, false).Truth();
    line(2);
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(3);
    if (!skip_checks) {
        line(4);
        if (!is_struct(table)) __dozadovi_error("Input was not a struct (datatype="_s, typeof_(table), ")"_s);
        line(5);
        Value roots = variable_struct_get_names(table);
        const int32_t root_count = roots.ArrayLength();
        for (int32_t i = 0; i < root_count; ++i) {
            Value root = roots[Value(i)];
            // The name is tested before the value, so an unknown root is reported even when it
            // holds undefined, unlike an unknown member.
            if (!here::IsRootName(root)) __dozadovi_error("Root struct name \""_s, root, "\" not permitted"_s);
            Value style = variable_struct_get(table, root);
            if (root == "bullet_sprite"_s) {
                here::CheckBulletSprite(style);
                continue;
            }
            // An undefined style counts as not given: the conversion's lookup then takes the
            // default style of that name.
            if (is_undefined(style)) continue;
            if (!is_struct(style)) {
                __dozadovi_error("Child struct <"_s, root, "> must be a struct (datatype="_s, typeof_(style), ")"_s);
            }
            line(6);
            // A style given here replaces the default whole, with no merging of members: header1
            // as {scale: 2} is written with "[scale,2]" and loses the default bold and italic.
            Value members = variable_struct_get_names(style);
            const int32_t member_count = members.ArrayLength();
            for (int32_t j = 0; j < member_count; ++j) {
                Value member = members[Value(j)];
                here::CheckMember(root, member, variable_struct_get(style, member));
            }
        }
    }
    line(7);
    // The previous table is replaced, not merged: a style left out falls back to the default, not
    // to what an earlier call set.
    s[_dozadovi_state][__markdown_styles_struct] = table;
    return true;
}

} // namespace game
