// The gameplay HUD on the sample game in its first level: the tree of
// docks and slots by name with the layout's widths, against a python3 model
// of the widths and the widgets' packing model; each element's markup for
// set game states and its two triggers, against a model of the texts and
// the trigger table; markup with a stray "[" from a translation; and a
// drawn frame whose onion counter shows in the HUD's corner.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files/Object/Instance.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/SurfaceBytes.h"

namespace hud_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

// Handles for instance and struct variables. On a holder they are subscripts, as in root[docks];
// called bare, as in text(), they resolve on the current self, so such a call belongs inside
// OnInstance.
Var root_ui{"root_ui"}, docks{"docks"}, slots{"slots"}, __array_view{"__array_view"}, ui_key{"ui_key"},
    name{"name"}, width_px{"width_px"}, height_px{"height_px"}, halign{"halign"}, valign{"valign"},
    visible{"visible"}, effect{"effect"}, text{"text"}, trigger_in_signal{"trigger_in_signal"},
    trigger_out_signal{"trigger_out_signal"}, ease_in{"ease_in"}, ease_in_time{"ease_in_time"},
    ease_in_x{"ease_in_x"}, ease_in_y{"ease_in_y"}, ease_out{"ease_out"}, ease_out_time{"ease_out_time"},
    ease_out_x{"ease_out_x"}, ease_out_y{"ease_out_y"}, get_width{"get_width"}, get_height{"get_height"},
    used_space{"used_space"}, x{"x"}, y{"y"}, xoff{"xoff"}, yoff{"yoff"}, phase{"phase"}, can_draw{"can_draw"},
    has_begun{"has_begun"}, Tick{"Tick"};
// The fields of game state that the texts and triggers read. The C++ name matches the string apart
// from lang_ui, which reaches the language's "ui" struct.
Var show_hud{"show_hud"}, combo{"combo"}, combo_lost{"combo_lost"}, data{"data"}, onions{"onions"}, time{"time"},
    total_cartridges{"total_cartridges"}, carts{"carts"}, player_lives{"player_lives"},
    selected_lang{"selected_lang"}, numeric{"numeric"}, quantity_prefix{"quantity_prefix"},
    quantity_suffix{"quantity_suffix"}, lang_ui{"ui"}, combo_word{"combo_word"},
    combo_failure_value{"combo_failure_value"}, fade_pct{"fade_pct"}, place{"place"}, death_state{"death_state"},
    state{"state"}, cam_x{"cam_x"}, cam_y{"cam_y"}, cam_w{"cam_w"}, cam_h{"cam_h"};
// Globals, read without a holder. Both name fonts and end up inside markup tags, as in "[{0}]"
// filled with small_font.
GlobalVar small_font{"small_font"}, combo_font{"combo_font"};
// The engine's builtins by name. string_of is the builtin "string", used both to turn a value into
// text and to fill a "{0}" template.
Builtin variable_struct_get{"variable_struct_get"}, instance_create_layer{"instance_create_layer"}, instance_create_depth{"instance_create_depth"},
    instance_destroy{"instance_destroy"}, instance_exists{"instance_exists"}, instance_find{"instance_find"},
    instance_deactivate_object{"instance_deactivate_object"}, instance_activate_object{"instance_activate_object"},
    sprite_get_width{"sprite_get_width"}, string_of{"string"}, room_goto{"room_goto"},
    surface_get_width{"surface_get_width"}, surface_get_height{"surface_get_height"},
    surface_create{"surface_create"}, surface_free{"surface_free"}, surface_set_target{"surface_set_target"},
    surface_reset_target{"surface_reset_target"}, draw_clear_alpha{"draw_clear_alpha"},
    draw_sprite{"draw_sprite"};
GlobalVar application_surface{"application_surface"};

// The order matters: it is compared with the dock's own list, it sets the order of the sizes
// passed to the packing model, and the model's answer is read back by the same index.
const std::vector<std::string> kTopSlots = {"onion_hud", "margin_1", "race_place", "player_lives", "margin_2", "timer"};
// The elements that carry text and triggers; the two margins have neither. The model's answers in
// the "texts" and "triggers" modes must have exactly this many lines.
const std::vector<std::string> kElements = {"combo", "onion_hud", "race_place", "player_lives", "timer", "carts"};

std::string ShownNumber(double v)
{
    char out[64];
    // Seventeen significant digits bring a double back unchanged, so the model computes from the
    // same value the game holds: 0.2 goes out as 0.20000000000000001. The value must be finite,
    // since printf writes infinities and NaN as words that are not JSON numbers.
    std::snprintf(out, sizeof out, "%.17g", v);
    return out;
}

