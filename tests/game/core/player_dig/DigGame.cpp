/*
 * Stages dig scenes in a booted game from short text descriptions, steps the player's state a
 * frame at a time and writes each frame as a line of text to set beside the output of a Python
 * model. A case runs PlaceScene, StartAt and MaskOf, hands the same start, mask and scene to
 * ModelLines, then passes Trace's lines through Compared. Work inside the game goes through RunOn,
 * where an empty string means success. The ids kept in placed_ and players_ decide what Clear and
 * TearDown remove, so an instance made another way outlives them unless its object is one Clear
 * names.
 */
#include "tests/game/core/player_dig/DigGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "engine/Files/Object/Instance.h"
#include "tests/game/core/SharedBoot.h"

namespace dig_test {

using namespace kit;
using namespace game::player_dig;

namespace {
Builtin layer_create{"layer_create"};
} // namespace

bool DigGame::Boot()
{
    if (!BootSample()) return false;
    return RunOn(Manager(), [&] {
               layer_create(100, "Tiles_1"_s);
               // The underground tiles and the vignette start hidden, so a test begins in the
               // surface view, the same one Clear brings back.
               layer_set_visible(layer_create(100, "TilesUnderground"_s), false);
               layer_set_visible(layer_create(100, "dig_vignette"_s), false);
               layer_create(0, "PlayerLayer"_s);
               layer_create(0, "UndergroundInstances"_s);
           }) == "";
}

// A fixture with a game of its own boots here for each test; the others ask SharedBoot for the
// common one. A failed assertion keeps the test body from running, but gtest still calls TearDown.
void DigGame::SetUp()
{
    ManagerGame::SetUp();
    if (!SharesGame()) {
        ASSERT_TRUE(Boot());
        return;
    }
    ASSERT_TRUE(manager_test::SharedBoot<DigGame>::Ensure()) << "the suite's game did not boot";
}

void DigGame::TearDown()
{
    // TearDown also runs after a failed SetUp, so the game may not be there to clean. A fixture
    // with its own game skips the removal.
    if (SharesGame() && manager_test::SharedBoot<DigGame>::Booted() && Manager() != nullptr) {
        Clear();
        EXPECT_EQ(RunOn(Manager(), [&] {
                      for (int32_t id : players_) instance_destroy(integer(id));
                  }),
                  "");
    }
    players_.clear();
    ManagerGame::TearDown();
}

void DigGame::TearDownTestSuite()
{
    manager_test::SharedBoot<DigGame>::Release();
}

// The id goes to players_ and not placed_, so the player survives Clear and can serve several
// cases in one test. The result stays null if the run fails before the lookup, which is why
// callers check it.
CInstance* DigGame::MakePlayer(double px, double py)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value i = instance_create_layer(px, py, "PlayerLayer"_s, game::obj_tumbo);
                  made = InstanceById(i.Int());
                  players_.push_back(i.Int());
              }),
              "");
    return made;
}

CInstance* DigGame::Place(const Value& object, double px, double py,
                          const std::vector<std::pair<const Var*, Value>>& before, const char* layer)
{
    CInstance* made = nullptr;
    EXPECT_EQ(RunOn(Manager(), [&] {
                  const Value vars = Struct({});
                  // Each Var serves as the struct key, so {&image_xscale, 20} gives the new
                  // instance an image_xscale of 20 by the time its Create reads it.
                  for (const auto& [name, value] : before) vars[*name] = value;
                  const Value i = instance_create_layer(px, py, Value(ConstString(layer)), object, vars);
                  made = InstanceById(i.Int());
                  placed_.push_back(i.Int());
              }),
              "");
    return made;
}

void DigGame::Clear()
{
    EXPECT_EQ(RunOn(Manager(), [&] {
                  // A deactivated instance is out of reach of instance_destroy.
                  instance_activate_layer(layer_get_id("Instances"_s));
                  instance_activate_layer(layer_get_id("UndergroundInstances"_s));
                  for (int32_t id : placed_) instance_destroy(integer(id));
                  // The digs make these themselves and no ids are recorded for them, so they are
                  // destroyed by object, which takes every active instance of it.
                  instance_destroy(game::HITBOX);
                  instance_destroy(game::HURTBOX);
                  instance_destroy(game::obj_object_173);
                  instance_destroy(game::obj_impact);
                  instance_destroy(game::obj_dirt);
                  ShowSurface();
              }),
              "");
    placed_.clear();
}

