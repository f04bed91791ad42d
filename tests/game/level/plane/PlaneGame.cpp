/*
 * Boards a player into the plane in a running game and turns its flight into text that can be
 * compared with the Python model's. Tests make a player, board it, and pass the same start and
 * frames to Fly, which calls the game's state code, and to ModelLines, which runs the model;
 * Difference then compares the two traces line by line. Ids of created instances are kept in two
 * lists, since players last the whole test while placed objects can be cleared between cases.
 */
#include "tests/game/level/plane/PlaneGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <algorithm>

#include "engine/Files/Object/Instance.h"
#include "engine/Files/Sound/Audio_Interface.h"
#include "engine/ZQAL/src/ZQOpenAL/ALCdevice.h"
#include "tests/game/config/ConfigGame.h"
#include "tests/game/core/SharedBoot.h"

namespace plane_test {

using namespace kit;
using namespace game::player_plane;

namespace {
using game::core::movement::instance_create_layer, game::core::movement::instance_destroy;
Builtin layer_create{"layer_create"}, audio_is_playing{"audio_is_playing"}, audio_stop_all{"audio_stop_all"},
    instance_number{"instance_number"}, sprite_get_number{"sprite_get_number"};
} // namespace

bool PlaneGame::Boot()
{
    // SDL picks its audio driver from the environment when audio starts, so this has to come
    // before EnableAudio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Audio_ResetForTest();
    DeviceChange_ResetForTest();
    EnableAudio();
    if (!BootSample()) return false;
    // An empty string from RunOn means the script ran without error. MakePlayer and Place create
    // on this layer by name, so it must exist before either is called.
    return RunOn(Manager(), [&] { layer_create(0, "PlayerLayer"_s); }) == "";
}

void PlaneGame::SetUp()
{
    ManagerGame::SetUp();
    ASSERT_TRUE(manager_test::SharedBoot<PlaneGame>::Ensure()) << "the suite's game did not boot";
}

void PlaneGame::TearDown()
{
    // GoogleTest still runs TearDown when SetUp's assertion fails, so the game may not be there to
    // clean.
    if (manager_test::SharedBoot<PlaneGame>::Booted() && Manager() != nullptr) {
        Clear();
        On(Manager(), [&] {
            for (int32_t id : players_) instance_destroy(integer(id));
            audio_stop_all();
        });
    }
    players_.clear();
    ManagerGame::TearDown();
}

void PlaneGame::TearDownTestSuite()
{
    manager_test::SharedBoot<PlaneGame>::Release();
}

CInstance* PlaneGame::MakePlayer(double px, double py)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value i = instance_create_layer(px, py, "PlayerLayer"_s, game::obj_tumbo);
        made = InstanceById(i.Int());
        players_.push_back(i.Int());
    });
    // The state is set after creation, so it replaces whatever creation left there. An id that
    // finds no instance gives null, which callers check.
    if (made != nullptr) On(made, [&] { state = Value(game::actor_state_normal); });
    return made;
}

void PlaneGame::Board(CInstance* p)
{
    // Position, speeds and angle are left alone; Fly sets those from its start text. Boarding
    // again puts a player left in another state or sprite back into flight.
    On(p, [&] {
        game::destroy_hitbox();
        sprite_index = game::spr_tumbo_plane;
        ispeed = 1;
        iindex = 0;
        state = Value(game::actor_state_plane);
    });
}

CInstance* PlaneGame::Place(const Value& object, double px, double py,
                            const std::vector<std::pair<const Var*, Value>>& before)
{
    CInstance* made = nullptr;
    On(Manager(), [&] {
        const Value vars = Struct({});
        for (const auto& [name, value] : before) vars[*name] = value;
        const Value i = instance_create_layer(px, py, "PlayerLayer"_s, object, vars);
        made = InstanceById(i.Int());
        placed_.push_back(i.Int());
    });
    return made;
}

void PlaneGame::Clear()
{
    On(Manager(), [&] {
        for (int32_t id : placed_) instance_destroy(integer(id));
        // These three go by object rather than by id, because game code creates them and placed_
        // never hears of them. Players stay, so a test can call this between cases.
        instance_destroy(game::HITBOX);
        instance_destroy(game::HURTBOX);
        instance_destroy(game::obj_plane_exhaust);
    });
    placed_.clear();
}

std::string PlaneGame::StateName(CInstance* p)
{
    std::string name = "other";
    On(p, [&] {
        if (Value(state) == Value(game::actor_state_plane)) name = "plane";
        if (Value(state) == Value(game::actor_state_plane_punch)) name = "punch";
    });
    return name;
}

bool PlaneGame::Played(const Value& sound)
{
    bool playing = false;
    On(Manager(), [&] {
        // Asking also silences, so a second call straight after answers false. A test can use that
        // to clear earlier sounds before the one it waits for.
        playing = audio_is_playing(sound).Truth();
        audio_stop_all();
    });
    return playing;
}