// A JSON string literal of a text.
std::string Quoted(const std::string& s)
{
    // Quotes and backslashes get a backslash and other bytes pass as they are, so a"b becomes
    // "a\"b". JSON allows no raw control characters in a string, so the text must hold no line
    // breaks or tabs.
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// The model's lines "name<TAB>value" by name.
std::map<std::string, std::string> RunHudModel(const std::string& mode, const std::string& json)
{
    const std::string output = config_test::RunPython({std::string(LH_HUD_TESTS) + "/hud_model.py", mode, json});
    std::map<std::string, std::string> out;
    std::istringstream lines(output);
    for (std::string l; std::getline(lines, l);) {
        // Splits at the first tab, so a value may itself contain tabs. A line without a tab is
        // dropped and a repeated name keeps its last value, which is why callers check the map's
        // size before they look names up.
        const size_t tab = l.find('\t');
        if (tab != std::string::npos) out[l.substr(0, tab)] = l.substr(tab + 1);
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text)
{
    // A final newline adds no empty line, while blank lines in between are kept, so the count can
    // be compared with the number of widgets asked about.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Fixture for the HUD tests. Its helpers look elements up from QV at each call instead of keeping
// them, so they follow a tree that has been built again. RunOn gives back an empty string when the
// body ran without an error.
class HudTest : public ManagerGame {
protected:
    // The sample booted into its first level, a frame run there.
    void SetUp() override
    {
        ManagerGame::SetUp();
        // A fatal failure here leaves SetUp and gtest then skips the test body, so the tests may
        // rely on the level being loaded.
        ASSERT_TRUE(BootSample());
        ASSERT_EQ(RunOn(Manager(), [] { room_goto(game::rm_w1_l1_00); }), "");
        // The room does not change inside the room_goto call but as frames run, so the name is
        // polled, for 20 frames at most to keep a failed change from looping forever.
        for (int i = 0; i < 20 && CurrentRoomName() != "rm_w1_l1_00"; ++i) ASSERT_TRUE(RunFrames(1));
        ASSERT_EQ(CurrentRoomName(), "rm_w1_l1_00");
        ASSERT_TRUE(RunFrames(1));
    }


    // Body with self the element, as the text holder calls its functions.
    template <class Body>
    void OnInstance(const Value& instance, const Body& body)
    {
        // An error in the body is reported without stopping the test, so whatever the body should
        // have filled in keeps its initial value.
        EXPECT_EQ(RunOn(InstanceById(instance.Int()), body), "");
    }

    // Read from QV anew each time; after create_gameplay_ui has run again this is the new root.
    static Value Root() { return Value(Value(game::QV)[root_ui]); }
    // The docks live in a struct keyed by name, which also offers its members in order as
    // __array_view. The tests compare both ways of reaching a dock.
    static Value Dock(const char* dock) { return variable_struct_get(Root()[docks], Value::String(dock)); }
    static Value Slot(const Value& holder, const std::string& slot)
    {
        return variable_struct_get(holder[slots], Value::String(slot));
    }
    // A text element by name: "carts" is the root's, "combo" the secondary
    // dock's, the rest the top dock's.
    static Value Element(const std::string& element)
    {
        // Any name other than these two goes to the top dock, so a new element placed elsewhere
        // needs its own line here.
        if (element == "carts") return Slot(Root(), element);
        if (element == "combo") return Slot(Dock("secondary_info_dock"), element);
        return Slot(Dock("top_ui_control"), element);
    }
    static std::vector<std::string> SlotNames(const Value& holder)
    {
        // Names come out in the order of the holder's list, not in the order they are tried. A
        // name the holder lacks gives undefined, which equals no element, so trying the names of
        // other docks does no harm.
        std::vector<std::string> names;
        const Value list = holder[slots].get()[__array_view];
        for (int32_t i = 0; i < list.ArrayLength(); ++i) {
            // Each listed element is the one its name reaches.
            const Value e = list[i];
            for (const std::string& n : {std::string("onion_hud"), std::string("margin_1"), std::string("race_place"),
                                         std::string("player_lives"), std::string("margin_2"), std::string("timer"),
                                         std::string("combo"), std::string("carts")}) {
                if (Slot(holder, n) == e) names.push_back(n);
            }
        }
        return names;
    }

    // The element's markup now.
    std::string TextOf(const std::string& element)
    {
        std::string out;
        Value e;
        // The element is looked up with the manager as self, then its text function is fetched and
        // called with the element as self, because the function reads its own instance's
        // variables.
        OnManager([&] { e = Element(element); });
        OnInstance(e, [&] { out = Value(Value(text)()).Text(); });
        return out;
    }
    // Its two triggers now, as "in out" of "1"/"0".
    std::string TriggersOf(const std::string& element)
    {
        std::string out;
        Value e;
        OnManager([&] { e = Element(element); });
        OnInstance(e, [&] {
            // Both results are reduced to truth values, so a trigger may return a number or a
            // boolean. "1 0" means it asks to come in and not to go out.
            out = std::string(Value(trigger_in_signal()).Truth() ? "1" : "0") + " " +
                  (Value(trigger_out_signal()).Truth() ? "1" : "0");
        });
        return out;
    }

    // The language's texts and fonts the markup takes, as model fields.
    std::string LanguageFields()
    {
        // A run of JSON members without the enclosing braces, so that the caller can place it in
        // front of the fields of a game state.
        std::string out;
        OnManager([&] {
            const Value lang = Value(game::QV)[selected_lang];
            const Value n = lang[numeric], u = lang[lang_ui];
            out = "\"combo_font\": " + Quoted(Value(combo_font).Text()) +
                  ", \"small_font\": " + Quoted(Value(small_font).Text()) +
                  ", \"combo_word\": " + Quoted(Value(u[combo_word]).Text()) +
                  ", \"failure\": " + Quoted(string_of(u[combo_failure_value]).Text()) +
                  ", \"prefix\": " + Quoted(Value(n[quantity_prefix]).Text()) +
                  ", \"suffix\": " + Quoted(Value(n[quantity_suffix]).Text());
        });
        return out;
    }
};

TEST_F(HudTest, TheTreeHasItsDocksSlotsEasingAndWidths)
{
    // One row of the expected easing; the rows below are filled in member order, the way in first
    // and then the way out.
    struct Ease {
        const char* element;
        const char* in;
        double inTime, inX, inY;
        const char* out;
        double outTime, outX, outY;
    };
    // In each row the offsets on the way out repeat those on the way in, while the times and
    // curves differ: combo takes 0.5 in and 0.2 out, both at 128, 0.
    const std::vector<Ease> eases = {
        {"combo", "BounceIn", 0.5, 128, 0, "LinearOut", 0.2, 128, 0},
        {"onion_hud", "BounceIn", 1, -80, 0, "LinearOut", 1, -80, 0},
        {"race_place", "BounceIn", 1, 0, -42, "LinearOut", 0.2, 0, -42},
        {"player_lives", "BounceIn", 1, 0, -42, "LinearOut", 0.2, 0, -42},
        {"timer", "BounceIn", 1, 64, 0, "LinearOut", 1, 64, 0},
        {"carts", "BounceIn", 1, 0, 56, "LinearOut", 0.2, 0, 56},
    };
    // Kept outside the body because the packing model below needs the view's size again in both
    // passes.
    double camW = 0, camH = 0;
    OnManager([&] {
        const Value root = Root();
        camW = Value(Value(game::QV)[cam_w]).Real();
        camH = Value(Value(game::QV)[cam_h]).Real();
        EXPECT_EQ(root[valign].get().Real(), 2);
        // The docks in their order, each a share of the root's height.
        const Value list = root[docks].get()[__array_view];
        // Inside a lambda a fatal check leaves the lambda, not the test. The view's size is
        // therefore taken before it, so that the later steps still have it.
        ASSERT_EQ(list.ArrayLength(), 3);
        const char* names[3] = {"top_ui_control", "padding_1", "secondary_info_dock"};
        // Shares of the view's height, not of what is left over: together they take 0.32 of it.
        // The first share returns below as the height of the area handed to the packing model.
        const double shares[3] = {0.2, 0.02, 0.1};
        for (int32_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i]);
            // The n-th listed dock must be the very one its name reaches, which ties the order of
            // the list to the names.
            EXPECT_TRUE(Value(list[i]) == Dock(names[i]));
            EXPECT_STREQ(Value(Value(Dock(names[i])[ui_key])[name]).Text(), names[i]);
            EXPECT_NEAR(Dock(names[i])[height_px].get().Real(), camH * shares[i], 1e-4);
            EXPECT_EQ(Dock(names[i])[width_px].get().Real(), camW);
        }
        // These are GameMaker's alignment constants: 2 is bottom for valign and right for halign.
        EXPECT_EQ(Dock("top_ui_control")[valign].get().Real(), 2);
        EXPECT_EQ(Dock("secondary_info_dock")[halign].get().Real(), 2);
        EXPECT_EQ(SlotNames(Dock("top_ui_control")), kTopSlots);
        EXPECT_EQ(SlotNames(Dock("secondary_info_dock")), std::vector<std::string>{"combo"});
        EXPECT_TRUE(SlotNames(Dock("padding_1")).empty());
        EXPECT_EQ(SlotNames(root), std::vector<std::string>{"carts"});
        for (const Ease& e : eases) {
            SCOPED_TRACE(e.element);
            const Value el = Element(e.element);
            EXPECT_STREQ(Value(el[ease_in]).Text(), e.in);
            EXPECT_EQ(el[ease_in_time].get().Real(), e.inTime);
            EXPECT_EQ(el[ease_in_x].get().Real(), e.inX);
            EXPECT_EQ(el[ease_in_y].get().Real(), e.inY);
            EXPECT_STREQ(Value(el[ease_out]).Text(), e.out);
            EXPECT_EQ(el[ease_out_time].get().Real(), e.outTime);
            EXPECT_EQ(el[ease_out_x].get().Real(), e.outX);
            EXPECT_EQ(el[ease_out_y].get().Real(), e.outY);
            // The kind is checked apart from the value because Real() would read 1 from a plain
            // real just as well.
            EXPECT_EQ(el[effect].get().Kind(), static_cast<uint32_t>(KIND_INT64));
            EXPECT_EQ(el[effect].get().Real(), 1);
        }
        for (const char* e : {"onion_hud", "race_place", "player_lives", "timer"}) {
            EXPECT_EQ(Element(e)[valign].get().Real(), 2) << e;
        }
        EXPECT_TRUE(Value(Element("player_lives")[visible]).Truth());
    });

    // The widths against the model, from the sizes the text library gives,
    // first without a race rival, then in a tree built again with one.
    for (const bool racing : {false, true}) {
        SCOPED_TRACE(racing ? "with a rival" : "without a rival");
        if (racing) {
            OnManager([] {
                // The rival has to exist before the tree is built again, as the widths compared
                // below are those of the new tree.
                instance_create_layer(0, 0, "Instances"_s, game::obj_shadow);
                game::create_gameplay_ui();
            });
        }
        double templ = 0, second = 0, livesText = 0, icon = 0, cartsH = 0;
        OnManager([&] {
            // Measured on a fixed text, so the result does not depend on the level's clock. The
            // template puts the font's name in the tag: a font called f gives "[f][spr_stopwatch]
            // 0:00:00".
            templ = Value(game::dozadovi(string_of("[{0}][spr_stopwatch] 0:00:00"_s, small_font))[get_width]()).Real();
            second = Value(game::dozadovi("[fnt_shadow]2nd"_s)[get_width]()).Real();
            icon = sprite_get_width(game::tumbo_lives).Real();
        });
        // Unlike the two fixed texts, this one comes from the element's own function for the
        // current lives, and so must be called with the element as self.
        OnInstance(Element("player_lives"), [&] { livesText = Value(game::dozadovi(text())[get_width]()).Real(); });
        OnInstance(Element("carts"), [&] { cartsH = Value(game::dozadovi(text())[get_height]()).Real(); });
        // A width of zero would mean that the text library measured nothing, and the comparison of
        // widths would prove little.
        ASSERT_GT(templ, 0);
        const std::map<std::string, std::string> expected = RunHudModel(
            "widths", "{\"template\": " + ShownNumber(templ) + ", \"second\": " + ShownNumber(second) + ", \"lives_text\": " +
                          ShownNumber(livesText) + ", \"icon_width\": " + ShownNumber(icon) + ", \"racing\": " +
                          (racing ? "true" : "false") + ", \"carts_text_h\": " + ShownNumber(cartsH) + "}");
        // Nine names come back. The test reads seven of them: the six slots of the top dock and
        // carts_height.
        ASSERT_EQ(expected.size(), 9u);
        std::vector<std::string> packed;
        OnManager([&] {
            const Value top = Dock("top_ui_control");
            for (const std::string& slot : kTopSlots) {
                const Value e = Slot(top, slot);
                EXPECT_NEAR(e[width_px].get().Real(), std::stod(expected.at(slot)), 1e-4) << slot;
                // Each widget is handed over as "width,height,halign,valign" with the sizes it
                // really has, so the check of positions does not depend on the check of widths.
                packed.push_back(ShownNumber(e[width_px].get().Real()) + "," + ShownNumber(e[height_px].get().Real()) + "," +
                                 ShownNumber(e[halign].get().Real()) + "," + ShownNumber(e[valign].get().Real()));
            }
            EXPECT_EQ(Element("combo")[width_px].get().Real(), 8);
            EXPECT_EQ(Element("timer")[height_px].get().Real(), 24);
            EXPECT_NEAR(Element("carts")[height_px].get().Real(), std::stod(expected.at("carts_height")), 1e-4);
        });
        // Packed side by side in the top dock as the widgets' model packs
        // them: bottom-aligned in a band centred across the dock.
        std::vector<std::string> arguments = {LH_WIDGET_MODEL, "pack", ShownNumber(camW), ShownNumber(camH), "0", "0",
                                              ShownNumber(camW), ShownNumber(camH * 0.2), "0", "0", "1", "2"};
        // The widgets follow the fixed arguments in slot order, and the model answers with one
        // line for each in that same order.
        arguments.insert(arguments.end(), packed.begin(), packed.end());
        const std::vector<std::string> where = Lines(config_test::RunPython(arguments));
        ASSERT_EQ(where.size(), kTopSlots.size());
        OnManager([&] {
            const Value top = Dock("top_ui_control");
            for (size_t i = 0; i < kTopSlots.size(); ++i) {
                double ex = 0, ey = 0;
                // A line holds x and y separated by a space. If it cannot be parsed, both stay 0
                // and the comparison below decides.
                std::sscanf(where[i].c_str(), "%lf %lf", &ex, &ey);
                const Value e = Slot(top, kTopSlots[i]);
                // Compared relative to the dock, since the model packs into an area that starts at
                // 0, 0 while the dock stands somewhere in the room.
                EXPECT_NEAR((e[x] - top[x]).Real(), ex, 1e-3) << kTopSlots[i];
                EXPECT_NEAR((e[y] - top[y]).Real(), ey, 1e-3) << kTopSlots[i];
            }
        });
    }
    // The game manager's Step reaches the new tree.
    ASSERT_TRUE(RunFrames(1));
    OnManager([] {
        EXPECT_TRUE(Value(Element("onion_hud")[can_draw]).Truth());
        EXPECT_TRUE(Value(Element("combo")[can_draw]).Truth());
    });
}

// A game state the texts read.
struct TextCase {
    const char* what;
    double combo;
    bool lost;
    // The time is in microseconds: 5999999999 is 99 minutes and 59.999999 seconds, the last moment
    // before 100 minutes.
    double onions, time, lives;
    // Zero is not the same as none: it is a rival whose place is not known yet, whereas none means
    // that no obj_shadow exists.
    std::optional<double> place; // none: no rival
    const char* carts;           // QV.carts as JSON: an array, or any other value
    double totalCarts;
};

TEST_F(HudTest, EachTextFollowsTheGameState)
{
    // The rows cover a running, a broken and a single combo, a rival that is absent, unknown,
    // first and second, and cartridges held as a filled array, an empty array, a number and a
    // string.
    const std::vector<TextCase> table = {
        {"rainbow combo", 5, false, 7, 83456789, 3, std::nullopt, "[1, 2]", 5},
        {"broken combo", 0, true, 0, 0, 1, 0.0, "7", 3},
        {"leading", 12, false, 123, 5999999999, 0, 1.0, "[]", 0},
        {"behind", 1, false, 4, 600000000, 9, 2.0, "\"none\"", 2},
    };
    // Taken once for the whole table, so the language's texts must not change until the loop is
    // over; the stray brackets are tried after it.
    const std::string language = LanguageFields();
    double icon = 0;
    OnManager([&] { icon = sprite_get_width(game::tumbo_lives).Real(); });
    for (const TextCase& c : table) {
        SCOPED_TRACE(c.what);
        OnManager([&] {
            const Value qv = game::QV;
            qv[combo] = c.combo;
            qv[combo_lost] = c.lost;
            qv[player_lives] = c.lives;
            const Value d = qv[data];
            d[onions] = c.onions;
            d[time] = c.time;
            d[total_cartridges] = c.totalCarts;
            // The row's JSON goes to the model as it stands, but the game's value is picked by
            // comparing the spelling. A new row with another spelling would end in the last branch
            // and needs its own case here.
            const std::string carts_json = c.carts;
            if (carts_json == "[1, 2]") qv[carts] = Array(1, 2);
            else if (carts_json == "[]") qv[carts] = Array();
            else if (carts_json == "7") qv[carts] = 7;
            else qv[carts] = "none"_s;
            // Given an object, this destroys each instance of it, so the rival of the previous row
            // does not carry over into a row without one.
            instance_destroy(game::obj_shadow);
            if (c.place) {
                const Value rival = instance_create_layer(0, 0, "Instances"_s, game::obj_shadow);
                EXPECT_EQ(rival[place].get().Real(), 0) << "a rival starts with its place unknown";
                rival[place] = *c.place;
            }
        });
        const std::map<std::string, std::string> expected = RunHudModel(
            "texts", "{" + language + ", \"combo\": " + ShownNumber(c.combo) + ", \"combo_lost\": " + (c.lost ? "true" : "false") +
                         ", \"onions\": " + ShownNumber(c.onions) + ", \"time\": " + ShownNumber(c.time) + ", \"lives\": " +
                         ShownNumber(c.lives) + ", \"place\": " + (c.place ? ShownNumber(*c.place) : "null") + ", \"carts\": " +
                         c.carts + ", \"total_carts\": " + ShownNumber(c.totalCarts) + ", \"icon_width\": " + ShownNumber(icon) + "}");
        ASSERT_EQ(expected.size(), kElements.size());
        for (const std::string& e : kElements) EXPECT_EQ(TextOf(e), expected.at(e)) << e;
    }

    // The examples as they read: the sample's life icon is 37 pixels wide.
    EXPECT_EQ(icon, 37);
    OnManager([] {
        const Value qv = game::QV;
        const Value d = qv[data];
        d[time] = 83456789;
        qv[combo] = 5;
        qv[combo_lost] = false;
    });
    const std::string timer = TextOf("timer");
    // The last eight characters are a space and the time. 83456789 microseconds are 83.456789
    // seconds: 1 minute, 23 seconds and 45 hundredths, cut off and not rounded to 46. The text
    // must have at least eight characters, or the subtraction wraps around.
    EXPECT_EQ(timer.substr(timer.size() - 8), " 1:23:45");
    EXPECT_NE(timer.find("[offset, 4, -2][scale, 0.80]"), std::string::npos) << timer;
    EXPECT_NE(timer.find("[offset, -10, -4][scale, 0.80]"), std::string::npos) << timer;
    // GameMaker's string() writes a fraction with two decimals and a whole number with none, so
    // -16.8 appears as -16.80 beside a plain 10.
    EXPECT_NE(TextOf("player_lives").find("[offset, -16.80, 10]"), std::string::npos);
    EXPECT_NE(TextOf("combo").find("[rainbow]"), std::string::npos);

    // A translation's "[" opens a tag in the markup: an unknown one, and one
    // left open, are drawn past with a warning, and the holders rebuild their
    // texts every frame without an error.
    for (const char* word : {"Co[mbo", "[no_such_tag]Combo", "Combo [x, 3]"}) {
        SCOPED_TRACE(word);
        OnManager([&] {
            const Value words = Value(Value(game::QV)[selected_lang])[lang_ui];
            // Writes into the language's own struct, so the game sees the word at once. The combo
            // is still 5 and not lost from above, which keeps this word in the markup.
            words[combo_word] = Value::String(word);
        });
        const std::string markup = TextOf("combo");
        // The word must arrive in the markup unchanged, brackets included; that is what makes the
        // next two steps a trial of the markup's parser.
        EXPECT_NE(markup.find(word), std::string::npos) << markup;
        // Measuring makes the text library parse the markup. The bound is loose because the point
        // is that a number comes back without an error.
        OnInstance(Element("combo"), [&] { EXPECT_GE(Value(game::dozadovi(text())[get_width]()).Real(), 0); });
        ASSERT_TRUE(RunFrames(2));
    }
}

// The triggers' inputs: the player's, when there is one.
struct TriggerCase {
    const char* what;
    bool show;
    double combo;
    bool lost;
    double fade;
    std::optional<double> place;
    std::optional<double> death; // none: no obj_tumbo
    bool collecting;
};

TEST_F(HudTest, TheTriggersFollowTheTable)
{
    // The last row makes the player pose before deactivating it, so a posing player that is
    // inactive must count as no player at all.
    const std::vector<TriggerCase> table = {
        {"hud hidden", false, 5, true, 1, 2.0, 1.0, true},
        {"a combo running", true, 5, false, 1, std::nullopt, 0.0, false},
        {"a combo just broken", true, 0, true, 1, 0.0, 0.0, false},
        {"no combo", true, 0, false, 0.5, 1.0, 1.0, false},
        {"mid-fade and dying", true, 3, false, 0.5, 2.0, 1.0, true},
        {"faded in, alive, posing", true, 0, false, 1, 0.0, 0.0, true},
        {"no player", true, 0, false, 1, std::nullopt, std::nullopt, false},
        {"no player, hud hidden", false, 0, false, 1, std::nullopt, std::nullopt, true},
    };
    Value walking;
    // The level's own state of the player, saved before the rows overwrite it. It serves as the
    // state that is not collecting.
    OnManager([&] { walking = Value(game::obj_tumbo)[state]; });
    for (const TriggerCase& c : table) {
        SCOPED_TRACE(c.what);
        OnManager([&] {
            const Value qv = game::QV;
            qv[show_hud] = c.show;
            qv[combo] = c.combo;
            qv[combo_lost] = c.lost;
            const Value fader = game::FADER;
            fader[fade_pct] = c.fade;
            instance_destroy(game::obj_shadow);
            if (c.place) instance_create_layer(0, 0, "Instances"_s, game::obj_shadow)[place] = *c.place;
            // An earlier row may have deactivated the player, and writes through the object reach
            // active instances, so it is brought back before its variables are set.
            instance_activate_object(game::obj_tumbo);
            const Value player = game::obj_tumbo;
            player[death_state] = c.death.value_or(0);
            player[state] = c.collecting ? Value(game::tumbo_collect) : walking;
            // Comes after the writes for the same reason: once deactivated, the player could no
            // longer be reached through its object.
            if (!c.death) instance_deactivate_object(game::obj_tumbo);
        });
        std::string tumbo = "null";
        if (c.death) tumbo = "{\"death_state\": " + ShownNumber(*c.death) + ", \"collecting\": " + (c.collecting ? "true" : "false") + "}";
        const std::map<std::string, std::string> expected = RunHudModel(
            "triggers", std::string("{\"show_hud\": ") + (c.show ? "true" : "false") + ", \"combo\": " + ShownNumber(c.combo) +
                            ", \"combo_lost\": " + (c.lost ? "true" : "false") + ", \"fade_pct\": " + ShownNumber(c.fade) +
                            ", \"place\": " + (c.place ? ShownNumber(*c.place) : "null") + ", \"tumbo\": " + tumbo +
                            ", \"room\": 5}");
        ASSERT_EQ(expected.size(), kElements.size());
        for (const std::string& e : kElements) EXPECT_EQ(TriggersOf(e), expected.at(e)) << e;
    }

    // Two players: the lives and the carts look at the first one only.
    OnManager([&] {
        instance_activate_object(game::obj_tumbo);
        const Value qv = game::QV;
        qv[show_hud] = true;
        const Value fader = game::FADER;
        fader[fade_pct] = 1;
        const Value first = instance_find(game::obj_tumbo, 0);
        const Value second = instance_create_layer(first[x], first[y], "Instances"_s, game::obj_tumbo);
        // The checks below depend on the older player staying at index 0 after the second one is
        // created.
        EXPECT_TRUE(Value(instance_find(game::obj_tumbo, 0)) == first);
        first[death_state] = 0;
        first[state] = walking;
        second[death_state] = 1;
        second[state] = game::tumbo_collect;
    });
    // Here the second player is dying and collecting while the first is not. A trigger that looked
    // for any such player would answer "1 0".
    EXPECT_EQ(TriggersOf("player_lives"), "0 1");
    EXPECT_EQ(TriggersOf("carts"), "0 1");
    OnManager([&] {
        const Value first = instance_find(game::obj_tumbo, 0), second = instance_find(game::obj_tumbo, 1);
        // The roles are swapped. A trigger that required it of both players would pass the first
        // half and fail here, so the two halves together pin down the first player.
        first[death_state] = 1;
        first[state] = game::tumbo_collect;
        second[death_state] = 0;
        second[state] = walking;
    });
    EXPECT_EQ(TriggersOf("player_lives"), "1 0");
    EXPECT_EQ(TriggersOf("carts"), "1 0");

    // The combo's cycle, ticked by hand: in with a running combo, still on
    // screen once it breaks, out only when combo_lost clears; a broken combo
    // does not bring it back in.
    OnManager([] {
        const Value qv = game::QV, e = Element("combo");
        // Sets the combo's inputs and runs one Tick of this element alone, so the number of steps
        // is exact and no other part of a frame can change the inputs in between.
        auto tick = [&](double c, bool lost) {
            qv[combo] = c;
            qv[combo_lost] = lost;
            e[Tick]();
            return std::string(Value(e[has_begun]).Truth() ? "on" : "off") + " phase " +
                   ShownNumber(Value(e[phase]).Real());
        };
        // Phase 1 is rest, both on and off the screen, so it says nothing without has_begun. Phase
        // 0 is the way in and phase 2 the way out.
        EXPECT_EQ(tick(0, false), "off phase 1");
        EXPECT_EQ(tick(5, false), "on phase 0");
        EXPECT_EQ(tick(0, true), "on phase 0");
        // The combo's way in is set to 0.5 seconds; sixty ticks take it past the end, where it
        // rests at phase 1 although the combo is lost.
        for (int i = 0; i < 60; ++i) tick(0, true);
        EXPECT_EQ(tick(0, true), "on phase 1") << "eased in and stays while the combo is lost";
        EXPECT_EQ(tick(0, false), "off phase 2");
        // The way out is set to 0.2 seconds and thirty ticks finish it. The next tick has a lost
        // combo again and must find the element still off.
        for (int i = 0; i < 30; ++i) tick(0, false);
        EXPECT_EQ(tick(0, true), "off phase 1");
    });

    // In room 3 of the room order a posing player brings no cart counter.
    OnManager([] { room_goto(game::oldburrow); });
    for (int i = 0; i < 20 && CurrentRoomName() != "oldburrow"; ++i) ASSERT_TRUE(RunFrames(1));
    ASSERT_EQ(CurrentRoomName(), "oldburrow");
    ASSERT_TRUE(RunFrames(1));
    OnManager([&] {
        Value player = instance_find(game::obj_tumbo, 0);
        // The room may have no player, and instance_find then gives no instance. Creating by depth
        // needs no layer name from this room.
        if (!instance_exists(player).Truth()) player = instance_create_depth(64, 64, 0, game::obj_tumbo);
        player[state] = game::tumbo_collect;
        const Value qv = game::QV;
        qv[show_hud] = true;
    });
    const std::map<std::string, std::string> excluded = RunHudModel(
        "triggers", "{\"show_hud\": true, \"combo\": 0, \"combo_lost\": false, \"fade_pct\": 1, \"place\": null, "
                    "\"tumbo\": {\"death_state\": 0, \"collecting\": true}, \"room\": 3}");
    // The game is held against the model and the model against the literal, so the two cannot
    // agree on a wrong answer here.
    EXPECT_EQ(TriggersOf("carts"), excluded.at("carts"));
    EXPECT_EQ(excluded.at("carts"), "0 1");
}

// The first level drawn headless once the HUD has eased in: the onion icon
// in the colours of its sprite and the count beside it, in the top-left of
// the screen.
TEST_F(HudTest, AFrameOfTheFirstLevelShowsTheOnionCounter)
{
    KeepRasterizing();
    // The fade, then the second-long ease in.
    bool shown = false;
    // Bounded so that a counter that never appears fails the test instead of hanging it.
    for (int i = 0; i < 400 && !shown; ++i) {
        ASSERT_TRUE(RunFrames(1));
        OnManager([&] {
            const Value e = Element("onion_hud");
            // Both conditions are needed, as phase 1 alone is also the state of an element that
            // has gone out.
            shown = Value(e[has_begun]).Truth() && Value(e[phase]) == Value(1);
        });
    }
    ASSERT_TRUE(shown) << "the onion counter never came in";
    OnManager([] {
        const Value d = Value(game::QV)[data];
        d[onions] = 8;
    });
    // The new count has to be taken into the element's text and then drawn before the screen is
    // read.
    ASSERT_TRUE(RunFrames(2));

    // The onion sprite's own colours, drawn alone.
    std::map<uint32_t, int> onionColours;
    std::string screen;
    int32_t sw = 0, sh = 0;
    double left = 0, top = 0, right = 0, bottom = 0, iconRight = 0, scale = 1;
    OnManager([&] {
        const Value s = surface_create(16, 16);
        surface_set_target(s);
        // Cleared to zero alpha, so pixels the sprite does not touch are told apart by their alpha
        // below.
        draw_clear_alpha(0, 0);
        draw_sprite(game::spr_onion_hud, 0, 8, 8);
        surface_reset_target();
        const std::string sprite = game_test::SurfaceBytes(s);
        surface_free(s);
        for (size_t at = 0; at + 3 < sprite.size(); at += 4) {
            // Soft edges are left out, since on the screen they blend with what lies behind them
            // and lose their own colour. The cast matters where char is signed: a full 0xFF would
            // read as -1 and be skipped.
            if (static_cast<uint8_t>(sprite[at + 3]) < 250) continue;
            const uint32_t rgb = (uint32_t{static_cast<uint8_t>(sprite[at])} << 16) |
                                 (uint32_t{static_cast<uint8_t>(sprite[at + 1])} << 8) |
                                 static_cast<uint8_t>(sprite[at + 2]);
            onionColours[rgb]++;
        }
        const Value app = application_surface;
        screen = game_test::SurfaceBytes(app);
        sw = surface_get_width(app).Int();
        sh = surface_get_height(app).Int();
        const Value qv = game::QV, e = Element("onion_hud");
        // Two factors are at work: scale is screen pixels per unit of the view, and sx is how much
        // wider the view is than 256. With a view of 512 on a surface of 1024 both are 2, so the
        // 20 units kept for the icon become 80 pixels.
        scale = sw / Value(qv[cam_w]).Real();
        const double sx = Value(qv[cam_w]).Real() / 256;
        // The element stands in room coordinates. Its easing offset is added, scaled to the view,
        // and the camera's corner taken off before going to screen pixels.
        left = ((e[x] + e[xoff] * sx) - qv[cam_x]).Real() * scale;
        top = ((e[y] + e[yoff] * sx) - qv[cam_y]).Real() * scale;
        right = left + e[width_px].get().Real() * sx * scale;
        bottom = top + e[height_px].get().Real() * sx * scale;
        iconRight = left + 20 * sx * scale;
    });
    // For a look at the frame: its RGBA bytes, sw x sh, to a file.
    if (const char* path = std::getenv("LH_HUD_FRAME_RGBA")) {
        if (FILE* f = std::fopen(path, "wb")) {
            std::fwrite(screen.data(), 1, screen.size(), f);
            std::fclose(f);
        }
    }
    ASSERT_FALSE(onionColours.empty());
    // Fatal, because the loops below index the bytes by sw and sh.
    ASSERT_EQ(screen.size(), static_cast<size_t>(sw) * sh * 4);
    // The HUD's corner of the screen.
    EXPECT_LT(left, sw * 0.25);
    EXPECT_LT(bottom, sh * 0.3);

    int onion = 0, bright = 0;
    const int margin = static_cast<int>(4 * scale);
    // The box is widened by four units of the view on each side and clamped to the surface, so the
    // index stays inside the bytes.
    for (int py = std::max(0, static_cast<int>(top) - margin); py < std::min(sh, static_cast<int>(bottom) + margin); ++py) {
        for (int px = std::max(0, static_cast<int>(left) - margin); px < std::min(sw, static_cast<int>(right) + margin);
             ++px) {
            // Widened before the multiplication, so the product is not computed in int.
            const size_t at = (static_cast<size_t>(py) * sw + px) * 4;
            const uint8_t r = screen[at], g = screen[at + 1], b = screen[at + 2];
            const uint32_t rgb = (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
            // Pure black is not counted even if the sprite has it, because black in the scene
            // around the icon would count as well.
            if (onionColours.count(rgb) != 0 && rgb != 0) ++onion;
            // The count's glyphs, right of the icon.
            if (px > iconRight && r > 200 && g > 200 && b > 200) ++bright;
        }
    }
    // Most of the icon's pixels show in their own colours, and the digit.
    int iconPixels = 0;
    for (const auto& [rgb, n] : onionColours) iconPixels += n;
    // One sprite pixel covers about scale times scale screen pixels. For 100 sprite pixels at
    // scale 2 the full icon is 400, and more than 200 are asked for.
    EXPECT_GT(onion, iconPixels * scale * scale / 2) << "onion-coloured pixels " << onion << " of " << iconPixels;
    EXPECT_GT(bright, 4 * scale * scale) << "no count beside the icon";
}

// The combo pops to twice its size when it grows and shrinks back by 0.05 a
// frame: its text holder draws the text at that scale, over the view's fit.
TEST_F(HudTest, TheComboPopsWhenItGrows)
{
    KeepRasterizing();
    const Value qv = game::QV;
    OnManager([&] {
        qv[combo] = 5;
        qv[combo_lost] = false;
    });
    bool in = false;
    for (int i = 0; i < 400 && !in; ++i) {
        ASSERT_TRUE(RunFrames(1));
        OnManager([&] {
            // Set again after each frame, so the combo is still running when the trigger is next
            // asked, whatever the frame did to it.
            qv[combo] = 5;
            const Value e = Element("combo");
            in = Value(e[has_begun]).Truth() && Value(e[phase]) == Value(1);
        });
    }
    ASSERT_TRUE(in) << "the combo never came in";
    // Its Draw End alone, onto a cleared surface with the holder at a place
    // of the surface: the columns its glyphs cover.
    auto drawnWidth = [&] {
        int width = 0;
        OnManager([&] {
            const Value e = Element("combo");
            // The live holder is moved for the drawing and put back afterwards, so measuring does
            // not disturb the frames that follow.
            const Value x0 = e[x], y0 = e[y], xo = e[xoff], yo = e[yoff];
            const Value s = surface_create(512, 96);
            surface_set_target(s);
            draw_clear_alpha(0, 0);
            // Close to the right edge of the 512 columns: a text that reaches to the left has 500
            // of them. Glyphs cut off at an edge would make the width too small.
            e[x] = 500;
            e[y] = 40;
            // Without the easing offset the text's place depends on x and y alone.
            e[xoff] = 0;
            e[yoff] = 0;
            // The draw event reads its variables from self, so it runs with the holder as the
            // current instance.
            with(e, [] { game::Object_obj_ui_text_holder_Draw_73(); });
            e[x] = x0;
            e[y] = y0;
            e[xoff] = xo;
            e[yoff] = yo;
            surface_reset_target();
            const std::string pixels = game_test::SurfaceBytes(s);
            surface_free(s);
            // Starts with an empty range. If no pixel is solid enough, right stays below left and
            // the width is 0; columns 380 to 499 give 120.
            int left = 512, right = -1;
            for (int py = 0; py < 96; ++py) {
                for (int px = 0; px < 512; ++px) {
                    // Pixels less than half opaque do not count, so faint edges do not widen the
                    // measure.
                    if (static_cast<uint8_t>(pixels[(static_cast<size_t>(py) * 512 + px) * 4 + 3]) < 128) continue;
                    left = std::min(left, px);
                    right = std::max(right, px);
                }
            }
            width = right < left ? 0 : right - left + 1;
        });
        return width;
    };
    // Coming from 0 to 5 also makes the combo grow. Shrinking from 2 to 1 by 0.05 takes 20 frames,
    // so after 30 the text has its normal size.
    ASSERT_TRUE(RunFrames(30));
    const int settled = drawnWidth();
    // The checks below are ratios of this width, so a width near zero would make them meaningless.
    ASSERT_GT(settled, 10) << "the combo draws its text";
    OnManager([&] { qv[combo] = 6; });
    // Two frames let the growth be noticed and drawn. The scale can have fallen by about 0.1 by
    // then, to 1.9, which is well above the 1.6 asked for.
    ASSERT_TRUE(RunFrames(2));
    const int popped = drawnWidth();
    EXPECT_GT(popped, settled * 1.6) << "a new combo pops the text";
    // Twice the 20 frames that the way back takes.
    ASSERT_TRUE(RunFrames(40));
    const int after = drawnWidth();
    // The tolerance of a tenth leaves room for the digit, as the text now shows 6 where it showed
    // 5.
    EXPECT_NEAR(after, settled, settled * 0.1) << "and it shrinks back";
}

} // namespace

} // namespace hud_test
