// The end credits on the sample game as it ships: the rows credits_get_data
// holds, FontSafe's replacements, the roll's layout (on the shipped rows and
// on small lists of rows of the tests' own), the heading splats against a
// python3 model of their hash and random numbers, and the roll's playback,
// drawing and clean-up in the credits room.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Code/Registry/Code_Function.h"
#include "game/ui/credits/CreditsNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"

namespace credits_test {

namespace {

using namespace kit;
using namespace game::credits;
using game_test::ShaderRecorder;
using manager_test::ManagerGame;

Builtin instance_create_depth{"instance_create_depth"}, instance_destroy{"instance_destroy"},
    array_resize{"array_resize"}, variable_struct_exists{"variable_struct_exists"},
    variable_struct_get_names{"variable_struct_get_names"}, is_undefined{"is_undefined"},
    room_goto_b{"room_goto"}, instance_exists{"instance_exists"}, typeof_b{"typeof"};
Var cam_w_orig_v{"cam_w_orig"}, anim_properties{"__anim_properties"}, callback{"callback"},
    blend_alpha{"__blend_alpha"};
GlobalVar delta_time_g{"delta_time"};
// The shipped rows, held for the tests that share a game.
GlobalVar shipped_rows{"credits_test_shipped_rows"};

// show_debug_message's texts while a DebugLines lives (the engine's routine
// is put back when it ends).
std::vector<std::string> debugLines;
TRoutine debugOriginal = nullptr;

void NoteDebug(RValue& result, CInstance*, CInstance*, int argc, RValue* args)
{
    if (argc > 0) debugLines.push_back(Value::Copy(args[0]).Text());
    result.flags = 0;
    result.kind = KIND_UNDEFINED;
    result.v64 = 0;
}

struct DebugLines {
    DebugLines()
    {
        int32_t id = -1;
        EXPECT_TRUE(Function_Find("show_debug_message", &id));
        Function_GetInfo(id, nullptr, &debugOriginal, nullptr);
        Function_Replace("show_debug_message", &NoteDebug);
        debugLines.clear();
    }
    ~DebugLines() { Function_Replace("show_debug_message", debugOriginal); }
};

std::string Hex(const std::string& text)
{
    std::string out;
    char buffer[4];
    for (const unsigned char c : text) {
        std::snprintf(buffer, sizeof buffer, "%02x", c);
        out += buffer;
    }
    return out.empty() ? "00" : out;
}

std::string Num(double v)
{
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines_in(text);
    for (std::string row; std::getline(lines_in, row);) {
        std::istringstream cells(row);
        std::vector<double> values;
        for (double v; cells >> v;) values.push_back(v);
        if (!values.empty()) rows.push_back(values);
    }
    return rows;
}

// The model's splats of one heading.
std::vector<std::vector<double>> ModelSplats(const std::string& seed, double w, double h, double cx, double top)
{
    std::string model = LH_CREDITS_TESTS;
    model.append("/credits_model.py");
    std::string seedHex = Hex(seed);
    if (seed.empty()) seedHex.clear();
    return Rows(config_test::RunPython({model, "splats", seedHex, Num(w), Num(h), Num(cx), Num(top)}));
}

double Real(const Value& v) { return v.Real(); }

class CreditsTest : public ManagerGame {
protected:
    // Runs body as game code on the instance; no script error may escape.
    template <class Body>
    void On(CInstance* instance, const Body& body)
    {
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(RunOn(instance, body), "");
    }
    template <class Body>
    void OnManager(const Body& body)
    {
        On(Manager(), body);
    }

    // The title room as an empty stage. The tests that take it share one
    // booted game (the boot is most of a test's time): the rolls a test made
    // go at its end and the shared rows are the shipped ones again.
    bool BootStage()
    {
        if (!TakeKeptGame()) {
            if (!(BootSample() && EmptyTitleRoom())) return false;
            OnManager([] {
                const Value shipped = ConstArray();
                const Value shared = game::credits_get_data();
                for (int32_t i = 0; i < shared.ArrayLength(); ++i) array_push(shipped, shared[i]);
                shipped_rows = shipped;
            });
        }
        ids_ = InstanceIds();
        staged_ = true;
        return true;
    }
    void TearDown() override
    {
        if (staged_ && Running() && Manager() != nullptr && CurrentRoomName() == "rm_title") {
            DestroyInstancesOtherThan(ids_);
            OnManager([] {
                const Value shipped = shipped_rows;
                const Value shared = game::credits_get_data();
                array_resize(shared, 0);
                for (int32_t i = 0; i < shipped.ArrayLength(); ++i) array_push(shared, shipped[i]);
            });
            KeepGame();
        }
        ManagerGame::TearDown();
    }

