// Throwing away every cached text, rebuilding every live element's model,
// and asking for the text shader's animation settings again. The caches are
// emptied in place (the tick holds them by reference).

#include "game/dozadovi/Dozadovi.h"
#include "game/dozadovi/CacheChanges.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

// Removes every member of a struct, one by one.
void RemoveAllMembers(const Value& dict)
{
    // The names are collected before the first removal, so removing members cannot disturb the
    // loop. An empty struct gives a count of 0.
    Value names = variable_struct_get_names(dict);
    const int32_t count = names.ArrayLength();
    for (int32_t i = 0; i < count; ++i) variable_struct_remove(dict, names[Value(i)]);
}

} // namespace

Value Script_dozadovi_flush_everything(Args)
{
    line(1);
    with(__dozadovi_system()[__cache_state], [] {
        line(2);
        Value elements = __ecache_array;
        int32_t count = elements.ArrayLength();
        // Marked while the array still lists the elements; once it is emptied below, they can no
        // longer be reached from here.
        for (int32_t i = 0; i < count; ++i) elements[Value(i)][__flushed] = true;

        line(3);
        Value vbuffs = __gc_vbuff_ids;
        count = vbuffs.ArrayLength();
        // Vertex buffers are not garbage collected, so each is deleted by its id before the id
        // list is emptied; the other order would leak them. The refs go with the ids, so neither
        // array keeps entries for deleted buffers.
        for (int32_t i = 0; i < count; ++i) vertex_delete_buffer(vbuffs[Value(i)]);
        array_resize(__gc_vbuff_refs, 0);
        array_resize(__gc_vbuff_ids, 0);

        line(4);
        Value grids = __gc_grid_ids;
        count = grids.ArrayLength();
        // Grids also live until destroyed explicitly, hence the same order.
        for (int32_t i = 0; i < count; ++i) ds_grid_destroy(grids[Value(i)]);
        array_resize(__gc_grid_refs, 0);
        array_resize(__gc_grid_ids, 0);

        line(5);
        RemoveAllMembers(__ecache_dict);
        NoteElementCacheChange();
        array_resize(__ecache_name_array, 0);
        array_resize(__ecache_array, 0);

        line(6);
        RemoveAllMembers(__mcache_dict);
        array_resize(__mcache_name_array, 0);
    });
    return undefined;
}

Value Script_dozadovi_refresh_everything(Args)
{
    line(1);
    with(__dozadovi_system()[__cache_state], [] {
        Value array = __ecache_weak_array;
        int32_t i = 0;
        const int32_t count = array.ArrayLength();
        // Each step uses up one original entry, by moving past it or deleting it. With three
        // entries and the second dead, step 1 deletes index 1, the third slides into its place,
        // and step 2 refreshes it there with i still 1.
        for (int32_t step = 0; step < count; ++step) {
            Value weak = array[Value(i)];
            if (weak_ref_alive(weak)) {
                line(2);
                // This local is a strong reference, so the element cannot be collected while it
                // refreshes.
                Value element = weak[ref];
                element[refresh]();
                ++i;
            } else {
                array_delete(array, i, 1);
            }
        }
    });
    return undefined;
}

Value Script_dozadovi_flush_shader_uniforms(Args)
{
    Value s = statics([](const Value& s) { s[_dozadovi_state] = __dozadovi_system()[__state]; });
    line(1);
    with(s[_dozadovi_state], [] {
        // Set even while animation is disabled, when the animation setters would leave it false.
        // The stored numbers are not touched.
        __shader_anim_desync = true;
        __shader_anim_desync_to_default = true;
    });
    return undefined;
}

} // namespace game
