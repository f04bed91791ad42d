// Step 10: the positioned glyph rows become drawable geometry. Page by page,
// the control rows apply as their glyphs pass (colour, colour cycles, effect
// flags, events, regions); every visible glyph, every image of an in-line
// sprite and every surface or texture is one quad of six vertices in the
// page's buffer for its material; a text on a curve is mapped onto it. The
// pages' events, regions, text and glyph data are recorded on the way, and
// every buffer is ended (and frozen when the element says so) at the end.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/dozadovi/generator/Generator.h"
#include "game/kit/VertexRoom.h"

namespace game::dz::gen {

namespace write_vbuffs {

constexpr double kParameterStep = 1.0 / 19.0;
// The effect bit of the colour cycle ("cycle" is effect 7).
constexpr int64_t kCycleBit = int64_t{1} << 7;

struct Quad {
    double left, top, right, bottom, uL, vT, uR, vB, hw, hh;
};

// One vertex in the page buffers' format: position, normal, ARGB colour,
// texture coordinate and the offset to the quad's centre.
struct Vertex {
    float position[3];
    float normal[3];
    uint32_t colour;
    float uv[2];
    float centre[2];
};
static_assert(sizeof(Vertex) == 44, "the page buffers' vertex is 44 bytes");

struct Writer {
    Value model, state, bezier, string_buffer;
    GridCells glyphs, controls, corners, lines, words;
    bool text_getter = false, glyph_getter = false;
    int64_t line_count = 0;

    int64_t quad_colour = -1, base_colour = -1, effect_flags = 0, sprite_word = 0, control_index = 0;
    Value region_name;
    int64_t region_start = -1; // -1: no region open
    int segment = 0;
    double segment_start = 0, segment_end = 0, previous_cy = -infinity;

    Value page, vertex_buffer, previous_material;
    double z = 0;

    // The quads made for vertex_buffer and not yet appended to it. They go
    // in one append when the buffer changes, when the batch is full, and
    // before anything that runs other code or reads the page (control rows,
    // in-line sprites, the text getter's script, the page's end), so that
    // between a quad's making and its append nothing but the quads' own
    // arithmetic happens. Appended together, the quads of a batch are also
    // read back long after their vertices were stored one by one, where a
    // quad appended on its own is read back at once, which stalls it.
    //
    // Where the buffer has room for a whole batch, the quads are made in
    // that room and handed over there, not copied in from the batch below.
    static constexpr int kBatchQuads = 32;
    Vertex batch[kBatchQuads * 6];
    Vertex* room = nullptr; // the buffer's reserved room, or null for the batch
    int batched = 0;

    void Flush()
    {
        if (batched == 0) return;
        const int count = 6 * batched;
        batched = 0;
        if (room != nullptr) {
            Vertex* const made = room;
            room = nullptr;
            if (vertex_commit(vertex_buffer, sizeof(Vertex), static_cast<uint32_t>(count))) return;
            // Nothing but the quads' arithmetic ran since the room was
            // reserved, so the buffer takes them; were it ever not so, they
            // go the batch's way from where they were made.
            std::memcpy(static_cast<void*>(batch), made, sizeof(Vertex) * static_cast<size_t>(count));
        }
        if (vertex_append(vertex_buffer, batch, sizeof(Vertex), static_cast<uint32_t>(count))) return;
        // A buffer the append refuses goes to the attribute writers, which
        // report what is wrong with it.
        const Value& b = vertex_buffer;
        for (int i = 0; i < count; ++i) {
            const Vertex& v = batch[i];
            vertex_position_3d(b, v.position[0], v.position[1], v.position[2]);
            vertex_normal(b, v.normal[0], v.normal[1], v.normal[2]);
            vertex_argb(b, integer(v.colour));
            vertex_texcoord(b, v.uv[0], v.uv[1]);
            vertex_float2(b, v.centre[0], v.centre[1]);
        }
    }

