// dozadovi_typist(per_line): a new typewriter, counting characters unless
// told to count lines.

#include "game/dozadovi/DozadoviTypistNames.h"

namespace game {

using namespace kit;
using namespace game::dz;

// dozadovi_typist(per_line)
Value Script_dozadovi_typist(Args args)
{
    line(1);
    return New(__dozadovi_class_typist, args.opt(0, false));
}

} // namespace game
