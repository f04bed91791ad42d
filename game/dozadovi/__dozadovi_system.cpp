// The text library's one state struct and its start-up: the environment
// checks, the per-frame time source, the runtime version, and every map,
// buffer, cache and table the rest of the library works on.

#include <string>

#include "game/dozadovi/Dozadovi.h"
#include "game/kit/RuntimeVersion.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

// The animation tags in the order of their effect indices (1 up).
constexpr const char* kEffectNames[] = {"wave", "shake", "rainbow", "wobble", "pulse", "wheel", "cycle", "jitter",
                                        "blink", "slant"};

} // namespace

namespace dz {

void ParseRuntimeVersion(const Value& version)
{
    // Read from left to right: the first three numbers up to a ".", the rest
    // the build number. Each member is set as soon as its number is read.
    Value text = version;
    Value dot = string_pos("."_s, text);
    __qvVersionMajor = real(string_copy(text, 1, dot - 1));
    text = string_delete(text, 1, dot);
    dot = string_pos("."_s, text);
    __qvVersionMinor = real(string_copy(text, 1, dot - 1));
    text = string_delete(text, 1, dot);
    dot = string_pos("."_s, text);
    __qvVersionPatch = real(string_copy(text, 1, dot - 1));
    text = string_delete(text, 1, dot);
    __qvVersionBuild = real(text);
}

Value MightRemoveUnusedAssets()
{
    return (__qvVersionMajor.get() >= 2025) ||
           ((__qvVersionMajor.get() == 2024) && ((__qvVersionMinor.get() >= 1100) || (__qvVersionMinor.get() == 11)));
}

} // namespace dz