    // Built into each caller, so that the quad's numbers stay where the
    // caller worked them out: read back from memory just after being
    // stored one by one, they stall every quad.
    [[gnu::always_inline]] void Emit(const Value& material, Quad& q)
    {
        if (&material != &previous_material && material != previous_material) {
            Flush();
            previous_material = material;
            vertex_buffer = page[__get_vertex_buffer](material);
        }
        if (!is_undefined(bezier)) {
            const double cx = q.left + q.hw, cy = q.top + q.hh;
            if (cy > previous_cy) {
                segment = 0;
                segment_start = 0;
                segment_end = bezier[Value(1)].get().Real();
            }
            previous_cy = cy;
            double t;
            for (;;) {
                if (cx <= segment_end) {
                    t = (segment + (cx - segment_start) / (segment_end - segment_start)) * kParameterStep;
                    break;
                }
                if (++segment >= 19) {
                    t = 1;
                    break;
                }
                segment_start = segment_end;
                segment_end = bezier[Value(segment + 1)].get().Real();
            }
            q.left = q.right = t;
            q.top = q.bottom = cy;
        }
        if (batched == 0) {
            room = static_cast<Vertex*>(vertex_reserve(vertex_buffer, sizeof(Vertex), 6 * kBatchQuads));
        }
        Vertex* const six = (room != nullptr ? room : batch) + 6 * batched;
        // A colour cycle fills all four bytes of the quad colour with hues,
        // its alpha byte too: the alpha of the text's own colour rides in
        // the normal's free first component, where the shader takes it.
        const float cycle_alpha =
            (effect_flags & kCycleBit) != 0 ? static_cast<float>((base_colour >> 24) & 255) / 255.0f : 0.0f;
        auto vertex = [&](Vertex& out, double x, double y, double u, double v, double dx, double dy) {
            out = {{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)},
                   {cycle_alpha, static_cast<float>(sprite_word), static_cast<float>(effect_flags)},
                   static_cast<uint32_t>(quad_colour),
                   {static_cast<float>(u), static_cast<float>(v)},
                   {static_cast<float>(dx), static_cast<float>(dy)}};
        };
        vertex(six[0], q.left, q.top, q.uL, q.vT, q.hw, q.hh);
        vertex(six[1], q.right, q.bottom, q.uR, q.vB, -q.hw, -q.hh);
        vertex(six[2], q.left, q.bottom, q.uL, q.vB, q.hw, -q.hh);
        vertex(six[3], q.right, q.bottom, q.uR, q.vB, -q.hw, -q.hh);
        vertex(six[4], q.left, q.top, q.uL, q.vT, q.hw, q.hh);
        vertex(six[5], q.right, q.top, q.uR, q.vT, -q.hw, q.hh);
        if (++batched == kBatchQuads) Flush();
    }

    // One record of a region's boxes, a box for each line it touches. The
    // walk ends with the model's lines, whatever the region's glyphs say.
    void RecordRegion(const Value& region, int64_t a, int64_t b)
    {
        if (a > b) return;
        Value boxes = ConstArray();
        int64_t glyph = a;
        for (int64_t l = 0; glyph <= b && l < line_count; ++l) {
            const int64_t line_end = std::min(b, int_cell(words, int_cell(lines, l, LINE_WORD_END), WORD_GLYPH_END));
            if (glyph <= line_end) {
                array_push(boxes, Struct({{x1, grid_get_min(corners, glyph, VBUFF_POS_LEFT, line_end, VBUFF_POS_LEFT)},
                                          {y1, grid_get_min(corners, glyph, VBUFF_POS_TOP, line_end, VBUFF_POS_TOP)},
                                          {x2, grid_get_max(corners, glyph, VBUFF_POS_RIGHT, line_end, VBUFF_POS_RIGHT)},
                                          {y2, grid_get_max(corners, glyph, VBUFF_POS_BOTTOM, line_end, VBUFF_POS_BOTTOM)}}));
                glyph = line_end + 1;
            }
        }
        const Value start = page[__glyph_start];
        array_push(page[__region_array],
                   Struct({{dz::name, region}, {bbox_array, boxes}, {start_glyph, a - start}, {end_glyph, b - start}}));
    }

