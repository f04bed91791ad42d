// Map look-ups and buffer reads through the kit: what map_find finds (and
// MapLookups finds again from memory),
// map_exists tells and read_buffer reads is what ds_map_find_value,
// ds_map_exists and buffer_read give, and
// every handle, key or read the built-ins refuse gives the built-ins' own
// error, warning and result, word for word, leaving the buffer's position
// where the built-in leaves it.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Files/Support/Support_Data_Structures/DS_HandleTables.h"
#include "game/kit/BufferBytes.h"
#include "tests/engine/Files/Code/runtime_test_support.h"
#include "tests/support/KitWorld.h"

// Names of their own: the kit's test sources are compiled several to one
// unit.
namespace maps_buffers_test {

using namespace kit;
using kit_test::KitWorld;

Builtin ds_map_create{"ds_map_create"};
Builtin ds_map_destroy{"ds_map_destroy"};
Builtin ds_map_set{"ds_map_set"};
Builtin ds_map_add_list{"ds_map_add_list"};
Builtin ds_map_find_value{"ds_map_find_value"};
Builtin ds_map_exists{"ds_map_exists"};
Builtin ds_list_create{"ds_list_create"};
Builtin ds_map_is_list{"ds_map_is_list"};
Builtin buffer_create{"buffer_create"};
Builtin buffer_delete{"buffer_delete"};
Builtin buffer_write{"buffer_write"};
Builtin buffer_read{"buffer_read"};
Builtin buffer_seek{"buffer_seek"};
Builtin buffer_tell{"buffer_tell"};
Builtin buffer_poke{"buffer_poke"};
Builtin buffer_peek{"buffer_peek"};
Var map_member{"map_member"};

constexpr int buffer_fixed = 0;
constexpr int buffer_grow = 1;
constexpr int buffer_wrap = 2;
constexpr int buffer_u8 = 1;
constexpr int buffer_s16 = 4;
constexpr int buffer_f64 = 9;
constexpr int buffer_string = 11;

class KitMapsBuffersTest : public KitWorld {
protected:
    void SetUp() override
    {
        KitWorld::SetUp();
        DsTables_Reset();
        MakeObject(0);
        FinishObjects();
        self_ = Instance_AsObject(Spawn(0));
    }
    void TearDown() override
    {
        DsTables_Reset();
        KitWorld::TearDown();
    }

    // What a piece of code raised and printed, and what it gave.
    struct Outcome {
        std::string error, log, result;
    };
    Outcome Run(const std::function<Value()>& body)
    {
        Outcome out;
        RuntimeTest::BeginLogCapture();
        out.error = ErrorOf(self_, [&] {
            const Value got = body();
            out.result = std::string(RValueKind_GetName(got.v.kind)) + ":" +
                         (got.IsReal() ? std::to_string(got.Real()) : got.IsString() ? std::string(got.Text()) : "");
        });
        RuntimeTest::EndLogCapture();
        out.log = RuntimeTest::Logged;
        return out;
    }

    ZQObjectBase* self_ = nullptr;
};

} // namespace maps_buffers_test

