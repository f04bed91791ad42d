// The crash page on the sample game: its layout's scale and centring, the
// verbs and the mouse on a page brought up by a record at start, the send
// that writes the report and lets the held title in, and the framed box as
// the drawing built-ins receive it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"
#include "tests/game/core/ManagerGame.h"
#include "tests/game/support/ShaderRecorder.h"
#include "tests/support/ConsoleCapture.h"

namespace crash_page_test {

namespace {

using namespace kit;
using manager_test::ManagerGame;

GlobalVar crash_page{"crash_page"}, crash_sel{"crash_sel"}, crash_raw{"crash_raw"}, crash_shown{"crash_shown"},
    crash_room{"crash_room"};
Var sc{"sc"}, bx{"bx"}, by{"by"}, bw{"bw"}, bh{"bh"}, t{"t"}, rect{"rect"}, get_width{"get_width"};
Builtin display_set_gui_size{"display_set_gui_size"}, display_get_gui_width{"display_get_gui_width"},
    display_get_gui_height{"display_get_gui_height"}, device_mouse_x_to_gui{"device_mouse_x_to_gui"},
    device_mouse_y_to_gui{"device_mouse_y_to_gui"};

constexpr int32_t kUp = 38, kDown = 40, kLeft = 37, kRight = 39, kZ = 90, kX = 88, kBack = 8, kEscape = 27;
constexpr char kRecord[] = "message,boom\nstack,qvl_Script_x (line 4)\n";

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class CrashPageTest : public ManagerGame {
protected:
    // Starts the sample with a crash record waiting, and runs frames until
    // the page has taken its first step; whether it did.
    bool StartOnThePage()
    {
        WriteSave(kRecord, "crash.txt");
        if (!StartSample(false)) return false;
        for (int i = 0; i < 60; ++i) {
            if (!RunFrames(1)) return false;
            if (Manager() != nullptr && Global(crash_shown).Truth()) return true;
        }
        return false;
    }

    Value Global(const GlobalVar& g)
    {
        Value v;
        (void)RunOn(Manager(), [&] { v = g; });
        return v;
    }

    // The page up again with row sel highlighted and no room held, so a
    // choice ends it without leaving the room.
    void ReopenPage(int sel)
    {
        ASSERT_EQ(RunOn(Manager(), [&] {
                      crash_page = true;
                      crash_sel = sel;
                      crash_room = -1;
                  }),
                  "");
    }

    // One frame with the keys held, then released over another frame.
    void Tap(const std::vector<int32_t>& keys)
    {
        for (int32_t k : keys) PressKey(k);
        RunFrames(1);
        for (int32_t k : keys) ReleaseKey(k);
    }

    Value Layout()
    {
        Value layout;
        EXPECT_EQ(RunOn(Manager(), [&] { layout = game::crash_page_layout(); }), "");
        return layout;
    }

    // The GUI mapping of the window (a scaled, shifted copy), from two
    // window points. A moved pointer shows from the second frame on.
    void MeasureGui()
    {
        double x[2] = {0, 0}, y[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            MoveMouse(i * 200, i * 200);
            RunFrames(2);
            (void)RunOn(Manager(), [&] {
                x[i] = device_mouse_x_to_gui(0).Real();
                y[i] = device_mouse_y_to_gui(0).Real();
            });
        }
        gui_x0_ = x[0];
        gui_y0_ = y[0];
        gui_sx_ = (x[1] - x[0]) / 200;
        gui_sy_ = (y[1] - y[0]) / 200;
    }

    // Moves the pointer to a GUI point (after MeasureGui).
    void MoveMouseToGui(double gx, double gy)
    {
        MoveMouse(static_cast<int32_t>(std::lround((gx - gui_x0_) / gui_sx_)),
                  static_cast<int32_t>(std::lround((gy - gui_y0_) / gui_sy_)));
    }

    double gui_x0_ = 0, gui_y0_ = 0, gui_sx_ = 1, gui_sy_ = 1;

    // The centre of row i's rectangle in GUI pixels.
    std::pair<double, double> RowCentre(int i)
    {
        const Value r = Layout()[rect][i];
        return {(r[0].get().Real() + r[2].get().Real()) / 2, (r[1].get().Real() + r[3].get().Real()) / 2};
    }
};

TEST_F(CrashPageTest, TheScaleFollowsTheGuiWidthAndTheBoxIsCentred)
{
    ASSERT_TRUE(StartOnThePage());
    struct Case {
        int width, height, scale;
    };
    for (const Case& c : {Case{511, 300, 1}, Case{512, 300, 2}, Case{767, 300, 2}, Case{768, 300, 3},
                          Case{768, 2000, 3}, Case{300, 60, 1}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_EQ(RunOn(Manager(), [&] { display_set_gui_size(c.width, c.height); }), "");
        const Value layout = Layout();
        const double s = layout[sc].get().Real(), x = layout[bx].get().Real(), y = layout[by].get().Real(),
                     w = layout[bw].get().Real(), h = layout[bh].get().Real();
        EXPECT_EQ(s, c.scale);
        EXPECT_EQ(x, std::floor((c.width - w) / 2));
        EXPECT_EQ(y, std::floor((c.height - h) / 2));
        double prompt_width = 0;
        (void)RunOn(Manager(), [&] { prompt_width = layout[t].get()[get_width]().Real(); });
        EXPECT_GE(w, prompt_width + 28 * s);
        const Value first = layout[rect][0], second = layout[rect][1];
        for (const Value& r : {first, second}) {
            EXPECT_EQ(r[0].get().Real(), x + 6 * s);
            EXPECT_EQ(r[2].get().Real(), x + w - 6 * s);
        }
        const double row_height = first[3].get().Real() - first[1].get().Real();
        EXPECT_EQ(second[1].get().Real(), first[3].get().Real() + 4 * s);
        EXPECT_EQ(second[3].get().Real() - second[1].get().Real(), row_height);
        // The box ends 12 sc below the second row: its 40 sc of margins, less
        // the 14 sc above the prompt and the gaps of 10 sc and 4 sc.
        EXPECT_EQ(y + h, second[3].get().Real() + 12 * s);
        if (c.height == 60) {
            EXPECT_LT(y, 0) << "a box taller than the GUI starts above it";
        }
    }
}

TEST_F(CrashPageTest, VerbsAndTheMouseMoveTheHighlightOrChoose)
{
    ASSERT_TRUE(StartOnThePage());
    ConsoleCapture console;
    struct Case {
        const char* name;
        int sel;
        std::vector<int32_t> keys;
        int sel_after; // with the page still up
        int choice;    // -1: none
    };
    const Case cases[] = {
        {"down with up cancels out", 0, {kDown, kUp}, 0, -1},
        {"right with left cancels out", 1, {kRight, kLeft}, 1, -1},
        {"up on row 0 toggles", 0, {kUp}, 1, -1},
        {"down on row 1 toggles", 1, {kDown}, 0, -1},
        {"accept takes the highlighted row", 1, {kZ}, 0, 1},
        {"action takes the highlighted row", 1, {kX}, 0, 1},
        {"cancel chooses not to send", 0, {kBack}, 0, 1},
        {"pause chooses not to send", 0, {kEscape}, 0, 1},
        {"accept with cancel chooses not to send", 0, {kZ, kBack}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReopenPage(c.sel);
        console.Text().clear();
        Tap(c.keys);
        RunFrames(1);
        if (c.choice == -1) {
            EXPECT_TRUE(Global(crash_page).Truth());
            EXPECT_EQ(Global(crash_sel).Real(), c.sel_after);
            EXPECT_FALSE(console.Contains("crash prompt done"));
        } else {
            EXPECT_FALSE(Global(crash_page).Truth());
            EXPECT_EQ(Global(crash_sel).Real(), 0) << "a closed page starts on row 0 again";
            EXPECT_TRUE(console.Contains("crash prompt done " + std::to_string(c.choice))) << console.Text();
        }
    }

    // The pointer takes the highlight on a step in which it moved over the
    // other row, and only then.
    MeasureGui();
    ReopenPage(0);
    const auto [row1_x, row1_y] = RowCentre(1);
    MoveMouseToGui(row1_x, row1_y);
    RunFrames(3);
    EXPECT_EQ(Global(crash_sel).Real(), 1) << "a pointer moved onto row 1";
    ASSERT_EQ(RunOn(Manager(), [&] { crash_sel = 0; }), "");
    RunFrames(3);
    EXPECT_EQ(Global(crash_sel).Real(), 0) << "a resting pointer takes nothing";
    MoveMouseToGui(row1_x + 4, row1_y);
    RunFrames(3);
    EXPECT_EQ(Global(crash_sel).Real(), 1) << "a pointer moved within row 1";

    // A left click outside both rows chooses nothing; a right click anywhere
    // refuses; a left click on row 0 with cancel refuses too.
    MoveMouseToGui(2, 2);
    RunFrames(3);
    console.Text().clear();
    PressMouse(1);
    RunFrames(1);
    ReleaseMouse(1);
    RunFrames(1);
    EXPECT_TRUE(Global(crash_page).Truth());
    PressMouse(2);
    RunFrames(1);
    ReleaseMouse(2);
    RunFrames(1);
    EXPECT_TRUE(console.Contains("crash prompt done 1")) << console.Text();

    ReopenPage(0);
    const auto [row0_x, row0_y] = RowCentre(0);
    MoveMouseToGui(row0_x, row0_y);
    RunFrames(3);
    console.Text().clear();
    PressKey(kBack);
    PressMouse(1);
    RunFrames(1);
    ReleaseKey(kBack);
    ReleaseMouse(1);
    RunFrames(1);
    EXPECT_TRUE(console.Contains("crash prompt done 1")) << console.Text();
    EXPECT_FALSE(std::filesystem::exists(SavePath("crash_send.txt")));
}

TEST_F(CrashPageTest, SendingWritesTheReportSendsItAndLetsTheTitleIn)
{
    ASSERT_TRUE(StartOnThePage());
    EXPECT_FALSE(std::filesystem::exists(SavePath("crash.txt"))) << "the record goes when the page shows";
    EXPECT_EQ(Global(crash_room).Real(), game::rm_title.index) << "the title's start waits behind the page";
    ConsoleCapture console;
    Tap({kZ});
    RunFrames(3);
    // The report as the text file holds it: a text file's lines end in CR LF.
    std::string written = Read(SavePath("crash_send.txt"));
    std::erase(written, '\r');
    EXPECT_EQ(written, kRecord);
    EXPECT_TRUE(console.Contains("crash send ")) << console.Text();
    EXPECT_TRUE(console.Contains("crash prompt done 0"));
    EXPECT_FALSE(Global(crash_page).Truth());
    EXPECT_EQ(Global(crash_room).Real(), -1);
    EXPECT_TRUE(console.Contains("Room switch from rm_title to rm_title")) << "the held title starts";
}

TEST_F(CrashPageTest, AReportThatCannotBeWrittenIsNotSentAndSaysSo)
{
    // A folder in the file's place: the text file cannot be opened.
    std::filesystem::create_directories(SavePath("crash_send.txt"));
    std::ofstream(SavePath("crash_send.txt") + "/keep") << "x";
    ASSERT_TRUE(StartOnThePage());
    ConsoleCapture console;
    Tap({kZ});
    RunFrames(3);
    EXPECT_TRUE(console.Contains("crash report not sent: \"crash_send.txt\" could not be written")) << console.Text();
    EXPECT_FALSE(console.Contains("crash send ")) << "nothing is uploaded";
    EXPECT_TRUE(console.Contains("crash prompt done 0"));
    EXPECT_EQ(CurrentRoomName(), "rm_title");
}

TEST_F(CrashPageTest, TheFramedBoxIsDrawnOutsideInWithClippedCheckerCells)
{
    ASSERT_TRUE(StartOnThePage());
    ASSERT_EQ(RunOn(Manager(), [] { display_set_gui_size(400, 300); }), "");
    struct Case {
        double s;
        int columns, rows; // of checker cells
    };
    for (const Case& c : {Case{1, 12, 6}, Case{2, 6, 3}, Case{20, 0, 0}}) {
        SCOPED_TRACE(c.s);
        const double x1 = 10, y1 = 20, x2 = 110, y2 = 70, s = c.s;
        game_test::ShaderRecorder recorder({"draw_rectangle_colour", "draw_set_alpha", "gpu_set_ztestenable"});
        ASSERT_EQ(RunOn(Manager(), [&] { game::crash_box_frame(x1, y1, x2, y2, s); }), "");
        const auto& calls = recorder.Calls();
        std::vector<std::vector<double>> rects;
        std::vector<std::string> order;
        for (const auto& call : calls) {
            order.push_back(call.builtin);
            if (call.builtin == "draw_rectangle_colour") rects.push_back(call.values);
        }
        ASSERT_GE(order.size(), 9u);
        EXPECT_EQ(order[0], "gpu_set_ztestenable");
        EXPECT_EQ(calls[1].values, std::vector<double>{0.6});
        EXPECT_EQ(order.back(), "gpu_set_ztestenable");
        EXPECT_EQ(calls.back().values, std::vector<double>{1});
        const auto rectangle = [](double l, double t, double r, double b, double colour) {
            return std::vector<double>{l, t, r, b, colour, colour, colour, colour, 0};
        };
        ASSERT_EQ(rects.size(), 5u + static_cast<size_t>(c.columns * c.rows));
        EXPECT_EQ(rects[0], rectangle(0, 0, 400, 300, 0)) << "the darkening";
        EXPECT_EQ(rects[1], rectangle(x1 + 3 * s, y1 + 3 * s, x2 + 3 * s, y2 + 3 * s, 0)) << "the shadow";
        EXPECT_EQ(rects[2], rectangle(x1 - s, y1 - s, x2 + s, y2 + s, 0)) << "the border";
        EXPECT_EQ(rects[3], rectangle(x1, y1, x2, y2, 13250922)) << "the band";
        const double ix1 = x1 + 3 * s, iy1 = y1 + 3 * s, ix2 = x2 - 3 * s, iy2 = y2 - 3 * s, cell = 8 * s;
        EXPECT_EQ(rects[4], rectangle(ix1 - s, iy1 - s, ix2 + s, iy2 + s, 0)) << "the inner line";
        size_t at = 5;
        for (int row = 0; row < c.rows; ++row) {
            for (int column = 0; column < c.columns; ++column, ++at) {
                const double l = ix1 + column * cell, top = iy1 + row * cell;
                const double colour = (row + column) % 2 == 1 ? 8854098 : 9509210;
                EXPECT_EQ(rects[at], rectangle(l, top, std::min(l + cell, ix2), std::min(top + cell, iy2), colour))
                    << "cell " << row << ", " << column;
            }
        }
    }

    // The page draws its frame around the layout's box.
    game_test::ShaderRecorder recorder({"draw_rectangle_colour"});
    Value layout;
    ASSERT_EQ(RunOn(Manager(), [&] {
                  game::crash_page_draw();
                  layout = game::crash_page_layout();
              }),
              "");
    const double x = layout[bx].get().Real(), y = layout[by].get().Real();
    ASSERT_GE(recorder.Calls().size(), 4u);
    const std::vector<double> band = recorder.Calls()[3].values;
    EXPECT_EQ(band, (std::vector<double>{x, y, x + layout[bw].get().Real(), y + layout[bh].get().Real(), 13250922,
                                         13250922, 13250922, 13250922, 0}));
}

} // namespace

} // namespace crash_page_test