    void FileEvent(const Value& events, int64_t key, const Value& record)
    {
        const Value name = string(key);
        Value list = variable_struct_get(events, name);
        if (!is_array(list)) {
            list = ConstArray();
            variable_struct_set(events, name, list);
        }
        array_push(list, record);
    }

    void ApplyControl(int64_t g, double P)
    {
        const int64_t type = int_cell(controls, control_index, CONTROL_TYPE);
        const Value data = cell(controls, control_index, CONTROL_DATA);
        switch (type) {
        case CONTROL_COLOUR:
            base_colour = data.Int64();
            quad_colour = base_colour;
            break;
        case CONTROL_EFFECT_FLAGS: effect_flags = data.Int64(); break;
        case CONTROL_CYCLE: quad_colour = is_undefined(data) ? base_colour : data.Int64(); break;
        case CONTROL_EVENT: {
            const int64_t r = static_cast<int64_t>(std::trunc(P / 1000));
            const double remainder = std::fmod(P, 1000);
            const int64_t n = static_cast<int64_t>(r > 0 ? remainder + 1 : remainder);
            data[position] = r;
            data[character_index] = r;
            data[line_index] = n;
            FileEvent(page[__char_events], r, data);
            FileEvent(page[__line_events], n, data);
            break;
        }
        case CONTROL_REGION:
            if (region_start >= 0) RecordRegion(region_name, region_start, g - 1);
            region_name = data;
            region_start = is_undefined(data) ? -1 : g;
            break;
        default: break;
        }
        ++control_index;
    }

    void Sprite(int64_t g)
    {
        Flush();
        if (text_getter) buffer_write(string_buffer, buffer_u8, 26);
        const double x = real_cell(glyphs, g, GLYPH_X), y = real_cell(glyphs, g, GLYPH_Y);
        const double w = real_cell(glyphs, g, GLYPH_WIDTH), h = real_cell(glyphs, g, GLYPH_HEIGHT);
        const Value sprite = cell(glyphs, g, GLYPH_SPRITE_INDEX);
        double start = real_cell(glyphs, g, GLYPH_IMAGE_INDEX);
        double speed = real_cell(glyphs, g, GLYPH_IMAGE_SPEED);
        const double x_ratio = sprite_get_width(sprite).Real() / w;
        const double y_ratio = sprite_get_height(sprite).Real() / h;
        const int64_t saved_flags = effect_flags;
        if (speed > 0) effect_flags |= 1;
        int64_t images = sprite_get_number(sprite).Int64();
        if (images > 127) {
            __dozadovi_trace("In-line sprites cannot have more than 127 frames ("_s + string(sprite_get_name(sprite)) + ")"_s);
            images = 127;
        }
        if (speed > 2.0) {
            __dozadovi_trace("Image speed cannot be more than 2.0 ("_s + string(speed) + ")"_s);
            speed = 2.0;
        }
        if (speed < 0.0) {
            __dozadovi_trace("Image speed cannot be less than 0.0 ("_s + string(speed) + ")"_s);
            speed = 0.0;
        }
        // The start image is wrapped by the image count first, so that a
        // start past the last image cannot run into the count's field.
        if (images > 0) {
            const auto n = static_cast<double>(images);
            start = std::fmod(std::fmod(std::floor(start), n) + n, n);
        }
        const int64_t base = 16384 * static_cast<int64_t>(std::floor(256 * speed)) + 128 * images;
        const int64_t quads = speed > 0 ? images : 1;
        for (int64_t k = 0; k < quads; ++k) {
            Flush();
            const double image = start + static_cast<double>(k);
            const Value material = __dozadovi_sprite_get_material(sprite, image);
            const Value uvs = sprite_get_uvs(sprite, image);
            auto uv = [&](int i) { return uvs[Value(i)].get().Real(); };
            Quad q;
            q.uL = uv(0);
            q.vT = uv(1);
            q.uR = uv(2);
            q.vB = uv(3);
            q.left = std::floor(x + uv(4) / x_ratio);
            q.top = std::floor(y + uv(5) / y_ratio);
            q.right = q.left + uv(6) * w;
            q.bottom = q.top + uv(7) * h;
            q.hw = 0.5 * (q.right - q.left);
            q.hh = 0.5 * (q.bottom - q.top);
            // The image field holds 0 to 127: an image past it (a late start
            // among 127 images) is counted again from the first, as the
            // drawing side counts images by the image count anyway.
            const auto field = static_cast<int64_t>(image);
            sprite_word = base + (field > 127 ? field - images : field);
            Emit(material, q);
        }
        effect_flags = saved_flags;
        sprite_word = 0;
    }

