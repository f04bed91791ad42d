// Segment take files: world_drop finds where the previous segment's
// default take last stood calmly before falling into this segment's box,
// for a drop-in start; world_take_save cuts the raw take of a segment
// recording from its start-box crossing to its end-box crossing and files
// it under "segs", an older take of the same name kept under a number.

#include <cmath>
#include <string>
#include <vector>

#include "game/race/tools/TakeText.h"
#include "game/race/tools/ToolsNames.h"

namespace game {

namespace race::tools {

namespace {

struct Sample {
    double x, y, vspd;
    std::string state, sprite;
    double facing, under;
};

bool Calm(const Sample& s)
{
    return s.state == "actor_state_normal" && s.vspd == 0 && s.under == 0 &&
           (s.sprite == "spr_idle" || s.sprite == "spr_walk" || s.sprite == "spr_run");
}

struct Box {
    double l, t, r, b;
    bool Holds(double px, double py) const { return l <= px && px <= r && t <= py && py <= b; }
};

Box ReadBox(const Value& box)
{
    return {Value(box[0]).Real(), Value(box[1]).Real(), Value(box[2]).Real(), Value(box[3]).Real()};
}

} // namespace

} // namespace race::tools

// world_drop(marker): [x, y, facing] of the last calm place of the previous
// segment's default take before it fell into the marker's box; undefined
// when the segment is not entered by a fall.
kit::Value Script_world_drop(kit::Args a)
{
    using namespace race::tools;
    const Value marker = a[0];
    line(1);
    const Value want = Value(marker[seg]) - 1, own_branch = marker[branch];
    Value prev = noone;
    with(obj_seg, [&] {
        if (Value(kind) != "seg"_s || Value(seg) != want) return;
        if (Value(branch) == own_branch || Value(branch) == ""_s) prev = id;
    });
    if (prev == Value(noone)) return Value();
    line(2);
    const Value file_name = "segs/"_s + room_get_name(room) + "_"_s + string_of(Value(prev[seg])) +
                            Value(prev[branch]) + "_def.csv"_s;
    if (!file_exists(file_name).Truth()) return Value();
    line(3);
    const std::string text = FileText(file_name);
    line(4);
    const Box box = ReadBox(BoxOf(marker));
    std::vector<Sample> samples;
    std::vector<std::string_view> f;
    long entry = -1;
    for (const std::string_view raw : TakeLines(text)) {
        SplitFields(TrimText(raw), f);
        if (f.size() < 15 || f[0] == "E" || (!f[0].empty() && f[0][0] == '#')) continue;
        Sample s{};
        double facing = 0;
        if (!ReadNumber(f[1], s.x) || !ReadNumber(f[2], s.y) || !ReadNumber(f[4], s.vspd) ||
            !ReadNumber(f[14], facing) || !ReadNumber(f[9], s.under)) {
            continue;
        }
        s.state = std::string(f[5]);
        s.sprite = std::string(f[12]);
        s.facing = facing < 0 ? -1 : 1;
        samples.push_back(std::move(s));
        if (samples.size() > 1 && box.Holds(samples.back().x, samples.back().y)) {
            entry = static_cast<long>(samples.size()) - 1;
            break;
        }
    }
    line(5);
    if (entry < 0) return Value();
    line(6);
    const Sample& from = samples[static_cast<size_t>(entry >= 20 ? entry - 20 : 0)];
    const Sample& at = samples[static_cast<size_t>(entry)];
    const bool fell = from.y < box.t && (at.y - from.y) > std::abs(at.x - from.x);
    if (!fell) return Value();
    line(7);
    const long stop = entry >= 180 ? entry - 180 : 0;
    for (long k = entry - 1; k >= stop; --k) {
        const Sample& s = samples[static_cast<size_t>(k)];
        if (Calm(s)) return Array(s.x, s.y, s.facing);
    }
    line(8);
    return Array(from.x, from.y, from.facing);
}

// world_take_save(): the segment recording's raw take cut and filed; a
// one-line report.
kit::Value Script_world_take_save(kit::Args)
{
    using namespace race::tools;
    line(1);
    const Value w = world;
    const Value job = w[cell];
    const Value raw = world_take_close();
    line(2);
    if (raw == ""_s || !file_exists(raw).Truth()) return "no take file"_s;
    line(3);
    const std::string text = FileText(raw);
    const std::vector<std::string_view> lines = TakeLines(text);
    line(4);
    const Box start = ReadBox(w[seg_box]);
    std::vector<Box> finish;
    {
        const Value boxes = w[ends];
        for (int32_t k = 0; k < boxes.ArrayLength(); ++k) finish.push_back(ReadBox(boxes[k]));
    }
    double a_frame = -1, z_frame = -1;
    std::vector<std::string_view> f;
    for (const std::string_view l : lines) {
        SplitFields(TrimText(l), f);
        if (f.size() < 3 || f[0] == "E" || (!f[0].empty() && f[0][0] == '#')) continue;
        double tf = 0, px = 0, py = 0;
        // A row that cannot be placed in time or space is passed over.
        if (!ReadNumber(f[0], tf) || !ReadNumber(f[1], px) || !ReadNumber(f[2], py)) continue;
        if (a_frame < 0) {
            if (start.Holds(px, py)) a_frame = tf;
            continue;
        }
        for (const Box& b : finish) {
            if (b.Holds(px, py)) {
                z_frame = tf;
                break;
            }
        }
        if (z_frame >= 0) break;
    }
    line(5);
    if (a_frame < 0) {
        file_delete(raw);
        return "take never crossed the start, dropped"_s;
    }
    line(6);
    if (!directory_exists("segs"_s).Truth()) directory_create("segs"_s);
    line(7);
    const Value stem = SegStem(Value(job[id_]), Value(job[key]));
    const Value out = stem + ".csv"_s;
    if (file_exists(out).Truth()) {
        int32_t n = 1;
        while (file_exists(stem + "_take"_s + Value::String(std::to_string(n)) + ".csv"_s).Truth()) ++n;
        file_rename(out, stem + "_take"_s + Value::String(std::to_string(n)) + ".csv"_s);
    }
    line(8);
    const Value handle = file_text_open_write(out);
    long written = 0;
    for (const std::string_view l : lines) {
        const std::string_view trimmed = TrimText(l);
        if (trimmed.empty()) continue;
        if (trimmed[0] != '#') {
            SplitFields(trimmed, f);
            const bool event = f[0] == "E";
            double frame = 0;
            if (event && f.size() < 2) continue;
            if (!ReadNumber(event ? f[1] : f[0], frame)) continue;
            if (frame < a_frame || (z_frame >= 0 && frame > z_frame)) continue;
            if (!event) ++written;
        }
        file_text_write_string(handle, Value::String(trimmed));
        file_text_writeln(handle);
    }
    line(9);
    file_text_close(handle);
    file_delete(raw);
    w[base] = ""_s;
    Value report = out + " "_s + Value::String(std::to_string(written)) + " rows"_s;
    if (z_frame < 0) report = report + " (no end crossing)"_s;
    return report;
}

} // namespace game