std::vector<std::string> PlaneGame::Fly(CInstance* p, const std::string& start, const std::string& frames)
{
    std::vector<std::string> lines;
    std::istringstream s(start);
    double sx, sy, sh, sv, sa, sm, st, sp;
    // The start must hold all eight numbers in this order.
    s >> sx >> sy >> sh >> sv >> sa >> sm >> st >> sp;
    On(p, [&] {
        x = sx;
        y = sy;
        hspd = sh;
        vspd = sv;
        iangle = sa;
        motor_p = sm;
        timr = st;
        planespd = sp;
    });
    // The air current lies under the plane in the frames that name one, and
    // far away in the others.
    CInstance* current = Place(game::obj_water_blower, kSkyX, kSkyY - 20000,
                               {{&image_xscale, 400}, {&image_yscale, 400}});
    // Splits on commas, with the end of the text closing the last token: "r,a" gives "r" from 0 to
    // 1, then "a" from 2 to 3, and stops at 4. An empty text still makes one frame, with nothing
    // held.
    for (size_t at = 0, next; at <= frames.size(); at = next + 1) {
        next = frames.find(',', at);
        if (next == std::string::npos) next = frames.size();
        std::string token = frames.substr(at, next - at);
        double push_x = 0, push_y = 0;
        const bool blowing = token.find('@') != std::string::npos;
        // "ru@4:-4" gives a push of 4 and -4 and leaves "ru" as the keys. A push that is not a
        // number makes std::stod throw.
        if (blowing) {
            const std::string push = token.substr(token.find('@') + 1);
            push_x = std::stod(push.substr(0, push.find(':')));
            push_y = std::stod(push.substr(push.find(':') + 1));
            token = token.substr(0, token.find('@'));
        }
        On(current, [&] {
            xspd_max = push_x;
            yspd_max = push_y;
        });
        On(p, [&] {
            // Copied first, because inside the nested body x and y mean the current's own.
            const Value here_x = x, here_y = y;
            On(current, [&] {
                x = blowing ? here_x : Value(kSkyX);
                y = blowing ? here_y : Value(kSkyY - 20000);
            });
            const auto held = [&](char c) { return token.find(c) != std::string::npos; };
            j_right = held('r');
            j_left = held('l');
            j_up = held('u');
            j_down = held('d');
            // Opposite keys held together cancel to 0.
            j_hor = Value(held('r') ? 1 : 0) - Value(held('l') ? 1 : 0);
            j_ver = Value(held('d') ? 1 : 0) - Value(held('u') ? 1 : 0);
            j_action_pressed = held('a');
            // Puffs from earlier frames may still exist, so only a rise in the count during this
            // call marks a new one.
            const double puffs = instance_number(game::obj_plane_exhaust).Real();
            // The call may change state, so it runs from a copy, and the line below names the
            // state after the call.
            const Value st = state;
            st();
            const bool puffed = instance_number(game::obj_plane_exhaust).Real() > puffs;
            std::string l = StateName(p);
            // This order must match the model's output, and LastNumbers in the tests picks values
            // by position.
            for (const Var* v : {&x, &y, &hspd, &vspd, &iangle, &motor_p, &timr, &iindex}) {
                l += " " + Short(v->get().Real());
            }
            l += Value(sprite_index) == Value(game::spr_tumbo_plane_punch) ? " punch" : " plane";
            l += puffed ? " 1" : " 0";
            lines.push_back(l);
        });
    }
    return lines;
}

std::vector<std::string> PlaneGame::ModelLines(const std::string& start, const std::string& frames)
{
    std::string counts;
    On(Manager(), [&] {
        // The model is given the sprite lengths of the loaded game, so both sides work from the
        // same animation.
        counts = Short(sprite_get_number(game::spr_tumbo_plane).Real()) + " " +
                 Short(sprite_get_number(game::spr_tumbo_plane_punch).Real());
    });
    std::istringstream c(counts);
    std::string plane_frames, punch_frames;
    c >> plane_frames >> punch_frames;
    std::istringstream out(config_test::RunPython({LH_PLANE_MODEL, plane_frames, punch_frames, start, frames}));
    std::vector<std::string> lines;
    for (std::string l; std::getline(out, l);) lines.push_back(l);
    return lines;
}

std::string PlaneGame::Difference(const std::vector<std::string>& got, const std::vector<std::string>& want)
{
    // Equal sizes also keep want[i] in range below.
    if (got.size() != want.size()) {
        return "frames: " + std::to_string(got.size()) + " against the model's " + std::to_string(want.size());
    }
    for (size_t i = 0; i < got.size(); ++i) {
        std::istringstream g(got[i]), w(want[i]);
        std::vector<std::string> gw, ww;
        for (std::string t; g >> t;) gw.push_back(t);
        for (std::string t; w >> t;) ww.push_back(t);
        bool same = gw.size() == ww.size();
        for (size_t k = 0; same && k < gw.size(); ++k) {
            char* gend = nullptr;
            char* wend = nullptr;
            const double a = std::strtod(gw[k].c_str(), &gend), b = std::strtod(ww[k].c_str(), &wend);
            // A token is a number only if strtod used all of it, so "punch" is compared as text.
            // The tolerance grows with the model's value: about 0.004 at 4000, but 1e-9 at 0. A
            // NaN never matches, even against another NaN.
            const bool numbers = *gend == '\0' && *wend == '\0' && gend != gw[k].c_str();
            // A millionth: the 32-bit positions' last bit, far below any step.
            same = numbers ? std::fabs(a - b) <= 1e-9 + 1e-6 * std::fabs(b) : gw[k] == ww[k];
        }
        if (!same) return "frame " + std::to_string(i + 1) + ": " + got[i] + "\n  model: " + want[i];
    }
    return "";
}

std::string Short(double v)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.9g", v);
    // Negative zero prints as "-0", so it is folded into "0" to give zero one spelling.
    return std::string(text) == "-0" ? "0" : text;
}

} // namespace plane_test
