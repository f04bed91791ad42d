// The onion pickup obj_onion as far as the objects that make onions need it:
// it carries one onion unless its maker says otherwise, and its collection
// does nothing yet.

#include "game/kit/Kit.h"
#include "gen/CodeUnits.h"

namespace game {

namespace level::obj_onion {

using namespace kit;

Var onion_amount{"onion_amount"}, CollectOnion{"CollectOnion"};

} // namespace level::obj_onion

void Object_obj_onion_Create_0()
{
    using namespace level::obj_onion;
    line(1);
    onion_amount = 1;
    CollectOnion = method(anon_40_1_40_qvl_Object_obj_onion_Create_0);
}

// CollectOnion(): collects the onion.
kit::Value Script_anon_40_1_40_qvl_Object_obj_onion_Create_0(kit::Args)
{
    return kit::Value();
}

} // namespace game
