// The update controller object: its Begin Step runs a library frame, its
// Game End the library restart. No room places it; the library's frames come
// from its time source.

#include "game/input/Input.h"

namespace game {
using namespace kit;
using namespace input;

void Object___InputUpdateController_Step_1()
{
    line(1);
    __InputCollect();
}

void Object___InputUpdateController_Other_3()
{
    line(1);
    __InputRestart();
}

} // namespace game