// Compares the state variable with each listed script. A state outside the table, or a failed run,
// leaves "other".
std::string DigGame::StateName(CInstance* p)
{
    std::string name = "other";
    const struct {
        const kit::Script& fn;
        const char* name;
    } states[] = {{game::actor_state_dash, "dash"},
                  {game::actor_state_dig, "dig"},
                  {game::actor_state_normal, "normal"},
                  {game::swumbo_state_cannon_ball, "cannon_ball"},
                  {game::tumbo_state_exit_dig, "exit_dig"},
                  {game::tumbo_state_autodig, "autodig"},
                  {game::swumbo_state_autodig, "swole_autodig"}};
    EXPECT_EQ(RunOn(p, [&] {
                  for (const auto& s : states) {
                      if (Value(state) == Value(s.fn)) name = s.name;
                  }
              }),
              "");
    return name;
}

std::vector<std::string> DigGame::ModelLines(const std::vector<std::string>& arguments)
{
    std::istringstream out(manager_test::RunModel("player_dig/dig_model.py", arguments));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(Observable(l));
    return lines;
}

namespace {

// Splits on the separator and skips empty pieces, so "200,,3" gives two numbers and later
// positions shift down. Text that is not a number makes std::stod throw.
std::vector<double> Numbers(const std::string& text, char separator)
{
    std::vector<double> v;
    for (size_t at = 0, next; at < text.size(); at = next + 1) {
        next = text.find(separator, at);
        if (next == std::string::npos) next = text.size();
        if (next > at) v.push_back(std::stod(text.substr(at, next - at)));
    }
    return v;
}

} // namespace

std::vector<int32_t> DigGame::PlaceScene(const std::string& scene)
{
    std::vector<int32_t> ids;
    for (size_t at = 0, next; at < scene.size(); at = next + 1) {
        next = scene.find(';', at);
        if (next == std::string::npos) next = scene.size();
        const std::string item = scene.substr(at, next - at);
        // The letter and its comma are cut off first: "S,300,-2900,20,20" becomes 300, -2900, 20,
        // 20. Every item needs at least those two characters, and as many numbers as its case
        // below indexes, since v is read unchecked.
        const std::vector<double> v = Numbers(item.substr(2), ',');
        CInstance* made = nullptr;
        switch (item[0]) {
        case 'S': made = Place(game::obj_solid, v[0], v[1], {{&image_xscale, v[2]}, {&image_yscale, v[3]}}); break;
        case 'H': made = Place(game::obj_hole, v[0], v[1]); break;
        case 'D': {
            // The horizontal part wins: 1,1 gives right, while 0,1 gives down and 0,0 falls
            // through to up.
            const Value dir = v[2] > 0 ? Value("right"_s) : v[2] < 0 ? Value("left"_s) : v[3] > 0 ? Value("down"_s)
                                                                                               : Value("up"_s);
            made = Place(game::obj_hole_dir, v[0], v[1], {{&exit_dir, dir}});
            break;
        }
        case 'N':
        case 'A':
            made = Place(item[0] == 'N' ? Value(game::obj_direction_node) : Value(game::obj_adjustable_autodigger),
                         v[0], v[1]);
            // Set once the instance exists, so these values replace whatever its Create left in
            // them.
            EXPECT_EQ(RunOn(made, [&] {
                          xdir = v[2];
                          ydir = v[3];
                          disabled = v[4] != 0;
                      }),
                      "");
            break;
        case 'B':
            made = Place(game::BLOCK, v[0], v[1], {{&sprite_index, game::spr_solid}});
            // The number is used just for its sign here: 60 starts the block with death_state 0,
            // and 0 starts it with 2. Changing it at frame 60 is left to the callback the test
            // gives Trace.
            EXPECT_EQ(RunOn(made, [&] { death_state = integer(v[2] > 0 ? 0 : 2); }), "");
            break;
        case 'Z':
            made = Place(game::obj_level_goto, v[0], v[1], {{&sprite_index, game::spr_hole}});
            break;
        default: ADD_FAILURE() << "unknown scene item " << item;
        }
        // A failed placement still takes a slot, as -1, so ids[4] stays the fifth item of the
        // scene.
        ids.push_back(made ? made->m_ID : -1);
    }
    return ids;
}

// Reads "200 -3000 0 4 0 5 0" as hspd 0, vspd 4, timr 0, timr2 5 and invul 0. The angle is reset
// because an earlier case may have left the player turned, which would also change the box MaskOf
// measures.
void DigGame::StartAt(CInstance* p, const std::string& start, bool swole, const kit::Script& dig_state)
{
    const std::vector<double> s = Numbers(start, ' ');
    ASSERT_EQ(s.size(), 7u);
    ASSERT_EQ(RunOn(p, [&] {
                  x = s[0];
                  y = s[1];
                  hspd = s[2];
                  vspd = s[3];
                  timr = s[4];
                  timr2 = s[5];
                  invul = s[6];
                  is_swole = swole;
                  image_angle = 0;
                  state = Value(dig_state);
              }),
              "");
}

