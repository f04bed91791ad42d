#pragma once
// The springboard's, the cloud's, the saw's and the strip's fixture: the
// blocks' stage (one booted game per suite) with a cloud made as a room
// start leaves it, the player put on it or away, and the cloud's and the
// saw's updates run one call at a time as the framework's phases would.

#include <string>

#include "game/level/movers/SpringNames.h"
#include "tests/game/level/blocks/BlocksGame.h"

namespace blocks_test {

class SpringsGame : public BlocksGame {
protected:
    // One update of the cloud, as its registered callback.
    void CloudUpdate(CInstance* c)
    {
        using namespace kit;
        using namespace game::level::springs;
        On(c, [] { method(game::anon_40_1_40_qvl_Object_obj_cloud_platform_Create_0)(); });
    }
    // A cloud at the stage's middle after its room-start initialisation.
    CInstance* MakeCloud()
    {
        CInstance* c = Place(game::obj_cloud_platform, Bx, By);
        if (c != nullptr) On(c, [] { game::level::springs::ini(); });
        return c;
    }
    // The player placed relative to a cloud at (Bx, By): "on" it (its box one
    // pixel above the cloud's top), "in" its place, or "away".
    void PutPlayer(CInstance* p, const std::string& where)
    {
        using namespace game::level::springs;
        const Box b = PlayerBox(p);
        On(p, [&] {
            grounded = true;
            if (where == "on") {
                x = Bx;
                y = By - 8 - b.bottom;
            } else if (where == "in") {
                // passing through its place, in the air
                grounded = false;
                x = Bx;
                y = By - b.bottom;
            } else {
                x = Bx + 600;
                y = By;
            }
        });
    }
    // One update of the saw, the signals evaluated first as the game
    // manager's Step does.
    void SawUpdate(CInstance* saw)
    {
        using namespace kit;
        using namespace game::level::springs;
        On(Manager(), [] { static_get(game::Signals)[Update](); });
        On(saw, [] { saw_update(); });
    }
    // The saw's hitbox's aim, or -1 while it has none.
    double HitDir(CInstance* saw)
    {
        using namespace kit;
        using namespace game::level::springs;
        double out = -1;
        On(saw, [&] {
            if (game::hitbox_exists().Truth()) out = Value(my_hitbox)[hit_dir].get().Real();
        });
        return out;
    }
};

} // namespace blocks_test
