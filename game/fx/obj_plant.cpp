// obj_plant: a plant that takes its room's biome look, leans away from the
// player walking through it, springs back with a dying swing, and bursts
// into plant debris when an attack hits its hurtbox. Drawn as a four-cornered
// shape whose bottom edge stays put while the top slides sideways.

#include "game/fx/obj_plant.h"
#include "game/kit/Collision.h"
#include "game/kit/Maths.h"
#include "game/kit/Primitives.h"
#include "gen/AssetIds.h"
#include "gen/CodeUnits.h"

namespace game {

namespace fx::plant {

using namespace kit;

Var middle_x{"middle_x"}, angle{"angle"}, ang_spd{"ang_spd"}, iindex{"iindex"}, ispeed{"ispeed"}, x1{"x1"},
    y1{"y1"}, x2{"x2"}, y2{"y2"}, x3{"x3"}, y3{"y3"}, x4{"x4"}, y4{"y4"}, Update{"Update"}, my_hurtbox{"my_hurtbox"},
    on_hit{"on_hit"}, x{"x"}, y{"y"}, depth{"depth"}, sprite_index{"sprite_index"}, sprite_width{"sprite_width"},
    sprite_height{"sprite_height"}, image_number{"image_number"}, PlantDebris{"PlantDebris"},
    CreateAt{"CreateAt"};
Var room{"room"};

Builtin event_inherited{"event_inherited"}, asset_get_tags{"asset_get_tags"}, array_length{"array_length"},
    irandom{"irandom"}, instance_destroy{"instance_destroy"}, static_get{"static_get"};
// Every plant asks it each step, at its own place.
PlaceBuiltin instance_place;

// The room tags that pick a biome's plant.
struct Biome {
    const char* tag;
    const kit::SpriteAsset& sprite;
};
const Biome kBiomes[] = {
    {"forest", spr_plant_forest},
    {"grasslands", spr_plant_grasslands},
    {"beach", spr_plant_beach},
    {"sewer", spr_plant_sewer},
};

constexpr int64_t kAssetRoom = 3;

} // namespace fx::plant

// Each tag in order; a biome's tag (matched exactly) sets its sprite, so the
// last one present wins.
kit::Value fx::plant::BiomeSprite(const kit::Value& tags, const kit::Value& own)
{
    Value chosen = own;
    for (int32_t i = 0; i < tags.ArrayLength(); ++i) {
        const Value tag = tags[i];
        if (!tag.IsString()) continue;
        for (const Biome& b : kBiomes) {
            if (std::string_view(tag.Text()) == b.tag) chosen = b.sprite;
        }
    }
    return chosen;
}

void Object_obj_plant_Create_0()
{
    using namespace fx::plant;
    line(1);
    event_inherited();
    line(2);
    middle_x = x + sprite_width / Value(2);
    line(3);
    angle = 0;
    ang_spd = 0;
    line(4);
    sprite_index = BiomeSprite(asset_get_tags(room, integer(kAssetRoom)), sprite_index);
    line(5);
    iindex = irandom(image_number);
    ispeed = 0;
    line(6);
    x1 = x;
    x2 = x + sprite_width;
    x3 = x + sprite_width;
    x4 = x;
    y1 = y;
    y2 = y;
    y3 = y + sprite_height;
    y4 = y + sprite_height;
    line(7);
    Update = method(anon_40_788_40_qvl_Object_obj_plant_Create_0);
    line(8);
    my_hurtbox = noone;
    create_hurtbox(x, y, sprite_index, 3);
    line(9);
    on_hit = method(anon_40_1349_40_qvl_Object_obj_plant_Create_0);
}

// The sway: bent outright by an overlapping player, pulled back upright by
// a constant spring, damped.
kit::Value Script_anon_40_788_40_qvl_Object_obj_plant_Create_0(kit::Args)
{
    using namespace fx::plant;
    line(1);
    const Value player = instance_place(x, y, obj_tumbo);
    line(2);
    if (player != Value(noone)) angle = (Value(player[x]) - middle_x) * Value(2);
    line(3);
    ang_spd += kit::sign(Value(0) - angle) * Value(0.1);
    angle += ang_spd;
    ang_spd *= 0.96;
    line(4);
    const Value d = angle + Value(90);
    const Value h = sprite_height;
    // The top corners move; the bottom ones stay where Create put them.
    const Value dx = kit::lengthdir_x(h, d), dy = kit::lengthdir_y(h, d);
    x1 = x4 + dx;
    y1 = y4 + dy;
    x2 = x3 + dx;
    y2 = y3 + dy;
    return Value();
}

// on_hit: the plant bursts into its debris and goes.
kit::Value Script_anon_40_1349_40_qvl_Object_obj_plant_Create_0(kit::Args)
{
    using namespace fx::plant;
    line(1);
    destroy_hurtbox();
    line(2);
    Value(static_get(DebrisTypes)[PlantDebris])[CreateAt](x, y, depth - Value(1));
    line(3);
    instance_destroy();
    return Value();
}

void Object_obj_plant_Draw_0()
{
    using namespace fx::plant;
    line(1);
    kit::draw_sprite_pos(sprite_index, iindex, x1, y1, x2, y2, x3, y3, x4, y4, 1);
}

} // namespace game