namespace {

using namespace kit;
using namespace maps_buffers_test;

TEST_F(KitMapsBuffersTest, MapLookUpsAreTheBuiltInsLookUps)
{
    Value map, gone, list;
    RunUnit(self_, [&] {
        map = ds_map_create();
        ds_map_set(map, 65, 7);
        ds_map_set(map, "moss"_s, "river"_s);
        ds_map_set(map, integer(int64_t{1} << 40), 3.5);
        ds_map_set(map, "held"_s, Struct({{map_member, 9}}));
        ds_map_add_list(map, "nested"_s, ds_list_create());
        ds_map_set(map, integer(0x0915 | (0x094D << 16)), Array(Value(43), Value(1)));
        gone = ds_map_create();
        ds_map_destroy(gone);
        list = ds_list_create();
    });
    struct Case {
        const char* name;
        std::function<Value()> handle, key;
    } cases[] = {
        {"number key", [&] { return map; }, [] { return Value(65); }},
        {"the same key as an integer", [&] { return map; }, [] { return integer(65); }},
        {"text key", [&] { return map; }, []() -> Value { return "moss"_s; }},
        {"wide integer key", [&] { return map; }, [] { return integer(int64_t{1} << 40); }},
        {"missing key", [&] { return map; }, [] { return Value(66); }},
        {"missing integer key", [&] { return map; }, [] { return integer(66); }},
        {"an array under a packed key", [&] { return map; }, [] { return integer(0x0915 | (0x094D << 16)); }},
        {"a nested list's key", [&] { return map; }, []() -> Value { return "nested"_s; }},
        {"map as a number", [&] { return Value(map.Int()); }, [] { return Value(65); }},
        {"destroyed map", [&] { return gone; }, [] { return Value(65); }},
        {"number outside the table", [] { return Value(40); }, [] { return Value(65); }},
        {"undefined", [] { return Value(); }, [] { return Value(65); }},
        {"struct", [] { return Struct({}); }, [] { return Value(65); }},
        {"list", [&] { return list; }, [] { return Value(65); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome builtin = Run([&] { return ds_map_find_value(c.handle(), c.key()); });
        const Outcome kit = Run([&] { return map_find(c.handle(), c.key()); });
        EXPECT_EQ(kit.error, builtin.error);
        EXPECT_EQ(kit.log, builtin.log);
        EXPECT_EQ(kit.result, builtin.result);
        // Whether the key is held, as ds_map_exists tells it (its truth).
        const Outcome builtin_exists = Run([&] { return Value(ds_map_exists(c.handle(), c.key()).Truth() ? 1.0 : 0.0); });
        const Outcome kit_exists = Run([&] { return Value(map_exists(c.handle(), c.key()) ? 1.0 : 0.0); });
        EXPECT_EQ(kit_exists.error, builtin_exists.error);
        EXPECT_EQ(kit_exists.log, builtin_exists.log);
        EXPECT_EQ(kit_exists.result, builtin_exists.result);
        // Remembered look-ups, twice in a row (the second time from memory
        // where the map is live): the built-in's outcome both times, so a
        // handle that names no live map raises at every look-up.
        MapLookups lookups;
        RunUnit(self_, [&] { lookups = MapLookups(c.handle()); });
        for (int time = 0; time < 2; ++time) {
            SCOPED_TRACE(time);
            const Outcome remembered = Run([&] { return lookups.find(c.key()); });
            EXPECT_EQ(remembered.error, builtin.error);
            EXPECT_EQ(remembered.log, builtin.log);
            EXPECT_EQ(remembered.result, builtin.result);
        }
    }
    RunUnit(self_, [&] {
        // A struct comes back as the same struct; a nested list's handle
        // comes back without the map's mark on it.
        EXPECT_EQ(Value(map_find(map, "held"_s)[map_member]).Real(), 9);
        EXPECT_EQ(map_find(map, "nested"_s).v.kind, ds_map_find_value(map, "nested"_s).v.kind);
        EXPECT_TRUE(ds_map_is_list(map, "nested"_s).Truth());
        // A remembered array is the map's own array, the second time too.
        MapLookups lookups(map);
        const Value key = integer(0x0915 | (0x094D << 16));
        for (int time = 0; time < 2; ++time) {
            const Value& found = lookups.find(key);
            ASSERT_EQ(found.ArrayLength(), 2);
            EXPECT_EQ(Value(found[1]).Int64(), 1);
            EXPECT_EQ(found.v.v64, ds_map_find_value(map, key).v.v64);
        }
    });
}

TEST_F(KitMapsBuffersTest, BufferReadsAreTheBuiltInsReads)
{
    Value fixed, grown, wrapping, quick, gone;
    RunUnit(self_, [&] {
        fixed = buffer_create(8, buffer_fixed, 1);
        grown = buffer_create(8, buffer_grow, 2);
        wrapping = buffer_create(3, buffer_wrap, 1);
        quick = buffer_create(4, 3, 1);
        gone = buffer_create(4, buffer_fixed, 1);
        buffer_delete(gone);
    });
    // Each buffer's bytes written again before each read, and the position
    // set: the reads and where they leave the position must agree.
    const auto fill = [&] {
        buffer_seek(fixed, 0, 0);
        buffer_write(fixed, buffer_u8, 200);
        buffer_write(fixed, buffer_s16, -3);
        buffer_write(fixed, buffer_string, "ab"_s);
        buffer_write(fixed, buffer_u8, 9);
        buffer_seek(grown, 0, 0);
        buffer_write(grown, buffer_u8, 5);
        buffer_write(grown, buffer_f64, 2.25);
        buffer_seek(wrapping, 0, 0);
        for (int i = 0; i < 3; ++i) buffer_write(wrapping, buffer_u8, 10 + i);
        buffer_seek(quick, 0, 0);
        buffer_write(quick, buffer_u8, 77);
    };
    struct Case {
        const char* name;
        std::function<Value()> handle;
        int64_t position;
        int type;
    } cases[] = {
        {"a byte", [&] { return fixed; }, 0, buffer_u8},
        {"a signed word", [&] { return fixed; }, 1, buffer_s16},
        {"a text", [&] { return fixed; }, 3, buffer_string},
        {"an empty text", [&] { return fixed; }, 5, buffer_string},
        {"a text at the end", [&] { return fixed; }, 8, buffer_string},
        {"a text without its terminator", [&] { return wrapping; }, 0, buffer_string},
        {"a text of an aligned buffer", [&] { return grown; }, 1, buffer_string},
        {"a fast buffer's text", [&] { return quick; }, 0, buffer_string},
        {"a text of a deleted buffer", [&] { return gone; }, 0, buffer_string},
        {"a byte of a text", [&] { return fixed; }, 4, buffer_u8},
        {"the last byte written", [&] { return fixed; }, 6, buffer_u8},
        {"the buffer's last byte", [&] { return fixed; }, 7, buffer_u8},
        {"a byte of an aligned buffer", [&] { return grown; }, 1, buffer_u8},
        {"wrapping at the last byte", [&] { return wrapping; }, 2, buffer_u8},
        {"at the end", [&] { return fixed; }, 8, buffer_u8},
        {"a word across the end", [&] { return fixed; }, 7, buffer_s16},
        {"a type that is none", [&] { return fixed; }, 0, 99},
        {"aligned to two", [&] { return grown; }, 1, buffer_f64},
        {"wrapping past the end", [&] { return wrapping; }, 2, buffer_s16},
        {"wrapping at the end", [&] { return wrapping; }, 3, buffer_u8},
        {"a fast buffer's byte", [&] { return quick; }, 0, buffer_u8},
        {"buffer as a number", [&] { return Value(fixed.Int()); }, 0, buffer_u8},
        {"deleted buffer", [&] { return gone; }, 0, buffer_u8},
        {"undefined", [] { return Value(); }, 0, buffer_u8},
        {"struct", [] { return Struct({}); }, 0, buffer_u8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string after[2];
        const auto read = [&](int i, const std::function<Value(const Value&)>& reader) {
            return Run([&] {
                fill();
                for (const Value& b : {fixed, grown, wrapping, quick}) buffer_seek(b, 0, c.position);
                const Value got = reader(c.handle());
                after[i] = std::to_string(buffer_tell(fixed).Real()) + " " + std::to_string(buffer_tell(grown).Real()) +
                           " " + std::to_string(buffer_tell(wrapping).Real()) + " " +
                           std::to_string(buffer_tell(quick).Real());
                return got;
            });
        };
        const Outcome builtin = read(0, [&](const Value& b) { return buffer_read(b, c.type); });
        const Outcome kit = read(1, [&](const Value& b) { return read_buffer(b, c.type); });
        EXPECT_EQ(kit.error, builtin.error);
        EXPECT_EQ(kit.log, builtin.log);
        EXPECT_EQ(kit.result, builtin.result);
        EXPECT_EQ(after[1], after[0]);
        if (c.type == buffer_string) {
            // A text through a byte view: the bytes it gives are the read's
            // text, and skipping them leaves the position where the read
            // does; where it gives none the read is the caller's.
            bool viewed = false;
            const Outcome view_text = read(1, [&](const Value& b) {
                BufferBytes bytes{b};
                std::string_view text;
                viewed = bytes.peek_text(&text);
                if (!viewed) return buffer_read(b, c.type);
                const Value got = Value::String(text);
                bytes.skip_text(text);
                return got;
            });
            EXPECT_EQ(view_text.error, builtin.error);
            EXPECT_EQ(view_text.log, builtin.log);
            EXPECT_EQ(view_text.result, builtin.result);
            EXPECT_EQ(after[1], after[0]);
            const std::string name = c.name;
            EXPECT_EQ(viewed, name == "a text" || name == "an empty text");
        }
        if (c.type != buffer_u8) continue;
        // A byte read as an integer, by value.
        const Outcome builtin_byte = read(0, [&](const Value& b) { return Value(double(buffer_read(b, c.type).Int64())); });
        const Outcome kit_byte = read(1, [&](const Value& b) { return Value(double(read_byte(b))); });
        EXPECT_EQ(kit_byte.error, builtin_byte.error);
        EXPECT_EQ(kit_byte.log, builtin_byte.log);
        EXPECT_EQ(kit_byte.result, builtin_byte.result);
        EXPECT_EQ(after[1], after[0]);
        // The same through a byte view of the handle.
        const Outcome view_byte = read(1, [&](const Value& b) { return Value(double(BufferBytes(b).read_byte())); });
        EXPECT_EQ(view_byte.error, builtin_byte.error);
        EXPECT_EQ(view_byte.log, builtin_byte.log);
        EXPECT_EQ(view_byte.result, builtin_byte.result);
        EXPECT_EQ(after[1], after[0]);
        // A peek through the view moves nothing, and gives the byte the read
        // after it gives, or -1 where that read is the built-in's.
        int64_t peeked = 0;
        const Outcome view_peek = read(1, [&](const Value& b) {
            BufferBytes bytes{b};
            peeked = bytes.peek_byte();
            return Value(double(bytes.read_byte()));
        });
        EXPECT_EQ(view_peek.error, builtin_byte.error);
        EXPECT_EQ(view_peek.log, builtin_byte.log);
        EXPECT_EQ(view_peek.result, builtin_byte.result);
        EXPECT_EQ(after[1], after[0]);
        if (peeked >= 0) { EXPECT_EQ(view_peek.result, "number:" + std::to_string(double(peeked))); }

        // The position told and moved, and a byte poked, at this position
        // and at one that is no whole number.
        const Outcome builtin_tell = read(0, [&](const Value& b) { return buffer_tell(b); });
        const Outcome kit_tell = read(1, [&](const Value& b) { return tell_buffer(b); });
        EXPECT_EQ(kit_tell.error, builtin_tell.error);
        EXPECT_EQ(kit_tell.result, builtin_tell.result);
        for (const Value& offset : {Value(double(c.position)), Value(c.position + 0.5)}) {
            const Outcome builtin_seek = read(0, [&](const Value& b) { return buffer_seek(b, 1, offset); });
            const Outcome kit_seek = read(1, [&](const Value& b) { return seek_buffer(b, 1, offset); });
            EXPECT_EQ(kit_seek.error, builtin_seek.error);
            EXPECT_EQ(kit_seek.log, builtin_seek.log);
            EXPECT_EQ(kit_seek.result, builtin_seek.result);
            EXPECT_EQ(after[1], after[0]);
            // What the pokes left in the bytes the fixed buffer's cases reach.
            const auto poked = [&] {
                return buffer_peek(fixed, 0, buffer_u8) + 256 * buffer_peek(fixed, 4, buffer_u8) +
                       65536 * buffer_peek(fixed, 7, buffer_u8);
            };
            const Outcome builtin_poke = read(0, [&](const Value& b) {
                buffer_poke(b, offset, buffer_u8, 201);
                return poked();
            });
            const Outcome kit_poke = read(1, [&](const Value& b) {
                poke_buffer(b, offset, buffer_u8, 201);
                return poked();
            });
            EXPECT_EQ(kit_poke.error, builtin_poke.error);
            EXPECT_EQ(kit_poke.log, builtin_poke.log);
            EXPECT_EQ(kit_poke.result, builtin_poke.result);
            EXPECT_EQ(after[1], after[0]);
        }
    }
}

// A byte view kept over a walk sees what happens to its buffer through the
// handle meanwhile: a seek, a write that grows the buffer's memory, and the
// buffer deleted (another then made in its entry, or none).
TEST_F(KitMapsBuffersTest, AByteViewFollowsItsBuffer)
{
    RunUnit(self_, [&] {
        const Value text = buffer_create(4, buffer_grow, 1);
        for (int i = 0; i < 3; ++i) buffer_write(text, buffer_u8, 65 + i);
        buffer_seek(text, 0, 0);
        BufferBytes bytes{text};
        EXPECT_EQ(bytes.read_byte(), 65);
        buffer_seek(text, 0, 2);
        EXPECT_EQ(bytes.read_byte(), 67);
        for (int i = 0; i < 4096; ++i) buffer_write(text, buffer_u8, i & 0x7F);
        buffer_seek(text, 0, 4000);
        const int64_t there = buffer_peek(text, 4000, buffer_u8).Int64();
        EXPECT_EQ(bytes.read_byte(), there);
        EXPECT_EQ(buffer_tell(text).Real(), 4001);

        buffer_delete(text);
        const Value other = buffer_create(4, buffer_fixed, 1);
        ASSERT_EQ(other.Int(), text.Int());
        buffer_write(other, buffer_u8, 90);
        buffer_seek(other, 0, 0);
        EXPECT_EQ(bytes.read_byte(), 90);
        EXPECT_EQ(buffer_tell(other).Real(), 1);
    });
    // With no buffer left in the entry, the read is the built-in's, error
    // and all.
    const Outcome builtin = Run([&] {
        const Value b = buffer_create(2, buffer_fixed, 1);
        buffer_delete(b);
        return buffer_read(b, buffer_u8);
    });
    const Outcome view = Run([&] {
        const Value b = buffer_create(2, buffer_fixed, 1);
        BufferBytes bytes{b};
        buffer_delete(b);
        return Value(double(bytes.read_byte()));
    });
    EXPECT_FALSE(builtin.error.empty() && builtin.log.empty());
    EXPECT_EQ(view.error, builtin.error);
    EXPECT_EQ(view.log, builtin.log);
}

} // namespace
