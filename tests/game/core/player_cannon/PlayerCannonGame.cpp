/*
 * Runs the player and cannon states one frame at a time in a shared game and turns each frame into
 * a line of text that can be compared with a reference model. SetUp saves the manager's room size
 * and camera before it changes the room, and TearDown puts them back before the base fixture ends
 * the game. A cannon without a firing script gets one here, and its id is kept so that FireAsked
 * knows which signal to read. Script code runs through On with the instance as self, so a bare
 * name such as state means that instance's variable.
 */
#include "tests/game/core/player_cannon/PlayerCannonGame.h"

#include <sstream>

#include "engine/Files/Object/Instance.h"

namespace player_cannon_test {

using namespace kit;
using namespace game::player_cannon;

namespace {
Builtin layer_create{"layer_create"};
// No instance has this id: destroy_hurtbox clears it without destroying.
constexpr double kUnfiredMark = 99999999;
} // namespace

void PlayerCannonGame::SetUp()
{
    DigGame::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be asked for
    // here before the manager is used.
    if (HasFatalFailure()) return;
    On(Manager(), [&] {
        if (!layer_exists("decals"_s).Truth()) layer_create(0, "decals"_s);
        roomW_ = Value(room_width).Real();
        roomH_ = Value(room_height).Real();
        camX_ = Value(game::core::manager::cam_x).Real();
        camY_ = Value(game::core::manager::cam_y).Real();
        pause_frames = 0;
    });
    SetRoomSize(kRoomW, kRoomH);
}

void PlayerCannonGame::TearDown()
{
    if (Manager() != nullptr) {
        On(Manager(), [&] {
            room_width = roomW_;
            room_height = roomH_;
            game::core::manager::cam_x = camX_;
            game::core::manager::cam_y = camY_;
            instance_destroy(game::obj_dust);
            instance_destroy(game::obj_impact);
            pause_frames = 0;
        });
    }
    leastCannons_.clear();
    DigGame::TearDown();
}

void PlayerCannonGame::SetRoomSize(double w, double h)
{
    On(Manager(), [&] {
        room_width = w;
        room_height = h;
    });
}

void PlayerCannonGame::LookAt(double px, double py)
{
    On(Manager(), [&] {
        // Half the view is taken off so that the point lands in the middle: a view 400 wide around
        // x 4000 starts at 3800.
        game::core::manager::cam_x = px - Value(game::core::manager::cam_w) / 2;
        game::core::manager::cam_y = py - Value(game::core::manager::cam_h) / 2;
    });
}

CInstance* PlayerCannonGame::MakeFlyer(bool swole, const Value& in_state, double px, double py)
{
    CInstance* p = MakePlayer(px, py);
    if (p == nullptr) return nullptr;
    On(p, [&] {
        is_swole = swole;
        state = in_state;
        visible = false;
        hspd = 0;
        vspd = 0;
        // timr2 counts the frames of the flight and timr the frames between puffs, so zeros put
        // the player at the start of a flight.
        timr = 0;
        timr2 = 0;
        xscale = 1;
        from_cannon = false;
        last_cannon = noone;
    });
    return p;
}

CInstance* PlayerCannonGame::MakeCannon(double px, double py)
{
    CInstance* c = Place(game::obj_cannon, px, py, {{&sprite_index, game::spr_solid}});
    if (c == nullptr) return nullptr;
    On(c, [&] {
        // Leaves only the lambda: a cannon with its own script is returned unchanged and stays out
        // of leastCannons_.
        if (variable_instance_exists(id, "fire_ze_cannons"_s).Truth()) return;
        leastCannons_.insert(c->m_ID);
        loaded = false;
        launching = false;
        fire_ze_cannons = method(game::destroy_hurtbox);
        // FireAsked takes any other value as a request to fire, so a new cannon has to start with
        // the mark.
        my_hurtbox = kUnfiredMark;
    });
    return c;
}

// Asking also resets the signal, so one shot gives true once and then false until the cannon is
// asked to fire again.
bool PlayerCannonGame::FireAsked(CInstance* cannon)
{
    bool asked = false;
    const bool least = leastCannons_.count(cannon->m_ID) > 0;
    On(cannon, [&] {
        if (!least) {
            asked = launching.get().Truth();
            launching = false;
            return;
        }
        if (my_hurtbox == Value(kUnfiredMark)) return;
        asked = true;
        my_hurtbox = kUnfiredMark;
    });
    return asked;
}

double PlayerCannonGame::Get(CInstance* instance, const Var& v)
{
    double out = 0;
    On(instance, [&] { out = v.get().Real(); });
    return out;
}

std::string PlayerCannonGame::State(CInstance* p)
{
    std::string name;
    On(p, [&] { name = script_get_name(state).Text(); });
    return name;
}

void PlayerCannonGame::Step(CInstance* p, const Input& in)
{
    On(p, [&] {
        j_right = in.right;
        j_left = in.left;
        j_up = in.up;
        j_down = in.down;
        // Both directions held cancel out to 0; left alone gives 0 - 1 = -1.
        j_hor = Value(in.right ? 1 : 0) - Value(in.left ? 1 : 0);
        j_action_pressed = in.action;
        j_action_held = in.action;
        j_jump_pressed = false;
        j_jump_held = false;
        // The state may put another function into state while it runs, so the call goes through a
        // copy taken first.
        const Value current = state;
        current();
    });
}

std::vector<std::string> PlayerCannonGame::Fly(CInstance* p, int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) {
        std::string before = State(p);
        Step(p);
        std::string l;
        On(p, [&] {
            using dig_test::Short;
            l = Short(Value(x).Real()) + " " + Short(Value(y).Real()) + " " + Short(Value(hspd).Real()) + " " +
                Short(Value(vspd).Real()) + " " + Short(Value(timr).Real()) + " " + Short(Value(timr2).Real()) +
                " " + (Value(visible).Truth() ? "1" : "0");
        });
        const std::string after = State(p);
        lines.push_back(l + " " + after);
        // The line is stored before the loop ends, so the last one shows the frame of the change
        // together with the new state's name.
        if (after != before) break;
    }
    return lines;
}

std::vector<std::string> PlayerCannonGame::ModelFlight(const std::vector<std::string>& arguments)
{
    std::istringstream out(manager_test::RunModel("player_cannon/flight_model.py", arguments));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

} // namespace player_cannon_test