    // row: the glyph's cells as Page found them (empty when it found none).
    void GridQuad(int64_t g, const GridCells::ItemCells& row)
    {
        // The corners' cells found once (a row's columns lie a grid's width
        // apart), read in the order below.
        const GridCells::ItemCells at = corners.item(g, VBUFF_POS_BOTTOM);
        if (at && row) [[likely]] {
            Quad q;
            q.left = at.real(VBUFF_POS_LEFT);
            q.top = at.real(VBUFF_POS_TOP);
            q.right = at.real(VBUFF_POS_RIGHT);
            q.bottom = at.real(VBUFF_POS_BOTTOM);
            q.uL = row.real(GLYPH_U0);
            q.vT = row.real(GLYPH_V0);
            q.uR = row.real(GLYPH_U1);
            q.vB = row.real(GLYPH_V1);
            q.hw = 0.5 * row.real(GLYPH_WIDTH);
            q.hh = 0.5 * row.real(GLYPH_HEIGHT);
            if (!is_undefined(previous_material) && previous_material.Kind() != KIND_NUMBER &&
                row.holds(GLYPH_TEXTURE, previous_material)) {
                Emit(previous_material, q);
            } else {
                Emit(row.get(GLYPH_TEXTURE), q);
            }
            return;
        }
        Quad q;
        q.left = real_cell(corners, g, VBUFF_POS_LEFT);
        q.top = real_cell(corners, g, VBUFF_POS_TOP);
        q.right = real_cell(corners, g, VBUFF_POS_RIGHT);
        q.bottom = real_cell(corners, g, VBUFF_POS_BOTTOM);
        q.uL = real_cell(glyphs, g, GLYPH_U0);
        q.vT = real_cell(glyphs, g, GLYPH_V0);
        q.uR = real_cell(glyphs, g, GLYPH_U1);
        q.vB = real_cell(glyphs, g, GLYPH_V1);
        q.hw = 0.5 * real_cell(glyphs, g, GLYPH_WIDTH);
        q.hh = 0.5 * real_cell(glyphs, g, GLYPH_HEIGHT);
        // Runs of glyphs share a material: the cell is copied out only when
        // it holds another than the last.
        if (!is_undefined(previous_material) && previous_material.Kind() != KIND_NUMBER &&
            glyphs.holds(g, GLYPH_TEXTURE, previous_material)) {
            Emit(previous_material, q);
        } else {
            Emit(cell(glyphs, g, GLYPH_TEXTURE), q);
        }
    }

