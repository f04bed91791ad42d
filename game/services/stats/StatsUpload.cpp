// The analytics client's upload: one signed request per call, the front of
// the queue as one batch, the step that decides when to send it, and the
// replies to the session's init request and to the batch in flight.

#include <algorithm>
#include <cstdint>

#include "game/services/stats/StatsNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace services::stats::upload {

using namespace kit;

constexpr int64_t kBatchMost = 200;          // events in one request
constexpr int64_t kBatchEnough = 50;         // events waiting that send a batch at once
constexpr double kBatchEveryMs = 30000;      // else one batch this long after the last
constexpr double kRefusedByHttpRequest = -1; // http_request's id for a request it did not start

} // namespace services::stats::upload

// stats_post(path, body): the id of the signed POST of the body to the
// service's path.
kit::Value Script_stats_post(kit::Args args)
{
    using namespace services::stats;
    using namespace services::stats::upload;
    const Value path = args[0];
    const Value body = args[1];
    line(1);
    const Value k = stats_keys();
    line(2);
    const Value headers = ds_map_create();
    ds_map_set(headers, "Content-Type"_s, "application/json"_s);
    line(3);
    ds_map_set(headers, "Authorization"_s, stats_hmac(body, k[1]));
    line(4);
    const Value id = http_request(stats_host() + "/v2/"_s + k[0] + path, "POST"_s, headers, body);
    line(5);
    ds_map_destroy(headers);
    line(6);
    return id;
}

// stats_flush(): the oldest events, at most 200, as one batch, once the
// session is ready and no batch is in flight.
kit::Value Script_stats_flush(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::upload;
    line(1);
    if (!Value(stats_ready).Truth() || Value(stats_req) != Value(-1) || !is_array(stats_q) ||
        array_length(stats_q) < Value(1)) {
        return Value();
    }
    line(2);
    const Value n = Value(std::min<int64_t>(array_length(stats_q).Int64(), kBatchMost));
    line(3);
    stats_fly = array_create(n);
    array_copy(stats_fly, 0, stats_q, 0, n);
    array_delete(stats_q, 0, n);
    line(4);
    // The body carries copies: the batch keeps the local time stamps, so a
    // batch sent again is corrected by the offset of that send only.
    const Value b = Array();
    const Value fly = stats_fly;
    for (int32_t i = 0; i < n.Int(); ++i) {
        const Value e = variable_clone(Value(fly[i]));
        e[client_ts] = int64_of(Value(e[client_ts]) + Value(stats_off));
        array_push(b, e);
    }
    line(5);
    stats_req = stats_post("/events"_s, json_stringify(b));
    line(6);
    // A request http_request would not start (a malformed address or
    // header) has no reply to bring the batch back: it goes back now, or
    // the next batch would take its place and lose it.
    if (Value(stats_req) == Value(kRefusedByHttpRequest)) {
        stats_q = array_concat(stats_fly, stats_q);
        stats_fly = Array();
        return Value();
    }
    stats_flush_t = current_time;
    return Value();
}

// stats_step(): once per game step.
kit::Value Script_stats_step(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::upload;
    line(1);
    const Value r = room;
    if (r == Value(rm_lvl_select) || r == Value(rm_title)) stats_in = ""_s;
    line(2);
    if (Value(stats_ready).Truth() && (Value(current_time) - Value(stats_flush_t) > Value(kBatchEveryMs) ||
                                       (is_array(stats_q).Truth() && array_length(stats_q) >= Value(kBatchEnough)))) {
        stats_flush();
    }
    return Value();
}

// stats_http(): a completed HTTP request of the game; only the init request
// and the batch in flight are this client's.
kit::Value Script_stats_http(kit::Args)
{
    using namespace services::stats;
    using namespace services::stats::upload;
    line(1);
    const Value id = ds_map_find_value(async_load, "id"_s);
    if (id != Value(stats_init_req) && id != Value(stats_req)) return Value();
    line(2);
    const Value status = ds_map_find_value(async_load, "status"_s);
    if (status == Value(1)) return Value();
    line(3);
    const Value hs = ds_map_find_value(async_load, "http_status"_s);
    line(4);
    if (id == Value(stats_init_req)) {
        stats_init_req = -1;
        show_debug_message("stats init http "_s + string_of(hs));
        if (status == Value(0) && (hs == Value(200) || hs == Value(201)) && Value(stats_started).Truth()) {
            // A reply without a usable time keeps the offset; the session
            // is ready all the same.
            try_catch(
                [] {
                    const Value r = json_parse(ds_map_find_value(async_load, "result"_s));
                    if (is_struct(r).Truth()) {
                        const Value ts = struct_get(r, "server_ts"_s);
                        if (!ts.IsUndefined()) stats_off = ts - stats_now();
                    }
                },
                [](const Value&) {});
            stats_ready = true;
            stats_flush();
        }
        return Value();
    }
    line(5);
    stats_req = -1;
    show_debug_message("stats sent "_s + string_of(array_length(stats_fly)) + " http "_s + string_of(hs) + " "_s +
                       string_of(ds_map_find_value(async_load, "result"_s)));
    // Sent, or refused by the service for good: a 4xx other than "too many requests".
    const bool done =
        (status == Value(0) && hs == Value(200)) || (hs >= Value(400) && hs < Value(500) && hs != Value(429));
    line(6);
    if (!done && Value(stats_started).Truth()) stats_q = array_concat(stats_fly, stats_q);
    stats_fly = Array();
    return Value();
}

} // namespace game
