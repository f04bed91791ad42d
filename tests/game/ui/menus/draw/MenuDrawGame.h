#pragma once
// The menus' text drawing on the sample game booted to its title room and
// emptied: a stand-in menu whose state is a struct built here (the rows'
// flattened tracks as structs with the members the drawing reads), owned
// by a sequence element of the sample on a layer that stands for the pause
// menu's, so the drawing's guards see a live menu.

#include <string>
#include <vector>

#include "game/kit/Kit.h"
#include "tests/game/core/ManagerGame.h"

namespace menu_draw_test {

// One row of the stand-in menu: its track name, localisation key and
// position relative to the sequence's origin.
struct Row {
    std::string name;
    std::string token;
    double posx = 0, posy = 0, frameSizeY = 20;
};

class MenuDrawGame : public manager_test::ManagerGame {
protected:
    static constexpr double kSeqX = 200, kSeqY = 120, kSeqDepth = 50;

    // Boots the sample, empties the title room, and makes the menu layer
    // (QV's pause-menu layer) with one sequence element on it.
    bool Stage();

    // Runs body with self the stand-in menu n (0 or 1); the error raised, or "".
    template <class Body>
    std::string OnMenu(const Body& body, int n = 0)
    {
        return RunOn(Manager(), [&] { kit::with(Menu(n), [&] { body(); }); });
    }

    // A stand-in menu over element el with these rows; seq_menu_fx_init has
    // run on it. Kept in a global so the collector sees it between frames.
    void MakeMenu(const std::vector<Row>& rows, int n = 0);
    kit::Value Menu(int n = 0) const;
    kit::Value MenuLayer() const;
    kit::Value Element() const;

    // The text the menus' rows start with: the small font's tag.
    static kit::Value Tag();
};

// The model of this folder run with arguments: its output.
std::string RunDrawModel(const std::vector<std::string>& arguments);
// The numbers of each line of a model's output ("-" read as NaN).
std::vector<std::vector<double>> Rows(const std::string& text);
std::string ShownNumber(double v);

} // namespace menu_draw_test