    void Page(const Value& p)
    {
        page = p;
        vertex_buffer = undefined;
        previous_material = undefined;
        const int64_t glyph_start = Value(page[__glyph_start]).Int64();
        const int64_t glyph_end = Value(page[__glyph_end]).Int64();
        const int64_t count = Value(page[__glyph_count]).Int64();
        if (glyph_getter) {
            const Value grid = page[__ensure_glyph_grid]();
            grid_set_grid_region(grid, glyphs, glyph_start, GLYPH_UNICODE, glyph_end, GLYPH_UNICODE, 0, 0);
            grid_set_grid_region(grid, glyphs, glyph_start, GLYPH_Y, glyph_end, GLYPH_Y, 0, 5);
            grid_set_grid_region(grid, corners, glyph_start, VBUFF_POS_LEFT, glyph_end, VBUFF_POS_BOTTOM, 0, 1);
        }
        if (text_getter) buffer_seek(string_buffer, buffer_seek_start, 0);
        int64_t g = glyph_start;
        for (int64_t k = 0; k < count; ++k, ++g) {
            // The glyph's cells found once for the reads of its row (the
            // columns lie a grid's width apart); found again after control
            // rows have applied or a script has run.
            GridCells::ItemCells row = glyphs.item(g, GLYPH_ANIMATION_INDEX);
            const double P = row ? row.real(GLYPH_ANIMATION_INDEX) : real_cell(glyphs, g, GLYPH_ANIMATION_INDEX);
            z = P;
            const int64_t applies = row ? row.int64(GLYPH_CONTROL_COUNT) : int_cell(glyphs, g, GLYPH_CONTROL_COUNT);
            if (control_index < applies) {
                Flush();
                while (control_index < applies) ApplyControl(g, P);
                row = glyphs.item(g, GLYPH_ANIMATION_INDEX);
            }
            const int64_t code = row ? row.int64(GLYPH_UNICODE) : int_cell(glyphs, g, GLYPH_UNICODE);
            if (code >= 0) {
                if (text_getter) {
                    Flush();
                    __dozadovi_buffer_write_unicode(string_buffer, code);
                    row = glyphs.item(g, GLYPH_ANIMATION_INDEX);
                }
                if (code > 32 && code != 160 && code != 8203) GridQuad(g, row);
            } else if (code == GLYPH_CODE_SPRITE) {
                Sprite(g);
            } else if (code == GLYPH_CODE_SURFACE || code == GLYPH_CODE_TEXTURE) {
                if (text_getter) buffer_write(string_buffer, buffer_u8, 26);
                GridQuad(g, row);
            }
        }
        Flush();
        if (region_start >= 0) {
            RecordRegion(region_name, region_start, g - 1);
            region_start = g;
        }
        if (text_getter) {
            buffer_write(string_buffer, buffer_u8, 0);
            buffer_seek(string_buffer, buffer_seek_start, 0);
            page[__text] = buffer_read(string_buffer, buffer_string);
        }
    }
};

void Run()
{
    Value s = statics([](const Value& s) { s[_string_buffer] = __dozadovi_system()[__buffer_a]; });
    line(1);
    Writer w;
    w.model = self;
    w.state = GeneratorState();
    w.string_buffer = s[_string_buffer];
    line(2);
    w.glyphs = w.state[__glyph_grid];
    w.controls = w.state[__control_grid];
    w.corners = w.state[__vbuff_pos_grid];
    w.lines = w.state[__line_grid];
    w.words = w.state[__word_grid];
    w.line_count = Value(w.state[__line_count]).Int64();
    const Value element = w.state[__element];
    w.text_getter = Value(element[__allow_text_getter]).Truth();
    w.glyph_getter = Value(element[__allow_glyph_data_getter]).Truth();
    line(3);
    // The quad corners are those step 9 built from these same rows just
    // before (nothing between writes a glyph row or a corner), so they are
    // not built a second time.
    line(4);
    const Value lengths = w.state[__bezier_lengths_array];
    if (is_array(lengths)) {
        w.bezier = lengths;
        w.segment_end = lengths[Value(1)].get().Real();
    }
    line(6);
    const Value pages = w.model[__pages_array];
    const int64_t count = Value(w.model[__pages]).Int64();
    for (int64_t p = 0; p < count; ++p) w.Page(pages[Value(p)]);
    line(7);
    w.model[__finalize_vertex_buffers](element[__freeze]);
}

} // namespace write_vbuffs

} // namespace game::dz::gen

namespace game {

// __dozadovi_gen_10_write_vbuffs()
kit::Value Script___dozadovi_gen_10_write_vbuffs(kit::Args)
{
    dz::gen::write_vbuffs::Run();
    return kit::undefined;
}

} // namespace game