    // Makes a roll in the current room over the rows given (the shared list
    // is emptied and refilled in place); its id.
    int32_t MakeRollOver(const Value& rows)
    {
        int32_t made = -1;
        OnManager([&] {
            const Value shared = game::credits_get_data();
            array_resize(shared, 0);
            for (int32_t i = 0; i < rows.ArrayLength(); ++i) array_push(shared, rows[i]);
            made = instance_create_depth(0, 0, 0, game::obj_credits_roll).Int();
        });
        return made;
    }

    // Goes to the credits room and waits for its roll.
    bool EnterCredits()
    {
        if (!BootSample()) return false;
        OnManager([] { room_goto_b(game::rm_credits); });
        for (int i = 0; i < 5 && CurrentRoomName() != "rm_credits"; ++i) RunFrames(1);
        return CurrentRoomName() == "rm_credits" && InstanceOf("obj_credits_roll") != nullptr;
    }

    CInstance* Roll() const { return InstanceOf("obj_credits_roll"); }

private:
    std::vector<int32_t> ids_;
    bool staged_ = false;
};

Value RoleRow(const Value& t) { return Struct({{type, "role"_s}, {text, t}}); }
Value GapRow(double pixels) { return Struct({{type, "gap"_s}, {px, pixels}}); }
Value NamesOf(int n, const std::string& stem)
{
    const Value out = ConstArray();
    for (int i = 0; i < n; ++i) array_push(out, Value::String(stem + std::to_string(i)));
    return out;
}
Value NamesRow(int n, const std::string& stem = "Name ")
{
    const Value list = NamesOf(n, stem);
    return Struct({{type, "names"_s}, {names, list}});
}

// ---- the rows ------------------------------------------------------------------------------------

TEST_F(CreditsTest, RowsHoldTheFixedListOnceBuilt)
{
    ASSERT_TRUE(BootSample());
    OnManager([&] {
        const Value rows = game::credits_get_data();
        const Value again = game::credits_get_data();
        // The same array, not an equal copy.
        array_push(again, 1);
        ASSERT_EQ(rows.ArrayLength(), 88);
        array_resize(again, 87);
        ASSERT_EQ(rows.ArrayLength(), 87);

        const auto row = [&](int n) { return Value(rows[n - 1]); };
        const auto typeOf = [&](int n) { return std::string(Value(row(n)[type]).Text()); };
        EXPECT_EQ(typeOf(1), "title");
        EXPECT_STREQ(Value(row(1)[text]).Text(), "Lanternhop");
        EXPECT_EQ(Value(row(1)[frame]).Real(), 0);
        EXPECT_FALSE(variable_struct_exists(row(1), "scale"_s).Truth());
        EXPECT_EQ(typeOf(87), "endcard");
        EXPECT_STREQ(Value(row(87)[text]).Text(), "Thank you for playing!");

        // Plain headers carry sprite as a member whose value is undefined.
        for (const int n : {3, 6, 9, 12, 15, 18, 21, 24, 33, 54, 84}) {
            EXPECT_EQ(typeOf(n), "header") << n;
            EXPECT_TRUE(variable_struct_exists(row(n), "sprite"_s).Truth()) << n;
            EXPECT_TRUE(is_undefined(row(n)[sprite]).Truth()) << n;
        }
        // The publisher's logo at its last frame, its own size.
        EXPECT_EQ(typeOf(28), "header");
        EXPECT_TRUE(Value(row(28)[sprite]) == Value(game::spr_credits_logo));
        EXPECT_EQ(Value(row(28)[frame]).Real(), -1);
        EXPECT_EQ(Value(row(28)[scale]).Real(), 1);
        EXPECT_EQ(Value(row(31)[names]).ArrayLength(), 72);

        // Counts by kind, and every name array and its names.
        std::map<std::string, int> kinds;
        int arrays = 0, total = 0, blocks = 0;
        std::set<std::string> distinct;
        const auto takeNames = [&](const Value& list) {
            ++arrays;
            EXPECT_GT(list.ArrayLength(), 0);
            for (int32_t k = 0; k < list.ArrayLength(); ++k) {
                ++total;
                distinct.insert(Value(list[k]).Text());
            }
        };
        for (int n = 1; n <= 87; ++n) {
            const std::string t = typeOf(n);
            ++kinds[t];
            // Every sprite reference comes with its frame.
            if (variable_struct_exists(row(n), "sprite"_s).Truth() && !is_undefined(row(n)[sprite]).Truth()) {
                EXPECT_TRUE(variable_struct_exists(row(n), "frame"_s).Truth()) << n;
            }
            if (t == "names") takeNames(row(n)[names]);
            if (t != "group_row") continue;
            const Value cols = row(n)[columns];
            for (int32_t c = 0; c < cols.ArrayLength(); ++c) {
                const Value column = cols[c];
                for (int32_t b = 0; b < column.ArrayLength(); ++b) {
                    const Value block = column[b];
                    ++blocks;
                    // A block is a firm and its names, nothing else.
                    EXPECT_FALSE(variable_struct_exists(block, "type"_s).Truth());
                    EXPECT_EQ(Value(variable_struct_get_names(block)).ArrayLength(), 2);
                    takeNames(block[names]);
                }
            }
        }
        EXPECT_EQ(kinds["title"], 1);
        EXPECT_EQ(kinds["gap"], 30);
        EXPECT_EQ(kinds["header"], 12);
        EXPECT_EQ(kinds["role"], 16);
        EXPECT_EQ(kinds["names"], 24);
        EXPECT_EQ(kinds["group_row"], 3);
        EXPECT_EQ(kinds["endcard"], 1);
        EXPECT_EQ(blocks, 7);
        EXPECT_EQ(arrays, 31);
        EXPECT_EQ(total, 146);
        EXPECT_EQ(distinct.size(), 146u);

        // Row 78: two blocks stacked in its first column, one in its second.
        const Value first = Value(row(78)[columns])[0];
        const Value second = Value(row(78)[columns])[1];
        EXPECT_EQ(first.ArrayLength(), 2);
        EXPECT_EQ(second.ArrayLength(), 1);
        EXPECT_EQ(Value(Value(second[0])[names]).ArrayLength(), 9);
    });
}

// ---- font-safe text ---------------------------------------------------------------------------------

TEST_F(CreditsTest, FontSafeReplacesWhatTheFontLacksAndEscapesBrackets)
{
    ASSERT_TRUE(BootStage());
    const int32_t roll = MakeRollOver(Array(RoleRow("A"_s)));
    // The fallback font holds ASCII only; the credits' small font holds Latin letters too.
    struct Case {
        const char* text;
        const char* font;
        const char* expected;
        const char* debug; // the debug line, or null for none
    };
    const Case cases[] = {
        {"José", "dozadovi_fallback_font", "Jose", nullptr},
        {"José", "fnt_small_shadow", "José", nullptr},
        {"Straße", "dozadovi_fallback_font", "Strasse", nullptr},
        {"Łódź", "dozadovi_fallback_font", "Lodz", nullptr},
        {"Ævar", "dozadovi_fallback_font",  "?var",
         "FontSafe: dozadovi_fallback_font has no \"Æ\" (code 198) and no replacement, in \"Ævar\""},
        {"[c_red]odd]", "dozadovi_fallback_font", "[[c_red]odd]", nullptr},
        {"", "dozadovi_fallback_font", "", nullptr},
    };
    for (const Case& c : cases) {
        DebugLines debug;
        std::string out;
        On(InstanceById(roll), [&] { out = Value(FontSafe(Value::String(c.text), Value::String(c.font))).Text(); });
        EXPECT_EQ(out, c.expected) << c.text << " in " << c.font;
        if (c.debug == nullptr) {
            EXPECT_TRUE(debugLines.empty()) << c.text;
        } else {
            ASSERT_EQ(debugLines.size(), 1u) << c.text;
            EXPECT_EQ(debugLines[0], c.debug);
        }
    }
    // A lacking letter is reported at each occurrence.
    DebugLines debug;
    On(InstanceById(roll), [&] { FontSafe("ÆÆ"_s, "dozadovi_fallback_font"_s); });
    EXPECT_EQ(debugLines.size(), 2u);

    // The doubled bracket draws as one: the escaped text is as wide as the
    // same text with the bracket written once in a tag-free spelling.
    double escaped = 0, plain = 0;
    OnManager([&] {
        escaped = game::dozadovi("[[x"_s)[get_width]().Real();
        plain = game::dozadovi("(x"_s)[get_width]().Real();
    });
    EXPECT_GT(escaped, 0);
    EXPECT_NEAR(escaped, plain, 3);
}

// ---- layout ---------------------------------------------------------------------------------------

// The y of each line, in order.
std::vector<double> LineYs(const Value& list)
{
    std::vector<double> out;
    for (int32_t i = 0; i < list.ArrayLength(); ++i) out.push_back(Value(Value(list[i])[y]).Real());
    return out;
}

TEST_F(CreditsTest, LayoutPlacesTextsEndCardAndPictures)
{
    ASSERT_TRUE(BootStage());
    int layout = 0;
    const auto laidOut = [&](const Value& rows, const auto& check) {
        SCOPED_TRACE(testing::Message() << "layout " << ++layout);
        const int32_t id = MakeRollOver(rows);
        On(InstanceById(id), [&] { check(); });
        OnManager([&] { instance_destroy(instance_ref(id)); });
    };
    Value rows;
    OnManager([&] { rows = Array(RoleRow("A"_s)); });

    // No end card: nothing to scroll to.
    laidOut(rows, [&] {
        EXPECT_EQ(Value(endcard_y).Real(), 0);
        EXPECT_EQ(Value(scroll_max).Real(), 0);
        EXPECT_EQ(LineYs(lines), std::vector<double>({224}));
    });

    // An end card lies half a view and 16 px below the content; a gap counts
    // only when it pushes further. The role ends at 224 + 10.
    for (const double gap : {20.0, 200.0}) {
        OnManager([&] { rows = Array(RoleRow("A"_s), GapRow(gap), Struct({{type, "endcard"_s}, {text, "E"_s}})); });
        const double expected = std::max(234 + gap, 234.0 + 108 + 16);
        laidOut(rows, [&] {
            EXPECT_EQ(Value(endcard_y).Real(), expected) << gap;
            EXPECT_EQ(Value(scroll_max).Real(), expected - (108 - 12)) << gap;
        });
    }

    // A heading followed by a role is 6 px further from it than one followed
    // by anything else; the heading has splats, the role none.
    OnManager([&] {
        rows = Array(Struct({{type, "header"_s}, {text, "H"_s}, {sprite, undefined}}), RoleRow("R"_s),
                     Struct({{type, "header"_s}, {text, "H"_s}, {sprite, undefined}}), NamesRow(1));
    });
    laidOut(rows, [&] {
        EXPECT_EQ(LineYs(lines), std::vector<double>({224, 246, 256, 272}));
        EXPECT_EQ(Value(splats).ArrayLength(), 4); // two per short heading
    });

    // A text wider than 368 px takes a line of its style for each wrapped
    // line; an empty text still takes one.
    Value longText;
    OnManager([&] {
        longText = "Localization Quality Assurance Department of the Placeholder Firm and its Many Associated "
                   "Subsidiaries Worldwide, Listed Here at Such Length That It Cannot Fit"_s;
        rows = Array(RoleRow(longText), RoleRow(""_s), RoleRow("B"_s));
    });
    laidOut(rows, [&] {
        const double count = Value(game::dozadovi(Value(Value(lines)[0])[dozadovi_text])[get_line_count]()).Real();
        EXPECT_GE(count, 2);
        EXPECT_EQ(LineYs(lines), std::vector<double>({224, 224 + 10 * count, 234 + 10 * count}));
    });

    // Pictures: the first entry gets no pad above it, one after a leading
    // gap does; frame -1 and a frame past the end show the last image; a
    // row without scale gets half the camera's width at most, enlarged to
    // the roll's view.
    double frames = 0, width = 0, tall = 0, camera = 0;
    OnManager([&] {
        frames = sprite_get_number(game::spr_credits_logo).Real();
        width = sprite_get_width(game::spr_credits_logo).Real();
        tall = sprite_get_height(game::spr_credits_logo).Real();
        camera = Value(Value(game::QV)[cam_w_orig_v]).Real();
    });
    ASSERT_GE(frames, 2);
    const auto picture = [&](double f, bool withScale) {
        return withScale ? Struct({{type, "header"_s}, {text, "P"_s}, {sprite, game::spr_credits_logo}, {frame, f},
                                   {scale, 1}})
                         : Struct({{type, "header"_s}, {text, "P"_s}, {sprite, game::spr_credits_logo}, {frame, f}});
    };
    OnManager([&] { rows = Array(picture(-1, true), picture(99, true), picture(0, false)); });
    const double fit = std::min(1.0, (camera / 2) / width) * (384 / camera);
    laidOut(rows, [&] {
        ASSERT_EQ(Value(lines).ArrayLength(), 3);
        const Value a = Value(lines)[0], b = Value(lines)[1], c = Value(lines)[2];
        EXPECT_EQ(Value(a[y]).Real(), 224);
        EXPECT_EQ(Value(a[frame]).Real(), frames - 1);
        EXPECT_EQ(Value(b[frame]).Real(), frames - 1);
        EXPECT_EQ(Value(b[y]).Real(), 224 + tall + 6 + 10);
        EXPECT_EQ(Value(c[frame]).Real(), 0);
        EXPECT_DOUBLE_EQ(Value(c[scale]).Real(), fit);
        EXPECT_DOUBLE_EQ(Value(c[height]).Real(), tall * fit);
        EXPECT_EQ(Value(a[x]).Real(), 192);
        // A picture heading has no splats and no extra gap before a role.
        EXPECT_EQ(Value(splats).ArrayLength(), 0);
    });
    OnManager([&] { rows = Array(GapRow(4), picture(0, true), RoleRow("R"_s)); });
    laidOut(rows, [&] { EXPECT_EQ(LineYs(lines), std::vector<double>({238, 238 + tall + 6})); });
    // A missing sprite makes the row a text of its kind.
    OnManager([&] {
        rows = Array(Struct({{type, "title"_s}, {text, "T"_s}, {sprite, -1}, {frame, 0}}), RoleRow("R"_s));
    });
    laidOut(rows, [&] {
        EXPECT_EQ(LineYs(lines), std::vector<double>({224, 248}));
        EXPECT_NE(std::string(Value(Value(lines)[0])[dozadovi_text].get().Text()).find("fnt_wack_credits"),
                  std::string::npos);
    });
}

TEST_F(CreditsTest, LayoutSpreadsNamesIntoColumnsAndGroupRows)
{
    ASSERT_TRUE(BootStage());
    int layout = 0;
    const auto laidOut = [&](const Value& rows, const auto& check) {
        SCOPED_TRACE(testing::Message() << "layout " << ++layout);
        const int32_t id = MakeRollOver(rows);
        On(InstanceById(id), [&] { check(); });
        OnManager([&] { instance_destroy(instance_ref(id)); });
    };
    const auto xsOf = [](const Value& list) {
        std::set<double> xs;
        for (int32_t i = 0; i < list.ArrayLength(); ++i) xs.insert(Value(Value(list[i])[x]).Real());
        return xs;
    };
    Value rows;

    // Seven names: one centred column.
    OnManager([&] { rows = Array(NamesRow(7), RoleRow("after"_s)); });
    laidOut(rows, [&] {
        EXPECT_EQ(xsOf(lines), std::set<double>({192}));
        EXPECT_EQ(LineYs(lines).back(), 224 + 7 * 11);
    });
    // Eight short names: three columns filled top to bottom.
    OnManager([&] { rows = Array(NamesRow(8), RoleRow("after"_s)); });
    laidOut(rows, [&] {
        const double cw = (368.0 - 16) / 3;
        const std::vector<double> ys = LineYs(lines);
        ASSERT_EQ(ys.size(), 9u);
        const double expectedY[] = {224, 235, 246, 224, 235, 246, 224, 235, 257};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(ys[i], expectedY[i]) << i;
        for (int i = 0; i < 8; ++i) {
            EXPECT_DOUBLE_EQ(Value(Value(Value(lines)[i])[x]).Real(), 8 + (i / 3) * (cw + 8) + cw / 2) << i;
        }
    });
    // Names too wide for two columns stay in one.
    OnManager([&] { rows = Array(NamesRow(8, std::string(60, 'W') + ' '), RoleRow("after"_s)); });
    laidOut(rows, [&] {
        EXPECT_EQ(xsOf(lines), std::set<double>({192}));
        EXPECT_GT(Value(game::dozadovi(Value(Value(lines)[0])[dozadovi_text])[get_width]()).Real(), 180);
    });

    // A group row is as tall as its tallest column: the first stacks a block
    // of 3 and one of 2 names (16 + 33, 16 between, 16 + 22), the second has 4.
    OnManager([&] {
        const Value first = Array(Struct({{header, "F1"_s}, {names, NamesOf(3, "a")}}),
                                  Struct({{header, "F2"_s}, {names, NamesOf(2, "b")}}));
        const Value second = Array(Struct({{header, "F3"_s}, {names, NamesOf(4, "c")}}));
        rows = Array(Struct({{type, "group_row"_s}, {columns, Array(first, second)}}), RoleRow("after"_s),
                     Struct({{type, "group_row"_s}, {columns, ConstArray()}}), RoleRow("end"_s));
    });
    laidOut(rows, [&] {
        const std::vector<double> ys = LineYs(lines);
        ASSERT_EQ(ys.size(), 2u + 5 + 1 + 4 + 1 + 1);
        const double cw = (368.0 - 8) / 2;
        // The first block's heading and names, then the stacked block.
        EXPECT_EQ(ys[0], 224);
        EXPECT_EQ(ys[1], 240);
        EXPECT_EQ(ys[4], 224 + 16 + 33 + 16);
        EXPECT_EQ(Value(Value(Value(lines)[0])[x]).Real(), 8 + cw / 2);
        // The second column starts at the row's top again.
        EXPECT_EQ(ys[7], 224);
        EXPECT_EQ(Value(Value(Value(lines)[7])[x]).Real(), 8 + cw + 8 + cw / 2);
        // The row below starts under the taller column; a row without
        // columns takes no room.
        EXPECT_EQ(ys[12], 224 + 103);
        EXPECT_EQ(ys[13], 224 + 103 + 10);
        // Three block headings, two splats each at least.
        EXPECT_GE(Value(splats).ArrayLength(), 6);
    });
}

// The same heading always gives the same splats, in every roll of a game:
// the text library keeps each text's element, with the wrap the layout
// gave it, from one roll to the next.
TEST_F(CreditsTest, EveryRollOfTheShippedRowsHasTheSameSplats)
{
    ASSERT_TRUE(BootStage());
    std::vector<std::vector<double>> rolls[3];
    for (auto& out : rolls) {
        int32_t made = -1;
        OnManager([&] { made = instance_create_depth(0, 0, 0, game::obj_credits_roll).Int(); });
        On(InstanceById(made), [&] {
            const Value list = splats;
            for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                const Value s = list[i];
                out.push_back({Real(s[x]), Real(s[y]), Real(s[scale]), Real(s[angle])});
            }
        });
        // A frame between, so the roll draws (and wraps) its texts.
        ASSERT_TRUE(RunFrames(1));
    }
    EXPECT_FALSE(rolls[0].empty());
    EXPECT_EQ(rolls[0], rolls[1]);
    EXPECT_EQ(rolls[0], rolls[2]);
}

TEST_F(CreditsTest, HeadingSplatsFollowTheModel)
{
    ASSERT_TRUE(BootStage());
    const int32_t id = MakeRollOver(Array(RoleRow("A"_s)));
    struct Heading {
        const char* seed;
        double cx, top;
    };
    const Heading headings[] = {
        {"Programming", 192, 300}, {"Creative Direction, Art, and Design", 100.5, 1234}, {"Łódź Ünïcode", 50, 0},
        {"", 192, 10},
    };
    for (const Heading& h : headings) {
        double w = 0, ht = 0;
        std::vector<std::vector<double>> got;
        On(InstanceById(id), [&] {
            const Value shown = "[fnt_wack_credits][c_white]"_s + FontSafe(Value::String(h.seed), "fnt_wack_credits"_s);
            w = game::dozadovi(shown)[get_width]().Real();
            ht = game::dozadovi(shown)[get_height]().Real();
            splats = ConstArray();
            AddHeaderSplats(Value::String(h.seed), shown, h.cx, h.top);
            const Value list = splats;
            for (int32_t i = 0; i < list.ArrayLength(); ++i) {
                const Value s = list[i];
                got.push_back({Real(s[x]), Real(s[y]), Real(s[scale]), Real(s[angle]), Real(s[alpha])});
            }
        });
        const auto expected = ModelSplats(h.seed, w, ht, h.cx, h.top);
        ASSERT_EQ(got.size(), expected.size()) << h.seed;
        ASSERT_GE(got.size(), 2u);
        for (size_t i = 0; i < got.size(); ++i) {
            for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(got[i][k], expected[i][k], 1e-9) << h.seed << " " << i;
        }
    }
}

// ---- playback, drawing and clean-up ---------------------------------------------------------------

TEST_F(CreditsTest, ShippedRollScrollsRecordsOnceAndLeavesForTheTitle)
{
    ASSERT_TRUE(EnterCredits());
    CInstance* roll = Roll();
    double endY = 0, maxScroll = 0, length = 0;
    On(roll, [&] {
        endY = Value(endcard_y).Real();
        maxScroll = Value(scroll_max).Real();
        length = Value(track_length).Real();
        // The end card is the last line, below everything else by half a view and 16 px.
        const Value list = lines;
        const int32_t n = list.ArrayLength();
        double bottom = 0;
        for (int32_t i = 0; i + 1 < n; ++i) {
            const Value l = list[i];
            const Value h = struct_get(l, "height"_s);
            bottom = std::max(bottom, Real(l[y]) + (h.IsUndefined() ? 11.0 : h.Real()));
        }
        EXPECT_EQ(Real(Value(list[n - 1])[y]), endY);
        EXPECT_GE(endY, bottom + 108 + 16);
        // The shipped title and logo are pictures.
        EXPECT_TRUE(Value(Value(list[0])[sprite]) == Value(game::spr_credits_title));
    });
    EXPECT_GT(endY, 216);
    EXPECT_DOUBLE_EQ(maxScroll, endY - 96);
    // Headless and silent: the sound has no length, so the roll lasts 76.02 s.
    EXPECT_DOUBLE_EQ(length, 76.02);

    // The scroll follows the clock at a constant speed; the backdrop reaches
    // 0.3 after 30 frames and stays.
    double elapsedNow = 0, scrollNow = 0, backdrop = 0;
    ASSERT_TRUE(RunFrames(34));
    On(Roll(), [&] {
        elapsedNow = Value(elapsed).Real();
        scrollNow = Value(scroll).Real();
        backdrop = Value(backdrop_alpha).Real();
    });
    EXPECT_GT(elapsedNow, 0.5);
    EXPECT_NEAR(scrollNow, maxScroll * elapsedNow / (76.02 - 4), 1e-9);
    EXPECT_NEAR(backdrop, 0.3, 1e-9);

    // A short track still scrolls for a second.
    On(Roll(), [&] {
        track_length = 4.5;
        elapsed = 0.25;
    });
    ASSERT_TRUE(RunFrames(1));
    On(Roll(), [&] {
        const double step = Value(delta_time_g).Real() / 1000000;
        EXPECT_NEAR(Value(scroll).Real(), maxScroll * (0.25 + step), 1e-9);
    });

    // Just before the music's end and the hold the roll rests; one frame
    // later it records the completion and asks the fader to leave.
    On(Roll(), [&] {
        track_length = 76.02;
        elapsed = 76.02 + 5 - 1.5 / 60;
        Value(static_get(game::SaveFile)[GetMutableLevelDataViewV2]())[completed] = false;
    });
    ASSERT_TRUE(RunFrames(1));
    On(Roll(), [&] {
        EXPECT_FALSE(Value(saved).Truth());
        EXPECT_EQ(Value(scroll).Real(), maxScroll);
    });
    ASSERT_TRUE(RunFrames(1));
    bool done = false, asked = false;
    On(Roll(), [&] {
        EXPECT_TRUE(Value(saved).Truth());
        const Value record = static_get(game::SaveFile)[GetMutableLevelDataViewV2]();
        done = Value(record[completed]).Truth();
        // Recorded once: cleared again, it stays cleared.
        record[completed] = false;
        asked = is_method(Value(game::FADER)[callback].get());
    });
    EXPECT_TRUE(done);
    EXPECT_TRUE(asked);
    for (int i = 0; i < 200 && CurrentRoomName() == "rm_credits"; ++i) RunFrames(1);
    EXPECT_EQ(CurrentRoomName(), "rm_title");
    OnManager([&] {
        EXPECT_FALSE(Value(Value(static_get(game::SaveFile)[GetMutableLevelDataViewV2]())[completed]).Truth());
    });
}

TEST_F(CreditsTest, LongFrameLeavesAtOnceAndCleanUpRestores)
{
    ASSERT_TRUE(EnterCredits());
    const auto cycle = [&] {
        std::vector<double> out;
        OnManager([&] {
            const Value props = game::__dozadovi_system()[anim_properties];
            for (int i = 14; i <= 16; ++i) out.push_back(Value(props[i]).Real());
        });
        return out;
    };
    // Create set the cycle to the heading colours' speed.
    EXPECT_EQ(cycle()[0], 0.1);
    ASSERT_TRUE(RunFrames(1));
    double surface = -1;
    On(Roll(), [&] {
        surface = Value(roll_surface).Real();
        // A frame far past every threshold: the scroll clamps, the completion
        // is recorded and the room changes without waiting for a fade.
        elapsed = 1000;
    });
    EXPECT_GE(surface, 0);
    ASSERT_TRUE(RunFrames(1));
    ASSERT_TRUE(RunFrames(1));
    EXPECT_EQ(CurrentRoomName(), "rm_title");
    EXPECT_EQ(Roll(), nullptr);
    EXPECT_EQ(cycle(), std::vector<double>({0.5, 180, 255}));
    OnManager([&] {
        EXPECT_FALSE(surface_exists(surface).Truth());
        EXPECT_TRUE(Value(Value(static_get(game::SaveFile)[GetMutableLevelDataViewV2]())[completed]).Truth());
    });

    // Leaving early, by other means, cleans up the same way.
    OnManager([] { room_goto_b(game::rm_credits); });
    for (int i = 0; i < 5 && CurrentRoomName() != "rm_credits"; ++i) RunFrames(1);
    ASSERT_NE(Roll(), nullptr);
    RunFrames(1);
    EXPECT_EQ(cycle()[0], 0.1);
    On(Roll(), [&] { surface = Value(roll_surface).Real(); });
    OnManager([] { room_goto_b(game::rm_title); });
    RunFrames(2);
    EXPECT_EQ(Roll(), nullptr);
    EXPECT_EQ(cycle(), std::vector<double>({0.5, 180, 255}));
    OnManager([&] { EXPECT_FALSE(surface_exists(surface).Truth()); });
}

TEST_F(CreditsTest, DrawFadesAtTheEdgesAndSkipsWhatIsOutOfView)
{
    ASSERT_TRUE(EnterCredits());
    // Rests the strip at a chosen scroll for the next frame.
    const auto restAt = [&](double s) {
        On(Roll(), [&] {
            track_length = 1000;
            elapsed = 996;
            scroll_max = s;
        });
    };
    // A name line of the shipped layout and its markup.
    double lineY = 0;
    Value markup;
    On(Roll(), [&] {
        const Value list = lines;
        for (int32_t i = 0; i < list.ArrayLength(); ++i) {
            const Value l = list[i];
            if (struct_get(l, "wrap_width"_s).IsUndefined() && struct_get(l, "sprite"_s).IsUndefined()) {
                lineY = Real(l[y]);
                markup = l[dozadovi_text];
                break;
            }
        }
    });
    ASSERT_GT(lineY, 0);
    const auto blendAlpha = [&] {
        double a = -1;
        OnManager([&] { a = Value(game::dozadovi(markup)[blend_alpha]).Real(); });
        return a;
    };
    // Its top 8 px above the view: clear; 8 px below the top edge: opaque;
    // 16 px above the bottom: opaque; at the bottom edge: not drawn past it.
    const std::pair<double, double> fades[] = {{-8, 0}, {0, 0.5}, {8, 1}, {200, 1}, {208, 0.5}};
    for (const auto& [ly, expected] : fades) {
        restAt(lineY - ly);
        ASSERT_TRUE(RunFrames(1));
        EXPECT_NEAR(blendAlpha(), expected, 1e-9) << ly;
    }

    // Splats and pictures as drawn at one scroll, against the records.
    const double s = 300;
    restAt(s);
    ASSERT_TRUE(RunFrames(1));
    int32_t splatSprite = -1;
    std::vector<std::vector<double>> expected;
    On(Roll(), [&] {
        EXPECT_TRUE(Value(splat_sprite) == Value(game::spr_credits_splat));
        splatSprite = game::spr_credits_splat.index;
        const Value list = splats;
        for (int32_t i = 0; i < list.ArrayLength(); ++i) {
            const Value sp = list[i];
            const double sy = Real(sp[y]) - s;
            if (sy > 216 + 32 || sy < -32) continue;
            const double a = Real(sp[alpha]) * std::clamp(std::min(sy + 8, 216 - sy) / 16, 0.0, 1.0);
            expected.push_back({std::round(Real(sp[x])), std::round(sy), Real(sp[scale]), Real(sp[angle]), a});
        }
    });
    ASSERT_FALSE(expected.empty());
    ShaderRecorder recorder({"draw_sprite_ext", "surface_set_target", "draw_surface_stretched"});
    ASSERT_TRUE(RunFrames(1));
    std::vector<std::vector<double>> drawn;
    bool targetSet = false, stretched = false;
    for (const auto& call : recorder.Calls()) {
        if (call.builtin == "surface_set_target") targetSet = true;
        if (call.builtin == "draw_surface_stretched") {
            stretched = true;
            EXPECT_EQ(call.values[1], 0);
            EXPECT_EQ(call.values[2], 0);
        }
        if (call.builtin != "draw_sprite_ext" || call.values[0] != splatSprite) continue;
        EXPECT_TRUE(targetSet);
        drawn.push_back({call.values[2], call.values[3], call.values[4], call.values[6], call.values[8]});
        EXPECT_EQ(call.values[7], 13421772);
    }
    EXPECT_TRUE(stretched);
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < drawn.size(); ++i) {
        for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(drawn[i][k], expected[i][k], 1e-6) << i << " " << k;
    }

