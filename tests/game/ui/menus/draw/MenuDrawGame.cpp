/*
 * Stages menus for drawing tests inside the booted sample game and reads back the numbers a Python
 * model prints. Stage must succeed first, because it fills the script globals that hold the layer,
 * the sequence element and the menu array. MakeMenu then builds a menu struct tied to that element
 * and stores it in a slot, and the accessors read the same globals. RunDrawModel, Rows and
 * ShownNumber need no staged game.
 */
#include "tests/game/ui/menus/draw/MenuDrawGame.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "game/ui/menus/MenuDrawNames.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/config/ConfigGame.h"

namespace menu_draw_test {

namespace fixture {

using namespace kit;
using namespace game::menu_draw;

GlobalVar test_menus{"__menu_draw_test_menus"}, test_layer{"__menu_draw_test_layer"},
    test_element{"__menu_draw_test_element"};
Builtin layer_create_b{"layer_create"}, layer_sequence_create{"layer_sequence_create"},
    layer_sequence_pause{"layer_sequence_pause"},
    variable_struct_set{"variable_struct_set"}, array_create{"array_create"};

} // namespace fixture

using namespace kit;
using namespace game::menu_draw;

bool MenuDrawGame::Stage()
{
    using namespace fixture;
    // The room is emptied only if the boot succeeded.
    if (!BootSample() || !EmptyTitleRoom()) return false;
    std::string error = RunOn(Manager(), [] {
        const Value layer = layer_create_b(kSeqDepth, "menu_draw_test"_s);
        pause_menu_layer = layer;
        test_layer = layer;
        test_element = layer_sequence_create(layer, kSeqX, kSeqY, game::seq_pause_first_page);
        // The sample's first pause page runs its own step; paused, its
        // element only stands for the stand-in menu's.
        layer_sequence_pause(test_element);
        // Both slots hold 0 until MakeMenu fills them.
        test_menus = array_create(2, 0);
    });
    // An empty string means the script ran through; otherwise the test records the error text and
    // the caller gets false.
    EXPECT_EQ(error, "");
    return error.empty();
}

// Names and tokens stay parallel, one entry per row. Two rows with the same name would leave two
// entries in each array but a single member, the later one.
void MenuDrawGame::MakeMenu(const std::vector<Row>& rows, int n)
{
    using namespace fixture;
    OnManager([&] {
        const Value names = Array(), tokens = Array();
        const Value menu = Struct({{elementID, test_element}, {menu_text_names, names}, {menu_text_tokens, tokens}});
        for (const Row& r : rows) {
            const Value name = Value::String(r.name);
            array_push(names, name);
            array_push(tokens, Value::String(r.token));
            const Value channel = Struct({{text, Value::String(r.token)}});
            const Value key = Struct({{channels, Array(channel)}});
            const Value data = Struct({{keyframes, Array(key)}});
            // The token is reached through track, the first keyframe, then its first channel's
            // text.
            variable_struct_set(menu, name,
                                Struct({{posx, r.posx},
                                        {posy, r.posy},
                                        {frameSizeX, 0},
                                        {frameSizeY, r.frameSizeY},
                                        {xorigin, 0},
                                        {track, data}}));
        }
        test_menus[Value(n)] = menu;
        // Runs with the menu as self, once its rows are in place.
        with(menu, [] { game::seq_menu_fx_init(); });
    });
}

Value MenuDrawGame::Menu(int n) const
{
    using namespace fixture;
    return Value(test_menus)[n];
}

Value MenuDrawGame::MenuLayer() const
{
    using namespace fixture;
    return test_layer;
}

Value MenuDrawGame::Element() const
{
    using namespace fixture;
    return test_element;
}

Value MenuDrawGame::Tag()
{
    return FontTag();
}

std::string RunDrawModel(const std::vector<std::string>& arguments)
{
    std::string model = LH_MENU_DRAW_TESTS;
    model.append("/menu_draw_model.py");
    std::vector<std::string> all;
    all.push_back(model);
    all.insert(all.end(), arguments.begin(), arguments.end());
    return config_test::RunPython(all);
}

std::vector<std::vector<double>> Rows(const std::string& text)
{
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    for (std::string row; std::getline(lines, row);) {
        std::istringstream cells(row);
        std::vector<double> values;
        // A "-" cell becomes NaN, so "1 - 2.5" gives {1, NaN, 2.5}; compare such cells with isnan,
        // since NaN never equals itself. Other non-numeric text makes stod throw.
        for (std::string cell; cells >> cell;) values.push_back(cell == "-" ? NAN : std::stod(cell));
        // Blank lines are dropped, so row indexes count only lines with cells.
        if (!values.empty()) rows.push_back(values);
    }
    return rows;
}

std::string ShownNumber(double v)
{
    char out[64];
    // Seventeen significant digits let a finite double survive the trip through text: 0.1 becomes
    // 0.10000000000000001.
    std::snprintf(out, sizeof out, "%.17g", v);
    return out;
}

} // namespace menu_draw_test
