// The library's per-frame housekeeping: the frame counter, the pause change
// that asks for the shader's animation settings again, and a bounded share
// of garbage collection in every cache (about the square root of its size
// per frame, so a whole pass is spread over about that many frames).

#include <algorithm>
#include <cmath>

#include "game/dozadovi/Dozadovi.h"
#include "game/dozadovi/CacheChanges.h"

namespace game {

using namespace kit;
using namespace game::dz;

namespace {

// The sweep every cache array shares: from the cursor towards the start,
// wrapping to the end, max(3, ceil(sqrt(n))) steps. A garbage entry is
// removed and the cursor stays, so the next step looks at the entry before.
template <class IsGarbage, class Remove>
void Sweep(const Value& statics_, const Var& cursor, const Value& array, const IsGarbage& is_garbage,
           const Remove& remove)
{
    const int32_t size = array.ArrayLength();
    double c = std::min(statics_[cursor].get().Real(), static_cast<double>(size));
    const int32_t budget = static_cast<int32_t>(std::max(3.0, std::ceil(std::sqrt(static_cast<double>(size)))));
    for (int32_t step = 0; step < budget; ++step) {
        c -= 1;
        if (c < 0) {
            c += array.ArrayLength();
            if (c < 0) {
                c = 0;
                break;
            }
        }
        const Value at = c;
        if (is_garbage(at)) remove(at);
    }
    statics_[cursor] = c;
}

} // namespace

Value Script___dozadovi_tick(Args)
{
    Value s = statics([](const Value& s) {
        s[_dozadovi_state] = __dozadovi_system()[__state];
        s[_cache_state] = __dozadovi_system()[__cache_state];
        Value cache = s[_cache_state];
        s[_ecache_list_index] = 0;
        s[_ecache_weak_index] = 0;
        s[_ecache_name_index] = 0;
        s[_ecache_array] = cache[__ecache_array];
        s[_ecache_dict] = cache[__ecache_dict];
        s[_ecache_weak_array] = cache[__ecache_weak_array];
        s[_ecache_name_array] = cache[__ecache_name_array];
        s[_mcache_name_index] = 0;
        s[_mcache_dict] = cache[__mcache_dict];
        s[_mcache_name_array] = cache[__mcache_name_array];
        s[_vbuff_index] = 0;
        s[_gc_vbuff_refs] = cache[__gc_vbuff_refs];
        s[_gc_vbuff_ids] = cache[__gc_vbuff_ids];
        s[_grid_index] = 0;
        s[_gc_grid_refs] = cache[__gc_grid_refs];
        s[_gc_grid_ids] = cache[__gc_grid_ids];
        s[_os_is_paused] = undefined;
    });
    const Value state = s[_dozadovi_state];

    line(1);
    state[__frames] += 1;
    const Value frame_count = state[__frames];

    line(2);
    if (os_is_paused() != s[_os_is_paused]) {
        s[_os_is_paused] = os_is_paused();
        state[__shader_anim_desync] = true;
        state[__shader_anim_desync_to_default] = true;
    }

    line(3);
    const Value ecache_array = s[_ecache_array];
    const Value ecache_dict = s[_ecache_dict];
    Sweep(
        s, _ecache_list_index, ecache_array,
        [&](const Value& c) {
            Value element = ecache_array[c];
            return element[__last_drawn] + 10 < frame_count;
        },
        [&](const Value& c) {
            Value element = ecache_array[c];
            array_delete(ecache_array, c, 1);
            // The name may have passed to a newer element since; that one stays.
            ForgetCacheName(ecache_dict, element);
        });

    line(4);
    const Value weak_array = s[_ecache_weak_array];
    if (is_array(weak_array) && weak_array.ArrayLength() > 0) {
        s[_ecache_weak_index] = (s[_ecache_weak_index] + 1) % Value(weak_array.ArrayLength());
        const Value index = s[_ecache_weak_index];
        if (!weak_ref_alive(weak_array[index])) array_delete(weak_array, index, 1);
    }

    line(5);
    auto sweep_names = [&](const Var& cursor, const Value& names, const Value& dict, uint64_t* changes) {
        Sweep(
            s, cursor, names,
            [&](const Value& c) {
                Value weak = variable_struct_get(dict, names[c]);
                return is_undefined(weak) || !weak_ref_alive(weak);
            },
            [&](const Value& c) {
                variable_struct_remove(dict, names[c]);
                array_delete(names, c, 1);
                if (changes != nullptr) ++*changes;
            });
    };
    sweep_names(_ecache_name_index, s[_ecache_name_array], ecache_dict, &element_cache_changes);

    line(6);
    sweep_names(_mcache_name_index, s[_mcache_name_array], s[_mcache_dict], nullptr);

    line(7);
    auto sweep_owned = [&](const Var& cursor, const Value& refs, const Value& ids, const Builtin& destroy) {
        Sweep(
            s, cursor, refs, [&](const Value& c) { return !weak_ref_alive(refs[c]); },
            [&](const Value& c) {
                destroy(ids[c]);
                array_delete(refs, c, 1);
                array_delete(ids, c, 1);
            });
    };
    sweep_owned(_vbuff_index, s[_gc_vbuff_refs], s[_gc_vbuff_ids], vertex_delete_buffer);

    line(8);
    sweep_owned(_grid_index, s[_gc_grid_refs], s[_gc_grid_ids], ds_grid_destroy);
    return undefined;
}

} // namespace game