    // The title art at the top fades by its bounding box's top: opaque at the
    // top edge, clear 16 px above it.
    double pictureY = 0, bboxTop = 0;
    On(Roll(), [&] {
        const Value first = Value(lines)[0];
        pictureY = Real(first[y]);
        bboxTop = Real(first[bbox_top_offset]);
    });
    const int32_t titleArt = game::spr_credits_title.index;
    for (const auto& [top, alphaExpected] : std::vector<std::pair<double, double>>{{0, 1}, {-8, 0.5}, {-16, 0}}) {
        restAt(pictureY + bboxTop - top);
        ASSERT_TRUE(RunFrames(1));
        recorder.Calls().clear();
        ASSERT_TRUE(RunFrames(1));
        bool seen = false;
        for (const auto& call : recorder.Calls()) {
            if (call.builtin != "draw_sprite_ext" || call.values[0] != titleArt) continue;
            seen = true;
            EXPECT_NEAR(call.values[8], alphaExpected, 1e-9) << top;
        }
        EXPECT_TRUE(seen) << top;
    }

    // A lost surface is made again at the next Draw GUI.
    On(Roll(), [&] { surface_free(roll_surface); });
    ASSERT_TRUE(RunFrames(1));
    On(Roll(), [&] { EXPECT_TRUE(surface_exists(roll_surface).Truth()); });
}

} // namespace

} // namespace credits_test