// __dozadovi_system(unused = false): the system struct, built on the first call.
Value Script___dozadovi_system(Args)
{
    Value statics_ = statics([](const Value& s) { s[_system] = undefined; });
    line(1);
    if (!is_undefined(statics_[_system])) return statics_[_system];

    // Stored before any member exists: calls made during the build get this
    // struct instead of starting a second one.
    line(2);
    Value system = Struct({});
    statics_[_system] = system;

    with(system, [] {
        line(4);
        __dozadovi_trace("Welcome to Rudazivo Divizu, version 9.6.5 beta of 2025-08-21"_s);

        line(5);
        __protection_buffer = buffer_create(1, buffer_fixed, 1);
        __protection_map = ds_map_create();
        __protection_grid = ds_grid_create(1, 1);

        line(6);
        __dozadovi_trace("Verbose mode is off, set DOZADOVI_VERBOSE to <true> to see more information"_s);

        line(7);
        if (!shader_is_compiled(__dozadovi_text_shader)) {
            __dozadovi_error("Shader failed to compile. Please check your version of Corvane is compatible\nPlease "
                             "report this error if it persists"_s);
        }

        line(8);
        if (!font_exists(asset_get_index("dozadovi_fallback_font"_s))) {
            __dozadovi_error("Fallback font was not found. This may indicate that unused assets have been stripped "
                             "from the project\nPlease untick \"Automatically remove unused assets when compiling\" "
                             "in Game Options"_s);
        }

        line(9);
        Value info = font_get_info(asset_get_index("dozadovi_fallback_font"_s));
        if (is_undefined(struct_get_from_hash(info, sdfEnabled))) {
            __dozadovi_error("Versions of Corvane without SDF font support are not supported (versions pre-2023.1, "
                             "including LTS 2022)"_s);
        }

        line(10);
        try_catch(
            [] {
                Value tick = method(anon_40_1_40_qvl_Script___dozadovi_system);
                time_source_start(time_source_create(0, 1, 1, tick, ConstArray(), -1));
            },
            [](const Value& error) {
                __dozadovi_trace(error);
                __dozadovi_error("Versions earlier than Corvane 2023.1 are not supported"_s);
            });

        line(11);
        __useHandleParse = false;
        try_catch(
            [] {
                handle_parse(string(Value(__dozadovi_system)));
                __useHandleParse = true;
                __dozadovi_trace("Using handle_parse() where possible"_s);
            },
            [](const Value&) { __dozadovi_trace("handle_parse() not available"_s); });

        line(12);
        __qvMightRemoveUnusedAssets = true;
        __qvVersionMajor = 0;
        __qvVersionMinor = 0;
        __qvVersionPatch = 0;
        __qvVersionBuild = 0;

        line(13);
        try_catch([] { ParseRuntimeVersion(Value::String(runtime_version)); },
                  [](const Value&) { __dozadovi_trace("Warning! Failed to obtain runtime version"_s); });

        line(14);
        __qvMightRemoveUnusedAssets = MightRemoveUnusedAssets();

        line(15);
        __dozadovi_config_colours();

        line(16);
        __defaultPreprocessorFunc = Value(__dozadovi_no_preprocessing);

        line(17);
        __font_data_map = ds_map_create();
        __sprite_texture_index_map = ds_map_create();
        __sprite_texture_material_map = ds_map_create();
        __material_map = ds_map_create();
        __buffer_a = buffer_create(1024, buffer_grow, 1);
        __buffer_b = buffer_create(1024, buffer_grow, 1);
        __anim_properties = array_create(21, undefined);

        line(18);
        Value sprite_whitelist = ds_map_create();
        Value sound_whitelist = ds_map_create();
        __state = Struct({
            {__frames, 0},
            {__default_font, "dozadovi_fallback_font"_s},
            {__blink_on_duration, 50},
            {__blink_off_duration, 50},
            {__blink_time_offset, 0},
            {__shader_anim_desync, false},
            {__shader_anim_desync_to_default, false},
            {__shader_anim_default, false},
            {__shader_anim_disabled, false},
            {__sdf_thickness_offset, 0},
            {__markdown_styles_struct, Struct({})},
            {__sprite_whitelist_map, sprite_whitelist},
            {__sound_whitelist_map, sound_whitelist},
        });
        Value lists[8] = {ConstArray(), ConstArray(), ConstArray(), ConstArray(),
                          ConstArray(), ConstArray(), ConstArray(), ConstArray()};
        __cache_state = Struct({
            {__mcache_dict, Struct({})},
            {__mcache_name_array, lists[0]},
            {__ecache_dict, Struct({})},
            {__ecache_array, lists[1]},
            {__ecache_weak_array, lists[2]},
            {__ecache_name_array, lists[3]},
            {__gc_vbuff_refs, lists[4]},
            {__gc_vbuff_ids, lists[5]},
            {__gc_grid_refs, lists[6]},
            {__gc_grid_ids, lists[7]},
        });
        // New tables of names: what was kept of lookups in the old ones
        // (the system is made again when the game restarts) stands for
        // nothing in them.
        NoteElementCacheChange();

        line(19);
        __generator_state = New(__dozadovi_class_generator_state);
        __glyph_data = __dozadovi_glyph_data_initialize();
        __krutidev_lookup_map = __dozadovi_krutidev_lookup_map_initialize();
        __krutidev_matra_lookup_map = __dozadovi_krutidev_matra_lookup_map_initialize();
        __external_sprite_map = ds_map_create();
        __external_sound_map = ds_map_create();
        __macros_map = ds_map_create();

        line(20);
        __typewriter_events_map = ds_map_create();
        for (const char* name : {"pause", "delay", "sync", "speed", "/speed"}) {
            ds_map_set(__typewriter_events_map, Value::String(name), undefined);
        }
        __effects_map = ds_map_create();
        __effects_slash_map = ds_map_create();
        // Four runs of ten: lower-case names, lower-case closing names,
        // upper-case names, upper-case closing names.
        for (int run = 0; run < 4; ++run) {
            const bool upper = run >= 2;
            const bool closing = run % 2 == 1;
            for (int i = 0; i < 10; ++i) {
                std::string text = kEffectNames[i];
                if (upper) {
                    for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
                }
                Value name = Value::String(text);
                if (closing) {
                    ds_map_set(__effects_slash_map, "/"_s + name, i + 1);
                } else {
                    ds_map_set(__effects_map, name, i + 1);
                }
            }
        }

        line(21);
        __font_to_texture_group_map = ds_map_create();
        Value groups = texturegroup_get_names();
        const int32_t group_count = groups.ArrayLength();
        for (int32_t g = 0; g < group_count; ++g) {
            Value group = groups[Value(g)];
            Value fonts = texturegroup_get_fonts(group);
            const int32_t font_count = fonts.ArrayLength();
            for (int32_t f = 0; f < font_count; ++f) {
                ds_map_set(__font_to_texture_group_map, fonts[Value(f)], group);
            }
        }
    });

    line(22);
    dozadovi_anim_reset();
    __dozadovi_font_add_all_from_bundle();

    line(23);
    return statics_[_system];
}

// The tick's callback: bound to the system struct, it runs the tick.
Value Script_anon_40_1_40_qvl_Script___dozadovi_system(Args)
{
    line(1);
    __dozadovi_tick();
    return undefined;
}

// The asset's top-level body: the struct is built at game start.
Value GlobalScript___dozadovi_system(Args)
{
    line(1);
    __dozadovi_system(undefined);
    return undefined;
}

// dozadovi_initialize(): the same build for game code that wants it early.
Value Script_dozadovi_initialize(Args)
{
    line(1);
    __dozadovi_system(true);
    return undefined;
}

} // namespace game