std::vector<std::string> DigGame::Trace(CInstance* p, int n, const std::function<void(int)>& before)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
        bool changed = false;
        EXPECT_EQ(RunOn(p, [&] {
                      if (before) before(i);
                      // The state is held before the call, since the call may replace it;
                      // comparing afterwards shows the change. The line is still recorded for that
                      // last frame.
                      const Value st = state;
                      st();
                      changed = Value(state) != st;
                      std::string l = Short(Value(x).Real()) + " " + Short(Value(y).Real()) + " " +
                                      Short(Value(hspd).Real()) + " " + Short(Value(vspd).Real()) + " " +
                                      Short(Value(image_angle).Real()) + " " + Short(Value(timr).Real()) + " " +
                                      Short(Value(timr2).Real());
                      if (instance_number(game::obj_dirt).Int() > 0) l += " trail";
                      const int64_t rocks = instance_number(game::obj_object_173).Int();
                      if (rocks > 0) l += " rocks " + std::to_string(rocks);
                      // Removing the effects every frame makes the next counts cover one frame
                      // alone instead of a running total.
                      instance_destroy(game::obj_dirt);
                      instance_destroy(game::obj_object_173);
                      lines.push_back(l);
                  }),
                  "")
            << "frame " << i;
        if (changed) break;
    }
    return lines;
}

std::string DigGame::MaskOf(CInstance* p, bool own)
{
    std::string mask;
    EXPECT_EQ(RunOn(p, [&] {
                  const Value kept = mask_index;
                  if (!own) mask_index = game::spr_dig_mask;
                  // The engine's boxes meet only where they share area, so
                  // the edges are the box's own.
                  mask = Short(Value(bbox_left).Real() - Value(x).Real()) + " " +
                         Short(Value(bbox_top).Real() - Value(y).Real()) + " " +
                         Short(Value(bbox_right).Real() - Value(x).Real()) + " " +
                         Short(Value(bbox_bottom).Real() - Value(y).Real());
                  // The player's own mask is put back so that measuring the box does not alter the
                  // dig that follows.
                  mask_index = kept;
              }),
              "");
    return mask;
}

std::string DigGame::Observable(const std::string& model_line)
{
    std::istringstream in(model_line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    std::string out;
    int rocks = 0;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        // The first seven words are the numbers; marks start at index 7. "stop" and "used" each
        // carry one more word, skipped with them, but "stop" alone adds five rocks. Two stops in
        // one line therefore end as "rocks 10".
        if (i >= 7 && (w == "stop" || w == "used")) {
            if (w == "stop") rocks += 5;
            ++i;
            continue;
        }
        if (i >= 7 && w == "fan") {
            rocks += 5;
            continue;
        }
        // A debris burst off camera throws nothing the test could count;
        // the counter's reset shows it.
        if (i >= 7 && (w == "hold" || w == "fade" || w == "debris")) continue;
        // So does a dirt clod: made off camera, it drops itself in its Create.
        if (i >= 7 && w == "trail") continue;
        out += (out.empty() ? "" : " ") + w;
    }
    if (rocks > 0) out += " rocks " + std::to_string(rocks);
    return out;
}

// A "-" as the model's third word blanks both speeds in the game's line: "240 -2820 0 4 0 0 0"
// becomes "240 -2820 - - 0 0 0". Lines beyond the shorter list are kept, so a difference in frame
// count still fails the comparison.
std::vector<std::string> DigGame::Compared(std::vector<std::string> game_lines, const std::vector<std::string>& model)
{
    for (size_t i = 0; i < game_lines.size() && i < model.size(); ++i) {
        std::istringstream m(model[i]), g(game_lines[i]);
        std::vector<std::string> mw, gw;
        for (std::string w; m >> w;) mw.push_back(w);
        for (std::string w; g >> w;) gw.push_back(w);
        if (mw.size() < 4 || gw.size() < 4 || mw[2] != "-") continue;
        gw[2] = gw[3] = "-";
        std::string joined;
        for (const std::string& w : gw) joined += (joined.empty() ? "" : " ") + w;
        game_lines[i] = joined;
    }
    return game_lines;
}

std::string At(double x, double y)
{
    return Short(x) + "," + Short(y);
}

std::string Pos(double x, double y)
{
    return Short(x) + " " + Short(y);
}

std::string Short(double v)
{
    char text[32];
    // Adding 0.0 turns negative zero into plain zero. %g keeps six significant digits, so
    // 2.1213203 prints as 2.12132 and smaller differences vanish from the comparison.
    std::snprintf(text, sizeof text, "%g", v + 0.0);
    return text;
}

} // namespace dig_test
