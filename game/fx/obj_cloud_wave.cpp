// The cloud wave obj_cloud_wave: its Create hooks one of the three cloud
// begin scripts, chosen by its slot, and the cloud end script onto its
// layer; the begin script then reads the wave's speed, phase, amplitude and
// erosion from every instance of that slot each time the layer is drawn.

#include <cmath>

#include "game/kit/Kit.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::cloud_wave {

using namespace kit;

inline const Var lyr{"lyr"}, spd{"spd"}, ph{"ph"}, amp{"amp"}, erode{"erode"}, slot{"slot"};
inline const Builtin event_inherited{"event_inherited"}, layer_script_begin{"layer_script_begin"},
    layer_script_end{"layer_script_end"};

} // namespace fx::cloud_wave

void Object_obj_cloud_wave_PreCreate_0()
{
    using namespace fx::cloud_wave;
    line(1);
    event_inherited();
    line(2);
    lyr = "BackgroundClouds"_s;
    spd = 0.35;
    ph = 0;
    amp = 2;
    erode = 1;
    slot = 0;
}

void Object_obj_cloud_wave_Create_0()
{
    using namespace fx::cloud_wave;
    line(1);
    const Value begins = Array(cloud_begin_0, cloud_begin_1, cloud_begin_2);
    line(2);
    // A slot outside 0-2 is the array read's own out-of-range error, and
    // nothing is installed.
    layer_script_begin(lyr, begins[Value(std::trunc(Value(slot).Real()))]);
    line(3);
    layer_script_end(lyr, cloud_end);
}

} // namespace game
